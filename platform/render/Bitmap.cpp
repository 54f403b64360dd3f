/*
 * Owns one cairo image surface and reads its pixels. Failures are not thrown: the constructor and
 * the factories leave a bitmap without a surface, for which stride() is 0, data() is null and
 * pixel() is 0. Moving hands the surface over, so one object at a time releases it.
 */
#include "platform/render/Bitmap.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace fl {

Bitmap::Bitmap(int width, int height, bool opaque) : opaque_(opaque) {
    // 32767 is the largest side cairo accepts for an image surface.
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return;
    cairo_surface_t* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of a non-null error surface, so a null check would
    // miss it.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    surface_ = s;
    width_ = width;
    height_ = height;
}

Bitmap::~Bitmap() {
    if (surface_) cairo_surface_destroy(surface_);
}

Bitmap::Bitmap(Bitmap&& o) noexcept
    : surface_(std::exchange(o.surface_, nullptr)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)),
      opaque_(o.opaque_) {}

Bitmap& Bitmap::operator=(Bitmap&& o) noexcept {
    if (this != &o) {
        // The old surface is released before the new one is taken; the self check above keeps an
        // object from destroying the surface it is about to keep.
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(o.surface_, nullptr);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
        opaque_ = o.opaque_;
    }
    return *this;
}

int Bitmap::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

unsigned char* Bitmap::data() {
    if (!surface_) return nullptr;
    // Cairo may still hold pending drawing; flushing completes it before the memory is read
    // directly.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

const unsigned char* Bitmap::data() const { return const_cast<Bitmap*>(this)->data(); }

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const unsigned char* row = data() + static_cast<size_t>(y) * stride();
    std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
    // The top byte of an RGB24 pixel carries no meaning, so full alpha is put in its place.
    if (opaque_) return v | 0xFF000000u;
    std::uint32_t a = v >> 24;
    if (a == 0) return 0;
    if (a == 255) return v;
    // Colours are stored multiplied by alpha; this divides it out again, rounding to nearest. With
    // alpha 128, a stored 64 gives (16320 + 64) / 128 = 128. The cap handles a colour greater than
    // its alpha.
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((v >> 16) & 0xFF) << 16) | (un((v >> 8) & 0xFF) << 8) | un(v & 0xFF);
}

Bitmap Bitmap::over(unsigned char* pixels, int width, int height, int stride) {
    if (!pixels || width < 1 || height < 1 || width > 32767 || height > 32767) return {};
    // Rows need four bytes a pixel, so a width of 10 needs a stride of at least 40, and the rows
    // are read as aligned 32-bit words.
    if (stride < cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) || stride % 4 != 0 ||
        reinterpret_cast<std::uintptr_t>(pixels) % 4 != 0)
        return {};
    // The pixels are not copied: the caller keeps ownership and must keep them alive as long as
    // the bitmap uses them.
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    Bitmap b;
    b.surface_ = s;
    b.width_ = width;
    b.height_ = height;
    b.opaque_ = true;
    return b;
}

Bitmap Bitmap::fromPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    Bitmap b;
    b.surface_ = s;
    b.width_ = cairo_image_surface_get_width(s);
    b.height_ = cairo_image_surface_get_height(s);
    // The file decides: a PNG that cairo loads as RGB24 has no alpha, and pixel() must then ignore
    // the top byte.
    b.opaque_ = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    return b;
}

}  // namespace fl

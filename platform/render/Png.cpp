#include "platform/render/Png.hpp"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace fl::render {

namespace {

struct Sink {
    std::vector<unsigned char>* out = nullptr;
    std::FILE* file = nullptr;
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->out) {
        sink->out->insert(sink->out->end(), data, data + length);
    } else if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->failed = true;
        png_error(png, "write failed");
    }
}

void flushData(png_structp png) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->file) std::fflush(sink->file);
}

void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

bool encode(const Bitmap& bitmap, Sink& sink) {
    if (bitmap.empty()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int w = bitmap.width(), h = bitmap.height();
    const bool opaque = bitmap.opaque();
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> row(static_cast<size_t>(w) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, writeData, flushData);
    // Flat comic colours compress well with the cheapest settings; speed matters more.
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const unsigned char* data = bitmap.data();
    const int stride = bitmap.stride();
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* d = row.data();
        if (opaque) {
            for (int x = 0; x < w; ++x, d += 3) {
                std::uint32_t v = src[x];
                d[0] = static_cast<unsigned char>(v >> 16);
                d[1] = static_cast<unsigned char>(v >> 8);
                d[2] = static_cast<unsigned char>(v);
            }
        } else {
            for (int x = 0; x < w; ++x, d += 4) {
                std::uint32_t v = src[x];
                std::uint32_t a = v >> 24;
                auto un = [a](std::uint32_t c) -> unsigned char {
                    return a == 0 ? 0 : static_cast<unsigned char>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
                };
                d[0] = un((v >> 16) & 0xFF);
                d[1] = un((v >> 8) & 0xFF);
                d[2] = un(v & 0xFF);
                d[3] = static_cast<unsigned char>(a);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !sink.failed;
}

}  // namespace

std::vector<unsigned char> encodePng(const Bitmap& bitmap) {
    std::vector<unsigned char> out;
    out.reserve(static_cast<size_t>(bitmap.width()) * bitmap.height() / 4 + 1024);
    Sink sink;
    sink.out = &out;
    if (!encode(bitmap, sink)) out.clear();
    return out;
}

bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    Sink sink;
    sink.file = f;
    bool ok = encode(bitmap, sink);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::remove(path.c_str());
        if (error) *error = "cannot write " + path;
    }
    return ok;
}

}  // namespace fl::render

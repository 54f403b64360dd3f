#pragma once
// A picture in memory: a cairo image surface (premultiplied ARGB32, or RGB24 when opaque).

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace fl {

class Bitmap {
public:
    Bitmap() = default;
    // A zero-filled picture (transparent, or black when opaque); sizes outside 1..32767 give
    // an empty bitmap.
    Bitmap(int width, int height, bool opaque = false);
    ~Bitmap();
    Bitmap(Bitmap&& o) noexcept;
    Bitmap& operator=(Bitmap&& o) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    bool empty() const { return surface_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const;
    bool opaque() const { return opaque_; }
    unsigned char* data();
    const unsigned char* data() const;
    cairo_surface_t* surface() const { return surface_; }

    // 0xAARRGGBB, not premultiplied; 0 outside the picture.
    std::uint32_t pixel(int x, int y) const;

    // An opaque picture drawn straight into 32-bit pixels owned elsewhere (a window's surface),
    // which must outlive it; empty when cairo cannot use them (a stride too small or unaligned).
    static Bitmap over(unsigned char* pixels, int width, int height, int stride);

    // Reads a PNG file (for tests and tools); empty on failure.
    static Bitmap fromPng(const std::string& path);

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
};

}  // namespace fl

#include "platform/render/Png.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/render/Workers.hpp"

namespace fl::render {

namespace {

// Rows per strip: each strip is filtered and deflated on its own, so strips go to several
// threads. Fixed, so the bytes never depend on how many threads ran.
constexpr int kStripRows = 128;

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(size + 4))));
}

struct Strip {
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    uLong length = 0;  // bytes before deflating
    bool ok = false;
};

// One strip of rows as PNG scanlines (filter Sub: flat comic colours become runs of zeros),
// raw-deflated; all but the last end on a byte boundary (a sync flush) so they join into one
// stream, the last one closes it.
// The pixels are read straight (data and stride taken once, before the threads): getting them
// through the bitmap flushes its cairo surface, which is not for several threads at once.
void encodeStrip(const unsigned char* data, int stride, int w, bool opaque, int y0, int y1, bool last, Strip& strip) {
    const int channels = opaque ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * channels + 1;
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        unsigned char* row = raw.data() + rowBytes * static_cast<std::size_t>(y - y0);
        row[0] = 1;  // Sub
        unsigned char* d = row + 1;
        if (opaque) {
            for (int x = 0; x < w; ++x, d += 3) {
                const std::uint32_t v = src[x];
                d[0] = static_cast<unsigned char>(v >> 16);
                d[1] = static_cast<unsigned char>(v >> 8);
                d[2] = static_cast<unsigned char>(v);
            }
        } else {
            for (int x = 0; x < w; ++x, d += 4) {
                const std::uint32_t v = src[x];
                const std::uint32_t a = v >> 24;
                auto un = [a](std::uint32_t c) -> unsigned char {
                    return a == 0 ? 0 : static_cast<unsigned char>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
                };
                d[0] = un((v >> 16) & 0xFF);
                d[1] = un((v >> 8) & 0xFF);
                d[2] = un(v & 0xFF);
                d[3] = static_cast<unsigned char>(a);
            }
        }
        for (std::size_t i = rowBytes - 1; i > static_cast<std::size_t>(channels); --i) row[i] -= row[i - channels];
    }
    strip.length = static_cast<uLong>(raw.size());
    strip.adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));
    z_stream z{};
    // Raw deflate: the one zlib header and checksum are the whole picture's.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    strip.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    strip.deflated.resize(strip.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

bool encode(const Bitmap& bitmap, std::vector<unsigned char>& out, int threads) {
    if (bitmap.empty()) return false;
    const int w = bitmap.width(), h = bitmap.height();
    const int strips = (h + kStripRows - 1) / kStripRows;
    std::vector<Strip> parts(static_cast<std::size_t>(strips));
    const unsigned char* data = bitmap.data();
    const int stride = bitmap.stride();
    const bool opaque = bitmap.opaque();
    runUnits(strips, workerThreads(strips, threads), [&](int i) {
        try {
            encodeStrip(data, stride, w, opaque, i * kStripRows, std::min(h, (i + 1) * kStripRows), i == strips - 1,
                        parts[i]);
        } catch (...) {
            // A strip left unfinished fails the picture below.
        }
    });

    std::size_t size = 64;
    for (const Strip& s : parts) {
        if (!s.ok) return false;
        size += s.deflated.size();
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(signature, signature + 8);
    out.reserve(size + size / 8192 * 12);
    unsigned char ihdr[13];
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(w) >> (24 - 8 * i));
        ihdr[4 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(h) >> (24 - 8 * i));
    }
    ihdr[8] = 8;                            // bits per channel
    ihdr[9] = bitmap.opaque() ? 2 : 6;      // RGB or RGBA
    ihdr[10] = ihdr[11] = ihdr[12] = 0;     // deflate, adaptive filters, no interlace
    chunk(out, "IHDR", ihdr, sizeof ihdr);

    // One zlib stream: header, the strips' deflate data in order, the checksum of it all.
    std::vector<unsigned char> stream;
    stream.reserve(size);
    stream.push_back(0x78);
    stream.push_back(0x01);
    uLong adler = 1;
    for (const Strip& s : parts) {
        stream.insert(stream.end(), s.deflated.begin(), s.deflated.end());
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.length));
    }
    put32(stream, static_cast<std::uint32_t>(adler));
    constexpr std::size_t kIdat = 1u << 20;
    for (std::size_t at = 0; at < stream.size(); at += kIdat)
        chunk(out, "IDAT", stream.data() + at, std::min(kIdat, stream.size() - at));
    chunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

std::vector<unsigned char> encodePng(const Bitmap& bitmap, int threads) {
    std::vector<unsigned char> out;
    if (!encode(bitmap, out, threads)) out.clear();
    return out;
}

bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    const std::vector<unsigned char> png = encodePng(bitmap);
    if (png.empty()) {
        if (error) *error = "cannot encode the picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::remove(path.c_str());
        if (error) *error = "cannot write " + path;
    }
    return ok;
}

}  // namespace fl::render

#pragma once
// PNG encoding with zlib, tuned for speed: the export picture (480 x 5020) must not keep
// the writer waiting.

#include <string>
#include <vector>

#include "platform/render/Bitmap.hpp"

namespace fl::render {

// An opaque bitmap becomes 8-bit RGB, any other 8-bit RGBA. Empty on failure. Strips of rows
// are deflated on up to `threads` threads (0: as many as the machine has, up to 4); the bytes
// are the same whatever the count.
std::vector<unsigned char> encodePng(const Bitmap& bitmap, int threads = 0);
// Writes the PNG to path; false (with a reason in *error when given) on failure.
bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error = nullptr);

}  // namespace fl::render

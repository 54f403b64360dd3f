#pragma once
// PNG encoding with libpng, tuned for speed: the export picture (480 x 5020) must not keep
// the writer waiting.

#include <string>
#include <vector>

#include "platform/render/Bitmap.hpp"

namespace fl::render {

// An opaque bitmap becomes 8-bit RGB, any other 8-bit RGBA. Empty on failure.
std::vector<unsigned char> encodePng(const Bitmap& bitmap);
// Writes the PNG to path; false (with a reason in *error when given) on failure.
bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error = nullptr);

}  // namespace fl::render

#pragma once
// Small UTF-8 helpers for text fields: positions in characters (code points) and bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace fl::utf8 {

// The text with every malformed sequence replaced by U+FFFD.
std::string sanitize(std::string_view s);
// Number of code points of valid UTF-8.
int length(std::string_view s);
// Byte offset of code point `index` (clamped to the text).
size_t offset(std::string_view s, int index);
// Code point index of a byte offset (clamped, a position inside a character counts it).
int indexOf(std::string_view s, size_t byteOffset);
// The first `count` code points.
std::string_view prefix(std::string_view s, int count);

}  // namespace fl::utf8

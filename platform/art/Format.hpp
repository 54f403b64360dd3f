#pragma once
// The art format: one JSON document of symbols and families (see assets/art/README.md).

#include <string>
#include <vector>

#include "platform/art/Library.hpp"

namespace fl::art {

// Reads one document, expanding its families with the registered painters. Throws
// ArtFormatError naming origin and the place inside it; never adds anything anywhere.
std::vector<LoadedSymbol> parseDocument(const std::string& text, const std::string& origin);

}  // namespace fl::art

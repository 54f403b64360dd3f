#pragma once
// Checks that the art holds what the code will ask of it, for strict tests such as "every label
// the catalogue can produce exists on the clip that shows it".

#include <string>
#include <vector>

#include "platform/art/Library.hpp"

namespace fl::art {

// The symbols reached from `symbol` through a path of child names ("mc_char1/mc_eyes"; empty:
// the symbol itself). A child name placed more than once gives each symbol it stands for.
// Problems (a missing symbol or child) are added to `problems`.
std::vector<const Symbol*> resolveChild(const Library& lib, const std::string& symbol,
                                        const std::string& childPath,
                                        std::vector<std::string>& problems);

// Every problem found, empty when each label exists on every symbol the path reaches.
std::vector<std::string> missingLabels(const Library& lib, const std::string& symbol,
                                       const std::string& childPath,
                                       const std::vector<std::string>& labels);

// As missingLabels, but throws MissingArt listing the problems.
void requireLabels(const Library& lib, const std::string& symbol, const std::string& childPath,
                   const std::vector<std::string>& labels);

// Instances anywhere in the library whose symbol does not exist.
std::vector<std::string> unresolvedInstances(const Library& lib);

}  // namespace fl::art

#pragma once
// The app's art: every painter and clip class that assets/art names, and the one load of it.

#include <string>

namespace framelo {

// Registers the item painters and the page-stage classes, then loads every art file under
// `dir` into the process's art library, once; later calls only set the mode. Strict mode
// (tests) makes missing art throw; lenient (the app) shows the empty picture.
// Throws fl::art::ArtFormatError when a file is broken.
void loadAppArt(const std::string& dir, bool strict);

// The art folder that ships with the build.
std::string appArtDir();

}  // namespace framelo

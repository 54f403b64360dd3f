#include "screens/menuclip7.hpp"

namespace framelo {

menuclip7::menuclip7(AppRoot& root) : ScreenClip(root, "menuclip7") {}

void menuclip7::frameloGalleryInitSet() {}

}  // namespace framelo

#include "screens/menuclip5.hpp"

namespace framelo {

menuclip5::menuclip5(AppRoot& root) : ScreenClip(root, "menuclip5") {}

void menuclip5::rankingInitSet() {}

void menuclip5::rankingInfoViewSet(int) {}

}  // namespace framelo

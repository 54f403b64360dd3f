#include "screens/menuclip6.hpp"

namespace framelo {

menuclip6::menuclip6(AppRoot& root) : ScreenClip(root, "menuclip6") {}

void menuclip6::optionInitSet() {}

}  // namespace framelo

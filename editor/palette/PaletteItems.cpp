#include "editor/palette/PaletteItems.hpp"

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"

namespace framelo {

menuclip2& PaletteItems::editor() { return static_cast<menuclip2&>(*this); }
AppRoot& PaletteItems::appRootOf() { return editor().appRoot(); }

void PaletteItems::paletteItemsBind() {}

}  // namespace framelo

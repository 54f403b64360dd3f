#include "editor/palette/PaletteDresser.hpp"

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"

namespace framelo {

menuclip2& PaletteDresser::editor() { return static_cast<menuclip2&>(*this); }
AppRoot& PaletteDresser::appRootOf() { return editor().appRoot(); }

void PaletteDresser::paletteDresserBind() {}

}  // namespace framelo

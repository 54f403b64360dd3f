#include "editor/palette/PaletteCore.hpp"

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"

namespace framelo {

menuclip2& PaletteCore::editor() { return static_cast<menuclip2&>(*this); }
AppRoot& PaletteCore::appRootOf() { return editor().appRoot(); }

void PaletteCore::mcMakeSubAreaClipMoveListerStart(int) {}
void PaletteCore::mcMakeSubAreaClipRemoveLister(int) {}
void PaletteCore::mcMakeSubmenuClipMoveListerStart(int) {}
void PaletteCore::mcMakeSubmenuClipRemoveLister(int) {}
void PaletteCore::textColorSet(int, double) {}
void PaletteCore::imageTextColorSet(int, double) {}
void PaletteCore::textColorSet2(int, int, double) {}
void PaletteCore::imageTextColorSet2(int, int, double) {}
void PaletteCore::paletteCoreBind() {}

}  // namespace framelo

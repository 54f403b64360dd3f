#pragma once
// Palettes 1, 4, 5 and 6: the sets with the full-set apply, the pets, the effects and the
// texts. A base of menuclip2, so its operations are the editor's own.

namespace framelo {

class AppRoot;
class menuclip2;

class PaletteItems {
public:
    // Puts on the handler families of palettes 1, 4, 5 and 6; the editor's set-up runs it once.
    void paletteItemsBind();

protected:
    menuclip2& editor();
    AppRoot& appRootOf();
};

}  // namespace framelo

#pragma once
// Palette 3, the character dresser: its category strip, the character tools and the part
// items with their full-set views. A base of menuclip2, so its operations are the editor's own.

namespace framelo {

class AppRoot;
class menuclip2;

class PaletteDresser {
public:
    // Puts on palette 3's handler families; the editor's set-up runs it once.
    void paletteDresserBind();

protected:
    menuclip2& editor();
    AppRoot& appRootOf();
};

}  // namespace framelo

#pragma once
// The main menu (screen 1).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip1 : public ScreenClip {
public:
    explicit menuclip1(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void titleInitSet();
};

}  // namespace framelo

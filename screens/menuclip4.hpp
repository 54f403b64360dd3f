#pragma once
// The shop (screen 4).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip4 : public ScreenClip {
public:
    explicit menuclip4(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void shopInitSet();
};

}  // namespace framelo

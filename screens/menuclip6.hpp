#pragma once
// The options (screen 6).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip6 : public ScreenClip {
public:
    explicit menuclip6(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void optionInitSet();
};

}  // namespace framelo

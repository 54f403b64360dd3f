#pragma once
// The editor (screen 2).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip2 : public ScreenClip {
public:
    explicit menuclip2(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void makeInitSet();
};

}  // namespace framelo

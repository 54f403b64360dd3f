#pragma once
// My comics (screen 3): the writer's saved Framelos and info panel.

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip3 : public ScreenClip {
public:
    explicit menuclip3(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void myFrameloInitSet();
};

}  // namespace framelo

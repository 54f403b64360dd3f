#pragma once
// The gallery (screen 7).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip7 : public ScreenClip {
public:
    explicit menuclip7(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void frameloGalleryInitSet();
};

}  // namespace framelo

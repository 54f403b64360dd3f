#pragma once
// The ranking of writers (screen 5).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip5 : public ScreenClip {
public:
    explicit menuclip5(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void rankingInitSet();

    // Called by the ranking reply; empty until this screen's own work lands.
    void rankingInfoViewSet(int type);  // shows the rows of ranking type 1 or 2
};

}  // namespace framelo

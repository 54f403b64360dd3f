#pragma once
// The options (screen 6): the sound switch, three links that open in the browser and the
// coupon popup. The switch lives in the root and the local record; the screen keeps nothing.

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip6 : public ScreenClip {
public:
    explicit menuclip6(AppRoot& root);

    // Runs at every visit: the switch as stored.
    void optionInitSet();
    void mcSndclip();
    // 0 off, 1 on: set, stored and shown.
    void soundSet(int n);
    void btnFacebook();
    void btnYoutube();
    void btnYoutubeTutorial();
    void mcCoupon();

private:
    void linkOpen(const std::string& url);
};

}  // namespace framelo

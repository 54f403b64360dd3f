#include "screens/menuclip6.hpp"

#include "app/AppRoot.hpp"
#include "platform/device/Device.hpp"

namespace framelo {

menuclip6::menuclip6(AppRoot& root) : ScreenClip(root, "menuclip6") {
    addFrameScript(1, [this] {
        screenSetUp();
        object("mc_sndclip.btn_blank")->on(fl::EventType::Press, fl::Handler(this, &menuclip6::mcSndclip));
        object("btn_facebook")->on(fl::EventType::Press, fl::Handler(this, &menuclip6::btnFacebook));
        object("btn_youtube")->on(fl::EventType::Press, fl::Handler(this, &menuclip6::btnYoutube));
        object("btn_youtubetutorial")->on(fl::EventType::Press, fl::Handler(this, &menuclip6::btnYoutubeTutorial));
        object("mc_coupon")->on(fl::EventType::Press, fl::Handler(this, &menuclip6::mcCoupon));
    });
}

void menuclip6::optionInitSet() { clip("mc_sndclip")->gotoAndStop(root.isQlySoundNum == 1 ? 1 : 2); }

// The click plays under the value before the press: turning the sound off clicks, turning
// it on is silent.
void menuclip6::mcSndclip() {
    root.focus0();
    root.gameEffectSound(4);
    soundSet(root.isQlySoundNum == 1 ? 0 : 1);
}

void menuclip6::soundSet(int n) {
    const int on = n == 1 ? 1 : 0;
    root.isQlySoundNum = on;
    root.saveisQlySoundNum(on);
    clip("mc_sndclip")->gotoAndStop(on == 1 ? 1 : 2);
}

// The device service opens only http(s) addresses, and the app stays where it is.
void menuclip6::linkOpen(const std::string& url) {
    root.focus0();
    root.gameEffectSound(4);
    root.services().device.openUrl(url);
}

void menuclip6::btnFacebook() { linkOpen(root.services().settings.linkSocial); }
void menuclip6::btnYoutube() { linkOpen(root.services().settings.linkChannel); }
void menuclip6::btnYoutubeTutorial() { linkOpen(root.services().settings.linkTutorial); }

void menuclip6::mcCoupon() {
    root.focus0();
    root.gameEffectSound(4);
    root.messageMCOpen("coupon");
}

}  // namespace framelo

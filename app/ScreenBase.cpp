/*
 * Gives a screen clip its frame 1 set-up, which stops it and wires the close button if the art has
 * one; that button moves the focus to the stage root, plays effect 5 and switches to screen 1.
 */
#include "app/ScreenBase.hpp"

#include "app/AppRoot.hpp"

namespace framelo {

ScreenClip::ScreenClip(AppRoot& root, const char* symbol) : RootClip(root, symbol) {
    addFrameScript(1, [this] { screenSetUp(); });
}

void ScreenClip::screenSetUp() {
    stop();
    if (auto x = find("btn_x")) x->on(fl::EventType::Release, fl::Handler(this, &ScreenClip::btnX));
}

void ScreenClip::btnX(fl::Event&) {
    root.focus0();
    root.gameEffectSound(5);
    root.menuProc(1);
}

}  // namespace framelo

/*
 * Runs the quit dialog, whose frame 1 is the closed state and whose frame 2 wires both buttons.
 * Yes asks the device for an exit, which the main loop's pump then notices. No rewinds the clip
 * and has the root take it off its layer.
 */
#include "app/gameendclip.hpp"

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "platform/device/Device.hpp"

namespace framelo {

gameendclip::gameendclip(AppRoot& root) : RootClip(root, "gameendclip") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        stop();
        if (auto yes = control(*this, "btn_yes")) yes->on(fl::EventType::Press, fl::Handler(this, &gameendclip::btnYes));
        if (auto no = control(*this, "btn_no")) no->on(fl::EventType::Press, fl::Handler(this, &gameendclip::btnNo));
    });
}

// Nothing is saved first and nothing sounds: the app just ends.
void gameendclip::btnYes() { root.services().device.requestExit(); }

void gameendclip::btnNo() {
    root.focus0();
    root.gameEffectSound(4);
    // Rewound here because gameendMCClose only removes the clip and does not touch its frame.
    gotoAndStop(1);
    root.gameendMCClose();
}

}  // namespace framelo

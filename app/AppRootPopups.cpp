// The way out of a waiting popup when its work fails.

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"

namespace framelo {

// The clean-up runs at once, so the work's flags and counters are cleared whatever the writer
// does next and even when another popup has taken the waiting one's place. Only a waiting
// state still shown gives way to the notice: a popup that replaced it stays, and a closed
// popup stays closed.
void AppRoot::messageFailProc(std::function<void()> cleanup) {
    if (cleanup) cleanup();
    if (isMessageNum == 1 && messageclip::isWaitingFrame(messageMC->currentFrame())) messageMC->gotoAndStop("workfailed");
}

}  // namespace framelo

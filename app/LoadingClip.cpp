/*
 * Two frame scripts stop the clip at either end; without a parent clip, the last only stops.
 */
#include "app/LoadingClip.hpp"

namespace framelo {

LoadingClip::LoadingClip() : fl::Clip(kSymbol) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kLastFrame, [this] {
        stop();
        if (auto* holder = parent() ? parent()->asClip() : nullptr) holder->gotoAndStop("main");
    });
}

}  // namespace framelo

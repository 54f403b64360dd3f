#include "app/gameendclip.hpp"

namespace framelo {

gameendclip::gameendclip(AppRoot& root) : RootClip(root, "gameendclip") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
}

}  // namespace framelo

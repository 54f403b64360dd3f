#include "screens/tutoclip.hpp"

namespace framelo {

tutoclip::tutoclip(AppRoot& root) : RootClip(root, "tutoclip") {
    addFrameScript(1, [this] { stop(); });
}

}  // namespace framelo

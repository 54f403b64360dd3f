#include "app/messageclip.hpp"

namespace framelo {

messageclip::messageclip(AppRoot& root) : RootClip(root, "messageclip") {
    addFrameScript(1, [this] { stop(); });
}

}  // namespace framelo

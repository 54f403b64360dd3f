#include "net/introclip.hpp"

#include "platform/display/TextField.hpp"

namespace framelo {

introclip::introclip(AppRoot& root) : RootClip(root, "introclip") {
    addFrameScript(1, [this] { stop(); });
}

void introclip::memberNotFoundShow() {
    field("txt_codeguide")->setText("존재하지 않는 계정정보입니다!");
    isMove = 0;
}

}  // namespace framelo

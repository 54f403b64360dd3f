/*
 * Opens and closes the overlays that lie above the screens, and ties the root to the photo
 * permission and the key input. The message, intro and tutorial clips share one layer, while the
 * quit dialog has its own. An open adds its clip before choosing a frame. The flags isMessageNum,
 * isIntroMcNum and isTutorialModeNum follow the opens and closes of their clips; the quit dialog
 * sets none.
 */
#include "app/AppRoot.hpp"
#include "app/gameendclip.hpp"
#include "app/messageclip.hpp"
#include "net/introclip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "screens/tutoclip.hpp"

namespace framelo {

// An open puts the one instance on top of its layer again and shows the new label; a close
// shows its closed frame and takes it off. Closing one overlay never touches another.

void AppRoot::messageMCOpen(const std::string& id) {
    mc_messageloadclip()->addChild(messageMC);
    // The id must be stored for the end of the entry effect: the jump below shows the frame
    // labelled "ready" plus the id, and entryEffectEnd later reads the id to reach the state
    // frame.
    isMessageFrame = id;
    messageMC->gotoAndStop("ready" + id);
    isMessageNum = 1;
}

void AppRoot::messageMCClose() {
    messageMC->gotoAndStop(1);
    // The root's own pointer keeps the clip alive while it is off the layer, so the next open can
    // add the same object.
    mc_messageloadclip()->removeChild(messageMC.get());
    isMessageNum = 0;
    isMessageFrame.clear();
}

void AppRoot::introMCOpen() {
    mc_messageloadclip()->addChild(introMC);
    introMC->gotoAndStop("intro");
    isIntroMcNum = 1;
}

void AppRoot::introMCClose() {
    introMC->gotoAndStop(1);
    mc_messageloadclip()->removeChild(introMC.get());
    isIntroMcNum = 0;
}

void AppRoot::tutoMCOpen(int n) {
    mc_messageloadclip()->addChild(tutoMC);
    tutoMC->gotoAndStop("tuto_" + std::to_string(n));
    isTutorialModeNum = 1;
}

void AppRoot::tutoMCClose() {
    tutoMC->gotoAndStop(1);
    mc_messageloadclip()->removeChild(tutoMC.get());
    isTutorialModeNum = 0;
}

void AppRoot::gameendMCOpen() {
    mc_gameendloadclip()->addChild(gameendMC);
    gameendMC->gotoAndStop(2);
}

// The frame is the caller's to reset; btnNo returns the clip to frame 1 before it calls this.
void AppRoot::gameendMCClose() { mc_gameendloadclip()->removeChild(gameendMC.get()); }

void AppRoot::focus0() { services_.stage.focusRoot(); }

void AppRoot::savePermissionProc() {
    using fl::photos::Authorization;
    services_.photos.attachTo(services_.stage);
    const Authorization status = services_.photos.status();
    // Only these two states lead to a request here; with any other status the method returns
    // without one.
    if (status == Authorization::NotDetermined || status == Authorization::ShouldExplain)
        services_.photos.requestAccess();
}

int AppRoot::permissionCheck() {
    // Every status but Authorized gives 0, the undecided one included.
    return services_.photos.status() == fl::photos::Authorization::Authorized ? 1 : 0;
}

void AppRoot::permissionProc() { services_.photos.requestAccess(); }

void AppRoot::_onAddedToStage() {
    // The handler holds a bare pointer to the root, so it must not run once the root is gone.
    services_.stage.setKeyHandler([this](fl::KeyEvent& event) { _onKeyDown(event); });
}

}  // namespace framelo

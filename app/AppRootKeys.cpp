// The back key, handled in one place, and the connection error.

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "screens/menuclip7.hpp"

namespace framelo {

namespace {

// An editor fly-out panel that stands open at x `open` folds to x `folded`, its tab unlit.
void foldPanel(menuclip2& editor, const char* panel, double open, double folded, const char* tab) {
    auto p = editor.clip(panel);
    if (!p || p->x() != open) return;
    p->setX(folded);
    if (auto t = editor.clip(tab)) t->gotoAndStop(1);
}

// Entry frames, the empty frame 12 and the waiting states take no back key.
void messageBack(AppRoot& root, int frame) {
    messageclip& m = *root.messageMC;
    switch (frame) {
    case 2:
    case 3:
    case 4: m.pageResetNoProc(); break;
    case 5: m.frameloSaveNoProc(); break;
    case 7: m.frameloSaveEndProc(); break;
    case 8: m.makeOutputNoProc(); break;
    case 10: m.makeOutputEndProc(); break;
    case 11:
    case 13:
    case 15: m.myFrameloMenuProc(); break;
    case 16: m.myOutputNoProc(); break;
    case 18: m.myOutputEndProc(); break;
    case 19: m.writerLevelUpProc(); break;
    case 20:
    case 22:
    case 23:
    case 25:
    case 27:
    case 35:
    case 42:
    case 43:
    case 44:
    case messageclip::kFailFrame: root.messageMCClose(); break;
    case 26: m.payShortageProc(); break;
    case 29: m.galleryOutputEndProc(); break;
    case 30:
    case 31: m.registerNoProc(); break;
    case 33: m.registerEndProc(); break;
    // Unlike its button, the back key only closes the connection error: the app goes on.
    case 34: root.messageMCClose(); break;
    case 37: m.galleryDeleteDoneProc(); break;
    case 38: m.recommenderProc(); break;
    case 39: m.recommenderUserProc(); break;
    case 40: m.likeUserProc(); break;
    case 41: m.permissionYesProc(); break;
    case 45: m.versionNoProc(); break;
    default: break;
    }
}

// Screens 2 to 7 close as their close button does; the main menu, and the time before any
// screen, ask whether to quit.
void screenBack(AppRoot& root, int screen) {
    switch (screen) {
    case 0:
    case 1: root.gameendMCOpen(); break;
    case 2:
        root.focus0();
        foldPanel(*root.menuMC2, "mc_framelopageaddbtnclip", 200, 600, "mc_makemainmenu7");
        foldPanel(*root.menuMC2, "mc_framelopageresetbtnclip", 240, 650, "mc_makemainmenu8");
        foldPanel(*root.menuMC2, "mc_framelosavebtnclip", 245, 700, "mc_makemainmenu9");
        root.isMyFrameloEditMoveNum = 0;
        root.menuMC2->removeEventListenerAll();
        root.menuProc(1);
        break;
    case 3:
        root.focus0();
        root.menuMC3->myFrameloViewClear();
        root.menuMC3->myFrameloInfoClear();
        root.menuProc(1);
        break;
    case 4:
        root.focus0();
        root.menuMC4->shopDpClipRemoveLister();
        root.menuProc(root.shopPrevNum == 3 ? 3 : 1);
        root.shopPrevNum = 0;
        break;
    case 5:
    case 6:
        root.focus0();
        root.menuProc(1);
        break;
    case 7:
        root.focus0();
        if (auto panel = control(*root.menuMC7, "mc_menuclip")) panel->setVisible(false);
        root.menuMC7->dpAreaReset();
        root.menuMC7->frameloGalleryStageClear();
        root.menuMC7->frameloGalleryClipRemoveLister();
        root.menuProc(1);
        break;
    default: break;
    }
}

}  // namespace

// The phone never acts on these keys by itself. The back key does nothing during a tutorial;
// over a message popup it does what that state's No or OK does, without the sound; otherwise
// it leaves the current screen as its close button does, or asks whether to quit.
void AppRoot::_onKeyDown(fl::KeyEvent& event) {
    switch (event.key) {
    case fl::Key::Back:
        event.preventDefault();
        if (isTutorialModeNum == 1) return;
        if (isMessageNum == 1) {
            focus0();
            messageBack(*this, messageMC->currentFrame());
            return;
        }
        screenBack(*this, gameMenuNum);
        return;
    case fl::Key::Menu:
    case fl::Key::Search:
    case fl::Key::Enter: event.preventDefault(); return;
    default: return;
    }
}

// Every request family calls this when a connection stays lost after its resends.
void AppRoot::connectionErrorProc() { messageMCOpen("connectionerror"); }

}  // namespace framelo

/*
 * Moves the app between its seven screens, which stay alive and are only put on or taken off one
 * layer. menuProc closes the current screen, records the new number and opens the new screen,
 * whose own entry method runs last. That method therefore already sees the new gameMenuNum and
 * finds its clip on the layer.
 */
#include "app/AppRoot.hpp"
#include "app/menuclip1.hpp"
#include "editor/menuclip2.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "screens/menuclip5.hpp"
#include "screens/menuclip6.hpp"
#include "screens/menuclip7.hpp"

namespace framelo {

std::shared_ptr<fl::Clip> AppRoot::menuMC(int n) const {
    switch (n) {
    case 1: return menuMC1;
    case 2: return menuMC2;
    case 3: return menuMC3;
    case 4: return menuMC4;
    case 5: return menuMC5;
    case 6: return menuMC6;
    case 7: return menuMC7;
    default: return nullptr;
    }
}

// No screen is rebuilt or reset here: what a screen holds stays for its next visit, and its
// own clean-up is its caller's.
void AppRoot::menuProc(int n) {
    // An unknown number is refused before anything closes, so menuProc(8) leaves the current
    // screen up.
    if (!menuMC(n)) return;
    // At the start gameMenuNum is 0, for which menuMC gives null, so the first switch closes
    // nothing.
    menuMCClose(gameMenuNum);
    gameMenuNum = n;
    menuMCOpen(n);
}

void AppRoot::menuMCClose(int n) {
    if (auto screen = menuMC(n)) mc_menuloadclip()->removeChild(screen.get());
}

void AppRoot::menuMCOpen(int n) {
    auto screen = menuMC(n);
    if (!screen) return;
    mc_menuloadclip()->addChild(screen);
    // This reads the tutorial flag before titleInitSet runs, so a tutorial opened by this same
    // visit does not hold the check back.
    if (n == 1 && isTutorialModeNum == 0) adVerCheck();
    menuMCEntry(n);
}

void AppRoot::menuMCEntry(int n) {
    switch (n) {
    case 1: menuMC1->titleInitSet(); break;
    case 2: menuMC2->makeInitSet(); break;
    case 3: menuMC3->myFrameloInitSet(); break;
    case 4: menuMC4->shopInitSet(); break;
    case 5: menuMC5->rankingInitSet(); break;
    case 6: menuMC6->optionInitSet(); break;
    case 7: menuMC7->frameloGalleryInitSet(); break;
    default: break;
    }
}

}  // namespace framelo

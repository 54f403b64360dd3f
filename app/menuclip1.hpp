#pragma once
// The main menu (screen 1): four animated items (editor, my comics, shop, gallery), the
// ranking, options and video-link icons, the event button and the rewarded-video button.
// A press on an item or on the ranking or options icon plays a short exit animation whose
// end switches the screen; until then the menu is locked (isMove 1). Presses act only while
// the animation clip rests on its idle frame.

#include <functional>

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip1;

namespace detail {
// Registers the classes that the menu's art places before the menu's own clip is made.
struct MenuClasses {
    MenuClasses();
};
}  // namespace detail

// mc_menuclip: the entry animation (from "init" to the idle frame "menu", 59) and the four
// exit animations "m4", "m3", "m7", "m2", each ending on a frame that calls menuMoveProc.
class MainMenuAnimClip : public fl::Clip {
public:
    static constexpr const char* kSymbol = "MainMenuAnimClip";
    static constexpr int kIdleFrame = 59;
    MainMenuAnimClip();

private:
    void playChild(const char* name);
    void exitEnd(int n);
};

// The ranking, options and video-link icons: rest on frame 1, a press plays them from frame
// 2, frame 7 acts without stopping, and the clip comes back to rest on frame 1.
class MenuIconClip : public fl::Clip {
public:
    static constexpr int kActFrame = 7;
    MenuIconClip(const char* symbol, std::function<void(menuclip1&)> act);
};

// The pets and the young writer of the entry animation: frame 1 hidden, an entrance from
// frame 2, then an idle loop from the label "idle" to the last frame.
class MenuActorClip : public fl::Clip {
public:
    explicit MenuActorClip(const char* symbol);
};

class menuclip1 : private detail::MenuClasses, public ScreenClip {
public:
    explicit menuclip1(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void titleInitSet();
    // The end of an exit animation (items) or frame 7 of the ranking and options icons.
    void menuMoveProc(int n);
    // Frame 7 of the video-link icon: the maker's video channel in the browser.
    void youTubeLink();

    void mcMenuProc(int n);  // items 2, 3, 4 and 7
    void mcMenu5();
    void mcMenu6();
    void mcMenu8();
    void mcMenu10();
    void btnMapAd();

    int isMove = 0;  // 1 while an exit animation runs

    std::shared_ptr<fl::Clip> mc_menuclip() const { return clip("mc_menuclip"); }

private:
    void menuSetUp();
    // Whether the menu takes a press now: unlocked and resting on the idle frame.
    bool idle() const;
    void iconPress(const char* name, bool locks);
};

}  // namespace framelo

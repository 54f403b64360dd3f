// The main menu: the entry animation, the lock (presses act only on the idle frame with
// isMove 0), the exit animations that end in the screen switch, the icons, the event and
// rewarded-video buttons, and what each entry sets up.

#include "app/menuclip1.hpp"
#include "tests/app/PopupFixture.hpp"

namespace framelo::test {
namespace {

using Strings = std::vector<std::string>;

class MainMenuTest : public PopupTest {
protected:
    void SetUp() override {
        begin();
        r->menuProc(1);
        sound.clear();
        r->calls.clear();
    }
    menuclip1& menu() { return *r->menuMC1; }
    fl::Clip& anim() { return *menu().mc_menuclip(); }
    std::string item(int n) { return "menuMC1.mc_menuclip.mc_menu" + std::to_string(n); }
    std::string icon(int n) { return "menuMC1.mc_menu" + std::to_string(n); }
    void toIdle() {
        pump(MainMenuAnimClip::kIdleFrame - 2);
        ASSERT_EQ(anim().currentFrame(), MainMenuAnimClip::kIdleFrame);
    }
};

TEST_F(MainMenuTest, TheFirstEntryPlaysTheAnimationAndOnlyTheRewardButtonActsBeforeItsEnd) {
    EXPECT_EQ(anim().currentFrameLabel(), "init");
    EXPECT_EQ(r->isMainMenuInitNum, 1);
    EXPECT_EQ(r->calls, Strings{});  // the banner stands: isBannerViewNum is for the adverts to keep
    pump(38);
    for (int n : {2, 3, 4, 7}) headless.tap(item(n));
    for (int n : {5, 6, 8, 10}) headless.tap(icon(n));
    EXPECT_TRUE(sound.played().empty());
    EXPECT_EQ(menu().isMove, 0);
    EXPECT_FALSE(r->isMessageNum);

    headless.tap(icon(9));
    EXPECT_FALSE(menu().clip("mc_menu9")->visible());
    EXPECT_EQ(r->calls, Strings{"rewardedVideo_show"});
    EXPECT_EQ(r->isAdverPossibleNum, 0);

    // The actors come on at frames 2, 6 and 32 and stay in their idle loop.
    toIdle();
    pump(100);
    EXPECT_EQ(anim().currentFrame(), MainMenuAnimClip::kIdleFrame);
    for (const char* actor : {"mc_pet", "mc_pet2", "mc_char"}) {
        auto a = anim().clip(actor);
        EXPECT_TRUE(a->isPlaying()) << actor;
        EXPECT_GE(a->currentFrame(), a->frameOf("idle").value()) << actor;
    }
}

TEST_F(MainMenuTest, EachItemLocksTheMenuAndItsExitAnimationEndsOnItsScreen) {
    for (int n : {2, 3, 4, 7}) {
        SCOPED_TRACE(n);
        r->menuProc(1);
        if (anim().currentFrame() != MainMenuAnimClip::kIdleFrame) toIdle();
        sound.clear();
        headless.tap(item(n));
        EXPECT_EQ(menu().isMove, 1);
        EXPECT_EQ(sound.played(), std::vector<int>{1});
        EXPECT_EQ(anim().currentFrameLabel(), "m" + std::to_string(n));
        // Locked: another item or icon does nothing until the switch.
        headless.tap(item(n == 2 ? 3 : 2));
        headless.tap(icon(5));
        headless.tap(icon(10));
        EXPECT_EQ(sound.played(), std::vector<int>{1});
        pump(3);
        EXPECT_EQ(r->gameMenuNum, 1);
        pump(1);
        EXPECT_EQ(r->gameMenuNum, n);
        EXPECT_EQ(menu().isMove, 0);
    }
    // Later entries show the idle frame at once.
    r->menuProc(1);
    EXPECT_EQ(anim().currentFrame(), MainMenuAnimClip::kIdleFrame);
}

TEST_F(MainMenuTest, RankingAndOptionsIconsSwitchAtTheirFrameSevenTheVideoLinkDoesNotLock) {
    toIdle();
    for (auto& seen : r->tutorialInfoArray) seen = "1";  // no first-visit tutorial over the screens
    for (int n : {5, 6}) {
        SCOPED_TRACE(n);
        r->menuProc(1);
        auto i = menu().clip("mc_menu" + std::to_string(n));
        EXPECT_EQ(i->currentFrame(), 1);  // back at rest, whatever it showed when the menu left
        headless.tap(icon(n));
        EXPECT_EQ(menu().isMove, 1);
        EXPECT_EQ(i->currentFrame(), 2);
        pump(4);
        EXPECT_EQ(r->gameMenuNum, 1);
        pump(1);
        EXPECT_EQ(r->gameMenuNum, n);
        EXPECT_EQ(menu().isMove, 0);
    }

    r->menuProc(1);
    auto video = menu().clip("mc_menu8");
    sound.clear();
    headless.tap(icon(8));
    EXPECT_EQ(menu().isMove, 0);
    EXPECT_EQ(sound.played(), std::vector<int>{1});
    headless.tap(icon(8));  // still playing: nothing
    EXPECT_EQ(sound.played(), std::vector<int>{1});
    pump(5);
    EXPECT_EQ(opened, Strings{settings.linkChannel});
    // While it plays on, the items still act.
    headless.tap(item(7));
    EXPECT_EQ(menu().isMove, 1);
    pump(4);
    EXPECT_EQ(r->gameMenuNum, 7);
    r->menuProc(1);
    EXPECT_EQ(video->currentFrame(), 1);
    EXPECT_FALSE(video->isPlaying());

    // Pressed just before an item, the link opens before the menu leaves, and only once.
    opened.clear();
    headless.tap(icon(8));
    headless.tap(item(4));
    pump(4);
    EXPECT_EQ(r->gameMenuNum, 4);
    EXPECT_EQ(opened, Strings{settings.linkChannel});
    r->menuProc(1);
    pump(10);
    EXPECT_EQ(opened, Strings{settings.linkChannel});
    EXPECT_EQ(video->currentFrame(), 1);
}

TEST_F(MainMenuTest, EventButtonOpensItsPopupAndTheRewardButtonActsWhileLocked) {
    toIdle();
    headless.tap(icon(10));
    EXPECT_EQ(sound.played(), std::vector<int>{4});
    EXPECT_EQ(r->isMessageFrame, "event");
    r->messageMCClose();

    headless.tap(item(4));
    ASSERT_EQ(menu().isMove, 1);
    menu().clip("mc_menu9")->setVisible(true);
    r->isAdverPossibleNum = 2;
    sound.clear();
    headless.tap(icon(9));
    EXPECT_EQ(r->isAdverPossibleNum, 0);
    EXPECT_TRUE(sound.played().empty());
}

TEST_F(MainMenuTest, EveryEntryUnlocksShowsAHiddenBannerAndOpensTutorialOneUntilItIsDone) {
    menu().isMove = 1;
    r->isBannerViewNum = 0;
    r->tutorialInfoArray[0] = "0";
    r->menuProc(1);
    EXPECT_EQ(menu().isMove, 0);
    EXPECT_EQ(r->calls, Strings{"bannerShow"});
    EXPECT_EQ(r->isTutorialModeNum, 1);
    r->tutoMCClose();
    r->calls.clear();
    r->isBannerViewNum = 1;
    r->tutorialInfoArray[0] = "1";
    r->menuProc(1);
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(r->isTutorialModeNum, 0);
}

}  // namespace
}  // namespace framelo::test

// Screen switching, overlays, sounds and the photo-library permission, on a root at "main".

#include "tests/app/ShellFixture.hpp"

#include "app/gameendclip.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "net/introclip.hpp"
#include "screens/tutoclip.hpp"

namespace framelo::test {
namespace {

// Every test here begins on the main menu with an empty trace, so the exact trace comparisons
// count only what the test itself causes.
class ShellOpsTest : public ShellTest {
protected:
    // The order matters: the key must be stored before start() checks it, and the tutorials marked
    // seen before runToMain() enters the first screen. Clearing the trace comes last, since
    // start-up itself records entries.
    void SetUp() override {
        server.accounts = {{"KEY-1", 1}};
        ASSERT_TRUE(keys->write("KEY-1"));
        start();
        root->tutorialInfoArray = {"1", "1", "1", "1", "1"};  // every tutorial seen: no screen entry opens one
        runToMain();
        ASSERT_EQ(root->gameMenuNum, 1);
        root->trace.clear();
    }
    // Lists the popups bottom first, so back() is the topmost one. The pointers are borrowed and
    // only serve for identity checks.
    std::vector<const fl::DisplayObject*> popupLayer() const {
        std::vector<const fl::DisplayObject*> out;
        for (const auto& c : root->mc_messageloadclip()->children()) out.push_back(c.get());
        return out;
    }
};

TEST_F(ShellOpsTest, MenuProcShowsOneScreenAndKeepsEachScreensState) {
    auto layer = root->mc_menuloadclip();
    // Screen 1 is already showing, so the first pass re-enters it; that is why the expected trace
    // begins with "adVerCheck" and "entry1".
    for (int n = 1; n <= 7; ++n) {
        root->menuProc(n);
        EXPECT_EQ(root->gameMenuNum, n);
        ASSERT_EQ(layer->numChildren(), 1);
        EXPECT_EQ(layer->childAt(0), root->menuMC(n));
    }
    // Each entry ran with its screen alone on the layer and gameMenuNum already set.
    EXPECT_EQ(root->trace, (std::vector<std::string>{"adVerCheck", "entry1", "entry2", "entry3", "entry4", "entry5",
                                                     "entry6", "entry7"}));

    // What the editor holds is still there after a visit elsewhere: the same instance, untouched.
    root->menuProc(2);
    auto editor = root->menuMC2;
    editor->setX(17);
    editor->gotoAndStop(1);
    root->menuProc(1);
    // A screen that is left is detached from the layer, not merely covered, while its object lives
    // on with its state.
    EXPECT_EQ(editor->parent(), nullptr);
    root->menuProc(2);
    EXPECT_EQ(root->menuMC2, editor);
    EXPECT_EQ(editor->x(), 17);

    // The same screen again is taken off, put back and entered again.
    root->trace.clear();
    root->menuProc(2);
    EXPECT_EQ(root->trace, std::vector<std::string>{"entry2"});

    // Numbers that are no screen change nothing.
    root->menuProc(0);
    // 0 and 8 are the nearest numbers outside the range 1 to 7.
    root->menuProc(8);
    EXPECT_EQ(root->gameMenuNum, 2);
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST_F(ShellOpsTest, MainMenuDuringATutorialSkipsTheRewardedVideoCheck) {
    root->menuProc(3);
    root->tutoMCOpen(2);
    // Drops "entry3" from the setup above. With no tutorial up, menuProc(1) records "adVerCheck"
    // before "entry1"; here only the entry may remain.
    root->trace.clear();
    root->menuProc(1);
    EXPECT_EQ(root->trace, std::vector<std::string>{"entry1"});
    // The tutorial stays up over the new screen.
    EXPECT_EQ(root->tutoMC->parent(), root->mc_messageloadclip().get());
}

TEST_F(ShellOpsTest, CloseButtonOfEveryScreenGoesBackToTheMainMenu) {
    for (auto& seen : root->tutorialInfoArray) seen = "1";  // no first-visit tutorial over the screens
    for (int n = 2; n <= 7; ++n) {
        root->menuProc(n);
        // Cleared after the screen switch, so the one sound 5 can only come from the tap.
        sound.clear();
        headless.tap("menuMC" + std::to_string(n) + ".btn_x");
        EXPECT_EQ(root->gameMenuNum, 1) << "screen " << n;
        EXPECT_EQ(sound.played(), std::vector<int>{5});
    }
}

TEST_F(ShellOpsTest, OneMessagePopupAtATimeAndClosingItLeavesWhatIsBelow) {
    root->introMCOpen();
    root->messageMCOpen("recommender");
    EXPECT_EQ(root->messageMC->currentFrameLabel(), "readyrecommender");
    // Opened without closing the first message: the same clip changes its content, so the layer
    // still holds two popups and isMessageNum stays 1, being a flag and not a count.
    root->messageMCOpen("writerlevelup");
    EXPECT_EQ(popupLayer(), (std::vector<const fl::DisplayObject*>{root->introMC.get(), root->messageMC.get()}));
    EXPECT_EQ(root->isMessageFrame, "writerlevelup");
    EXPECT_EQ(root->messageMC->currentFrameLabel(), "readywriterlevelup");
    EXPECT_EQ(root->isMessageNum, 1);

    root->messageMCClose();
    EXPECT_EQ(root->isMessageNum, 0);
    EXPECT_EQ(root->isMessageFrame, "");
    // Closing also rewinds the clip to frame 1, so no earlier message label lingers.
    EXPECT_EQ(root->messageMC->currentFrame(), 1);
    EXPECT_EQ(popupLayer(), std::vector<const fl::DisplayObject*>{root->introMC.get()});
    EXPECT_EQ(root->isIntroMcNum, 1);

    // A second open of the sign-up popup puts it back on top at "intro".
    root->tutoMCOpen(3);
    EXPECT_EQ(root->tutoMC->currentFrameLabel(), "tuto_3");
    EXPECT_EQ(root->isTutorialModeNum, 1);
    // The sign-up popup has been open since the start of the test, and the tutorial now lies over
    // it.
    root->introMCOpen();
    EXPECT_EQ(popupLayer().back(), root->introMC.get());
    root->introMCClose();
    root->tutoMCClose();
    EXPECT_TRUE(popupLayer().empty());
    EXPECT_EQ(root->isIntroMcNum + root->isTutorialModeNum, 0);

    // The game-end clip has a layer of its own, apart from the popups checked above.
    root->gameendMCOpen();
    EXPECT_EQ(root->gameendMC->parent(), root->mc_gameendloadclip().get());
    EXPECT_EQ(root->gameendMC->currentFrame(), 2);
    root->gameendMCClose();
    EXPECT_EQ(root->gameendMC->parent(), nullptr);
}

TEST_F(ShellOpsTest, ExportClipsAreNeverShownAndLayersStackInOrder) {
    for (const auto& c : {root->mc_drawclip(), root->mc_myframelodrawclip(), root->mc_framelogallerydrawclip()})
        EXPECT_FALSE(c->visible());
    // A higher child index is drawn later and so lies on top. Comparing each neighbouring pair is
    // enough to fix the whole order of the four layers.
    const auto at = [&](const std::shared_ptr<fl::Clip>& c) { return root->childIndex(c.get()); };
    EXPECT_LT(at(root->mc_loading()), at(root->mc_menuloadclip()));
    EXPECT_LT(at(root->mc_menuloadclip()), at(root->mc_messageloadclip()));
    EXPECT_LT(at(root->mc_messageloadclip()), at(root->mc_gameendloadclip()));
}

TEST_F(ShellOpsTest, SoundsPlayOnlyWithTheSwitchOnAndForTheSevenNumbers) {
    // Runs past both ends: -1, 0 and 8 must stay silent, while 1 to 7 each play once, in order.
    for (int n = -1; n <= 8; ++n) root->gameEffectSound(n);
    EXPECT_EQ(sound.played(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    sound.clear();
    root->saveisQlySoundNum(0);
    for (int n = 1; n <= 7; ++n) root->gameEffectSound(n);
    EXPECT_TRUE(sound.played().empty());
    root->saveisQlySoundNum(1);
    root->gameEffectSound(2);
    // The repeat is deliberate: the same number twice in a row must play twice.
    root->gameEffectSound(2);
    EXPECT_EQ(sound.played(), (std::vector<int>{2, 2}));
}

TEST_F(ShellOpsTest, PhotoLibraryPermissionIsAskedOnlyWhereItCanStillBeAsked) {
    using A = fl::photos::Authorization;
    // Each row gives a status, whether the system dialog should appear, and the expected
    // permissionCheck(). Only Authorized yields 1; a Denied status yields 0 and no dialog.
    const struct {
        A status;
        bool asks;
        int check;
    } cases[] = {{A::NotDetermined, true, 0}, {A::ShouldExplain, true, 0}, {A::Denied, false, 0},
                 {A::Restricted, false, 0},   {A::Unknown, false, 0},      {A::Authorized, false, 1}};
    for (const auto& c : cases) {
        // Must come before the new status is set and the procedure runs, or a dialog left by
        // NotDetermined would still be showing when a later row expects none.
        photos->answer(false);  // whatever an earlier case left up
        photos->setStatus(c.status);
        root->savePermissionProc();
        EXPECT_EQ(photos->dialogShown(), c.asks) << static_cast<int>(c.status);
        EXPECT_EQ(root->permissionCheck(), c.check) << static_cast<int>(c.status);
    }
}

TEST_F(ShellOpsTest, TheBackKeyNeverLeavesTheAppByItself) {
    bool left = false;
    // The callback stands for the platform's own reaction to the key, so the flag stays false only
    // if the key press is consumed before reaching it.
    stage.setBackDefault([&] { left = true; });
    stage.keyDown(fl::Key::Back);
    EXPECT_FALSE(left);
}

}  // namespace
}  // namespace framelo::test

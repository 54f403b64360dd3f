// The back key over every popup frame and every screen, with and without a tutorial up, the
// other swallowed keys, and the quit dialog.

#include <functional>

#include "app/gameendclip.hpp"
#include "editor/menuclip2.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip7.hpp"
#include "platform/device/StageOverlay.hpp"
#include "tests/app/PopupFixture.hpp"

namespace framelo::test {
namespace {

using Strings = std::vector<std::string>;

// Puts the app in its starting state for each test and reads the outcome of a key from the root: a
// popup is up while isMessageNum is 1, and the quit dialog is up while its clip hangs in
// mc_gameendloadclip.
class KeysTest : public PopupTest {
protected:
    void SetUp() override { begin(); }
    bool popupUp() { return r->isMessageNum == 1; }
    bool quitAsked() { return r->gameendMC->parent() == r->mc_gameendloadclip().get(); }
};

// Each row covers a range of popup frames. Its before step moves state away from the value that
// closing should leave, so that check can tell a real reset from a value that was right all along.
TEST_F(KeysTest, BackOnEveryPopupFrameDoesWhatItsNoOrOkDoes) {
    // Ignored and Stays both leave the popup on its frame. The difference lies in the rest of the
    // row: under Stays the key still has an effect, such as isInitCheck running and a choice going
    // back to 0.
    enum Outcome { Ignored, Closes, Stays };
    struct Row {
        int from, to;
        Outcome outcome;
        // Compared as a whole list, so a row that leaves it empty also demands that the key caused
        // no recorded call.
        Strings calls = {};
        std::function<void()> before = [] {};
        std::function<void()> check = [] {};
    };
    auto editorTab = [&](int n) { return screenClip(2, "mc_makemainmenu" + std::to_string(n)); };
    const std::vector<Row> rows = {
        {1, 1, Ignored},
        {2, 4, Closes, {}, [&] { editorTab(8)->gotoAndStop(2); }, [&] { EXPECT_EQ(editorTab(8)->currentFrame(), 1); }},
        {5, 5, Closes, {}, [&] { screenClip(2, "mc_framelosavebtnclip")->setX(245), editorTab(9)->gotoAndStop(2); },
         [&] { EXPECT_EQ(screenClip(2, "mc_framelosavebtnclip")->x(), 700); EXPECT_EQ(editorTab(9)->currentFrame(), 1); }},
        {6, 6, Ignored},
        {7, 7, Closes, {}, [&] { editorTab(9)->gotoAndStop(2); }, [&] { EXPECT_EQ(editorTab(9)->currentFrame(), 1); }},
        {8, 8, Closes, {}, [&] { r->isImageOutputName = 1; }, [&] { EXPECT_EQ(r->isImageOutputName, 0); }},
        {9, 9, Ignored},
        {10, 10, Closes, {"loadInterstitial"}, [&] { r->isImageOutputName = 1, editorTab(10)->gotoAndStop(2); },
         [&] { EXPECT_EQ(r->isImageOutputName, 0); EXPECT_EQ(editorTab(10)->currentFrame(), 1); }},
        {11, 11, Closes},
        {12, 12, Ignored},
        {13, 13, Closes},
        {14, 14, Ignored},
        {15, 15, Closes},
        {16, 16, Closes, {}, [&] { r->isImageOutputName = 1; }, [&] { EXPECT_EQ(r->isImageOutputName, 0); }},
        {17, 17, Ignored},
        {18, 18, Closes, {"loadInterstitial"}, [&] { screenClip(3, "mc_myframelomenu6")->gotoAndStop(2); },
         [&] { EXPECT_EQ(screenClip(3, "mc_myframelomenu6")->currentFrame(), 1); }},
        {19, 19, Closes, {"gameExpProc 0"}},
        {20, 20, Closes},
        {21, 21, Ignored},
        {22, 23, Closes},
        {24, 24, Ignored},
        {25, 25, Closes},
        {26, 26, Closes, {}, [&] { r->shopPrevNum = 3; }, [&] { EXPECT_EQ(r->shopPrevNum, 0); }},
        {27, 27, Closes},
        {28, 28, Ignored},
        {29, 29, Closes, {"loadInterstitial"}, [&] { r->menuMC7->isMove = 1, r->isImageOutputName = 1; },
         [&] { EXPECT_EQ(r->menuMC7->isMove + r->isImageOutputName, 0); }},
        {30, 31, Closes, {}, [&] { r->frameloRegisterTypNum = 2, r->frameloRegisterNo = 1, r->frameloGalleryRegisterAdverNum = 2; },
         [&] { EXPECT_EQ(r->frameloRegisterTypNum + r->frameloRegisterNo, 0); EXPECT_EQ(r->frameloGalleryRegisterAdverNum, 1); }},
        {32, 32, Ignored},
        {33, 33, Closes, {}, [&] { r->frameloRegisterTypNum = 2, screenClip(3, "mc_myframelomenu5")->gotoAndStop(2); },
         [&] { EXPECT_EQ(r->frameloRegisterTypNum, 0); EXPECT_EQ(screenClip(3, "mc_myframelomenu5")->currentFrame(), 1); }},
        {34, 34, Closes, {}, [] {}, [&] { EXPECT_FALSE(device.exitRequested()); }},
        {35, 35, Closes},
        {36, 36, Ignored},
        {37, 37, Closes, {}, [] {}, [&] { EXPECT_FALSE(r->menuMC7->find("mc_submenu7")->visible()); }},
        {38, 38, Stays, {"isInitCheck"}, [&] { r->isRecommender = 1; }, [&] { EXPECT_EQ(r->isRecommender, 0); }},
        {39, 39, Stays, {"isInitCheck"}, [&] { r->recommenderUserNum = 2; }, [&] { EXPECT_EQ(r->recommenderUserNum, 0); }},
        {40, 40, Stays, {"isInitCheck"}, [&] { r->myFrameloLikeUserNum = 2; }, [&] { EXPECT_EQ(r->myFrameloLikeUserNum, 0); }},
        {41, 41, Closes, {}, [] {}, [&] { EXPECT_TRUE(photos->dialogShown()); photos->answer(false); }},
        {42, 44, Closes},
        {45, 45, Closes, {}, [] {}, [&] { EXPECT_TRUE(r->mc_loading()->isPlaying()); }},
        {46, 73, Ignored},
        {messageclip::kFailFrame, messageclip::kFailFrame, Closes},
    };
    // Counts the frames really visited. The rows run from 1 to 73 without a gap, and the fail
    // frame makes 74, so a row dropped from the table shows up in the total.
    int covered = 0;
    for (const auto& row : rows) {
        for (int f = row.from; f <= row.to; ++f, ++covered) {
            SCOPED_TRACE("frame " + std::to_string(f));
            // Frame 41 expects the back key to bring up the permission question, so every pass
            // starts with the permission undecided, whatever an earlier pass answered.
            photos->setStatus(fl::photos::Authorization::NotDetermined);
            row.before();
            // The popup is opened by one label and then moved to the frame under test. Calls and
            // sounds are cleared only after that, so what is compared below comes from the key
            // alone.
            arriveAt("payshortage");
            popup().gotoAndStop(f);
            r->calls.clear();
            sound.clear();
            headless.pressBack();
            EXPECT_EQ(r->calls, row.calls);
            // The key does the button's work without the button's sound.
            EXPECT_TRUE(sound.played().empty());
            EXPECT_FALSE(quitAsked());
            if (row.outcome == Closes) {
                EXPECT_FALSE(popupUp());
                EXPECT_EQ(popup().currentFrame(), 1);
            } else {
                EXPECT_TRUE(popupUp());
                EXPECT_EQ(popup().currentFrame(), f);
            }
            row.check();
            // Popups that stayed up are closed here, so that the next frame opens its popup
            // afresh.
            r->messageMCClose();
        }
    }
    EXPECT_EQ(covered, 74);
}

// Runs every screen twice, first with a tutorial up, where the key must change nothing, and then
// without one, where it must leave the screen or ask to quit.
TEST_F(KeysTest, BackOnEveryScreenLeavesItAsItsCloseButtonDoesOrAsksToQuit) {
    struct Row {
        int screen;
        int after;  // the screen then; -1 asks to quit
        std::function<void()> before = [] {};
        std::function<void()> check = [] {};
    };
    // Screen 4 appears twice because its way back depends on shopPrevNum: 3 returns to screen 3,
    // while 4 returns to screen 1. Either way shopPrevNum ends at 0.
    const std::vector<Row> rows = {
        {0, -1},
        {1, -1},
        {2, 1,
         [&] {
             // Everything here is moved off its closed state: the add button must go from x 200
             // back to 600, the save button from 245 back to 700, and tabs 7 and 9 from frame 2
             // back to 1.
             r->isMyFrameloEditMoveNum = 1;
             screenClip(2, "mc_framelopageaddbtnclip")->setX(200);
             screenClip(2, "mc_framelopageresetbtnclip")->setX(650);
             screenClip(2, "mc_framelosavebtnclip")->setX(245);
             for (int n : {7, 8, 9}) screenClip(2, "mc_makemainmenu" + std::to_string(n))->gotoAndStop(2);
         },
         [&] {
             EXPECT_EQ(r->isMyFrameloEditMoveNum, 0);
             EXPECT_EQ(screenClip(2, "mc_framelopageaddbtnclip")->x(), 600);
             EXPECT_EQ(screenClip(2, "mc_framelosavebtnclip")->x(), 700);
             EXPECT_EQ(screenClip(2, "mc_makemainmenu7")->currentFrame(), 1);
             // a folded panel's tab is left as it was
             EXPECT_EQ(screenClip(2, "mc_makemainmenu8")->currentFrame(), 2);
             EXPECT_EQ(screenClip(2, "mc_makemainmenu9")->currentFrame(), 1);
         }},
        {3, 1},
        {4, 1, [&] { r->shopPrevNum = 4; }, [&] { EXPECT_EQ(r->shopPrevNum, 0); }},
        {4, 3, [&] { r->shopPrevNum = 3; }, [&] { EXPECT_EQ(r->shopPrevNum, 0); }},
        {5, 1},
        {6, 1},
        {7, 1, [] {}, [&] { EXPECT_FALSE(r->menuMC7->find("mc_menuclip")->visible()); }},
    };
    for (auto& seen : r->tutorialInfoArray) seen = "1";  // only the tutorial this test opens
    for (bool tutorial : {true, false}) {
        for (const auto& row : rows) {
            SCOPED_TRACE("screen " + std::to_string(row.screen) + (tutorial ? " in a tutorial" : ""));
            // The rows share one root, so the quit dialog and the screen left by the previous row
            // go first. menuMCClose needs the old screen number, so gameMenuNum is zeroed after
            // it. Row 0 then opens nothing and tests the state before any screen.
            r->gameendMCClose();
            r->menuMCClose(r->gameMenuNum);
            r->gameMenuNum = 0;
            if (row.screen > 0) r->menuProc(row.screen);
            // The row for screen 7 expects this clip hidden afterwards; showing it first proves
            // that the key hid it.
            r->menuMC7->find("mc_menuclip")->setVisible(true);
            // Runs after the screen is entered, so that the entry's own set-up cannot overwrite
            // the prepared values.
            row.before();
            if (tutorial) r->tutoMCOpen(2);
            sound.clear();
            bool left = false;
            // left turns true if the stage falls back to its default for the back key. It must
            // stay false in every row, with or without a tutorial.
            stage.setBackDefault([&] { left = true; });
            headless.pressBack();
            EXPECT_FALSE(left);
            EXPECT_TRUE(sound.played().empty());
            if (tutorial) {
                EXPECT_EQ(r->gameMenuNum, row.screen);
                EXPECT_FALSE(quitAsked());
                r->tutoMCClose();
                // The row's check describes a closed screen, and nothing was closed here, so it is
                // skipped. The start of the next pass clears up what before changed.
                continue;
            }
            if (row.after < 0) {
                EXPECT_TRUE(quitAsked());
                EXPECT_EQ(r->gameendMC->currentFrame(), 2);
            } else {
                EXPECT_FALSE(quitAsked());
                EXPECT_EQ(r->gameMenuNum, row.after);
            }
            row.check();
        }
    }
}

// The tutorial comes before the popup in the order of who gets the key: the popup keeps both its
// place and its frame.
TEST_F(KeysTest, ATutorialSwallowsTheBackKeyEvenUnderAPopup) {
    arriveAt("payshortage");
    r->tutoMCOpen(1);
    headless.pressBack();
    EXPECT_TRUE(popupUp());
    EXPECT_EQ(popup().currentFrameLabel(), "payshortage");
}

TEST_F(KeysTest, MenuSearchAndEnterAreSwallowedAndDoNothing) {
    arriveAt("payshortage");
    for (fl::Key k : {fl::Key::Menu, fl::Key::Search, fl::Key::Enter}) {
        // A false result is how keyDown reports a swallowed key. It is tried with a popup up and
        // again without one.
        EXPECT_FALSE(stage.keyDown(k));
        EXPECT_TRUE(popupUp());
    }
    r->messageMCClose();
    for (fl::Key k : {fl::Key::Menu, fl::Key::Search, fl::Key::Enter}) EXPECT_FALSE(stage.keyDown(k));
    EXPECT_FALSE(quitAsked());
}

TEST_F(KeysTest, QuitDialogStaysOnBackAndItsButtonsCloseItOrEndTheApp) {
    headless.pressBack();
    headless.pressBack();  // again: unchanged
    ASSERT_TRUE(quitAsked());
    EXPECT_EQ(r->gameendMC->currentFrame(), 2);

    // With a popup up the back key acts on the popup, not on the dialog.
    arriveAt("payshortage");
    // The popup is served before the quit dialog, which stays up behind it.
    headless.pressBack();
    EXPECT_FALSE(popupUp());
    EXPECT_TRUE(quitAsked());

    sound.clear();
    headless.tap("gameendMC.btn_no");
    EXPECT_FALSE(quitAsked());
    EXPECT_EQ(r->gameendMC->currentFrame(), 1);
    EXPECT_EQ(sound.played(), std::vector<int>{4});

    // The No button closed the dialog, so it has to be asked for again before Yes can be tapped.
    // No plays sound 4, whereas Yes asks for the exit silently.
    headless.pressBack();
    sound.clear();
    headless.tap("gameendMC.btn_yes");
    EXPECT_TRUE(device.exitRequested());
    EXPECT_TRUE(sound.played().empty());
}

// Back on the version popup closes it and lets the loading clip play on. With no popup left, the
// second press reaches the quit question.
TEST_F(KeysTest, VersionBackLetsStartUpGoOnAndTheNextBackAsksToQuit) {
    arriveAt("versionup");
    headless.pressBack();
    EXPECT_FALSE(popupUp());
    EXPECT_TRUE(r->mc_loading()->isPlaying());
    headless.pressBack();
    EXPECT_TRUE(quitAsked());
}

TEST_F(KeysTest, ConnectionErrorReplacesAWaitingPopupAndTheBackKeyLetsTheAppGoOn) {
    arriveAt("framelomakesave");
    popup().gotoAndStop("framelomakesaving");
    r->connectionErrorProc();
    // The error frame is looked for only after a few passes of the loop, not straight after the
    // call.
    pump(6);
    EXPECT_EQ(popup().currentFrameLabel(), "connectionerror");
    headless.pressBack();
    EXPECT_FALSE(popupUp());
    EXPECT_FALSE(device.exitRequested());
}

// The phone's permission question, drawn over the app as on a first start, takes the back key.
class PermissionKeysTest : public KeysTest {
protected:
    fl::overlay::StageOverlay overlay{stage};
    void SetUp() override {
        // photos refers to the phone's own pointer, so this replaces the library inside the phone.
        // It is done before begin(), since the question is expected to be up once set-up ends.
        photos = std::make_unique<fl::photos::PhotoLibrary>(settings, &overlay);
        headless.loop().addPump([this] {
            // The overlay is polled before the library, so an answer given on it can reach the
            // library in the same pass.
            overlay.poll();
            photos->poll();
        });
        begin();
    }
    // The library draws on the overlay, which goes first.
    void TearDown() override {
        if (photos->dialogShown()) photos->answer(false);
    }
};

TEST_F(PermissionKeysTest, BackOnThePermissionQuestionAnswersItsNoAndReachesNothingBehindIt) {
    ASSERT_TRUE(photos->dialogShown());
    headless.pressBack();
    pump();
    EXPECT_FALSE(photos->dialogShown());
    EXPECT_EQ(photos->status(), fl::photos::Authorization::ShouldExplain);
    EXPECT_FALSE(quitAsked());
    EXPECT_FALSE(popupUp());
    // With the question gone, the same key now reaches the app and asks to quit, which shows that
    // the first press was held back by the question alone.
    headless.pressBack();
    EXPECT_TRUE(quitAsked());
}

}  // namespace
}  // namespace framelo::test

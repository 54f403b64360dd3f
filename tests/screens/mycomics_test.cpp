// My comics: the slots, the viewer, the four actions on a viewed slot through the server, and
// the info panel with its fame purchase.

#include <fstream>

#include "tests/screens/mycomics_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

// Drives the my-comics screen by headless taps and checks the popups, the state held by `w` and
// the requests sent. The fixture fills slots 1 and 3 and opens the screen; most viewer tests then
// go slotsMode(), view() and action() in that order, since the action buttons show only while a
// filled slot is viewed. Tests that look between a request and its reply hold the transport first
// and hand the replies over themselves; the others script replies where needed and let settle()
// run the turns. The info-panel tests set level, fame and cash directly and redraw with
// myInfoViewSet().
constexpr const char* kFameReport = "/Framelo/func_No12";

class MyComicsTest : public ScreensTest {
protected:
    // Slots and balance are set before menuProc(3), so the entry itself already meets them. Slot 1
    // has a single page, slot 3 has five to page through, and slots 2, 4 and 5 stay empty for the
    // empty-tile checks.
    void SetUp() override {
        ScreensTest::SetUp();
        saveSlot(1, 1);
        saveSlot(3, 5);
        w->qlyGameCashNum = 42;
        w->menuProc(3);
    }
    void slotsMode() { headless.tap("mc_myframelomenu1"); }
    void view(int slot) { headless.tap("mc_myframelodp" + std::to_string(slot)); }
    // A menu button whose popup then plays its entry effect.
    void action(int n) {
        headless.tap("mc_myframelomenu" + std::to_string(n));
        // Counting from frame 1, kLastFrame - 1 turns bring the entry effect to its last frame, so
        // a test can tap the popup's buttons right after this call.
        pump(PopupEntryEffectClip::kLastFrame - 1);
    }
    // True as soon as one of the four buttons shows. EXPECT_FALSE on it therefore proves all four
    // hidden, while EXPECT_TRUE proves only that at least one is visible.
    bool actionsShown() {
        for (int n = 3; n <= 6; ++n)
            if (shown("mc_myframelomenu" + std::to_string(n))) return true;
        return false;
    }
};

// The screen is first left in slots mode with slot 3 viewed, then closed and opened again, so the
// checks cover what a second entry has to reset and not just a fresh screen.
TEST_F(MyComicsTest, EveryEntryShowsMyInfoWithTheActionsHiddenAndTheViewerEmpty) {
    slotsMode();
    view(3);
    headless.tap("btn_x");
    w->menuProc(3);
    EXPECT_EQ(mc().myFrameloMenuNum, 2);
    EXPECT_EQ(mc().clip("mc_myframelomenu2")->currentFrame(), 2);
    EXPECT_EQ(mc().clip("mc_myframelomenu1")->currentFrame(), 1);
    EXPECT_TRUE(shown("mc_myinfo"));
    EXPECT_FALSE(actionsShown());
    EXPECT_EQ(mc().myFrameloViewSlotNum, 0);
    EXPECT_EQ(mc().mc_mystage()->bg()->currentLabel(), "b0");
    EXPECT_EQ(text("txt_pay"), "42");
}

TEST_F(MyComicsTest, TheViewerPagesThroughASlotWithItsButtonsAndPageText) {
    slotsMode();
    // Frame 2 is a tile with pages, frame 1 an empty one.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(mc().clip("mc_myframelodp" + std::to_string(n))->currentFrame(), n == 1 || n == 3 ? 2 : 1) << n;
    screenshot("mycomics_slots.png");

    // With one page there is nowhere to go: the page text is empty instead of "1 / 1" and both
    // paging buttons are hidden, though the actions are available.
    view(1);
    EXPECT_EQ(mc().myFrameloViewMaxPage, 1);
    EXPECT_EQ(text("txt_page"), "");
    EXPECT_FALSE(shown("btn_myframeloviewprev"));
    EXPECT_FALSE(shown("btn_myframeloviewnext"));
    EXPECT_TRUE(actionsShown());
    EXPECT_FALSE(shown("mc_myframeloinitclip"));

    view(3);
    // Each step: the button pressed (0 none), then the page text and which buttons show.
    const struct {
        int press;
        const char* page;
        bool prev, next;
    } steps[] = {{0, "1 / 5", false, true}, {2, "2 / 5", true, true}, {2, "3 / 5", true, true},
                 {2, "4 / 5", true, true},  {2, "5 / 5", true, false}, {1, "4 / 5", true, true},
                 {1, "3 / 5", true, true},  {1, "2 / 5", true, true},  {1, "1 / 5", false, true}};
    // The rows share one viewer and depend on their order: four presses on next go from page 1 to
    // 5, four on prev come back. The walk has to end on page 1, because the checks after the loop
    // compare the stage with the slot's first page.
    for (const auto& s : steps) {
        if (s.press == 1) headless.tap("btn_myframeloviewprev");
        if (s.press == 2) headless.tap("btn_myframeloviewnext");
        SCOPED_TRACE(s.page);
        EXPECT_EQ(text("txt_page"), s.page);
        EXPECT_EQ(shown("btn_myframeloviewprev"), s.prev);
        EXPECT_EQ(shown("btn_myframeloviewnext"), s.next);
        if (std::string(s.page) == "5 / 5") screenshot("mycomics_viewer_page5.png");
    }
    // Page 1 of slot 3 as stored: the background, the speech text and the white image text.
    const PageData& first = w->myFrameloData[3][1];
    // saveSlot(3, 5) stores comicPage(1 + 3) as this page, so BgNum starts with 1 + 4 % 5 = 5 and
    // "2", and the expected label is "b5_2".
    EXPECT_EQ(mc().mc_mystage()->bg()->currentLabel(), "b" + first.BgNum[0] + "_" + first.BgNum[1]);
    EXPECT_EQ(mc().mc_mystage()->textInput(1)->text(), first.text(1)[TextEntry::text]);
    EXPECT_EQ(mc().mc_mystage()->imageText(1)->tint(), fl::art::Color::rgb(0xFFFFFF));
    EXPECT_FALSE(mc().mc_mystage()->text(1)->object("mc_inputbg")->visible());
    screenshot("mycomics_viewer_page1.png");
}

// Slot 3 is viewed and paged to 2 before the empty tile is pressed, so any slot number, page count
// or button left over from it would show up here.
TEST_F(MyComicsTest, APressOnAnEmptyTileAfterViewingLeavesNoSlotForTheActions) {
    slotsMode();
    view(3);
    headless.tap("btn_myframeloviewnext");
    view(2);
    EXPECT_EQ(mc().myFrameloViewSlotNum, 0);
    EXPECT_EQ(mc().myFrameloViewMaxPage, 0);
    EXPECT_FALSE(actionsShown());
    EXPECT_TRUE(shown("mc_myframeloinitclip"));
    EXPECT_FALSE(shown("btn_myframeloviewprev"));
    EXPECT_EQ(text("txt_page"), "");
    // Even called directly, an action finds nothing to act on.
    for (int n = 3; n <= 6; ++n) mc().mcMyframelomenuProc(n);
    // No popup opened, and the slots tab below is still the selected one.
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(mc().clip("mc_myframelomenu1")->currentFrame(), 2);
}

// The warning stands whenever the editor holds something the slot would replace.
TEST_F(MyComicsTest, TheEditQuestionWarnsWheneverAnyEditingPageHasContentAndHandsTheSlotOver) {
    const std::string warning = "현재 만들고 있는";
    const struct {
        const char* name;
        int page;
        bool background, object, warned;
    } rows[] = {{"nothing", 0, false, false, false},
                {"a background only", 1, true, false, true},
                {"an object on a later page only", 4, false, true, true}};
    slotsMode();
    view(3);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All ten editing pages are emptied first, otherwise the background of one row would still
        // cause the warning in the next.
        for (int p = 1; p <= 10; ++p) w->frameloMakePageTempDataReset(p);
        if (row.background) w->tempFramelo[row.page].BgNum = {"2", "3", "0"};
        // Only the page's pet count is raised, with no pet data behind it: the count alone is
        // enough for the warning. Page 4 shows that the question looks beyond the first page.
        if (row.object) w->tempPetViewNum[row.page] = 1;
        action(3);
        ASSERT_EQ(state(), "frameloedit");
        EXPECT_EQ(popup().field("txt_text6")->text().find(warning) != std::string::npos, row.warned);
        // No has to close the popup and put the menu button back on frame 1, which leaves the
        // viewed slot ready for the next row's tap.
        tap("btn_no6");
        EXPECT_EQ(mc().clip("mc_myframelomenu3")->currentFrame(), 1);
    }
    action(3);
    tap("btn_yes6");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(w->gameMenuNum, 2);
    EXPECT_EQ(w->isMyFrameloEditMoveNum, 1);
    EXPECT_EQ(w->isMyFrameloEditSlotNum, 3);
    EXPECT_EQ(w->isMyFrameloEditMaxPageNum, 5);
    // The editor's entry has taken the slot's pages over.
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(w->tempFramelo[p], w->myFrameloData[3][p]) << p;
}

TEST_F(MyComicsTest, DeletingTheViewedSlotEmptiesItsTileAtOnceAndEndsOnTheServersReplies) {
    slotsMode();
    view(3);
    // Held before the action, so that the tile, the menu and the slot list can be checked while
    // both requests are still unanswered.
    holdAll();
    action(4);
    tap("btn_yes7");
    EXPECT_EQ(state(), "framelodeleting");
    EXPECT_EQ(w->myFrameloDataSlot[2], "0");
    EXPECT_EQ(mc().clip("mc_myframelodp3")->currentFrame(), 1);
    EXPECT_EQ(mc().myFrameloMenuNum, 1);
    EXPECT_EQ(mc().clip("mc_myframelomenu1")->currentFrame(), 2);
    EXPECT_FALSE(actionsShown());
    EXPECT_EQ(mc().myFrameloViewSlotNum, 0);

    const auto del = sentTo(kSlotDelete);
    const auto list = sentTo(kSlotAndItem);
    ASSERT_EQ(del.size(), 1u);
    ASSERT_EQ(list.size(), 1u);
    // The delete names the slot counting from 1, while "ms" lists the page counts of all five
    // slots. Slot 3 is already 0 in that list, so it was emptied before the list was built.
    EXPECT_EQ(del[0].form.at("sl"), "3");
    EXPECT_EQ(list[0].form.at("ms"), "1,0,0,0,0");
    // The list's reply is delivered first and must not end the wait by itself; the popup moves on
    // once the delete's reply is in as well.
    deliver(list[0]);
    EXPECT_EQ(state(), "framelodeleting");
    deliver(del[0]);
    EXPECT_EQ(state(), "framelodeletedone");
    tap("btn_yes8");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(mc().clip("mc_myframelomenu1")->currentFrame(), 2);
}

TEST_F(MyComicsTest, RegisteringTheViewedSlotSendsItsStoredPagesAndEnds) {
    w->tempFramelo[1] = comicPage(9);  // the editor's pages are not what is registered
    slotsMode();
    view(3);
    action(5);
    EXPECT_EQ(state(), "myframeloregister");
    // Type 2 goes with a registration from a saved slot, with the slot and its page count beside
    // it. Closing the last popup sets the type back to 0.
    EXPECT_EQ(w->frameloRegisterTypNum, 2);
    EXPECT_EQ(w->frameloRegisterNo, 3);
    EXPECT_EQ(w->frameloRegisterMaxPageNum, 5);
    tap("btn_yes19");
    popup().field("txt_title20")->setText("우리 집 고양이");
    tap("btn_yes20");
    settle();
    EXPECT_EQ(state(), "myframeloregisterend");
    ASSERT_EQ(sentTo(kRegister).size(), 1u);
    EXPECT_EQ(sentTo(kRegister)[0].form.at("ti"), "우리 집 고양이");
    const auto pages = sentTo(kPageRegister);
    ASSERT_EQ(pages.size(), 5u);
    PageStrings second;
    // Page 2 of slot 3 is comicPage(5), whose text starts with "5"; the editor's page set above
    // starts with "9". Comparing the encoded text thus tells which of the two was sent.
    writePageStrings(w->myFrameloData[3][2], second);
    EXPECT_EQ(pages[1].form.at("pg"), "2");
    EXPECT_EQ(pages[1].form.at("td"), second.TextData);
    tap("btn_yes21");
    EXPECT_EQ(w->frameloRegisterTypNum, 0);
    EXPECT_EQ(mc().clip("mc_myframelomenu5")->currentFrame(), 1);
}

// The PNG's size from its header.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width is at byte 16 and the height at byte 20. The zero fill makes a file too short
    // to hold them give a size of 0 rather than stray values.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // PNG integers are stored with the high byte first, so they are put together by hand, whatever
    // the machine's byte order.
    const auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be(16), be(20)};
}

TEST_F(MyComicsTest, ExportingTheViewedSlotSavesOnePictureOfItsPages) {
    slotsMode();
    view(3);
    action(6);
    ASSERT_EQ(state(), "myframelooutput");
    tap("btn_yes9");
    settle(6);
    EXPECT_EQ(state(), "myframelooutputend");
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(settings.photoDir)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    // All five pages go into a single picture: 500 rows a page, less 20 once, gives a height of
    // 2480.
    EXPECT_EQ(pngSize(files[0]), std::make_pair(480, 5 * 500 - 20));
    tap("btn_yes10");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(mc().clip("mc_myframelomenu6")->currentFrame(), 1);

    // Without the photo library's permission the export asks for it instead.
    photos->setStatus(fl::photos::Authorization::Denied);
    action(6);
    EXPECT_EQ(state(), "permissioncheck");
    EXPECT_EQ(mc().clip("mc_myframelomenu6")->currentFrame(), 1);
}

// ---------------------------------------------------------------- my info

TEST_F(MyComicsTest, TheInfoPanelShowsTheLevelsProgressAndMaxAtTheTop) {
    w->qlyGameUserName = "별빛작가";
    w->bestFrameloLikeNum = 17;
    w->referralNumber = 4021;
    // The text is the fame above the level's base over the level's span. Level 2 starts at 100 and
    // spans 300, so a fame of 250 reads "150 / 300" and fills half the bar. Level 8 has no next
    // level and shows "MAX" at any fame.
    const struct {
        int level, fame;
        const char* progress;
        double bar;
    } rows[] = {{1, 0, "0 / 100", 0},          {1, 99, "99 / 100", 0.99},     {2, 100, "0 / 300", 0},
                {2, 250, "150 / 300", 0.5},    {3, 400, "0 / 600", 0},        {6, 6499, "2999 / 3000", 2999.0 / 3000},
                {7, 12499, "5999 / 6000", 5999.0 / 6000}, {8, 12500, "MAX", 1}, {8, 90000, "MAX", 1},
                {2, 700, "600 / 300", 1}};  // the level lags behind the fame: full, the numbers say more
    for (const auto& row : rows) {
        SCOPED_TRACE(row.progress);
        w->qlyGameLevelNum = row.level;
        w->qlyGameExpNum = row.fame;
        mc().myInfoViewSet();
        EXPECT_EQ(text("mc_perview.txt_num"), row.progress);
        EXPECT_DOUBLE_EQ(headless.find("mc_perview.mc_bar")->scaleX(), row.bar);
        EXPECT_EQ(shown("mc_myinfo.btn_buy"), row.level < 8);
        EXPECT_EQ(text("mc_myinfo.txt_grade"), w->writerGradeNameArray[static_cast<std::size_t>(row.level)]);
        EXPECT_EQ(text("mc_myinfo.txt_fame"), std::to_string(row.fame));
    }
    EXPECT_EQ(text("mc_myinfo.txt_name"), "별빛작가");
    EXPECT_EQ(text("mc_myinfo.txt_popular"), "17");
    EXPECT_EQ(text("mc_myinfo.txt_referral"), "4021");
    w->qlyGameLevelNum = 3;
    w->qlyGameExpNum = 700;
    mc().myInfoViewSet();
    screenshot("mycomics_myinfo.png");
}

// The bar never leaves its track, whatever the stored level and fame say: a level that lags the
// fame (the level rises one step per report) or a span of no width fill it, no more.
TEST_F(MyComicsTest, TheProgressBarStaysInsideItsTrackPastTheLevelsSpan) {
    const struct {
        int level, fame;
        const char* span;  // the level's element of the span table
        const char* progress;
        double bar;
    } rows[] = {
        {2, 250, "300", "150 / 300", 0.5},  // within the span
        {2, 400, "300", "300 / 300", 1},    // at its end
        {2, 700, "300", "600 / 300", 1},    // past it
        {1, 400, "100", "400 / 100", 1},    // far past it
        {3, 100, "600", "-300 / 600", 0},   // the fame below the level's base
        {2, 250, "0", "150 / 0", 1},        // a span of no width
    };
    auto perview = headless.find("mc_myinfo.mc_perview");
    auto bar = headless.find("mc_myinfo.mc_perview.mc_bar");
    // The bar may still be scaled down from the screen's entry, and measuring it then would give
    // too short a track, so it is set to full width first.
    bar->setScaleX(1);
    const fl::Rect track = bar->getBounds(perview.get());  // the full bar is the track
    for (const auto& row : rows) {
        SCOPED_TRACE(row.progress);
        w->qlyGameLevelNum = row.level;
        w->qlyGameExpNum = row.fame;
        // Replacing the span leaves the level's base alone. The text keeps the plain numbers while
        // the bar is held between 0 and 1: 600 / 300 would be a scale of 2 and shows as 1, -300 /
        // 600 shows as 0, and a span of 0 fills the bar instead of being divided by.
        w->gradeNeedExpArray[static_cast<std::size_t>(row.level)] = row.span;
        mc().myInfoViewSet();
        EXPECT_EQ(text("mc_perview.txt_num"), row.progress);
        EXPECT_DOUBLE_EQ(bar->scaleX(), row.bar);
        // An empty bar has no width to compare with the track.
        if (row.bar > 0) {
            const fl::Rect b = bar->getBounds(perview.get());
            EXPECT_GE(b.x, track.x - 0.01);
            EXPECT_LE(b.right(), track.right() + 0.01);
        }
        // On the screen: no bar colour right of the track, along the bar's middle row.
        const fl::Bitmap shot = headless.screenshot();
        const fl::Rect onStage = bar->getBounds(&headless.stage().root());
        const int y = static_cast<int>(onStage.y + onStage.h / 2);
        // The bounds are in the panel's coordinates but the pixels are the stage's, so the track's
        // edge is converted before it is used as a column.
        const double trackRight = perview->localToGlobal({track.right(), track.y}).x;
        // If the track reached the picture's edge, the loop below would have no pixels to look at
        // and would pass without checking anything.
        ASSERT_LT(trackRight, shot.width());
        for (int x = static_cast<int>(trackRight) + 3; x < shot.width(); ++x)
            EXPECT_NE(shot.pixel(x, y) & 0xFFFFFF, 0xFF6F61u) << "bar colour at x " << x;
        if (row.fame == 700) screenshot("mycomics_myinfo_bar_past_span.png");
    }
}

// Two ways of leaving the panel are tried after the code was revealed: switching to the slots and
// back, and closing the whole screen and entering again.
TEST_F(MyComicsTest, TheAccountCodeIsMaskedUntilTappedAndAgainWhenThePanelCloses) {
    w->qlyGameIdInfoString = "KEY-7";
    mc().myInfoViewSet();
    EXPECT_EQ(text("mc_myinfo.txt_key"), menuclip3::kKeyMask);
    headless.tap("mc_myinfo.btn_key");
    EXPECT_EQ(text("mc_myinfo.txt_key"), "KEY-7");
    screenshot("mycomics_myinfo_key.png");
    slotsMode();
    headless.tap("mc_myframelomenu2");
    EXPECT_EQ(text("mc_myinfo.txt_key"), menuclip3::kKeyMask);
    headless.tap("mc_myinfo.btn_key");
    headless.tap("btn_x");
    w->menuProc(3);
    EXPECT_EQ(text("mc_myinfo.txt_key"), menuclip3::kKeyMask);
}

// The fame comes with the pay's "ok" only; a refusal grants nothing and the balance stays the
// server's.
TEST_F(MyComicsTest, BuyingFameTakesThePayFirstAndGrantsOnlyOnItsOk) {
    // The price is 10 cash for 30 fame: 25 cash becomes 15 and fame 50 becomes 80. That stays
    // below level 2's 100, so no level-up popup gets in the way of the expected end state.
    const struct {
        const char* name;
        int cash;
        bool refused;
        bool asked;
        int fame, balance;
        const char* popup;
    } rows[] = {{"enough", 25, false, true, 80, 15, "(closed)"},
                {"exactly enough", 10, false, true, 80, 0, "(closed)"},
                {"too little", 9, false, false, 50, 9, "payshortage"},
                {"refused by the server", 10, true, true, 50, 10, "payshortage"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        w->messageMCClose();
        w->qlyGameLevelNum = 1;
        w->qlyGameExpNum = 50;
        w->qlyGameCashNum = row.cash;
        mc().myInfoViewSet();
        mc().shopPaySet();
        // Requests pile up over the rows, so each row compares with the count it started from.
        const std::size_t before = sentTo(kPayMinus).size();
        if (row.refused) script(kPayMinus, {{"result", "error"}, {"message", "CashLack"}});
        else if (row.asked) script(kPayMinus, {{"result", "ok"}, {"message", "success"}, {"cash", row.cash - 10}});
        if (row.asked && !row.refused) script(kFameReport, {{"result", "ok"}, {"message", "success"}});
        holdAll();
        headless.tap("mc_myinfo.btn_buy");
        EXPECT_EQ(sentTo(kPayMinus).size(), before + (row.asked ? 1 : 0));
        EXPECT_EQ(w->qlyGameExpNum, 50);  // nothing before the pay's answer
        if (row.asked) {
            // The button is hidden while the pay is open, so a second tap cannot start another
            // buy.
            EXPECT_FALSE(shown("mc_myinfo.btn_buy"));
            EXPECT_EQ(sentTo(kPayMinus).back().form.at("ig"), "-10");
            deliver(sentTo(kPayMinus).back());
            // The fame report goes out only in answer to the pay's "ok", so it can be looked up
            // only after the pay's reply has been delivered.
            if (!row.refused) deliver(sentTo(kFameReport).back());
        }
        transport->setHold(false);
        settle(8);
        EXPECT_EQ(w->qlyGameExpNum, row.fame);
        EXPECT_EQ(w->qlyGameCashNum, row.balance);
        EXPECT_EQ(text("txt_pay"), std::to_string(row.balance));
        EXPECT_EQ(state(), row.popup);
        EXPECT_TRUE(shown("mc_myinfo.btn_buy"));
        // 3 is this screen's menu number, kept as the place the shop's close would return to.
        if (row.popup == std::string("payshortage")) { EXPECT_EQ(w->shopPrevNum, 3); }
    }
}

// 99 + 30 = 129 passes level 2's base of 100, so the panel ends on 129 - 100 = "29 / 300". The
// fame report needs its "ok" scripted as well, since the level rises with that report and not with
// the pay.
TEST_F(MyComicsTest, AFameBuyOverALevelBoundaryRaisesTheLevelWhenTheFameIsReported) {
    w->qlyGameLevelNum = 1;
    w->qlyGameExpNum = 99;
    w->qlyGameCashNum = 10;
    script(kPayMinus, {{"result", "ok"}, {"message", "success"}, {"cash", 0}});
    script(kFameReport, {{"result", "ok"}, {"message", "success"}});
    headless.tap("mc_myinfo.btn_buy");
    settle(10);
    EXPECT_EQ(w->qlyGameExpNum, 129);
    EXPECT_EQ(w->qlyGameLevelNum, 2);
    EXPECT_EQ(state(), "writerlevelup");
    EXPECT_EQ(text("mc_perview.txt_num"), "29 / 300");
}

}  // namespace
}  // namespace framelo::test

// The gallery's viewer: an entry's pages and paging, likes, the delete of an own entry, the
// export and its credit, the toast.

#include "tests/screens/gallery_fixture.hpp"

#include <filesystem>

#include "app/messageclip.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/TextField.hpp"
#include "tests/page/export_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

// Drives the gallery's viewer with taps against scripted server replies, then reads back both the
// screen and the requests sent. A test scripts a reply, taps the control that sends the request,
// pumps some turns so the answer lands, and checks the clips and the state kept in w. Where the
// order of answers matters, holdAll() keeps replies back and deliver() lets a chosen one through.
// The rows below give entry number, title, writer, like count and, if present, a flag that the
// like was already given.
const std::vector<Entry> kPublic = {
    {11, "첫 만남", "별빛작가", 3}, {12, "비 오는 날", "달님", 5, 1}, {13, "내가 그린 소풍", "작가", 7}};
// The numbers 31 to 33 do not overlap the public 11 to 13, so the sn of a request tells which list
// its entry came from.
const std::vector<Entry> kOwn = {{31, "내 첫 작품", "", 2}, {32, "두 번째", "", 0}, {33, "세 번째", "", 9}};

// Starts a test inside the gallery on the public list. The list's reply is scripted before enter()
// because entering is what requests it; own() keeps the same order for the tab of own entries.
class GalleryViewer : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        script(kGalleryList, publicList(kPublic));
        enter();
    }
    // Moves to the tab of own entries with a fresh kOwn list, so entries deleted earlier in a test
    // are back afterwards. The two turns let the list's reply arrive before a row is tapped.
    void own() {
        script(kGalleryOwnList, ownList(kOwn));
        tapTab(1);
        pump(2);
    }
    // Writes the current screen to screens/<name>.png under the test output folder and creates
    // that folder first. It asserts nothing: the picture is for looking at.
    std::string shot(const std::string& name) {
        const std::string path = std::string(FRAMELO_TEST_OUT_DIR) + "/screens/" + name + ".png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        headless.screenshot(path);
        return path;
    }
};

TEST_F(GalleryViewer, AnEntryShowsItsPagesOneAtATime) {
    open(1, 2);
    // The request names the entry by its number, 11, not by the row tapped.
    EXPECT_EQ(requested(sentTo(kGalleryEntry).back(), "sn"), "11");
    EXPECT_EQ(w->frameloGalleryPageNum, 2);
    // Pages are stored from index 1, so the second page sits at [2].
    EXPECT_EQ(w->frameloGalleryFramelo[2], exporttest::dressedPage(2));
    EXPECT_TRUE(shown("mc_menuclip"));
    EXPECT_EQ(text("mc_menuclip.txt_title"), "첫 만남");
    EXPECT_EQ(text("mc_menuclip.txt_name"), "별빛작가");
    EXPECT_EQ(text("mc_menuclip.txt_like"), "3");
    EXPECT_FALSE(shown("mc_framelogalleryinitclip"));
    EXPECT_FALSE(shown("mc_framelogalleryclip.mc_loading"));
    EXPECT_TRUE(shown("mc_submenu6"));
    EXPECT_EQ(gallery().isFrameloGalleryViewNum, 1);

    // One stop of the walk: the button tapped to get there, null for the state right after
    // opening, then the page text and which paging buttons show.
    struct Step {
        const char* button;
        const char* page;
        bool prev, next;
    };
    const Step steps[] = {{nullptr, "1 / 2", false, true},
                          {"btn_framelogalleryviewnext", "2 / 2", true, false},
                          {"btn_framelogalleryviewprev", "1 / 2", false, true}};
    // Goes 1, 2 and back to 1, so both ends are seen without the button that would lead past them.
    // The tap after the loop therefore lands on page 2 again.
    for (const Step& s : steps) {
        if (s.button) headless.tap(std::string("menuMC7.") + s.button);
        SCOPED_TRACE(s.page);
        EXPECT_EQ(text("txt_page"), s.page);
        EXPECT_EQ(shown("btn_framelogalleryviewprev"), s.prev);
        EXPECT_EQ(shown("btn_framelogalleryviewnext"), s.next);
    }
    // The second page's own speech text is on the stage.
    headless.tap("menuMC7.btn_framelogalleryviewnext");
    EXPECT_EQ(gallery().mc_framelogallery()->textInput(1)->text(), exporttest::dressedPage(2).text(1)[0]);
    // The viewer only displays the speech text, so the input field's background has to be hidden.
    EXPECT_FALSE(gallery().mc_framelogallery()->text(1)->object("mc_inputbg")->visible());

    // A one-page entry opened while page 2 of another is showing must clear the page text and both
    // buttons left from it.
    open(2, 1);
    EXPECT_EQ(text("txt_page"), "");
    EXPECT_FALSE(shown("btn_framelogalleryviewprev"));
    EXPECT_FALSE(shown("btn_framelogalleryviewnext"));
}

// Server data is held to what the viewer can show: ten pages at most, and an entry without
// pages, or refused, is the toast.
TEST_F(GalleryViewer, PageCountsAreHeldToTenAndAnEntryWithoutPagesIsTheToast) {
    // Twelve pages are sent and ten are kept, both in the stored count and in the viewer's last
    // page.
    open(1, 12);
    EXPECT_EQ(w->frameloGalleryPageNum, 10);
    EXPECT_EQ(gallery().frameloGalleryViewMaxPage, 10);

    // An accepted reply with no pages has to end the same way as the two refusals.
    for (const json& reply : {ok({{"data", json::array()}}), error("NotFound"), error("NotExistScene")}) {
        SCOPED_TRACE(reply.dump());
        script(kGalleryEntry, reply);
        tapRow(2);
        pump(2);
        EXPECT_EQ(text("mc_message.txt_message"), "정상적이지 않은 프라멜로입니다!");
        EXPECT_EQ(gallery().clip("mc_message")->x(), GalleryToastClip::kShownX);
        EXPECT_FALSE(shown("mc_menuclip"));
        EXPECT_FALSE(shown("mc_framelogalleryclip.mc_loading"));
        // The count is still the 10 of the first entry, so a failed load does not overwrite the
        // stored pages.
        EXPECT_EQ(w->frameloGalleryPageNum, 10) << "the entry drawn before stays";
    }
    // Stops partway through the toast for the picture. The second pump adds the remaining
    // kLastFrame - 8 turns, which makes kLastFrame in total, and the toast is then back at its
    // rest position.
    pump(8);
    shot("gallery_viewer_toast");
    pump(GalleryToastClip::kLastFrame - 8);
    EXPECT_EQ(gallery().clip("mc_message")->x(), GalleryToastClip::kRestX);
}

TEST_F(GalleryViewer, MalformedPagesAreReadAsFarAsTheyGo) {
    // The first page is a string instead of an object. The second has a two-part background and a
    // number where DepthInfo is expected.
    script(kGalleryEntry, ok({{"data", json::array({"not a page", {{"BgNum", "3,2"}, {"DepthInfo", 7}}})}}));
    tapRow(1);
    pump(2);
    ASSERT_EQ(w->frameloGalleryPageNum, 2);
    // The unreadable page becomes an empty PageData but keeps its place, so the next one is still
    // page 2 and the count stays 2.
    EXPECT_EQ(w->frameloGalleryFramelo[1], PageData());
    EXPECT_EQ(w->frameloGalleryFramelo[2].BgNum[0], "3");
    // Only "3,2" was sent; the third part keeps its default "0".
    EXPECT_EQ(w->frameloGalleryFramelo[2].BgNum[2], "0");
    EXPECT_TRUE(shown("btn_framelogalleryviewnext"));
}

// Row 2 of the public list is already liked. Row 3 is not, so there it is the writer that
// withholds the button.
TEST_F(GalleryViewer, OnlyOtherWritersEntriesNotLikedYetOfferTheLike) {
    struct Case {
        int tab, row;
        bool offered;
    };
    // The tab 2 cases come first because the loop can only switch to tab 1; a public case placed
    // after the own one would run on the wrong list.
    for (const Case c : {Case{2, 1, true}, Case{2, 2, false}, Case{2, 3, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
        if (w->frameloGalleryTypNum != c.tab) {
            if (c.tab == 1) own();
        }
        open(c.row);
        EXPECT_EQ(shown("mc_menuclip.btn_likeclick"), c.offered);
        // Frame 2 of the icon goes with a like on offer, frame 1 with none.
        EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), c.offered ? 2 : 1);
    }
}

TEST_F(GalleryViewer, ALikeCountsOnceForTheEntryItWasSentFor) {
    open(1);
    // From here replies wait for deliver(), so the like stays unanswered while another entry is
    // opened.
    holdAll();
    script(kGalleryLike, ok());
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    // The button goes at the tap, not at the answer. Tapping a hidden button throws in the
    // harness, so a second like cannot be sent while the first is under way.
    EXPECT_FALSE(shown("mc_menuclip.btn_likeclick"));
    EXPECT_THROW(headless.tap("menuMC7.mc_menuclip.btn_likeclick"), std::exception);
    ASSERT_EQ(sentTo(kGalleryLike).size(), 1u);
    EXPECT_EQ(requested(sentTo(kGalleryLike)[0], "sn"), "11");

    // Another entry tapped and shown before the like's answer comes.
    script(kGalleryEntry, entryPages(1));
    tapRow(2);
    // The second entry's pages are delivered before the like's answer, so entry 12 is on screen
    // when the like for 11 comes back.
    deliver(sentTo(kGalleryEntry).back());
    deliver(sentTo(kGalleryLike)[0]);
    EXPECT_EQ(text("mc_menuclip.txt_name"), "달님");
    EXPECT_EQ(text("mc_menuclip.txt_like"), "5") << "the entry shown now keeps its count";
    // Entry 11 is now marked as liked, next to 12, which already was.
    EXPECT_EQ(w->frameloGalleryLoadIsLike, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(w->frameloGalleryLoadLike, (std::vector<int>{3, 5, 7})) << "the list keeps its reply's counts";
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_like"), "3");

    // The liked entry again: the list's count, and no like offered.
    script(kGalleryEntry, entryPages(1));
    tapRow(1);
    deliver(sentTo(kGalleryEntry).back());
    // The list still holds 3 for entry 11, and the viewer takes its count from there when the
    // entry is opened again.
    EXPECT_EQ(text("mc_menuclip.txt_like"), "3");
    EXPECT_FALSE(shown("mc_menuclip.btn_likeclick"));
    EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), 1);
}

// The answer lands after the writer left and came back, on a list read since, which counts
// the like already.
TEST_F(GalleryViewer, ALikeAnsweredAfterTheListWasReadAgainIsNotCountedTwice) {
    open(1);
    holdAll();
    script(kGalleryLike, ok());
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    ASSERT_EQ(sentTo(kGalleryLike).size(), 1u);
    headless.tap("menuMC7.btn_x");
    ASSERT_EQ(w->gameMenuNum, 1);
    // Entering the gallery in SetUp already requested a list, so the check below counts from here.
    const std::size_t lists = sentTo(kGalleryList).size();
    // The new reply counts the like, 4 instead of 3, and flags it. Entry 12 is gone, so the rows
    // have also shifted since the like was sent.
    script(kGalleryList, publicList({{11, "첫 만남", "별빛작가", 4, 1}, {13, "내가 그린 소풍", "작가", 7}}));
    enter();
    ASSERT_EQ(sentTo(kGalleryList).size(), lists + 1);
    deliver(sentTo(kGalleryList).back());
    ASSERT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_like"), "4");
    // The old like's answer comes last and must leave the 4 alone; adding one to it would give 5.
    deliver(sentTo(kGalleryLike)[0]);

    EXPECT_EQ(w->frameloGalleryLoadLike, (std::vector<int>{4, 7}));
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_like"), "4");
    EXPECT_EQ(w->frameloGalleryLoadIsLike, (std::vector<int>{1, 0}));
    // The late answer must not bring up the menu of an entry that is no longer open.
    EXPECT_FALSE(shown("mc_menuclip"));
}

TEST_F(GalleryViewer, ALikeAnsweredForTheShownEntryRaisesItsCountByOneAndARefusalChangesNothing) {
    open(1);
    script(kGalleryLike, ok());
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    pump(2);
    // The 3 of the list plus the one just given.
    EXPECT_EQ(text("mc_menuclip.txt_like"), "4");
    EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), 1);

    // A different list on another tab supplies an entry not yet liked, for the refused case.
    script(kGalleryList, publicList({{41, "새 작품", "구름", 2}}));
    tapTab(4);
    pump(2);
    open(1);
    script(kGalleryLike, error("Exist"));
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    pump(2);
    EXPECT_EQ(text("mc_menuclip.txt_like"), "2");
    // After the refusal the icon stays on frame 2, as for an entry not liked, yet the button does
    // not come back.
    EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), 2);
    EXPECT_FALSE(shown("mc_menuclip.btn_likeclick"));
}

TEST_F(GalleryViewer, DeletingAnOwnEntryMovesTheLaterOnesUpAndEmptiesTheViewer) {
    own();
    open(2, 2);
    EXPECT_TRUE(shown("mc_submenu7"));
    headless.tap("menuMC7.mc_submenu7");
    // Lets the popup's entry effect play out before its buttons are used.
    pump(PopupEntryEffectClip::kLastFrame);
    ASSERT_EQ(state(), "framelogallerymyframelodelete");
    tap("btn_yes23");
    EXPECT_EQ(state(), "framelogallerymyframelodeleting");
    // isMove is 1 while the delete is under way and must return to 0 afterwards, whether it
    // succeeds or is refused.
    EXPECT_EQ(gallery().isMove, 1);
    pump(2);
    EXPECT_EQ(requested(sentTo(kGalleryDelete).back(), "sn"), "32");
    EXPECT_EQ(state(), "framelogallerymyframelodeletedone");
    // Entry 33 moves from the third place to the second, so tile 2 shows its title and tile 3
    // falls back to its empty frame.
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn, (std::vector<int>{31, 33}));
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp2.txt_title"), "세 번째");
    EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp3"), 1);
    // With the drawn entry gone, the viewer returns to its opening state: no export or delete
    // button, no paging and no page text.
    EXPECT_FALSE(shown("mc_submenu6"));
    EXPECT_FALSE(shown("mc_menuclip"));
    EXPECT_TRUE(shown("mc_framelogalleryinitclip"));
    EXPECT_FALSE(shown("btn_framelogalleryviewnext"));
    EXPECT_EQ(text("txt_page"), "");
    EXPECT_EQ(gallery().isMove, 0);
    tap("btn_yes24");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_FALSE(shown("mc_submenu7"));
}

// Another entry tapped after the one drawn, still on its way or failed to load, moves neither
// the delete button nor the number the delete sends; only an entry drawn does.
TEST_F(GalleryViewer, TheDeleteFollowsTheOwnEntryDrawnNotTheRowTappedLast) {
    const struct {
        const char* name;
        bool ownDrawn;  // else a public entry is drawn and the own tab opened after it
        bool fails;     // else the second entry's pages are still on their way
    } cases[] = {
        {"own entry drawn, another loading", true, false},
        {"own entry drawn, another failed", true, true},
        {"public entry drawn, an own one loading", false, false},
        {"public entry drawn, an own one failed", false, true},
    };
    // Deletes whatever the button currently stands for. An ASSERT in here leaves only the lambda,
    // so the caller checks the requests itself.
    const auto confirmDelete = [&] {
        headless.tap("menuMC7.mc_submenu7");
        pump(PopupEntryEffectClip::kLastFrame);
        ASSERT_EQ(state(), "framelogallerymyframelodelete");
        tap("btn_yes23");
        pump();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left replies on hold; the lists opened next need theirs at
        // once.
        transport->setHold(false);
        if (c.ownDrawn) {
            own();
            open(1);
        } else {
            script(kGalleryList, publicList(kPublic));
            tapTab(2);
            pump(2);
            open(1);
            own();
        }
        // Switching to the own tab does not offer the delete while a public entry is still the one
        // drawn.
        ASSERT_EQ(shown("mc_submenu7"), c.ownDrawn);

        script(kGalleryEntry, c.fails ? error("NotFound") : entryPages(2));
        // The hold comes before the tap so that the second entry's pages cannot arrive yet.
        if (!c.fails) holdAll();
        tapRow(2);
        pump(2);
        ASSERT_EQ(requested(sentTo(kGalleryEntry).back(), "sn"), "32");
        if (c.fails) { EXPECT_EQ(gallery().clip("mc_message")->x(), GalleryToastClip::kShownX); }
        EXPECT_EQ(shown("mc_submenu7"), c.ownDrawn);
        EXPECT_EQ(w->frameloGalleryPageNum, 1) << "the entry drawn before stays";

        if (c.ownDrawn) {
            // Earlier cases sent deletes too, so only the increase is checked.
            const std::size_t deletes = sentTo(kGalleryDelete).size();
            confirmDelete();
            ASSERT_EQ(sentTo(kGalleryDelete).size(), deletes + 1);
            EXPECT_EQ(requested(sentTo(kGalleryDelete).back(), "sn"), "31");
            // Without the hold, the pump inside confirmDelete has already brought the answer.
            if (!c.fails) deliver(sentTo(kGalleryDelete).back());
            EXPECT_EQ(w->frameloGalleryMyDataLoadSn, (std::vector<int>{32, 33}));
            tap("btn_yes24");
            ASSERT_EQ(state(), "(closed)");
        }
        // A failed entry has no pages still to come, so the rest applies to the loading cases
        // only.
        if (c.fails) continue;

        // Its pages arrive: now the delete is that entry's, found in the list as it is now.
        deliver(sentTo(kGalleryEntry).back());
        EXPECT_EQ(w->frameloGalleryPageNum, 2);
        EXPECT_TRUE(shown("mc_submenu7"));
        // Once 31 is deleted, entry 32 has moved up to place 1; otherwise it is still at place 2.
        EXPECT_EQ(w->dataFrameloGalleryMyFrameloNo, c.ownDrawn ? 1 : 2);
        confirmDelete();
        EXPECT_EQ(requested(sentTo(kGalleryDelete).back(), "sn"), "32");
        deliver(sentTo(kGalleryDelete).back());
        tap("btn_yes24");
    }
}

// After a refused delete the entry is still drawn with its button: a second try names it.
TEST_F(GalleryViewer, ARefusedDeleteEndsOnTheFailureNoticeAndFreesTheButtons) {
    own();
    open(3);
    script(kGalleryDelete, error("NotFound"));
    headless.tap("menuMC7.mc_submenu7");
    pump(PopupEntryEffectClip::kLastFrame);
    tap("btn_yes23");
    pump(2);
    EXPECT_EQ(state(), "workfailed");
    EXPECT_EQ(gallery().isMove, 0);
    // The refused entry stays in the list.
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn.size(), 3u);

    tap("btn_yes33");
    ASSERT_EQ(state(), "(closed)");
    ASSERT_TRUE(shown("mc_submenu7"));
    headless.tap("menuMC7.mc_submenu7");
    pump(PopupEntryEffectClip::kLastFrame);
    tap("btn_yes23");
    pump(2);
    // The second try sends 33 again and succeeds, which removes that entry and leaves the other
    // two.
    EXPECT_EQ(requested(sentTo(kGalleryDelete).back(), "sn"), "33");
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn, (std::vector<int>{31, 32}));
}

// The export credits the writer of the entry drawn, also after another entry failed to load.
TEST_F(GalleryViewer, TheExportCreditsTheWriterOfTheEntryDrawn) {
    open(1, 2);
    script(kGalleryEntry, error("NotFound"));
    tapRow(2);
    pump(2);
    // The failed load of row 2 leaves the export available, since entry 11 is still the one drawn.
    ASSERT_TRUE(shown("mc_submenu6"));
    headless.tap("menuMC7.mc_submenu6");
    pump(PopupEntryEffectClip::kLastFrame);
    ASSERT_EQ(state(), "framelogalleryoutput");
    // Asking does not count as busy; isMove is raised only once the export is confirmed.
    EXPECT_EQ(gallery().isMove, 0);
    tap("btn_yes17");
    pump();
    EXPECT_EQ(gallery().isMove, 1);
    // Two pages, as in the drawn entry.
    EXPECT_EQ(w->isImageOutputPageNum, 2);
    EXPECT_EQ(w->mc_framelogallerydrawclip()->nameClip()->field("txt_name")->text(), "@Quillory - 별빛작가님의 프라멜로");
    photosAnswer();
    EXPECT_EQ(state(), "framelogalleryoutputend");
    std::size_t pictures = 0;
    // Both pages go into one PNG; files with another extension are not counted.
    for (const auto& f : std::filesystem::directory_iterator(settings.photoDir)) pictures += f.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u);
    tap("btn_yes18");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(gallery().isMove, 0);
    // Closing the end notice also clears the credit flag.
    EXPECT_EQ(w->isImageOutputName, 0);
}

TEST_F(GalleryViewer, WithoutPhotoAccessTheExportAsksForIt) {
    open(1);
    // Denied after the entry is open, so only the export meets it: the permission popup appears in
    // place of the export question.
    photos->setStatus(fl::photos::Authorization::Denied);
    headless.tap("menuMC7.mc_submenu6");
    pump(PopupEntryEffectClip::kLastFrame);
    EXPECT_EQ(state(), "permissioncheck");
}

}  // namespace
}  // namespace framelo::test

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

const std::vector<Entry> kPublic = {
    {11, "첫 만남", "별빛작가", 3}, {12, "비 오는 날", "달님", 5, 1}, {13, "내가 그린 소풍", "작가", 7}};
const std::vector<Entry> kOwn = {{31, "내 첫 작품", "", 2}, {32, "두 번째", "", 0}, {33, "세 번째", "", 9}};

class GalleryViewer : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        script(kGalleryList, publicList(kPublic));
        enter();
    }
    void own() {
        script(kGalleryOwnList, ownList(kOwn));
        tapTab(1);
        pump(2);
    }
    std::string shot(const std::string& name) {
        const std::string path = std::string(FRAMELO_TEST_OUT_DIR) + "/screens/" + name + ".png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        headless.screenshot(path);
        return path;
    }
};

TEST_F(GalleryViewer, AnEntryShowsItsPagesOneAtATime) {
    open(1, 2);
    EXPECT_EQ(requested(sentTo(kGalleryEntry).back(), "sn"), "11");
    EXPECT_EQ(w->frameloGalleryPageNum, 2);
    EXPECT_EQ(w->frameloGalleryFramelo[2], exporttest::dressedPage(2));
    EXPECT_TRUE(shown("mc_menuclip"));
    EXPECT_EQ(text("mc_menuclip.txt_title"), "첫 만남");
    EXPECT_EQ(text("mc_menuclip.txt_name"), "별빛작가");
    EXPECT_EQ(text("mc_menuclip.txt_like"), "3");
    EXPECT_FALSE(shown("mc_framelogalleryinitclip"));
    EXPECT_FALSE(shown("mc_framelogalleryclip.mc_loading"));
    EXPECT_TRUE(shown("mc_submenu6"));
    EXPECT_EQ(gallery().isFrameloGalleryViewNum, 1);

    struct Step {
        const char* button;
        const char* page;
        bool prev, next;
    };
    const Step steps[] = {{nullptr, "1 / 2", false, true},
                          {"btn_framelogalleryviewnext", "2 / 2", true, false},
                          {"btn_framelogalleryviewprev", "1 / 2", false, true}};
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
    EXPECT_FALSE(gallery().mc_framelogallery()->text(1)->object("mc_inputbg")->visible());

    open(2, 1);
    EXPECT_EQ(text("txt_page"), "");
    EXPECT_FALSE(shown("btn_framelogalleryviewprev"));
    EXPECT_FALSE(shown("btn_framelogalleryviewnext"));
}

// Server data is held to what the viewer can show: ten pages at most, and an entry without
// pages, or refused, is the toast.
TEST_F(GalleryViewer, PageCountsAreHeldToTenAndAnEntryWithoutPagesIsTheToast) {
    open(1, 12);
    EXPECT_EQ(w->frameloGalleryPageNum, 10);
    EXPECT_EQ(gallery().frameloGalleryViewMaxPage, 10);

    for (const json& reply : {ok({{"data", json::array()}}), error("NotFound"), error("NotExistScene")}) {
        SCOPED_TRACE(reply.dump());
        script(kGalleryEntry, reply);
        tapRow(2);
        pump(2);
        EXPECT_EQ(text("mc_message.txt_message"), "정상적이지 않은 프라멜로입니다!");
        EXPECT_EQ(gallery().clip("mc_message")->x(), GalleryToastClip::kShownX);
        EXPECT_FALSE(shown("mc_menuclip"));
        EXPECT_FALSE(shown("mc_framelogalleryclip.mc_loading"));
        EXPECT_EQ(w->frameloGalleryPageNum, 10) << "the entry drawn before stays";
    }
    pump(8);
    shot("gallery_viewer_toast");
    pump(GalleryToastClip::kLastFrame - 8);
    EXPECT_EQ(gallery().clip("mc_message")->x(), GalleryToastClip::kRestX);
}

TEST_F(GalleryViewer, MalformedPagesAreReadAsFarAsTheyGo) {
    script(kGalleryEntry, ok({{"data", json::array({"not a page", {{"BgNum", "3,2"}, {"DepthInfo", 7}}})}}));
    tapRow(1);
    pump(2);
    ASSERT_EQ(w->frameloGalleryPageNum, 2);
    EXPECT_EQ(w->frameloGalleryFramelo[1], PageData());
    EXPECT_EQ(w->frameloGalleryFramelo[2].BgNum[0], "3");
    EXPECT_EQ(w->frameloGalleryFramelo[2].BgNum[2], "0");
    EXPECT_TRUE(shown("btn_framelogalleryviewnext"));
}

TEST_F(GalleryViewer, OnlyOtherWritersEntriesNotLikedYetOfferTheLike) {
    struct Case {
        int tab, row;
        bool offered;
    };
    for (const Case c : {Case{2, 1, true}, Case{2, 2, false}, Case{2, 3, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
        if (w->frameloGalleryTypNum != c.tab) {
            if (c.tab == 1) own();
        }
        open(c.row);
        EXPECT_EQ(shown("mc_menuclip.btn_likeclick"), c.offered);
        EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), c.offered ? 2 : 1);
    }
}

TEST_F(GalleryViewer, ALikeCountsOnceForTheEntryItWasSentFor) {
    open(1);
    holdAll();
    script(kGalleryLike, ok());
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    EXPECT_FALSE(shown("mc_menuclip.btn_likeclick"));
    EXPECT_THROW(headless.tap("menuMC7.mc_menuclip.btn_likeclick"), std::exception);
    ASSERT_EQ(sentTo(kGalleryLike).size(), 1u);
    EXPECT_EQ(requested(sentTo(kGalleryLike)[0], "sn"), "11");

    // Another entry tapped and shown before the like's answer comes.
    script(kGalleryEntry, entryPages(1));
    tapRow(2);
    deliver(sentTo(kGalleryEntry).back());
    deliver(sentTo(kGalleryLike)[0]);
    EXPECT_EQ(text("mc_menuclip.txt_name"), "달님");
    EXPECT_EQ(text("mc_menuclip.txt_like"), "5") << "the entry shown now keeps its count";
    EXPECT_EQ(w->frameloGalleryLoadIsLike, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(w->frameloGalleryLoadLike[0], 4);
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_like"), "4");

    // The liked entry again: its new count, and no like offered.
    script(kGalleryEntry, entryPages(1));
    tapRow(1);
    deliver(sentTo(kGalleryEntry).back());
    EXPECT_EQ(text("mc_menuclip.txt_like"), "4");
    EXPECT_FALSE(shown("mc_menuclip.btn_likeclick"));
    EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), 1);
}

TEST_F(GalleryViewer, ALikeAnsweredForTheShownEntryRaisesItsCountByOneAndARefusalChangesNothing) {
    open(1);
    script(kGalleryLike, ok());
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    pump(2);
    EXPECT_EQ(text("mc_menuclip.txt_like"), "4");
    EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), 1);

    script(kGalleryList, publicList({{41, "새 작품", "구름", 2}}));
    tapTab(4);
    pump(2);
    open(1);
    script(kGalleryLike, error("Exist"));
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    pump(2);
    EXPECT_EQ(text("mc_menuclip.txt_like"), "2");
    EXPECT_EQ(frame("mc_menuclip.mc_likeicon"), 2);
    EXPECT_FALSE(shown("mc_menuclip.btn_likeclick"));
}

TEST_F(GalleryViewer, DeletingAnOwnEntryMovesTheLaterOnesUpAndEmptiesTheViewer) {
    own();
    open(2, 2);
    EXPECT_TRUE(shown("mc_submenu7"));
    headless.tap("menuMC7.mc_submenu7");
    pump(PopupEntryEffectClip::kLastFrame);
    ASSERT_EQ(state(), "framelogallerymyframelodelete");
    tap("btn_yes23");
    EXPECT_EQ(state(), "framelogallerymyframelodeleting");
    EXPECT_EQ(gallery().isMove, 1);
    pump(2);
    EXPECT_EQ(requested(sentTo(kGalleryDelete).back(), "sn"), "32");
    EXPECT_EQ(state(), "framelogallerymyframelodeletedone");
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn, (std::vector<int>{31, 33}));
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp2.txt_title"), "세 번째");
    EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp3"), 1);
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
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn.size(), 3u);
}

// The export credits the writer of the entry drawn, also after another entry failed to load.
TEST_F(GalleryViewer, TheExportCreditsTheWriterOfTheEntryDrawn) {
    open(1, 2);
    script(kGalleryEntry, error("NotFound"));
    tapRow(2);
    pump(2);
    ASSERT_TRUE(shown("mc_submenu6"));
    headless.tap("menuMC7.mc_submenu6");
    pump(PopupEntryEffectClip::kLastFrame);
    ASSERT_EQ(state(), "framelogalleryoutput");
    EXPECT_EQ(gallery().isMove, 0);
    tap("btn_yes17");
    pump();
    EXPECT_EQ(gallery().isMove, 1);
    EXPECT_EQ(w->isImageOutputPageNum, 2);
    EXPECT_EQ(w->mc_framelogallerydrawclip()->nameClip()->field("txt_name")->text(), "@Quillory - 별빛작가님의 프라멜로");
    photosAnswer();
    EXPECT_EQ(state(), "framelogalleryoutputend");
    std::size_t pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(settings.photoDir)) pictures += f.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u);
    tap("btn_yes18");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(gallery().isMove, 0);
    EXPECT_EQ(w->isImageOutputName, 0);
}

TEST_F(GalleryViewer, WithoutPhotoAccessTheExportAsksForIt) {
    open(1);
    photos->setStatus(fl::photos::Authorization::Denied);
    headless.tap("menuMC7.mc_submenu6");
    pump(PopupEntryEffectClip::kLastFrame);
    EXPECT_EQ(state(), "permissioncheck");
}

}  // namespace
}  // namespace framelo::test

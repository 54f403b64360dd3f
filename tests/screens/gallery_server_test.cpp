// The gallery against the stand-in server: other writers' entries listed on each tab, one
// viewed and liked, an own entry deleted; screenshots of each step.

#include "tests/screens/gallery_server_fixture.hpp"

#include "app/messageclip.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip7.hpp"

namespace framelo::test {
namespace {

// Four other writers and the app's own account share seven entries, four of them promoted. The
// tests rely on these counts, on the likes and on the order of creation, so a new entry here can
// shift the rows they tap.
class GalleryOnServer : public StandInServerTest {
protected:
    void SetUp() override {
        // Has to run first: it sets myUid, under which the own entries below are filed.
        StandInServerTest::SetUp();
        const int star = writer("별빛작가"), moon = writer("달님"), sun = writer("해님"), cloud = writer("구름빵");
        first = entry(star, "고양이와 첫 만남", true, 3, 0);
        entry(moon, "비 오는 날의 산책", true, 2, 3);
        entry(sun, "소풍 가는 길", true, 1, 5);
        entry(cloud, "우리 동네 빵집", false, 2, 1);
        entry(star, "눈 내리는 밤", false, 1, 6);
        mine = entry(myUid, "나의 첫 프라멜로", false, 2, 2);
        entry(myUid, "주말 일기", true, 1, 4);
        // Three fans give first 3 likes, so the app's own like in the test brings it to 4. The one
        // like on mine puts it ahead of the two other unpromoted entries, which have none.
        for (int fan : {moon, sun, cloud}) like(fan, first);
        like(moon, mine);
    }
    menuclip7& gallery() { return *root->menuMC7; }
    std::string rowText(int r, const char* field) { return gallery().row(r)->field(field)->text(); }
    void tapRow(int r) {
        const fl::Point at = gallery().row(r)->localToGlobal({232, 26});
        headless.pressAt(at.x, at.y);
        headless.releaseAt(at.x, at.y);
        settle();
    }
    int first = 0, mine = 0;
};

TEST_F(GalleryOnServer, AWriterBrowsesViewsLikesAndDeletes) {
    root->menuProc(7);
    settle();
    // The promoted entries, the writer's own among them.
    EXPECT_EQ(root->frameloGalleryLoadSn.size(), 4u);
    EXPECT_EQ(gallery().row(1)->currentFrame(), 3);
    shot("gallery_promoted");

    headless.tap("menuMC7.mc_submenu3");
    settle();
    EXPECT_EQ(rowText(1, "txt_title"), "나의 첫 프라멜로") << "the most liked first";
    EXPECT_EQ(rowText(1, "txt_like"), "1");
    EXPECT_EQ(gallery().row(1)->currentFrame(), 2);
    shot("gallery_popular");

    headless.tap("menuMC7.mc_submenu2");
    settle();
    // Checked before the tap so that the right entry is opened: first was created before the other
    // three promoted entries and is expected in the last row.
    ASSERT_EQ(rowText(4, "txt_title"), "고양이와 첫 만남");
    tapRow(4);
    ASSERT_EQ(root->frameloGalleryPageNum, 3);
    headless.tap("menuMC7.btn_framelogalleryviewnext");
    headless.tap("menuMC7.mc_menuclip.btn_likeclick");
    settle();
    EXPECT_EQ(gallery().mc_menuclip()->field("txt_like")->text(), "4");
    shot("gallery_viewer");

    headless.tap("menuMC7.mc_submenu1");
    settle();
    EXPECT_EQ(rowText(2, "txt_title"), "나의 첫 프라멜로");
    tapRow(2);
    shot("gallery_own");
    headless.tap("menuMC7.mc_submenu7");
    // Lets the popup's entry effect play through before the screenshot and the tap on its button.
    pump(PopupEntryEffectClip::kLastFrame);
    shot("gallery_delete_ask");
    headless.tap("messageMC.btn_yes23");
    settle();
    EXPECT_EQ(root->messageMC->currentFrameLabel(), "framelogallerymyframelodeletedone");
    headless.tap("messageMC.btn_yes24");
    // Of the account's two entries only the promoted one is left. The server is then asked
    // directly, so the deletion is checked there as well as in the app's list.
    EXPECT_EQ(root->frameloGalleryMyDataLoadSn.size(), 1u);
    EXPECT_EQ(ask("/Framelo/func_No17", {{"sn", std::to_string(mine)}}).value("message", ""), "NotFound");
}

TEST_F(GalleryOnServer, AnEntryGoneFromTheServerIsTheToast) {
    root->menuProc(7);
    settle();
    tapRow(2);
    const int gone = root->frameloGalleryLoadSn.at(0);
    ask("/Framelo/func_No18", {{"ud", std::to_string(root->myUid)}, {"sn", std::to_string(gone)}});
    // Another writer's entry cannot be deleted by this one; use the writer's own promoted entry.
    const auto& sns = root->frameloGalleryLoadSn;
    // SetUp signed this account up under this name, which none of the other four writers has, so
    // the match is its own promoted entry.
    const auto own = std::find(root->frameloGalleryLoadName.begin(), root->frameloGalleryLoadName.end(), "작가");
    ASSERT_NE(own, root->frameloGalleryLoadName.end());
    // The offset counts from 0 and rows from 1: a match at offset 0 is row 1.
    const int r = static_cast<int>(own - root->frameloGalleryLoadName.begin()) + 1;
    ask("/Framelo/func_No18", {{"ud", std::to_string(root->myUid)}, {"sn", std::to_string(sns.at(r - 1))}});
    // The list was loaded before the deletion and still has the row, so this tap asks for an entry
    // the server no longer holds.
    tapRow(r);
    pump(6);
    EXPECT_EQ(gallery().clip("mc_message")->field("txt_message")->text(), "정상적이지 않은 프라멜로입니다!");
    shot("gallery_viewer_gone_toast");
}

}  // namespace
}  // namespace framelo::test

// The gallery's tabs and list: which list each tab asks for, how the rows show it, and which
// replies count when several are under way.

#include "tests/screens/gallery_fixture.hpp"

#include "platform/display/TextField.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

const std::vector<Entry> kThree = {{11, "첫 만남", "별빛작가", 3}, {12, "비 오는 날", "달님", 0, 1}, {13, "소풍", "해님", 7}};

TEST_F(GalleryTest, EachTabAsksForItsOwnListAndShowsItInItsLook) {
    script(kGalleryList, publicList(kThree));
    enter();
    ASSERT_EQ(sentTo(kGalleryList).size(), 1u);
    EXPECT_EQ(gallery().isMove, 0);
    EXPECT_EQ(frame("mc_submenu2"), 2);

    struct Case {
        int tab;
        const char* path;
        const char* ad;
        const char* order;
        int rowFrame;
    };
    const Case cases[] = {{1, kGalleryOwnList, "", "", 2}, {3, kGalleryList, "1", "2", 2},
                          {4, kGalleryList, "1", "1", 2}, {2, kGalleryList, "2", "1", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        script(c.path, c.tab == 1 ? ownList(kThree) : publicList(kThree));
        const std::size_t before = sentTo(c.path).size();
        tapTab(c.tab);
        pump(2);
        const auto asked = sentTo(c.path);
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(requested(asked.back(), "ud"), "7");
        if (*c.ad) { EXPECT_EQ(requested(asked.back(), "ad"), c.ad); }
        if (*c.order) { EXPECT_EQ(requested(asked.back(), "or"), c.order); }
        EXPECT_EQ(w->frameloGalleryTypNum, c.tab);
        for (int t = 1; t <= 4; ++t) EXPECT_EQ(frame("mc_submenu" + std::to_string(t)), t == c.tab ? 2 : 1);
        EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp1"), c.rowFrame);
        EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp4"), 1);
        EXPECT_EQ(text("mc_framelogalleryclip.mc_dp3.txt_title"), "소풍");
        EXPECT_EQ(text("mc_framelogalleryclip.mc_dp3.txt_like"), "7");
        // Own rows name no writer: they are all the writer's own.
        EXPECT_EQ(text("mc_framelogalleryclip.mc_dp3.txt_name"), c.tab == 1 ? "" : "해님");
    }
}

TEST_F(GalleryTest, AListRefusedKeepsTheTabsLockedUntilTheGalleryIsEnteredAgain) {
    script(kGalleryList, error("Erro_Network"));
    enter();
    EXPECT_EQ(gallery().isMove, 1);
    sound.clear();
    tapTab(3);
    pump(2);
    EXPECT_EQ(sentTo(kGalleryList).size(), 1u);
    EXPECT_EQ(sound.played(), std::vector<int>{2});

    headless.pressBack();
    script(kGalleryList, publicList(kThree));
    enter();
    EXPECT_EQ(gallery().isMove, 0);
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_title"), "첫 만남");
}

// Two promoted lists asked (the gallery left and entered again): only the one asked last
// fills the rows, in whichever order the replies come; one that arrives after the writer
// has left still fills them, and the next entry shows none until its own list comes.
TEST_F(GalleryTest, OnlyTheListAskedLastFillsTheRowsWhateverTheOrderOfTheReplies) {
    holdAll();
    script(kGalleryList, publicList({{21, "먼저 보낸 목록", "가", 1}}));
    script(kGalleryList, publicList(kThree));
    enter();
    headless.pressBack();
    ASSERT_EQ(w->gameMenuNum, 1);
    enter();
    const auto asked = sentTo(kGalleryList);
    ASSERT_EQ(asked.size(), 2u);
    deliver(asked[1]);
    deliver(asked[0]);
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_title"), "첫 만남");
    EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp3"), 3);
    EXPECT_EQ(w->frameloGalleryLoadSn, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(gallery().isMove, 0);

    // Left, then answered: the rows and the list are filled for the next entry to replace.
    script(kGalleryList, publicList({{21, "늦게 온 목록", "가", 1}}));
    tapTab(4);
    pump();
    headless.pressBack();
    deliver(sentTo(kGalleryList).back());
    EXPECT_EQ(w->frameloGalleryLoadSn, std::vector<int>{21});
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp1.txt_title"), "늦게 온 목록");
    EXPECT_EQ(gallery().isMove, 0);
    enter();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp" + std::to_string(r)), 1);
    EXPECT_EQ(frame("mc_submenu2"), 2);
}

TEST_F(GalleryTest, ARowTappedWhileAnotherTabsListIsAskedDoesNothing) {
    script(kGalleryList, publicList(kThree));
    enter();
    holdAll();
    script(kGalleryOwnList, ownList({{31, "내 첫 작품", "", 2}}));
    script(kGalleryEntry, entryPages(1));
    tapTab(1);
    pump();
    tapRow(1);
    tapRow(2);
    pump();
    EXPECT_TRUE(sentTo(kGalleryEntry).empty());
    EXPECT_FALSE(shown("mc_submenu7"));
    EXPECT_EQ(frame("mc_framelogalleryclip.mc_dp1"), 1);

    deliver(sentTo(kGalleryOwnList).back());
    tapRow(1);
    ASSERT_EQ(sentTo(kGalleryEntry).size(), 1u);
    deliver(sentTo(kGalleryEntry).back());
    EXPECT_EQ(requested(sentTo(kGalleryEntry).back(), "sn"), "31");
    EXPECT_TRUE(shown("mc_submenu7"));
    EXPECT_EQ(w->dataFrameloGalleryMyFrameloSelectNum, 31);
}

TEST_F(GalleryTest, AListLongerThanTheScreenShowsItsFirstFortyFiveRowsAndScrollsToTheLast) {
    std::vector<Entry> many;
    for (int i = 1; i <= 50; ++i) many.push_back({100 + i, "작품 " + std::to_string(i), "작가", i});
    script(kGalleryList, publicList(many));
    enter();
    EXPECT_EQ(w->frameloGalleryLoadSn.size(), 45u);
    EXPECT_EQ(text("mc_framelogalleryclip.mc_dp45.txt_title"), "작품 45");

    // A drag far up stops with row 45 inside the list; a release after it is no tap.
    const fl::Point start = gallery().row(2)->localToGlobal({232, 26});
    headless.pressAt(start.x, start.y);
    headless.moveTo(start.x, start.y - 5000);
    headless.releaseAt(start.x, start.y - 5000);
    pump();
    EXPECT_TRUE(sentTo(kGalleryEntry).empty());
    const double bottom = gallery().row(45)->localToGlobal({0, 52}).y;
    EXPECT_NEAR(bottom, menuclip7::kListTop + menuclip7::kListHeight - 2 * menuclip7::kRowInset, 1);

    // A move of 5 pixels is still a tap; 6 is a scroll.
    script(kGalleryEntry, entryPages(1));
    for (double moved : {6.0, 5.0}) {
        const fl::Point at = gallery().row(44)->localToGlobal({232, 26});
        headless.pressAt(at.x, at.y);
        headless.moveTo(at.x, at.y + moved);
        headless.releaseAt(at.x, at.y + moved);
        pump();
        EXPECT_EQ(sentTo(kGalleryEntry).size(), moved < 6 ? 1u : 0u) << moved;
    }
}

}  // namespace
}  // namespace framelo::test

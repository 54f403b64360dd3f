// The editor's shell: tabs, panels, the page strip and the pictures a person looks at.

#include "tests/editor/editor_fixture.hpp"

namespace framelo::test {
namespace {

using Editor = EditorTest;

TEST_F(Editor, FirstEntryOpensTheBackgroundPaletteOnPageOneOfOne) {
    EXPECT_EQ(ed().makeTypNum, 2);
    EXPECT_EQ(ed().mainMenuPrevNum, 2);
    EXPECT_EQ(ed().mainTab(2)->currentFrame(), 2);
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(ed().mainTab(n)->currentFrame(), 1) << n;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(ed().clip("mc_contentsclip" + std::to_string(n))->visible(), n == 2) << n;
        EXPECT_EQ(ed().clip("mc_make_submenu" + std::to_string(n))->visible(), n == 2) << n;
    }
    EXPECT_EQ(ed().pageStrip()->clip("mc_pagearea1")->currentFrame(), 3);
    EXPECT_EQ(ed().pageStrip()->clip("mc_pagearea2")->currentFrame(), 1);
}

TEST_F(Editor, PanelsOpenAndCloseByTheirXAloneOneAtATime) {
    struct Step {
        int tab;
        int open;  // the panel open afterwards, 0 none
        std::vector<int> lit;
    };
    const Step steps[] = {
        {7, 7, {2, 7}},  // opens; the last palette tab stays lit
        {8, 8, {2, 8}},  // another panel's tab closes the first
        {8, 0, {2}},     // its own tab folds it in and relights the palette tab
        {9, 9, {2, 9}},
        {4, 0, {4}},     // a palette tab closes the panel
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("tab " + std::to_string(s.tab));
        headless.tap("menuMC2.mc_makemainmenu" + std::to_string(s.tab));
        for (int t = 7; t <= 9; ++t) EXPECT_EQ(ed().panelOpen(t), t == s.open) << t;
        for (int n = 1; n <= 11; ++n)
            EXPECT_EQ(ed().mainTab(n)->currentFrame(), std::count(s.lit.begin(), s.lit.end(), n) ? 2 : 1) << n;
    }
    EXPECT_EQ(ed().pageAddPanel()->x(), menuclip2::kPageAddHiddenX);
    EXPECT_EQ(ed().pageResetPanel()->x(), menuclip2::kPageResetHiddenX);
    EXPECT_EQ(ed().savePanel()->x(), menuclip2::kSaveHiddenX);
    // A panel put at its shown x by someone else (a tutorial) is open.
    ed().pageResetPanel()->setX(menuclip2::kPageResetShownX);
    EXPECT_TRUE(ed().panelOpen(8));
}

TEST_F(Editor, PageAddTabAtTenPagesPlaysTheNoticeInsteadOfOpening) {
    ed().frameloPageNum = 10;
    headless.tap("menuMC2.mc_makemainmenu9");
    headless.tap("menuMC2.mc_makemainmenu7");
    EXPECT_FALSE(ed().panelOpen(7));
    EXPECT_FALSE(ed().panelOpen(9));
    for (int n = 7; n <= 9; ++n) EXPECT_EQ(ed().mainTab(n)->currentFrame(), 1) << n;
    EXPECT_EQ(ed().pageAddGuide()->x(), menuclip2::kGuideShownX);
    EXPECT_EQ(ed().pageAddGuide()->currentFrame(), 2);
    pump(PageAddGuideClip::kLastFrame);
    EXPECT_EQ(ed().pageAddGuide()->x(), menuclip2::kGuideHiddenX);
    EXPECT_EQ(ed().pageAddGuide()->currentFrame(), 1);
}

TEST_F(Editor, SlotLocksFollowTheLevelAtEachEntry) {
    const std::pair<int, int> levels[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 5}};
    for (auto [level, open] : levels) {
        r().qlyGameLevelNum = level;
        visitAgain();
        for (int k = 2; k <= 5; ++k)
            EXPECT_EQ(ed().savePanel()->clip("mc_unlockclip" + std::to_string(k))->currentFrame(), k <= open ? 2 : 1)
                << "level " << level << ", slot " << k;
    }
}

TEST_F(Editor, PicturesOfTheScreen) {
    putPage(1, fullPage());
    showPage(1);
    ASSERT_TRUE(headless.screenshot(outPath("editor_full_page.png")));
    const std::pair<int, const char*> panels[] = {{7, "editor_panel_pageadd.png"}, {8, "editor_panel_reset.png"},
                                                  {9, "editor_panel_save.png"}};
    r().qlyGameLevelNum = 4;
    visitAgain();
    for (auto [tab, file] : panels) {
        headless.tap("menuMC2.mc_makemainmenu" + std::to_string(tab));
        ASSERT_TRUE(ed().panelOpen(tab));
        ASSERT_TRUE(headless.screenshot(outPath(file)));
        headless.tap("menuMC2.mc_makemainmenu" + std::to_string(tab));
    }
    ed().frameloPageNum = 10;
    headless.tap("menuMC2.mc_makemainmenu7");
    pump(8);
    ASSERT_TRUE(headless.screenshot(outPath("editor_page_limit_notice.png")));
}

}  // namespace
}  // namespace framelo::test

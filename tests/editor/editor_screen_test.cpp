// The editor's shell: tabs, panels, the page strip and the pictures a person looks at.

#include "tests/editor/editor_fixture.hpp"

#include <functional>

#include "platform/render/Png.hpp"
#include "tests/editor/controls.hpp"
#include "tests/page/page_pictures.hpp"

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

// The close button stands in the tab bar, off the page, and over no other control of any palette.
TEST_F(Editor, TheCloseButtonStandsClearOfThePageAndOfEveryOtherControl) {
    const fl::DisplayObject& space = headless.root();
    const fl::Point origin = stageClip().localToGlobal({0, 0});
    const fl::Rect page{origin.x, origin.y, 480, 480};
    const fl::Rect close = ed().object("btn_x")->getBounds(&space);
    EXPECT_FALSE(close.intersects(page));
    const fl::Rect screen{0, 0, 480, 800};
    EXPECT_TRUE(screen.contains({close.x, close.y}) && screen.contains({close.right(), close.bottom()}));
    EXPECT_GE(close.w, 40);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("palette " + std::to_string(n));
        headless.tap("menuMC2.mc_makemainmenu" + std::to_string(n));
        auto over = controlsOver(controlsOf(ed(), &stageClip(), space), close);
        ASSERT_EQ(std::erase(over, "btn_x"), 1u);
        EXPECT_TRUE(over.empty()) << over.front();
    }
    // A press in its middle closes the editor.
    headless.pressAt(close.x + close.w / 2, close.y + close.h / 2);
    headless.releaseAt(close.x + close.w / 2, close.y + close.h / 2);
    EXPECT_EQ(r().gameMenuNum, 1);
}

// Each kind's add tool puts its new object where no control of the editor covers it.
TEST_F(Editor, ANewObjectOfEachKindStandsClearOfEveryControl) {
    struct Kind {
        int palette;
        const char* category;  // the palette's tab to show first, or null
        std::function<std::shared_ptr<fl::Clip>()> object;
    };
    const Kind kinds[] = {
        {3, nullptr, [&] { return stageClip().character(1); }},
        {4, nullptr, [&] { return stageClip().pet(1); }},
        {5, nullptr, [&] { return stageClip().effect(1); }},
        {6, nullptr, [&] { return stageClip().text(1); }},
        {6, "mc_submenu2", [&] { return stageClip().imageText(1); }},
    };
    const fl::DisplayObject& space = headless.root();
    for (const Kind& k : kinds) {
        SCOPED_TRACE("palette " + std::to_string(k.palette) + (k.category ? std::string(" ") + k.category : ""));
        const std::string palette = std::to_string(k.palette);
        headless.tap("menuMC2.mc_makemainmenu" + palette);
        if (k.category) headless.tap("menuMC2.mc_make_submenu" + palette + "." + k.category);
        headless.tap("menuMC2.mc_contentsclip" + palette + ".btn_blankt2");
        const auto object = k.object();
        ASSERT_GT(object->x(), 0) << "not added";
        const fl::Rect b = object->getBounds(&space);
        const auto over = controlsOver(controlsOf(ed(), &stageClip(), space), b);
        EXPECT_TRUE(over.empty()) << over.front();
    }
}

TEST_F(Editor, PicturesOfTheScreen) {
    // A still page: rain plays on the stage, and the export captures whatever drop it shows.
    PageData page = fullPage();
    page.BgNum[BgEntry::weatherNum] = "0";
    putPage(1, page);
    showPage(1);
    // The window shows the page as its export captures it, with nothing standing over it.
    const fl::Bitmap full = headless.screenshot();
    ASSERT_TRUE(fl::render::writePng(full, outPath("editor_full_page.png"), nullptr));
    const Overlay onScreen{stageClip().localToGlobal({0, 0})};
    // A few edge pixels round differently on the window than in a capture.
    EXPECT_LT(differingPixels(full, exportedPagePicture(r(), 1), 2, onScreen), full.width() * full.width() / 1000);

    // Each panel shows over the screen while open and leaves no trace once folded in.
    r().qlyGameLevelNum = 4;
    visitAgain();
    const std::pair<int, const char*> panels[] = {{7, "editor_panel_pageadd.png"}, {8, "editor_panel_reset.png"},
                                                  {9, "editor_panel_save.png"}};
    for (auto [tab, file] : panels) {
        SCOPED_TRACE(file);
        const fl::Bitmap closed = headless.screenshot();
        headless.tap("menuMC2.mc_makemainmenu" + std::to_string(tab));
        ASSERT_TRUE(ed().panelOpen(tab));
        const fl::Bitmap open = headless.screenshot();
        ASSERT_TRUE(fl::render::writePng(open, outPath(file), nullptr));
        const fl::Rect panel = (tab == 7 ? ed().pageAddPanel() : tab == 8 ? ed().pageResetPanel() : ed().savePanel())
                                   ->getBounds(&headless.root());
        // Most of the panel's box shows the panel, not what was there before.
        EXPECT_GT(differingPixels(closed, open), panel.w * panel.h / 4);
        headless.tap("menuMC2.mc_makemainmenu" + std::to_string(tab));
        EXPECT_EQ(differingPixels(closed, headless.screenshot()), 0);
    }

    // At ten pages the add tab shows the page-limit notice instead.
    ed().frameloPageNum = 10;
    const fl::Bitmap before = headless.screenshot();
    headless.tap("menuMC2.mc_makemainmenu7");
    pump(8);
    const fl::Bitmap notice = headless.screenshot();
    ASSERT_TRUE(fl::render::writePng(notice, outPath("editor_page_limit_notice.png"), nullptr));
    const fl::Rect guide = ed().pageAddGuide()->getBounds(&headless.root());
    EXPECT_GT(differingPixels(before, notice), guide.w * guide.h / 4);
    EXPECT_FALSE(ed().panelOpen(7));
}

}  // namespace
}  // namespace framelo::test

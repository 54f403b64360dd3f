// The full-set views: which full set each button stands for, the locks by the owned sets,
// and the way in and out of the view.

#include <set>

#include "editor/menuclip2.hpp"
#include "tests/palette/dresser_fixture.hpp"

namespace framelo::test {
namespace {

std::set<int> locked(fl::Clip& area) {
    std::set<int> out;
    for (int b = 1; b <= 12; ++b)
        if (area.clip("mc_fullsetunlock" + std::to_string(b))->visible()) out.insert(b);
    return out;
}

// Each shown button holds the picture of the part a tap puts on, from the first opening on.
TEST_F(DresserTest, EachButtonShowsThePartATapPutsOn) {
    auto picture = [&](int b, const char* symbol) {
        auto holder = area().clip("btn_blank" + std::to_string(b))->find("mc_itempicture");
        auto c = holder ? holder->getChildByName(symbol) : nullptr;
        return c && c->visible() ? c->asClip()->currentLabel() : std::string("(none)");
    };
    auto shown = [&] {
        int n = 0;
        for (int b = 1; b <= 32; ++b) n += area().clip("btn_blank" + std::to_string(b))->visible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(area().currentFrameLabel(), "c1");
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(picture(10, "StageChar"), "c10");
    show(7);
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(picture(6, "CharHairBack"), "hb6");
    show(12);
    EXPECT_EQ(shown(), 29);
    EXPECT_EQ(picture(16, "CharOutfit"), "set16");
    EXPECT_EQ(picture(16, "CharShoes"), "set16");
    show(9, true);
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(picture(2, "CharPants"), "p1003");
    EXPECT_EQ(picture(2, "CharShoes"), "(none)");
}

TEST_F(DresserTest, ButtonsStandForTheFullSetsOfTheirList) {
    struct Case { int category; std::vector<int> sets; };
    const Case cases[] = {
        {7, {2, 4, 5, 6, 7, 9, 11, 12, 0, 0, 0, 0}},
        {9, {1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 0, 0}},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases)
        for (int b = 1; b <= 12; ++b) {
            const int set = c.sets[static_cast<std::size_t>(b - 1)];
            EXPECT_EQ(ed().fullSetItemCode(c.category, b), set ? 1000 + set : 0) << c.category << " " << b;
        }
    EXPECT_EQ(ed().fullSetItemCode(3, 13), 0);
}

TEST_F(DresserTest, LocksFollowTheOwnedSetsAndALockedItemDoesNothing) {
    struct Case { int category; std::set<int> owned; std::set<int> locks; };
    const Case cases[] = {
        {7, {2, 9}, {2, 3, 4, 5, 7, 8}},
        {9, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {1, {1, 12}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        std::fill(root->fullSetItemInfoArray.begin(), root->fullSetItemInfoArray.end(), "0");
        for (int s : c.owned) root->fullSetItemInfoArray[static_cast<std::size_t>(s - 1)] = "1";
        show(c.category, true);
        EXPECT_EQ(area().currentFrameLabel(), "fullset_c" + std::to_string(c.category));
        EXPECT_EQ(locked(area()), c.locks);
        // Shown views past their list hide their buttons.
        const int items = c.category == 7 ? 8 : c.category == 9 ? 10 : 12;
        for (int b = 1; b <= 32; ++b)
            EXPECT_EQ(area().clip("btn_blank" + std::to_string(b))->visible(), b <= items) << b;
    }
    // A locked button: no sound, no character, no change.
    sound.clear();
    tapItem(2);
    EXPECT_TRUE(sound.played().empty());
    EXPECT_EQ(root->tempCharViewNum[page()], 0);
    tapItem(12);
    EXPECT_EQ(entry(1, CharLook::bodyNum), "1012");
}

TEST_F(DresserTest, ASetBoughtWhileTheViewIsOpenStaysLockedUntilItIsOpenedAgain) {
    show(3, true);
    EXPECT_TRUE(locked(area()).count(5));
    root->fullSetItemInfoArray[4] = "1";  // set 5 bought meanwhile
    tapItem(5);
    EXPECT_EQ(root->tempCharViewNum[page()], 0);
    // Reopening the palette keeps the view as it was, with its locks.
    ed().mcMakemainmenuProc(4);
    ed().mcMakemainmenuProc(3);
    EXPECT_EQ(area().currentFrameLabel(), "fullset_c3");
    EXPECT_TRUE(locked(area()).count(5));
    tapTool(8);
    tapTool(8);
    EXPECT_FALSE(locked(area()).count(5));
    tapItem(5);
    EXPECT_EQ(entry(1, CharLook::eyesNum), "1005");
}

TEST_F(DresserTest, TheViewSwitchesByTabAndBySwitch) {
    show(8, true);
    EXPECT_EQ(ed().makeSubTypNum[3], 1000);
    EXPECT_EQ(ed().makeSubTypOldNum[3], 8);
    EXPECT_EQ(area().clip("mc_fullsetbtnclip")->currentFrame(), 2);
    tapTab(3);  // stays in the full-set view, of the eyes
    EXPECT_EQ(area().currentFrameLabel(), "fullset_c3");
    EXPECT_EQ(ed().makeSubTypOldNum[3], 3);
    EXPECT_EQ(ed().submenuTab(3, 3)->currentFrame(), 2);
    EXPECT_EQ(ed().submenuTab(3, 8)->currentFrame(), 1);
    tapTab(12);  // the outfits have none: the view ends
    EXPECT_EQ(area().currentFrameLabel(), "c12");
    EXPECT_EQ(ed().makeSubTypNum[3], 12);
    EXPECT_EQ(area().clip("mc_fullsetbtnclip")->currentFrame(), 1);
    sound.clear();
    tapTool(8);
    EXPECT_EQ(area().currentFrameLabel(), "c12");
    EXPECT_EQ(sound.played().size(), 1u);
    sound.clear();
    tapTab(12);  // the lit tab
    EXPECT_TRUE(sound.played().empty());
    // Out of a view the switch returns to its category.
    show(5, true);
    tapTool(8);
    EXPECT_EQ(area().currentFrameLabel(), "c5");
    EXPECT_EQ(ed().makeSubTypNum[3], 5);
}

}  // namespace
}  // namespace framelo::test

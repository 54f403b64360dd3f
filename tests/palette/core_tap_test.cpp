// The tap rule on the palettes' drag-scrolled areas and strips, through the pointer: a release
// acts only when its clip moved less than 6 pixels and it lands on the very control pressed.

#include <algorithm>

#include "tests/palette/palette_fixture.hpp"

namespace framelo::test {
namespace {

struct TapCase {
    const char* name;
    const char* pressOn;    // a control of the background area or strip
    const char* releaseOn;  // where the pointer is lifted: "" the pressed control, moved by (dx, dy)
    double dx, dy;
    bool acts;
};

class PaletteTapTest : public PaletteTest {
protected:
    // Presses at a control's middle, drags by (dx, dy) or to another control (measured before
    // the press), and releases there.
    void gesture(fl::DisplayObject& holder, const TapCase& c) {
        const fl::Point from = centreOf(holder, c.pressOn);
        const fl::Point to = *c.releaseOn ? centreOf(holder, c.releaseOn) : fl::Point{from.x + c.dx, from.y + c.dy};
        headless.pressAt(from.x, from.y);
        headless.moveTo((from.x + to.x) / 2, (from.y + to.y) / 2);
        headless.moveTo(to.x, to.y);
        headless.releaseAt(to.x, to.y);
    }
    bool played(int n) const { return std::count(sound.played().begin(), sound.played().end(), n) > 0; }
};

TEST_F(PaletteTapTest, ItemsActOnlyOnAShortPressAndReleaseOnTheSameItem) {
    const TapCase cases[] = {
        {"moved 5 up", "btn_blank3", "", 0, -5, true},
        {"moved 6 up", "btn_blank3", "", 0, -6, false},
        {"dragged down past 580, held there", "btn_blank3", "", 0, 30, true},
        {"released on the next item", "btn_blank3", "btn_blank4", 0, 0, false},
        {"pressed on a tool, released on the item of its number", "btn_blankt2", "btn_blank2", 0, 0, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        area(2).setPosition(0, PaletteCore::subAreaBottomY);
        stage().bg()->gotoAndStop("b0");
        sound.clear();
        gesture(area(2), c);
        EXPECT_EQ(played(3), c.acts);
        const std::string expected = c.acts ? "b1_3" : "b0";
        EXPECT_EQ(stage().bg()->currentLabel(), expected);
        EXPECT_GE(area(2).y(), PaletteCore::subAreaTopY);
        EXPECT_LE(area(2).y(), PaletteCore::subAreaBottomY);
    }
}

TEST_F(PaletteTapTest, APressOnEmptySpaceLeavesNoItemToAct) {
    const fl::Point item = centreOf(area(2), "btn_blank6");
    headless.pressAt(item.x, item.y);
    headless.releaseAt(item.x, item.y);
    ASSERT_EQ(record().BgNum[BgEntry::bgPictureNum], "6");
    record().BgNum[BgEntry::bgPictureNum] = "0";
    sound.clear();
    // The margin right of item 6, then across onto it.
    const fl::Rect tile = area(2).getChildByName("btn_blank6")->getBounds(&stage_root());
    headless.pressAt(tile.right() + 5, item.y);
    headless.moveTo(item.x, item.y);
    headless.releaseAt(item.x, item.y);
    EXPECT_TRUE(sound.played().empty());
    EXPECT_EQ(record().BgNum[BgEntry::bgPictureNum], "0");
}

TEST_F(PaletteTapTest, StripTabsActOnlyOnAShortPressOnTheSameTab) {
    const TapCase cases[] = {
        {"moved 5 left", "mc_submenu5", "", -5, 0, true},
        {"moved 6 left", "mc_submenu5", "", -6, 0, false},
        {"dragged right past 0, held there", "mc_submenu5", "", 20, 0, true},
        {"released on the next tab", "mc_submenu5", "mc_submenu6", 0, 0, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        strip(2).setPosition(0, PaletteCore::submenuY);
        ed().submenuTabsSet(2, 1, 15);
        ed().makeSubTypNum[2] = 1;
        area(2).gotoAndStop("b1");
        sound.clear();
        gesture(strip(2), c);
        EXPECT_EQ(ed().makeSubTypNum[2], c.acts ? 5 : 1);
        EXPECT_EQ(played(2), c.acts);
        EXPECT_EQ(area(2).currentLabel(), c.acts ? "b5" : "b1");
        EXPECT_GE(strip(2).x(), PaletteCore::submenu2LeftX);
        EXPECT_LE(strip(2).x(), 0);
        EXPECT_EQ(strip(2).y(), PaletteCore::submenuY);
    }
}

TEST_F(PaletteTapTest, TheStripDragsWithinItsRangeAndALitTabDoesNothing) {
    const fl::Point tab = centreOf(strip(2), "mc_submenu3");
    headless.pressAt(tab.x, tab.y);
    headless.moveTo(tab.x - 400, tab.y + 50);
    headless.releaseAt(tab.x - 400, tab.y + 50);
    EXPECT_EQ(strip(2).x(), PaletteCore::submenu2LeftX);
    EXPECT_EQ(strip(2).y(), PaletteCore::submenuY);
    EXPECT_EQ(ed().makeSubTypNum[2], 1);

    // A press on the strip under the tabs, slid up onto one (the strip moves only sideways),
    // is no tap.
    strip(2).setPosition(0, PaletteCore::submenuY);
    headless.tap("mc_make_submenu2.mc_submenu5");
    ASSERT_EQ(ed().makeSubTypNum[2], 5);
    ed().submenuTabsSet(2, 1, 15);
    ed().makeSubTypNum[2] = 1;
    const fl::Point five = centreOf(strip(2), "mc_submenu5");
    headless.pressAt(five.x, PaletteCore::submenuY + 48.5);
    headless.moveTo(five.x, five.y);
    headless.releaseAt(five.x, five.y);
    EXPECT_EQ(ed().makeSubTypNum[2], 1);

    // Tab 1 is lit: a tap on it is silent.
    strip(2).setPosition(0, PaletteCore::submenuY);
    sound.clear();
    headless.tap("mc_make_submenu2.mc_submenu1");
    EXPECT_TRUE(sound.played().empty());
}

}  // namespace
}  // namespace framelo::test

namespace framelo::test {
namespace {

TEST_F(PaletteTapTest, DragListenersStartOnceAndGoQuietly) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        ed().mcMakeSubAreaClipMoveListerStart(n);
        ed().mcMakeSubAreaClipMoveListerStart(n);
        EXPECT_EQ(area(n).listenerCount(), 3);
        ed().mcMakeSubAreaClipRemoveLister(n);
        ed().mcMakeSubAreaClipRemoveLister(n);
        EXPECT_EQ(area(n).listenerCount(), 0);
    }
    for (int n : {2, 3}) {
        ed().mcMakeSubmenuClipMoveListerStart(n);
        ed().mcMakeSubmenuClipMoveListerStart(n);
        EXPECT_EQ(strip(n).listenerCount(), 3);
        ed().mcMakeSubmenuClipRemoveLister(n);
        EXPECT_EQ(strip(n).listenerCount(), 0);
    }
    // Without its listeners the area stays put under a drag.
    const fl::Point item = centreOf(area(2), "btn_blank3");
    headless.pressAt(item.x, item.y);
    headless.moveTo(item.x, item.y - 40);
    headless.releaseAt(item.x, item.y - 40);
    EXPECT_EQ(area(2).y(), PaletteCore::subAreaBottomY);
}

}  // namespace
}  // namespace framelo::test

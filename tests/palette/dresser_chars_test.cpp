// Characters on the shown page: the add takes the first slot the page does not hold, the
// removal takes the selected one, and the count and the states follow the page, also when the
// page was switched while another palette was open.

#include <algorithm>

#include "editor/menuclip2.hpp"
#include "tests/palette/dresser_fixture.hpp"

namespace framelo::test {
namespace {

TEST_F(DresserTest, AddFillsTheFreeSlotsAndRemoveTakesTheSelectedCharacter) {
    tapTool(2);
    EXPECT_EQ(ed().selectCharNum, 1);
    EXPECT_EQ(stageChar(1).x(), 240);
    EXPECT_EQ(stageChar(1).y(), 225);
    EXPECT_EQ(stageChar(1).currentLabel(), "c1");
    EXPECT_EQ(root->tempCharViewNum[page()], 1);
    EXPECT_EQ(stateFrame("mc_charaddclip"), 1);
    EXPECT_EQ(stateFrame("mc_charremoveclip"), 1);
    tapTool(2);
    EXPECT_EQ(ed().selectCharNum, 2);
    EXPECT_EQ(root->tempCharViewNum[page()], 2);
    EXPECT_EQ(stateFrame("mc_charaddclip"), 2);
    EXPECT_EQ(root->tempFramelo[page()].DepthInfo, (PageData::Texts{"char1", "char2"}));
    sound.clear();
    tapTool(2);  // both slots held: the sound, nothing else
    EXPECT_EQ(sound.played().size(), 1u);
    EXPECT_EQ(root->tempCharViewNum[page()], 2);

    // Dress character 1, then remove it: parked, emptied, off the list and off the stage.
    ed().selectCharNum = 1;
    show(3);
    tapItem(4);
    show(1);
    tapTool(1);
    EXPECT_EQ(stageChar(1).x(), 0);
    EXPECT_EQ(stageChar(1).y(), -200);
    EXPECT_EQ(stageChar(1).parent(), nullptr);
    EXPECT_EQ(labelsOf(stageChar(1)), labelsOf(look(1)));
    EXPECT_EQ(labelsOf(drawChar(1)), labelsOf(stageChar(1)));
    EXPECT_EQ(stageChar(1).clip("mc_eyes")->currentLabel(), "e0");
    EXPECT_EQ(drawChar(1).y(), -200);
    for (int e = CharLook::bodyNum; e <= int(CharLook::setNum); ++e) EXPECT_EQ(look(1)[e], "0") << e;
    EXPECT_EQ(root->tempFramelo[page()].charPos(1)[CharPos::y], "-200");
    EXPECT_EQ(root->tempFramelo[page()].DepthInfo, (PageData::Texts{"char2"}));
    EXPECT_EQ(root->tempCharViewNum[page()], 1);
    EXPECT_EQ(ed().selectCharNum, 2);
    EXPECT_EQ(stateFrame("mc_charaddclip"), 1);
    EXPECT_EQ(stateFrame("mc_charremoveclip"), 1);

    // The freed slot is taken again, on top of the stage and the list.
    tapTool(2);
    EXPECT_EQ(ed().selectCharNum, 1);
    EXPECT_EQ(stageChar(1).parent(), ed().mc_makestage().get());
    EXPECT_EQ(root->tempFramelo[page()].DepthInfo, (PageData::Texts{"char2", "char1"}));
    auto& stage = *ed().mc_makestage();
    EXPECT_EQ(stage.childIndex(&stageChar(1)), stage.numChildren() - 1);

    // Removing both leaves nothing to remove.
    tapTool(1);
    tapTool(1);
    EXPECT_EQ(ed().selectCharNum, 0);
    EXPECT_EQ(root->tempCharViewNum[page()], 0);
    EXPECT_EQ(stateFrame("mc_charaddclip"), 1);
    EXPECT_EQ(stateFrame("mc_charremoveclip"), 2);
    EXPECT_TRUE(root->tempFramelo[page()].DepthInfo.empty());
}

TEST_F(DresserTest, AnItemWithNoCharacterSelectedAddsOneFirst) {
    show(3);
    tapItem(4);
    EXPECT_EQ(ed().selectCharNum, 1);
    EXPECT_EQ(stageChar(1).currentLabel(), "c1");
    EXPECT_EQ(stageChar(1).clip("mc_eyes")->currentLabel(), "e4");
    EXPECT_EQ(root->tempCharViewNum[page()], 1);
    EXPECT_EQ(entry(1, CharLook::eyesNum), "4");
    ed().selectCharNum = 0;
    tapItem(5);
    EXPECT_EQ(ed().selectCharNum, 2);
    EXPECT_EQ(stateFrame("mc_charaddclip"), 2);
    ed().selectCharNum = 0;
    sound.clear();
    const PageData before = root->tempFramelo[page()];
    tapItem(6);  // nothing selected and no free slot: the sound only
    EXPECT_EQ(sound.played().size(), 1u);
    EXPECT_EQ(root->tempFramelo[page()].CharFrameData, before.CharFrameData);
}

// The page holds what it holds, whatever palette was open while it was shown.
struct Held {
    bool one, two;
    bool operator==(const Held&) const = default;
};
struct PresenceCase {
    const char* name;
    Held page;            // characters on the page shown
    int selection;        // left from another page
    int count;            // left out of step
    Held afterRemove;     // tool 1 on the body view
    Held afterAdd;        // then tool 2
    int selectedAfterAdd;
};

TEST_F(DresserTest, AddAndRemoveFollowThePageAfterSwitchesUnderAnotherPalette) {
    const PresenceCase cases[] = {
        {"character 1 alone, a stale selection of 2", {true, false}, 2, 1, {true, false}, {true, true}, 2},
        {"character 2 alone, a stale selection of 1", {false, true}, 1, 1, {false, true}, {true, true}, 1},
        {"character 2 alone, a count of 2", {false, true}, 2, 2, {false, false}, {true, false}, 1},
        {"both, a count of 1", {true, true}, 1, 1, {false, true}, {true, true}, 1},
        {"none, a count of 1 and a selection", {false, false}, 1, 1, {false, false}, {true, false}, 1},
    };
    auto held = [&] { return Held{entry(1, CharLook::bodyNum) != "0", entry(2, CharLook::bodyNum) != "0"}; };
    auto count = [](Held h) { return (h.one ? 1 : 0) + (h.two ? 1 : 0); };
    for (const PresenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Page 1 is built under palette 3; a blank page 2 is added, and page 1 shown again
        // while the pets palette is open.
        ed().frameloPageResetProc(3);
        show(1);
        tapTool(2);
        tapTool(2);
        if (!c.page.one) { ed().selectCharNum = 1; tapTool(1); }
        if (!c.page.two) { ed().selectCharNum = 2; tapTool(1); }
        ASSERT_EQ(held(), c.page);
        ed().frameloPageAddProc(2);
        ASSERT_EQ(page(), 2);
        ed().mcMakemainmenuProc(4);
        ed().frameloPageViewProc(1);
        ed().selectCharNum = c.selection;
        root->tempCharViewNum[1] = c.count;
        ed().mcMakemainmenuProc(3);
        ASSERT_EQ(page(), 1);

        tapTool(1);
        EXPECT_EQ(held(), c.afterRemove);
        EXPECT_EQ(root->tempCharViewNum[1], count(c.afterRemove));
        for (int n : {1, 2})
            if (!(n == 1 ? c.afterRemove.one : c.afterRemove.two)) { EXPECT_EQ(stageChar(n).x(), 0) << n; }

        tapTool(2);
        EXPECT_EQ(held(), c.afterAdd);
        EXPECT_EQ(ed().selectCharNum, c.selectedAfterAdd);
        EXPECT_EQ(root->tempCharViewNum[1], count(c.afterAdd));
        EXPECT_EQ(stateFrame("mc_charaddclip"), count(c.afterAdd) >= 2 ? 2 : 1);
        EXPECT_EQ(stateFrame("mc_charremoveclip"), 1);
        EXPECT_EQ(stageChar(c.selectedAfterAdd).x(), 240);
        // Page 2 was never written.
        EXPECT_EQ(root->tempCharViewNum[2], 0);
        EXPECT_EQ(root->tempFramelo[2].CharFrameData, PageData{}.CharFrameData);
    }
}

// An item tapped with a selection that names a slot the page does not hold dresses a new
// character in a free slot, never an absent one.
TEST_F(DresserTest, AStaleSelectionIsNeverDressed) {
    show(1);
    tapTool(2);
    ed().selectCharNum = 2;  // as another page left it
    show(3);
    tapItem(4);
    EXPECT_EQ(ed().selectCharNum, 2);
    EXPECT_EQ(entry(2, CharLook::bodyNum), "1");
    EXPECT_EQ(entry(2, CharLook::eyesNum), "4");
    EXPECT_EQ(stageChar(2).x(), 240);
    EXPECT_EQ(root->tempCharViewNum[page()], 2);
    EXPECT_EQ(entry(1, CharLook::eyesNum), "0");
}

}  // namespace
}  // namespace framelo::test

namespace framelo::test {
namespace {

// The writer's way: real presses and releases on the tabs, tools and buttons, through the
// drag-scroll listeners of the strip and the area.
TEST_F(DresserTest, TapsOnTheControlsReachTheirHandlers) {
    headless.tap("mc_contentsclip3.btn_blankt2");
    EXPECT_EQ(root->tempCharViewNum[page()], 1);
    headless.tap("mc_make_submenu3.mc_submenu3");
    EXPECT_EQ(area().currentFrameLabel(), "c3");
    headless.tap("mc_contentsclip3.btn_blank12");
    EXPECT_EQ(entry(1, CharLook::eyesNum), "12");
    EXPECT_EQ(labelsOf(drawChar(1)), labelsOf(stageChar(1)));
    // A press that drags the area before the release is no tap.
    headless.press("mc_contentsclip3.btn_blank13");
    const fl::Point at = area().clip("btn_blank13")->localToGlobal({28, 28});
    headless.moveTo(at.x, at.y - 40);
    headless.releaseAt(at.x, at.y - 40);
    EXPECT_EQ(entry(1, CharLook::eyesNum), "12");
    EXPECT_LT(area().y(), 580);
}

}  // namespace
}  // namespace framelo::test

namespace framelo::test {
namespace {

// Tools 3 to 7 act on the selected character, with a selection only, on all three copies.
TEST_F(DresserTest, TheTransformToolsActOnTheSelectedCharacter) {
    tapTool(2);
    tapTool(2);
    ed().selectCharNum = 1;
    tapTool(3);
    tapTool(4);
    tapTool(6);
    EXPECT_NEAR(stageChar(1).scaleX(), -1.1, 1e-9);
    EXPECT_EQ(drawChar(1).scaleX(), stageChar(1).scaleX());
    EXPECT_EQ(drawChar(1).rotation(), 10);
    EXPECT_EQ(root->tempFramelo[page()].charPos(1)[CharPos::scaleX], "-1.1");
    EXPECT_EQ(root->tempFramelo[page()].charPos(1)[CharPos::rotation], "10");
    EXPECT_EQ(stageChar(2).scaleX(), 1);
    ed().selectCharNum = 0;
    sound.clear();
    tapTool(5);
    tapTool(7);
    EXPECT_EQ(sound.played().size(), 2u);
    EXPECT_NEAR(stageChar(1).scaleX(), -1.1, 1e-9);
    EXPECT_EQ(stageChar(1).rotation(), 10);
}

}  // namespace
}  // namespace framelo::test

// The dresser's part items: where each item goes on the stage character, that the export
// clip and a redraw from the record show the same character, and what the record keeps.

#include <functional>
#include <map>
#include <vector>

#include "editor/menuclip2.hpp"
#include "tests/palette/dresser_fixture.hpp"

namespace framelo::test {
namespace {

// One tap of a row. Category is the tab, 1 to 12, and button the place in that tab's view, counted
// from 1. With fullSet set, the button stands for an entry of the category's full-set list
// instead: back hair lists sets 2, 4, 5 and so on, so {7, 3, true} puts on hb1005 and not hb3.
struct Tap {
    int category;
    int button;
    bool fullSet = false;
};

// The taps run in order on one fresh character, and the layers and record entries describe it
// after the last tap. Both maps name just what the row is about; the comparison of the three
// copies covers the remaining layers.
struct Routing {
    const char* name;
    std::vector<Tap> taps;
    std::map<std::string, std::string> layers;  // layer ("" the body) -> label
    std::map<CharLook::Element, std::string> record;
};

// Rows with an earlier tap show what the last one must clear. Pants 5 go to mc_toppants, so pants
// 6, worn on mc_pants, must also put mc_toppants back to p0, or both pairs would show. The shoe
// type tells where shoes came from: 1 for the shoes tab, 2 for an outfit, 3 for a full set. It
// also picks the label, so shoes 16 of type 2 read set16 where type 1 would give s16.
const std::vector<Routing> kRoutings = {
    {"pants 5 on the upper layer", {{9, 5}}, {{"mc_toppants", "p5"}, {"mc_pants", "p0"}}, {{CharLook::pantsNum, "5"}}},
    {"pants 6 on the lower layer", {{9, 5}, {9, 6}}, {{"mc_pants", "p6"}, {"mc_toppants", "p0"}}, {{CharLook::pantsNum, "6"}}},
    {"boots of the shoes tab over the legs", {{10, 6}},
     {{"mc_topshoes", "s6"}, {"mc_shoes", "s0"}}, {{CharLook::shoesNum, "6"}, {CharLook::shoeTypNum, "1"}}},
    {"plain shoes of the shoes tab", {{10, 6}, {10, 7}},
     {{"mc_shoes", "s7"}, {"mc_topshoes", "s0"}}, {{CharLook::shoesNum, "7"}, {CharLook::shoeTypNum, "1"}}},
    {"full-set boots 1008", {{10, 8, true}},
     {{"mc_topshoes", "s1008"}, {"mc_shoes", "s0"}}, {{CharLook::shoesNum, "1008"}, {CharLook::shoeTypNum, "3"}}},
    {"full-set shoes 1007", {{10, 7, true}},
     {{"mc_shoes", "s1007"}, {"mc_topshoes", "s0"}}, {{CharLook::shoesNum, "1007"}, {CharLook::shoeTypNum, "3"}}},
    {"outfit 16 over a top and pants", {{8, 3}, {9, 2}, {12, 16}},
     {{"mc_top", "t0"}, {"mc_toptop", "t0"}, {"mc_pants", "p0"}, {"mc_toppants", "p0"}, {"mc_set", "set16"},
      {"mc_topset", "set0"}, {"mc_topshoes", "set16"}, {"mc_shoes", "s0"}},
     {{CharLook::topNum, "0"}, {CharLook::pantsNum, "0"}, {CharLook::setNum, "16"}, {CharLook::shoesNum, "16"},
      {CharLook::shoeTypNum, "2"}}},
    {"outfit 24 on both outfit layers, its shoes below", {{10, 6}, {12, 24}},
     {{"mc_set", "set24"}, {"mc_topset", "set24"}, {"mc_shoes", "set24"}, {"mc_topshoes", "s0"}},
     {{CharLook::setNum, "24"}, {CharLook::shoesNum, "24"}, {CharLook::shoeTypNum, "2"}}},
    {"a top after an outfit keeps the outfit's shoes", {{12, 24}, {8, 4}},
     {{"mc_set", "set0"}, {"mc_topset", "set0"}, {"mc_top", "t4"}, {"mc_toptop", "t0"}, {"mc_shoes", "set24"}},
     {{CharLook::setNum, "0"}, {CharLook::topNum, "4"}, {CharLook::shoesNum, "24"}, {CharLook::shoeTypNum, "2"}}},
    {"pants after an outfit", {{12, 1}, {9, 5}},
     {{"mc_set", "set0"}, {"mc_topset", "set0"}, {"mc_toppants", "p5"}, {"mc_topshoes", "set1"}},
     {{CharLook::setNum, "0"}, {CharLook::pantsNum, "5"}, {CharLook::shoesNum, "1"}}},
    // One rule for the editing stage and the exported picture: top 1011 on both top layers.
    {"full-set top 1011 after an outfit", {{12, 2}, {8, 11, true}},
     {{"mc_top", "t1011"}, {"mc_toptop", "t1011"}, {"mc_set", "set0"}, {"mc_topset", "set0"}, {"mc_topshoes", "set2"}},
     {{CharLook::topNum, "1011"}, {CharLook::setNum, "0"}}},
    {"an ordinary top after 1011", {{8, 11, true}, {8, 5}},
     {{"mc_top", "t5"}, {"mc_toptop", "t0"}}, {{CharLook::topNum, "5"}}},
    {"full-set back hair by its list", {{7, 3, true}}, {{"mc_hairb", "hb1005"}}, {{CharLook::hairbNum, "1005"}}},
    {"full-set pants by their list", {{9, 2, true}}, {{"mc_pants", "p1003"}, {"mc_toppants", "p0"}},
     {{CharLook::pantsNum, "1003"}}},
    {"a full-set body replaces the new one", {{1, 2, true}}, {{"", "c1002"}}, {{CharLook::bodyNum, "1002"}}},
    {"single-layer parts", {{2, 11}, {3, 19}, {4, 16}, {5, 13}, {6, 20}, {7, 6}, {11, 29}},
     {{"mc_eyebrow", "eb11"}, {"mc_eyes", "e19"}, {"mc_mouth", "m16"}, {"mc_balltouch", "bt13"}, {"mc_hairf", "hf20"},
      {"mc_hairb", "hb6"}, {"mc_accessories", "a29"}},
     {{CharLook::eyebrowNum, "11"}, {CharLook::accessoriesNum, "29"}}},
};

// The parameter is the number of the character being dressed, so the whole table runs once for
// each of the two.
class DresserRules : public DresserTest, public ::testing::WithParamInterface<int> {};

TEST_P(DresserRules, EachItemGoesToItsLayersAndTheThreeCopiesAgree) {
    const int c = GetParam();
    // Locks are set when a full-set view opens, so the sets must be owned before the first row
    // opens one.
    ownAllFullSets();
    for (const Routing& r : kRoutings) {
        SCOPED_TRACE(std::string(r.name) + ", character " + std::to_string(c));
        ed().frameloPageResetProc(1);
        // The row before may have left another category or a full-set view open; tool 2 is tapped
        // from the plain view of category 1.
        show(1);
        // Drop the selection left by the row before, so that the first tap on tool 2 ends on
        // character 1 and a second one on character 2.
        ed().selectCharNum = 0;
        tapTool(2);
        if (c == 2) tapTool(2);
        // Stop here if another character is selected, since the taps below dress the selected one.
        ASSERT_EQ(ed().selectCharNum, c);
        for (const Tap& t : r.taps) {
            // The view has to be opened before each tap, because the same button number means
            // another part in another view.
            show(t.category, t.fullSet);
            tapItem(t.button);
        }
        const CharLabels onStage = labelsOf(stageChar(c));
        // An empty layer name means the character clip itself, whose own label is the body's.
        for (const auto& [layer, label] : r.layers)
            EXPECT_EQ(layer.empty() ? stageChar(c).currentLabel() : stageChar(c).clip(layer)->currentLabel(), label)
                << layer;
        for (const auto& [e, value] : r.record) EXPECT_EQ(entry(c, e), value) << e;
        // All 16 labels are compared, so a part left behind on a layer the row doesn't name fails
        // here too. The first comparison reads the export clip's labels, the second works them out
        // from the record alone.
        EXPECT_EQ(labelsOf(drawChar(c)), onStage);
        EXPECT_EQ(labelsOf(look(c)), onStage);
        // The other character is not touched.
        if (c == 2) { EXPECT_EQ(labelsOf(stageChar(1)), labelsOf(look(1))); }
    }
}

INSTANTIATE_TEST_SUITE_P(BothCharacters, DresserRules, ::testing::Values(1, 2));

// The top worn over everything, whatever puts it on: both top layers of the stage and the
// export clip at "t1011", and the record's top 1011.
TEST_F(DresserTest, TopElevenElevenStandsOnBothTopLayersWhateverWritesIt) {
    ownAllFullSets();
    // One way of putting top 1011 on, run from an empty page.
    struct Path {
        const char* name;
        std::function<void()> write;
        bool wholeWrite;  // stage, export clip and record; the mirror writes the export clip only
    };
    const Path paths[] = {
        {"the dresser's full-set view", [&] { show(1); tapTool(2); show(8, true); tapItem(11); }, true},
        {"the full-set apply", [&] { ed().fullSetItemApplyProc(1011); }, true},
        {"the page drawn from its record",
         [&] {
             // The record is filled by hand with a body, the top and a count of one character
             // shown; the stage and the export clip are then brought up to it by the calls below.
             PageData& page = root->tempFramelo[1];
             page.charLook(1)[CharLook::bodyNum] = "1";
             page.charLook(1)[CharLook::topNum] = "1011";
             root->tempCharViewNum[1] = 1;
             ed().frameloMakeStageClear();
             ed().frameloViewSet(1);
             ed().frameloPageAddSet(1);
         },
         true},
        {"the mirror", [&] { root->drawClipCharSubProc(1, 1, 8, 1011, 0); }, false},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // Without this reset, a t1011 left by the path before could satisfy the checks of the next
        // one.
        ed().frameloPageResetProc(1);
        ed().frameloMakeStageClear();
        path.write();
        for (const char* layer : {"mc_top", "mc_toptop"}) {
            EXPECT_EQ(drawChar(1).clip(layer)->currentLabel(), "t1011") << layer;
            if (path.wholeWrite) { EXPECT_EQ(stageChar(1).clip(layer)->currentLabel(), "t1011") << layer; }
        }
        if (path.wholeWrite) { EXPECT_EQ(entry(1, CharLook::topNum), "1011"); }
    }
}

// A character set from the sets palette brings outfit and shoes of type 4; the dresser's top
// takes the outfit off and leaves those shoes.
TEST_F(DresserTest, ATopOverACharacterSetKeepsItsShoes) {
    tapTool(2);
    // The look is a view into the page's record, so these writes change the record directly and
    // bypass the palette. Stage and export clip know nothing of them until the redraw below.
    auto lk = root->tempFramelo[page()].charLook(1);
    lk[CharLook::setNum] = "1003";
    lk[CharLook::shoesNum] = "1003";
    // Type 4 is what turns shoes 1003 into the label charset1003.
    lk[CharLook::shoeTypNum] = "4";
    ed().frameloMakeStageClear();
    ed().frameloViewSet(page());
    ed().frameloPageAddSet(page());
    // The redraw came from the record and not from a tap, so the character to dress is selected by
    // hand.
    ed().selectCharNum = 1;
    EXPECT_EQ(stageChar(1).clip("mc_shoes")->currentLabel(), "charset1003");
    show(8);
    // The top clears the outfit's number but leaves both the shoes' number and their type, which
    // is why the label stays charset1003.
    tapItem(2);
    EXPECT_EQ(stageChar(1).clip("mc_set")->currentLabel(), "set0");
    EXPECT_EQ(stageChar(1).clip("mc_shoes")->currentLabel(), "charset1003");
    EXPECT_EQ(entry(1, CharLook::shoeTypNum), "4");
    EXPECT_EQ(labelsOf(drawChar(1)), labelsOf(stageChar(1)));
    EXPECT_EQ(labelsOf(look(1)), labelsOf(stageChar(1)));
    // The shoes tab then puts its own shoes on, of type 1.
    show(10);
    tapItem(3);
    EXPECT_EQ(stageChar(1).clip("mc_shoes")->currentLabel(), "s3");
    EXPECT_EQ(entry(1, CharLook::shoeTypNum), "1");
}

TEST_F(DresserTest, TakingPartsOffEmptiesBothLayersAndTheOutfitTakesItsShoes) {
    tapTool(2);
    show(12);
    tapItem(16);
    show(10);
    // In the shoes tab, tool 1 takes off the shoes alone: outfit 16 stays on, and the record's
    // shoe number goes to 0 while its type stays 2.
    tapTool(1);
    EXPECT_EQ(stageChar(1).clip("mc_topshoes")->currentLabel(), "s0");
    EXPECT_EQ(stageChar(1).clip("mc_shoes")->currentLabel(), "s0");
    EXPECT_EQ(stageChar(1).clip("mc_set")->currentLabel(), "set16");
    EXPECT_EQ(entry(1, CharLook::shoesNum), "0");
    EXPECT_EQ(entry(1, CharLook::setNum), "16");
    EXPECT_EQ(entry(1, CharLook::shoeTypNum), "2");
    // Boots from the shoes tab now replace the outfit's own. Taking the outfit off still removes
    // them, so the shoes go whatever their type.
    show(10);
    tapItem(6);
    show(12);
    tapTool(1);
    for (const char* layer : {"mc_set", "mc_topset"}) EXPECT_EQ(stageChar(1).clip(layer)->currentLabel(), "set0");
    for (const char* layer : {"mc_shoes", "mc_topshoes"}) EXPECT_EQ(stageChar(1).clip(layer)->currentLabel(), "s0");
    EXPECT_EQ(entry(1, CharLook::setNum), "0");
    EXPECT_EQ(entry(1, CharLook::shoesNum), "0");
    EXPECT_EQ(labelsOf(drawChar(1)), labelsOf(stageChar(1)));
    // A part in its full-set view comes off by the same tool; the body stays.
    show(3, true);
    // The view opened just above keeps the locks it was opened with. Going to category 2 and back
    // opens it anew with every set owned, and only then can button 4 put on eyes 1004.
    ownAllFullSets();
    show(2);
    show(3, true);
    tapItem(4);
    EXPECT_EQ(entry(1, CharLook::eyesNum), "1004");
    tapTool(1);
    EXPECT_EQ(entry(1, CharLook::eyesNum), "0");
    EXPECT_EQ(stageChar(1).clip("mc_eyes")->currentLabel(), "e0");
    EXPECT_EQ(entry(1, CharLook::bodyNum), "1");
}

// Buttons past a view's items, a release after the area moved and a release on another
// button than the one pressed all do nothing, and play nothing.
TEST_F(DresserTest, RefusedTapsChangeNothing) {
    tapTool(2);
    sound.clear();
    // A copy taken once the character is there, to compare the record with after the refused taps.
    const PageData before = root->tempFramelo[page()];
    show(7);
    sound.clear();
    tapItem(7);  // back hair has six items
    // Accessories end before these buttons; 29 is the highest one the table above uses.
    for (int b : {30, 31, 32}) {
        show(11);
        sound.clear();
        tapItem(b);
    }
    show(4);
    sound.clear();
    // These presses are spelled out because tapItem records the area as unmoved and releases on
    // the button it pressed. The first differs by 6 pixels, one more than a tap allows; the second
    // leaves the area at rest but presses 2 and releases on 3.
    ed().mcSubAreaDownProc3(2);
    ed().mcMakeSubAreaOldYPos[3] = area().y() + 6;
    ed().mcSubAreaProc3(2);
    ed().mcSubAreaDownProc3(2);
    ed().mcMakeSubAreaOldYPos[3] = area().y();
    ed().mcSubAreaProc3(3);
    EXPECT_TRUE(sound.played().empty());
    EXPECT_EQ(root->tempFramelo[page()].CharFrameData, before.CharFrameData);
    // Five pixels is still a tap.
    ed().mcSubAreaDownProc3(2);
    // A difference of 5 is accepted and the 6 above is refused, so the limit is inclusive, and
    // mouth 2 goes on.
    ed().mcMakeSubAreaOldYPos[3] = area().y() + 5;
    ed().mcSubAreaProc3(2);
    EXPECT_EQ(entry(1, CharLook::mouthNum), "2");
}

}  // namespace
}  // namespace framelo::test

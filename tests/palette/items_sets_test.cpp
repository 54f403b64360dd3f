// Palette 1: owned and unowned sets, and the full-set apply on an empty page and on a page
// at every maximum, with and without selections (one table of stacking lists and places).

#include "page/render/PageDraw.hpp"
#include "tests/palette/items_fixture.hpp"

namespace framelo::test {
namespace {

// Drives palette 1 on the editor and checks that the page record, the stage and the export clip
// agree afterwards. One test taps owned and unowned tiles on both tabs. The other calls
// fullSetItemApplyProc for each row of a table, on an empty or a filled page and with the
// selections set by hand. A copy of the record taken just before the apply shows that a kind with
// no room and no selection keeps its data.
class ItemsSets : public ItemsTest {
protected:
    // Fills the shown page to every maximum through the palettes' own tools.
    void fillToMaximum() {
        open(3);
        ed->charAddProc();
        ed->selectCharNum = 0;
        ed->charAddProc();
        // Pets go on before effects, so the effects end on top of the stacking list. The filled
        // rows of kFullSets rely on this order for their tail of effect2, effect3, effect4.
        open(4);
        for (int i = 0; i < 3; ++i) tool(4, 2);
        open(5);
        for (int i = 0; i < 4; ++i) tool(5, 2);
        open(1);
    }
    std::string placeOf(const std::span<const std::string, 5> pos) { return pos[0] + "," + pos[1]; }
};

TEST_F(ItemsSets, OwnedSetsApplyAndOthersShowTheirNotice) {
    w->fullSetItemInfoArray[2] = "1";  // full set 3
    w->charSetItemInfoArray[0] = "1";  // character set 1
    open(1);
    // Frame 2 marks an owned set and frame 1 one that is not.
    EXPECT_EQ(area(1)->clip("mc_fullsetitem3")->currentFrame(), 2);
    EXPECT_EQ(area(1)->clip("mc_fullsetitem4")->currentFrame(), 1);
    // Reading the played sounds also empties the list, so this call drops those of opening the
    // palette and the next check sees the tap alone.
    played();
    item(1, 4);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(ed->makeSubmenuClip(1)->clip("mc_noticetext")->currentFrame(), 2);
    EXPECT_EQ(w->tempCharViewNum[page()], 0);
    item(1, 13);  // past the twelve full sets
    EXPECT_TRUE(played().empty());

    ed->mcSubmenuProc1(2);
    EXPECT_EQ(area(1)->currentFrameLabel(), "s2");
    EXPECT_EQ(area(1)->clip("mc_charsetitem1")->currentFrame(), 2);
    played();
    // The character-set tab has a second notice clip: this tap raises mc_noticetext2, where the
    // unowned full set raised mc_noticetext.
    item(1, 13);  // a coupon's set
    EXPECT_EQ(ed->makeSubmenuClip(1)->clip("mc_noticetext2")->currentFrame(), 2);
    EXPECT_TRUE(played().empty());
    item(1, 1);
    EXPECT_EQ(played(), std::vector<int>{3});
    // No character chosen: character 1 comes in the set.
    EXPECT_EQ(w->tempCharViewNum[page()], 1);
    EXPECT_EQ(ed->selectCharNum, 1);
    const auto look = record().charLook(1);
    EXPECT_EQ(look[CharLook::bodyNum], "1");
    // A character set is stored as 1000 plus its number, so set 1 becomes 1001 in both the set and
    // the shoes entries, while the top goes to 0.
    EXPECT_EQ(look[CharLook::setNum], "1001");
    EXPECT_EQ(look[CharLook::shoesNum], "1001");
    EXPECT_EQ(look[CharLook::shoeTypNum], "4");
    EXPECT_EQ(look[CharLook::topNum], "0");
    EXPECT_EQ(stage().character(1)->clip("mc_shoes")->currentFrameLabel(), "charset1001");
    EXPECT_EQ(exported().character(1)->clip("mc_shoes")->currentFrameLabel(), "charset1001");
    EXPECT_EQ(stage().character(1)->clip("mc_set")->currentFrameLabel(),
              exported().character(1)->clip("mc_set")->currentFrameLabel());
    // Pressing the lit tab sounds and changes nothing.
    played();
    ed->mcSubmenuProc1(2);
    EXPECT_EQ(played(), std::vector<int>{2});
}

struct FullSetCase {
    const char* name;
    bool full;            // the page at every maximum first
    int selChar, selEffect, selPet;
    int set;
    // Compared with the end of DepthInfo only, so objects lower in the stack do not matter.
    std::vector<std::string> depthTail;
    std::string charPlace, effectPlace, petPlace;  // of the chosen or added slot
    int charSlot, effectSlot, petSlot;              // 0: the kind left alone
};

// With nothing chosen, a kind gets a new object if it has room and is skipped if it is full. A
// chosen object is restyled and moved to the set's place but keeps its depth: in the last row
// effect 3 goes to 338,303 and still lies between effect2 and effect4.
const FullSetCase kFullSets[] = {
    {"empty page", false, 0, 0, 0, 1006, {"char1", "effect1", "pet1"}, "88,310", "338,68", "207,346", 1, 1, 1},
    {"empty page, set 12", false, 0, 0, 0, 1012, {"char1", "effect1", "pet1"}, "88,310", "338,303", "338,150", 1, 1, 1},
    {"every maximum, none chosen", true, 0, 0, 0, 1003, {"effect2", "effect3", "effect4"}, "", "", "", 0, 0, 0},
    {"every maximum, all chosen", true, 2, 3, 1, 1003, {"effect2", "effect3", "effect4"}, "88,310", "338,303", "207,346", 2, 3, 1},
};

TEST_F(ItemsSets, FullSetApplyPlacesEachPieceOrLeavesAFullKindAlone) {
    for (const FullSetCase& c : kFullSets) {
        SCOPED_TRACE(c.name);
        // The rows share one page, so record, view and selections all start afresh. Otherwise the
        // second row would find the first row's character, effect and pet still there.
        w->frameloMakePageTempDataReset(page());
        ed->frameloViewSet(page());
        ed->selectionsClear();
        // A weather other than none, so the later check can tell that the set replaced the picture
        // and left the weather alone.
        w->tempFramelo[page()].BgNum[BgEntry::weatherNum] = "2";
        if (c.full) fillToMaximum();
        const PageData before = record();
        // Set after the filling, because adding an object also changes the selection.
        ed->selectCharNum = c.selChar;
        ed->selectEffectNum = c.selEffect;
        ed->selectPetNum = c.selPet;
        ed->fullSetItemApplyProc(c.set);
        const std::string n = std::to_string(c.set);

        EXPECT_EQ(record().BgNum[BgEntry::bgCategoryNum], "1000");
        EXPECT_EQ(record().BgNum[BgEntry::bgPictureNum], n);
        EXPECT_EQ(record().BgNum[BgEntry::weatherNum], "2");
        // Stops the row on a list shorter than the tail, where stepping back from end() would pass
        // the beginning.
        ASSERT_GE(record().DepthInfo.size(), c.depthTail.size());
        EXPECT_TRUE(std::equal(c.depthTail.begin(), c.depthTail.end(), record().DepthInfo.end() - c.depthTail.size()));
        EXPECT_EQ(w->tempCharViewNum[page()], c.full ? 2 : 1);
        EXPECT_EQ(w->tempEffectViewNum[page()], c.full ? 4 : 1);
        EXPECT_EQ(w->tempPetViewNum[page()], c.full ? 3 : 1);
        if (c.charSlot) {
            EXPECT_EQ(placeOf(record().charPos(c.charSlot)), c.charPlace);
            const auto look = record().charLook(c.charSlot);
            EXPECT_EQ(look[CharLook::hairbNum], n);
            // A full set fills the separate parts and leaves the set entry at 0, the reverse of a
            // character set.
            EXPECT_EQ(look[CharLook::setNum], "0");
            EXPECT_EQ(look[CharLook::shoeTypNum], "3");
            for (const char* layer : {"mc_top", "mc_toptop", "mc_shoes", "mc_topshoes", "mc_set"})
                EXPECT_EQ(stage().character(c.charSlot)->clip(layer)->currentFrameLabel(),
                          exported().character(c.charSlot)->clip(layer)->currentFrameLabel()) << layer;
        } else {
            EXPECT_TRUE(std::equal(before.CharFrameData.begin(), before.CharFrameData.end(), record().CharFrameData.begin()));
        }
        if (c.effectSlot) {
            EXPECT_EQ(ed->selectEffectNum, c.effectSlot);
            // Effect codes are 10000000 plus the set number: set 1006 gives 10001006 in the record
            // and e10001006 as the frame label. Pets use the same sum with the prefix p.
            EXPECT_EQ(record().effect(c.effectSlot)[PetEffectEntry::frameCode], std::to_string(10000000 + c.set));
            EXPECT_EQ(record().effect(c.effectSlot)[PetEffectEntry::x] + "," + record().effect(c.effectSlot)[PetEffectEntry::y], c.effectPlace);
            EXPECT_EQ(stage().effect(c.effectSlot)->currentFrameLabel(), "e" + std::to_string(10000000 + c.set));
        } else {
            EXPECT_EQ(before.EffectData, record().EffectData);
        }
        if (c.petSlot) {
            EXPECT_EQ(ed->selectPetNum, c.petSlot);
            EXPECT_EQ(record().pet(c.petSlot)[PetEffectEntry::x] + "," + record().pet(c.petSlot)[PetEffectEntry::y], c.petPlace);
            EXPECT_EQ(exported().pet(c.petSlot)->currentFrameLabel(), "p" + std::to_string(10000000 + c.set));
        } else {
            EXPECT_EQ(before.PetData, record().PetData);
        }
    }
}

}  // namespace
}  // namespace framelo::test

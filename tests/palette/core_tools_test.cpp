// The object tools: the stacked add and remove of pets, effects, speech texts and image texts,
// and mirror, scale and rotate of every kind, each written to the stage, the export clip and
// the page record.

#include <span>
#include <string>

#include "page/render/PageDraw.hpp"
#include "tests/palette/palette_fixture.hpp"

namespace framelo::test {
namespace {

// One row per kind that the add tool can stack. The group goes into depthName to build the name
// expected in DepthInfo, the stem only labels the trace, and max is both the expected limit and
// the number of adds made.
struct KindCase {
    int kind;
    int group;
    const char* depthStem;
    int max;
};

// Characters are left out: they are not added here through the object tool, so the tests that need
// one call characterStands.
const KindCase kStacked[] = {
    {kindPet, depthPet, "pet", 3},
    {kindEffect, depthEffect, "effect", 4},
    {kindText, depthText, "text", 2},
    {kindImageText, depthImageText, "imagetext", 15},
};

class PaletteToolsTest : public PaletteTest {
protected:
    // The five placement texts of object k of a kind in the shown page's record.
    std::span<std::string, 5> placement(int kind, int k) {
        // The result is a view into the record, so assigning through it edits the page itself. Its
        // order is x, y, scaleX, scaleY, rotation for every kind. A character's placement begins
        // at entry 0, while the other kinds hold one entry before it, hence the offset of 1.
        PageData& d = record();
        switch (kind) {
        case kindChar: return d.charPos(k).subspan<0, 5>();
        case kindPet: return d.pet(k).subspan<1, 5>();
        case kindEffect: return d.effect(k).subspan<1, 5>();
        case kindText: return d.text(k).subspan<1, 5>();
        default: return d.imageText(k).subspan<1, 5>();
        }
    }
    std::shared_ptr<fl::Clip> onStage(int kind, int k) { return drawKindObject(stage(), kind, k); }
    std::shared_ptr<fl::Clip> inExport(int kind, int k) { return drawKindObject(drawPage(), kind, k); }
    int count(int kind) { return ed().objectCount(kind); }
    // Scales are compared exactly, not within a tolerance, so callers pass a bound (1 or 2) or a
    // value one step from 1, where no rounding has built up. Values in between, such as 1.5, are
    // checked by their record text instead.
    void expectScale(int kind, int k, double sx, double sy, const char* tx, const char* ty) {
        EXPECT_EQ(onStage(kind, k)->scaleX(), sx);
        EXPECT_EQ(onStage(kind, k)->scaleY(), sy);
        EXPECT_EQ(inExport(kind, k)->scaleX(), sx);
        EXPECT_EQ(inExport(kind, k)->scaleY(), sy);
        EXPECT_EQ(placement(kind, k)[2], tx);
        EXPECT_EQ(placement(kind, k)[3], ty);
    }
    // A character standing in slot 1 and selected, as the dresser leaves one.
    void characterStands() {
        // The slot's body entry, the page's count and the selection are set together, since the
        // three have to agree on character 1 being there.
        record().charLook(1)[CharLook::bodyNum] = "1";
        r->tempCharViewNum[page()] = 1;
        ed().selectCharNum = 1;
        // Only the stage clip is placed; the tests that use this character read its scale and
        // rotation, never its position.
        onStage(kindChar, 1)->setPosition(240, 225);
    }
};

// Each kind is filled from empty to its maximum on the same page, so later kinds must land above
// everything added earlier.
TEST_F(PaletteToolsTest, AddFillsTheNextSlotOnTopUpToEachKindsMaximum) {
    for (const KindCase& c : kStacked) {
        SCOPED_TRACE(c.depthStem);
        EXPECT_EQ(ed().objectMaxNum(c.kind), c.max);
        // The two text kinds share one pair of state clips, showing the kind at hand.
        ed().addRemoveStateClipSet(c.kind, count(c.kind));
        for (int n = 1; n <= c.max; ++n) {
            ASSERT_TRUE(ed().objectToolProc(c.kind, toolAdd));
            EXPECT_EQ(count(c.kind), n);
            EXPECT_EQ(*ed().objectSelection(c.kind), n);
            EXPECT_EQ(*ed().objectStackTop(c.kind), n);
            // On top means the last child of the stage, and the same order is kept in DepthInfo,
            // where the newest name is at the back.
            EXPECT_EQ(stage().childAt(stage().numChildren() - 1).get(), onStage(c.kind, n).get());
            EXPECT_EQ(record().DepthInfo.back(), depthName(c.group, n));
        }
        // A full copy of the record, so that the refused add, such as a fourth pet, is shown to
        // change no entry at all.
        const PageData before = record();
        EXPECT_FALSE(ed().objectToolProc(c.kind, toolAdd));
        EXPECT_EQ(count(c.kind), c.max);
        EXPECT_EQ(record(), before);
    }
    // The new objects' looks and places, on the stage, in the export clip and in the record.
    EXPECT_EQ(onStage(kindPet, 3)->currentLabel(), "p101");
    EXPECT_EQ(inExport(kindPet, 3)->currentLabel(), "p101");
    EXPECT_EQ(record().pet(3)[PetEffectEntry::frameCode], "101");
    EXPECT_EQ(onStage(kindPet, 3)->x(), 235);
    EXPECT_EQ(inExport(kindEffect, 4)->y(), 330);
    EXPECT_EQ(record().effect(4)[PetEffectEntry::frameCode], "101");
    EXPECT_EQ(record().text(2)[TextEntry::textTypNum], "1");
    EXPECT_EQ(record().text(2)[TextEntry::colorNum], "1");
    EXPECT_EQ(stage().textInput(2)->text(), kTextPlaceholder);
    EXPECT_EQ(drawPage().textInput(2)->text(), kTextPlaceholder);
    EXPECT_EQ(inExport(kindImageText, 15)->currentLabel(), "it1");
    EXPECT_EQ(record().imageText(15)[ImageTextEntry::imageTextFrameNum], "1");
    // The span is copied into a vector because spans have no equality operator.
    EXPECT_EQ((std::vector<std::string>(placement(kindImageText, 15).begin(), placement(kindImageText, 15).end())),
              (std::vector<std::string>{"245", "260", "1.0", "1.0", "0"}));
}

// Slots 1 to count stay filled without gaps because a removal empties the highest one: with three
// pets and pet 1 selected, pet 3 goes and the selection moves to 2.
TEST_F(PaletteToolsTest, RemoveTakesTheTopWhateverIsSelectedAndKeepsThePacking) {
    for (int i = 0; i < 3; ++i) ed().objectToolProc(kindPet, toolAdd);
    ed().objectToolProc(kindEffect, toolAdd);
    ed().selectPetNum = 1;
    // Pet 1 gets a place of its own, so a removal that took the selected pet or shifted slots down
    // would show.
    onStage(kindPet, 1)->setPosition(100, 120);
    placement(kindPet, 1)[0] = "100";

    ASSERT_TRUE(ed().objectToolProc(kindPet, toolRemove));
    EXPECT_EQ(count(kindPet), 2);
    EXPECT_EQ(ed().selectPetNum, 2);
    EXPECT_EQ(ed().petNum, 2);
    EXPECT_EQ(ed().selectEffectNum, 1);
    EXPECT_EQ(record().pet(3)[PetEffectEntry::frameCode], "0");
    // An emptied slot is parked at y -200, above the visible stage, with its scale and rotation
    // back at their defaults.
    EXPECT_EQ((std::vector<std::string>(placement(kindPet, 3).begin(), placement(kindPet, 3).end())),
              (std::vector<std::string>{"0", "-200", "1.0", "1.0", "0"}));
    EXPECT_EQ(inExport(kindPet, 3)->currentLabel(), "p0");
    EXPECT_EQ(inExport(kindPet, 3)->y(), -200);
    // The stage clip is detached from its parent, whereas the export clip is checked by its empty
    // frame and parked place.
    EXPECT_EQ(onStage(kindPet, 3)->parent(), nullptr);
    EXPECT_EQ(std::count(record().DepthInfo.begin(), record().DepthInfo.end(), "pet3"), 0);
    EXPECT_EQ(onStage(kindPet, 1)->x(), 100);
    EXPECT_EQ(record().pet(1)[PetEffectEntry::frameCode], "101");

    // The last effect goes: its own selection is 0, the pet stays selected.
    ASSERT_TRUE(ed().objectToolProc(kindEffect, toolRemove));
    EXPECT_EQ(ed().selectEffectNum, 0);
    EXPECT_EQ(ed().selectPetNum, 2);
    EXPECT_FALSE(ed().objectToolProc(kindEffect, toolRemove));

    // A speech text's removal writes the placeholder it shows to the record, keeps its
    // balloon and stores colour 0.
    ed().addRemoveStateClipSet(kindText, count(kindText));
    ed().objectToolProc(kindText, toolAdd);
    // Changed in the record alone; the text input on the stage still shows the placeholder, which
    // is what the removal writes back.
    record().text(1)[TextEntry::text] = "안녕";
    ASSERT_TRUE(ed().objectToolProc(kindText, toolRemove));
    EXPECT_EQ(record().text(1)[TextEntry::text], kTextPlaceholder);
    EXPECT_EQ(record().text(1)[TextEntry::colorNum], "0");
    EXPECT_EQ(record().text(1)[TextEntry::textTypNum], "1");
    EXPECT_EQ(drawPage().textInput(1)->text(), kTextPlaceholder);
}

TEST_F(PaletteToolsTest, ScaleStepsStopAtTheirBoundsAndStoreOneDecimal) {
    ed().objectToolProc(kindPet, toolAdd);
    // Ten steps of 0.1 lead from 1 to the upper bound of 2, and each must report success.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(ed().objectToolProc(kindPet, toolEnlarge));
    expectScale(kindPet, 1, 2, 2, "2.0", "2.0");
    // A marker no tool would write: if it survives, the refused step did not touch the record.
    placement(kindPet, 1)[2] = "untouched";
    EXPECT_FALSE(ed().objectToolProc(kindPet, toolEnlarge));
    EXPECT_EQ(placement(kindPet, 1)[2], "untouched");

    for (int i = 0; i < 10; ++i) ed().objectToolProc(kindPet, toolShrink);
    expectScale(kindPet, 1, 1, 1, "1.0", "1.0");
    placement(kindPet, 1)[2] = "untouched";
    // The two bounds differ: enlarging at 2 returns false and writes nothing, but shrinking at 1
    // returns true and replaces the marker.
    ASSERT_TRUE(ed().objectToolProc(kindPet, toolShrink));  // at 1 it writes 1 again
    expectScale(kindPet, 1, 1, 1, "1.0", "1.0");

    // The mirror is the sign of scaleX and outlasts the steps.
    for (int i = 0; i < 5; ++i) ed().objectToolProc(kindPet, toolEnlarge);
    ed().objectToolProc(kindPet, toolMirror);
    EXPECT_EQ(placement(kindPet, 1)[2], "-1.5");
    EXPECT_EQ(placement(kindPet, 1)[3], "1.5");
    // A step changes the size and keeps the sign, so -1.5 becomes -1.6 and not -1.4.
    ed().objectToolProc(kindPet, toolEnlarge);
    EXPECT_EQ(placement(kindPet, 1)[2], "-1.6");
    EXPECT_EQ(placement(kindPet, 1)[3], "1.6");
    ed().objectToolProc(kindPet, toolShrink);
    EXPECT_EQ(placement(kindPet, 1)[2], "-1.5");
    EXPECT_EQ(placement(kindPet, 1)[3], "1.5");
    // From 1.6 less one step, 1.5, five of the twelve steps reach 2 and the rest change nothing;
    // the shrinks below likewise need ten.
    for (int i = 0; i < 12; ++i) ed().objectToolProc(kindPet, toolEnlarge);
    expectScale(kindPet, 1, -2, 2, "-2.0", "2.0");
    for (int i = 0; i < 12; ++i) ed().objectToolProc(kindPet, toolShrink);
    expectScale(kindPet, 1, -1, 1, "-1.0", "1.0");
}

TEST_F(PaletteToolsTest, EveryKindMirrorsScalesAndRotatesItsSelection) {
    characterStands();
    for (const KindCase& c : kStacked) ed().objectToolProc(c.kind, toolAdd);
    for (int kind : {kindChar, kindPet, kindEffect, kindText, kindImageText}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(ed().objectToolProc(kind, toolMirror));
        ASSERT_TRUE(ed().objectToolProc(kind, toolEnlarge));
        expectScale(kind, 1, -1.1, 1.1, "-1.1", "1.1");
        // Eighteen steps of 10 degrees reach 180, which is kept as it is; the next gives 190,
        // stored as -170.
        for (int i = 0; i < 18; ++i) ed().objectToolProc(kind, toolRotatePlus);
        EXPECT_EQ(onStage(kind, 1)->rotation(), 180);
        ASSERT_TRUE(ed().objectToolProc(kind, toolRotatePlus));
        EXPECT_EQ(onStage(kind, 1)->rotation(), -170);
        EXPECT_EQ(inExport(kind, 1)->rotation(), -170);
        EXPECT_EQ(placement(kind, 1)[4], "-170");
        // Two steps back cross the same seam: -170 less 20 is -190, which reads as 170.
        ed().objectToolProc(kind, toolRotateMinus);
        ed().objectToolProc(kind, toolRotateMinus);
        EXPECT_EQ(placement(kind, 1)[4], "170");
    }
}

TEST_F(PaletteToolsTest, ToolsWithoutASelectionOrAPresentObjectWriteNothing) {
    ed().objectToolProc(kindPet, toolAdd);
    // The pet exists but is not selected, so the selection alone must stop the tools.
    ed().selectPetNum = 0;
    // A selection left above the page's count (a page shown under another palette).
    ed().selectEffectNum = 2;
    const PageData before = record();
    for (int tool : {toolMirror, toolEnlarge, toolShrink, toolRotatePlus, toolRotateMinus}) {
        EXPECT_FALSE(ed().objectToolProc(kindPet, tool));
        EXPECT_FALSE(ed().objectToolProc(kindEffect, tool));
        EXPECT_FALSE(ed().objectToolProc(kindChar, tool));
    }
    EXPECT_EQ(record(), before);
    // The record comparison cannot see the stage, so the clip's scale is checked separately.
    EXPECT_EQ(onStage(kindPet, 1)->scaleX(), 1);
}

TEST_F(PaletteToolsTest, AnAddTakesTheSlotAfterTheShownPagesCountWhateverTheTopSays) {
    ed().objectToolProc(kindPet, toolAdd);
    // The page holds one pet, so the add must use slot 2 and correct the top to 2; counting on
    // from 3 would pass the maximum.
    ed().petNum = 3;  // left from a page shown under another palette
    ASSERT_TRUE(ed().objectToolProc(kindPet, toolAdd));
    EXPECT_EQ(ed().petNum, 2);
    EXPECT_EQ(record().pet(2)[PetEffectEntry::frameCode], "101");
    EXPECT_EQ(record().pet(3)[PetEffectEntry::frameCode], "0");
}

}  // namespace
}  // namespace framelo::test

// The editing-page setters, the object states they produce, the stacking list and the reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "page/PageModel.hpp"

namespace framelo {
namespace {

using Texts = std::vector<std::string>;
// A std::string copy of the constant, to compare with the stored texts.
const std::string kPlaceholder(kTextPlaceholder);

// A page in the middle, so that a write to either neighbour is noticed.
constexpr int kPage = 3;

// Every page of every copy still holds the default record.
void expectUntouched(const PageModel& m, int exceptPage = 0) {
    const PageData fresh;
    for (int p = 1; p <= PageModel::kPages; ++p) {
        // Pages count from 1, so the default exceptPage of 0 matches none and the whole editing
        // copy is checked.
        if (p != exceptPage) {
            EXPECT_EQ(m.tempFramelo[p], fresh) << "editing page " << p;
        }
        EXPECT_EQ(m.frameloGalleryFramelo[p], fresh) << "gallery page " << p;
        // The gallery and the saved slots are checked on the excepted page too: a setter may write
        // to the editing copy only.
        for (int s = 1; s <= PageModel::kSlots; ++s) EXPECT_EQ(m.myFrameloData[s][p], fresh) << "slot " << s;
    }
}

TEST(PageModel, StartsWithDefaultRecordsAndEmptySlots) {
    auto m = std::make_unique<PageModel>();
    expectUntouched(*m);
    for (int p = 1; p <= PageModel::kPages; ++p) {
        // One sum covers the five view counters of a page.
        EXPECT_EQ(m->tempCharViewNum[p] + m->tempPetViewNum[p] + m->tempEffectViewNum[p] + m->tempTextViewNum[p] +
                      m->tempImageTextViewNum[p], 0);
    }
    EXPECT_EQ(m->frameloGalleryPageNum, 0);
    EXPECT_EQ(m->slotListText(), "0,0,0,0,0");

    // The last page of the last slot stands for the far end of the arrays.
    const PageData& page = m->myFrameloData[5][10];
    EXPECT_TRUE(page.DepthInfo.empty());
    // Three pets of six elements each: code, x, y, two scales and rotation.
    EXPECT_EQ(page.PetData.size(), 18u);
    EXPECT_EQ(page.TextData[0], kPlaceholder);
    EXPECT_EQ(page.TextData[8], kPlaceholder);
    // A speech text takes eight elements, its content first, so text 2 starts at index 8. These
    // are the first and the last element after the content in each of the two.
    for (std::size_t i : {1u, 7u, 9u, 15u}) EXPECT_EQ(page.TextData[i], "0");
}

// One setter call and the elements it must write; nothing else on any page may change.
struct SetterCase {
    const char* what;
    // May call several setters; only the state after the last one is compared.
    std::function<void(PageModel&)> call;
    // Receives a default record and turns it into the expected one, so an element it does not name
    // must keep its default.
    std::function<void(PageData&)> expect;
};

// Positions and most rotations are floored, not cut off: 123.95 becomes "123" but -0.5 becomes
// "-1" and -12.5 becomes "-13". Scales are stored with one decimal, so 1 becomes "1.0". Character
// 2 starts at index 13, so its part n lies at 12 + n.
TEST(PageModel, SettersWriteTheirElementsWithTheirConversions) {
    const SetterCase cases[] = {
        {"background picture", [](PageModel& m) { m.tempFrameloBgDataSave(kPage, 5, 12, 0, 0); },
         [](PageData& p) { p.BgNum[0] = "5"; p.BgNum[1] = "12"; }},
        {"full-set background", [](PageModel& m) { m.tempFrameloBgDataSave(kPage, 1000, 1012, 0, 7); },
         [](PageData& p) { p.BgNum[0] = "1000"; p.BgNum[1] = "1012"; }},
        {"weather leaves the picture",
         [](PageModel& m) { m.tempFrameloBgDataSave(kPage, 5, 12, 0, 0); m.tempFrameloBgDataSave(kPage, 0, 0, 2, 2); },
         [](PageData& p) { p.BgNum[0] = "5"; p.BgNum[1] = "12"; p.BgNum[2] = "2"; }},
        {"character 2 body", [](PageModel& m) { m.tempFrameloCharFrameDataSave(kPage, 2, 1, 3, 0); },
         [](PageData& p) { p.CharFrameData[13] = "3"; }},
        {"character 1 shoes with a type", [](PageModel& m) { m.tempFrameloCharFrameDataSave(kPage, 1, 10, 8, 1); },
         [](PageData& p) { p.CharFrameData[9] = "8"; p.CharFrameData[12] = "1"; }},
        {"character set on character 2",
         [](PageModel& m) {
             // The outfit lands at 13 + 11 = 24 and the shoes at 13 + 9 = 22. The shoe type
             // follows the twelve parts at 25 and is written along with the shoes.
             m.tempFrameloCharFrameDataSave(kPage, 2, 12, 1015, 0);
             m.tempFrameloCharFrameDataSave(kPage, 2, 10, 1015, 4);
         },
         [](PageData& p) { p.CharFrameData[24] = "1015"; p.CharFrameData[22] = "1015"; p.CharFrameData[25] = "4"; }},
        {"character position floored", [](PageModel& m) { m.tempFrameloCharPosDataSave(kPage, 2, 123.95, -0.5); },
         [](PageData& p) { p.CharPosData[5] = "123"; p.CharPosData[6] = "-1"; }},
        {"character mirrored", [](PageModel& m) { m.tempFrameloCharScaleDataSave(kPage, 1, -1, 1); },
         [](PageData& p) { p.CharPosData[2] = "-1.0"; p.CharPosData[3] = "1.0"; }},
        {"character rotation floored", [](PageModel& m) { m.tempFrameloCharRotateDataSave(kPage, 2, -12.5); },
         [](PageData& p) { p.CharPosData[9] = "-13"; }},
        {"pet palette item", [](PageModel& m) { m.tempFrameloPetFrameDataSave(kPage, 2, 3, 5); },
         [](PageData& p) { p.PetData[6] = "305"; }},
        {"pet of a full set", [](PageModel& m) { m.tempFrameloPetFrameDataSave(kPage, 1, 1000, 1012); },
         [](PageData& p) { p.PetData[0] = "10001012"; }},
        {"pet placement", [](PageModel& m) {
             // Pet 3 starts at 2 * 6 = 12, so x is element 13 and the rotation 17. The scale 1.25
             // is an exact tie and goes up to "1.3"; 0.15 is stored as a double slightly below its
             // decimal value and so becomes "0.1".
             m.tempFrameloPetPosDataSave(kPage, 3, 10.9, 20.1);
             m.tempFrameloPetScaleDataSave(kPage, 3, 1.25, 0.15);
             m.tempFrameloPetRotateDataSave(kPage, 3, 44.9);
         },
         [](PageData& p) { p.PetData[13] = "10"; p.PetData[14] = "20"; p.PetData[15] = "1.3"; p.PetData[16] = "0.1"; p.PetData[17] = "44"; }},
        {"effect palette item", [](PageModel& m) { m.tempFrameloEffectFrameDataSave(kPage, 4, 2, 7); },
         [](PageData& p) { p.EffectData[18] = "207"; }},
        {"effect placement", [](PageModel& m) {
             // Effect 4 starts at 3 * 6 = 18. The scale -0.05 becomes "-0.1", because its double
             // lies slightly beyond the tie, and the rotation -0.5 is floored to "-1".
             m.tempFrameloEffectPosDataSave(kPage, 4, 240, 225);
             m.tempFrameloEffectScaleDataSave(kPage, 4, 2.675, -0.05);
             m.tempFrameloEffectRotateDataSave(kPage, 4, -0.5);
         },
         [](PageData& p) { p.EffectData[19] = "240"; p.EffectData[20] = "225"; p.EffectData[21] = "2.7"; p.EffectData[22] = "-0.1"; p.EffectData[23] = "-1"; }},
        {"speech text typed, untrimmed", [](PageModel& m) { m.tempFrameloTextDataSave(kPage, 2, "  안녕, 100% "); },
         [](PageData& p) { p.TextData[8] = "  안녕, 100% "; }},
        {"speech text commit of the empty text", [](PageModel& m) { m.tempFrameloTextDataSave(kPage, 1, ""); },
         [](PageData& p) { p.TextData[0] = ""; }},
        {"speech text commit of the placeholder",
         [](PageModel& m) { m.tempFrameloTextDataSave(kPage, 1, "x"); m.tempFrameloTextDataSave(kPage, 1, kTextPlaceholder); },
         [](PageData&) {}},
        {"palette text add skips the placeholder and the empty text",
         [](PageModel& m) {
             // This setter ignores the placeholder and the empty text, so "kept" survives both
             // calls. tempFrameloTextDataSave differs: it stores either of them as given, as the
             // rows above show.
             m.tempFrameloTextFrameDataSave(kPage, 1, "kept");
             m.tempFrameloTextFrameDataSave(kPage, 1, kTextPlaceholder);
             m.tempFrameloTextFrameDataSave(kPage, 1, "");
         },
         [](PageData& p) { p.TextData[0] = "kept"; }},
        {"speech text 2 placement, colour and style", [](PageModel& m) {
             // Text 2 starts at 8, so x is element 9, the colour 14 and the style 15. Its rotation
             // is floored, 12.5 to "12".
             m.tempFrameloTextPosDataSave(kPage, 2, 100.5, 150.5);
             m.tempFrameloTextScaleDataSave(kPage, 2, 1, 1);
             m.tempFrameloTextRotateDataSave(kPage, 2, 12.5);
             m.tempFrameloTextColorDataSave(kPage, 2, 2);
             m.tempFrameloTextTypDataSave(kPage, 2, 1);
         },
         [](PageData& p) {
             p.TextData[9] = "100"; p.TextData[10] = "150"; p.TextData[11] = "1.0"; p.TextData[12] = "1.0";
             p.TextData[13] = "12"; p.TextData[14] = "2"; p.TextData[15] = "1";
         }},
        {"image text 15, rotation unfloored", [](PageModel& m) {
             // An image text takes seven elements, so number 15 starts at 14 * 7 = 98. Unlike the
             // other objects it keeps the fraction of its rotation, "12.5", while its x of 479.99
             // is still floored to "479".
             m.tempFrameloImageTextFrameDataSave(kPage, 15, 24);
             m.tempFrameloImageTextPosDataSave(kPage, 15, 479.99, 10);
             m.tempFrameloImageTextScaleDataSave(kPage, 15, 0.5, 0.5);
             m.tempFrameloImageTextRotateDataSave(kPage, 15, 12.5);
             m.tempFrameloImageTextColorDataSave(kPage, 15, 2);
         },
         [](PageData& p) {
             p.ImageTextData[98] = "24"; p.ImageTextData[99] = "479"; p.ImageTextData[100] = "10";
             p.ImageTextData[101] = "0.5"; p.ImageTextData[102] = "0.5"; p.ImageTextData[103] = "12.5"; p.ImageTextData[104] = "2";
         }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so no case can lean on what another one wrote.
        auto m = std::make_unique<PageModel>();
        c.call(*m);
        PageData expected;
        c.expect(expected);
        // Comparing the whole record also catches a write to a wrong element of the right page.
        EXPECT_EQ(m->tempFramelo[kPage], expected);
        expectUntouched(*m, kPage);
    }
}

// Categories 1 and 2 give category * 100 + number, so 2 and 12 make "212"; category 3 does so for
// pets only. Category 1000 is written in front of the number, 1000 and 1012 making "10001012".
// Number 0 or another category gives "0", which stands for no object.
TEST(PageModel, FrameCodeRule) {
    const struct {
        double category, number;
        const char *pet, *effect;
    } cases[] = {
        {1, 1, "101", "101"},       {2, 12, "212", "212"},     {3, 5, "305", "0"},
        {1000, 1012, "10001012", "10001012"}, {1000, 0, "0", "0"}, {4, 2, "0", "0"},
        {0, 0, "0", "0"},           {1, 0, "0", "0"},
    };
    for (const auto& c : cases) {
        PageModel m;
        m.tempFrameloPetFrameDataSave(1, 1, c.category, c.number);
        m.tempFrameloEffectFrameDataSave(1, 1, c.category, c.number);
        EXPECT_EQ(m.tempFramelo[1].PetData[0], c.pet) << c.category << "/" << c.number;
        EXPECT_EQ(m.tempFramelo[1].EffectData[0], c.effect) << c.category << "/" << c.number;
    }
}

TEST(PageModel, OutOfRangeObjectsAndPagesWriteNothing) {
    auto m = std::make_unique<PageModel>();
    // Page numbers below and above the range; the stacking calls and the reset must ignore them
    // just as the setters do.
    for (int page : {0, 11, -1}) {
        m->tempFrameloBgDataSave(page, 1, 1, 0, 0);
        m->tempFrameloTextDataSave(page, 1, "x");
        m->depthInfoArrayProc(page, 1, 1);
        m->depthInfoArrayDeleteProc(page, 1, 1);
        m->frameloMakePageTempDataReset(page);
    }
    // From here the page is valid but the object is not: 0, or one past the last of its kind.
    m->tempFrameloCharFrameDataSave(1, 3, 1, 1, 1);
    m->tempFrameloCharFrameDataSave(1, 1, 13, 5, 0);  // no part 13: shoeTypNum is not a part
    // The shoe type is not zero here, so a type written in spite of the bad part would show in the
    // final check.
    m->tempFrameloCharFrameDataSave(1, 1, 0, 5, 1);
    m->tempFrameloCharPosDataSave(1, 0, 5, 5);
    m->tempFrameloPetFrameDataSave(1, 4, 1, 1);
    m->tempFrameloEffectScaleDataSave(1, 5, 2, 2);
    m->tempFrameloTextDataSave(1, 3, "x");
    m->tempFrameloTextColorDataSave(1, 0, 2);
    m->tempFrameloImageTextRotateDataSave(1, 16, 3);
    m->tempFrameloImageTextFrameDataSave(1, 0, 3);
    expectUntouched(*m);
}

// The editor's own call sequences (add at count + 1, remove the last) give the object states.
void addPet(PageModel& m, int page, int k) {
    // Category 1 with number k stores code 100 + k, so pet 2 becomes "102".
    m.tempFrameloPetFrameDataSave(page, k, 1, k);
    m.tempFrameloPetPosDataSave(page, k, 240, 240);
    m.tempFrameloPetScaleDataSave(page, k, 1, 1);
    m.tempFrameloPetRotateDataSave(page, k, 0);
    // Puts the pet on top of the stacking list; without this the record would hold a pet that the
    // list does not name.
    m.depthInfoArrayProc(page, depthPet, k);
}
void removePet(PageModel& m, int page, int k) {
    // Number 0 turns the code into "0" whatever the category, and that marks the pet as absent.
    m.tempFrameloPetFrameDataSave(page, k, 1, 0);
    // x 0 and y -200 are the parked position of a removed object.
    m.tempFrameloPetPosDataSave(page, k, 0, -200);
    m.tempFrameloPetScaleDataSave(page, k, 1, 1);
    m.tempFrameloPetRotateDataSave(page, k, 0);
    m.depthInfoArrayDeleteProc(page, depthPet, k);
}

// All the steps work on one page in sequence, and the counts at the end depend on what the earlier
// ones left there.
TEST(PageModel, RemovedObjectsAreParkedAndNoLongerPresent) {
    PageModel m;
    // A reference, not a copy, so each check sees the setters' latest writes.
    PageData& page = m.tempFramelo[1];

    addPet(m, 1, 1);
    addPet(m, 1, 2);
    EXPECT_EQ(countObjects(page).pets, 2);
    // Objects are removed from the end, so pet 1 keeps its place and no later pet has to move
    // down.
    removePet(m, 1, 2);  // the last one
    EXPECT_TRUE(petPresent(page, 1));
    EXPECT_FALSE(petPresent(page, 2));
    EXPECT_EQ(Texts(page.pet(2).begin(), page.pet(2).end()), (Texts{"0", "0", "-200", "1.0", "1.0", "0"}));
    EXPECT_EQ(countObjects(page).pets, 1);
    EXPECT_EQ(page.DepthInfo, Texts{"pet1"});

    // A speech text keeps its content and style when removed; its y tells the state.
    EXPECT_FALSE(textPresent(page, 1));  // never added: y "0"
    m.tempFrameloTextDataSave(1, 1, "hello");
    m.tempFrameloTextTypDataSave(1, 1, 2);
    m.tempFrameloTextColorDataSave(1, 1, 2);
    m.tempFrameloTextPosDataSave(1, 1, 100, 150);
    EXPECT_TRUE(textPresent(page, 1));
    // The placeholder is skipped by this setter, which is why "hello" is still stored after the
    // removal.
    m.tempFrameloTextFrameDataSave(1, 1, kTextPlaceholder);
    // The y of -200 is what makes the text count as absent.
    m.tempFrameloTextPosDataSave(1, 1, 0, -200);
    m.tempFrameloTextScaleDataSave(1, 1, 1, 1);
    m.tempFrameloTextRotateDataSave(1, 1, 0);
    m.tempFrameloTextColorDataSave(1, 1, 0);
    EXPECT_FALSE(textPresent(page, 1));
    // The colour is back at "0" because the removal sets it; the style "2" stays because no
    // removal call touches it.
    EXPECT_EQ(Texts(page.text(1).begin(), page.text(1).end()), (Texts{"hello", "0", "-200", "1.0", "1.0", "0", "0", "2"}));

    // A character cleared part by part keeps its last shoe type, which a new bare character ignores.
    m.tempFrameloCharFrameDataSave(1, 1, 1, 2, 0);
    m.tempFrameloCharFrameDataSave(1, 1, 12, 1003, 0);
    m.tempFrameloCharFrameDataSave(1, 1, 10, 1003, 4);
    EXPECT_TRUE(charPresent(page, 1));
    // Part 10 is cleared here with type 0, and that does not overwrite the stored type 4.
    for (int part = 1; part <= 12; ++part) m.tempFrameloCharFrameDataSave(1, 1, part, 0, 0);
    EXPECT_FALSE(charPresent(page, 1));
    EXPECT_EQ(page.charLook(1)[CharLook::shoeTypNum], "4");
    m.tempFrameloCharFrameDataSave(1, 1, 1, 1, 0);
    EXPECT_EQ(page.charLook(1)[CharLook::shoesNum], "0");

    // Characters are not packed: character 2 alone counts as one.
    m.tempFrameloCharFrameDataSave(1, 1, 1, 0, 0);
    m.tempFrameloCharFrameDataSave(1, 2, 1, 4, 0);
    EXPECT_FALSE(charPresent(page, 1));
    EXPECT_TRUE(charPresent(page, 2));

    // A removed image text keeps its colour.
    m.tempFrameloImageTextFrameDataSave(1, 1, 7);
    m.tempFrameloImageTextColorDataSave(1, 1, 2);
    // Number 0 alone removes an image text; its other elements are not touched.
    m.tempFrameloImageTextFrameDataSave(1, 1, 0);
    EXPECT_FALSE(imageTextPresent(page, 1));
    EXPECT_EQ(page.imageText(1)[ImageTextEntry::colorNum], "2");

    // One character, number 2, and one pet, number 1; the removed speech text and image text no
    // longer count.
    EXPECT_EQ(countObjects(page), (ObjectCounts{1, 1, 0, 0, 0}));
}

// The values 0 and -200 mean absent, and they are compared as numbers: "-200.0" counts as -200,
// while an empty or unreadable y counts as 0. Just beside the parked value, -199 is already
// present.
TEST(PageModel, SpeechTextPresenceReadsYAsANumber) {
    const struct {
        const char* y;
        bool present;
    } cases[] = {{"0", false}, {"-200", false}, {"", false}, {"junk", false}, {"-200.0", false},
                 {"150", true}, {"-199", true},  {"10", true}};
    for (const auto& c : cases) {
        PageData page;
        // The rest of the record stays at its defaults, so presence has to follow from y alone,
        // without regard to the content.
        page.text(2)[TextEntry::y] = c.y;
        EXPECT_EQ(textPresent(page, 2), c.present) << '"' << c.y << '"';
    }
    // There are two speech texts, so asking for a third must answer false.
    EXPECT_FALSE(textPresent(PageData{}, 3));
}

TEST(PageModel, DepthNames) {
    const struct {
        // Groups run from 1 to 5: character, pet, effect, speech text, image text. n counts from 1
        // within its group.
        int group, n;
        const char* name;
    } cases[] = {
        {1, 1, "char1"}, {1, 2, "char2"},     {1, 3, ""},          {2, 3, "pet3"},  {3, 4, "effect4"},
        {4, 2, "text2"}, {5, 1, "imagetext1"}, {5, 15, "imagetext15"}, {5, 16, ""}, {0, 1, ""},
        {6, 1, ""},      {2, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(depthName(c.group, c.n), c.name) << c.group << "/" << c.n;
        // The same rows test the reverse direction: a name from the table is accepted and the
        // empty name is not.
        EXPECT_EQ(isDepthName(c.name), *c.name != '\0') << c.name;
    }
    // Near misses: a number too high, a leading zero, a prefix, a missing number, a capital and a
    // trailing space. The match must be exact.
    for (const char* junk : {"char3", "pet01", "mc_char1", "imagetext", "text", "Char1", "char1 "})
        EXPECT_FALSE(isDepthName(junk)) << junk;
}

// The list runs from bottom to top, so raising an object takes out every entry with its name and
// adds one at the end. From pet1, char1, pet1, raising pet 1 first leaves char1 and then gives
// char1, pet1. Deleting also takes every copy and does nothing if the name is not listed.
TEST(PageModel, StackingList) {
    enum Op { Top, Out };
    const struct {
        Texts before;
        Op op;
        int group, n;
        Texts after;
    } cases[] = {
        {{"char1", "pet2", "text1"}, Top, 2, 2, {"char1", "text1", "pet2"}},
        {{}, Top, 2, 3, {"pet3"}},
        {{"char1", "pet2"}, Top, 2, 2, {"char1", "pet2"}},          // already on top
        {{""}, Top, 1, 1, {"", "char1"}},                            // read back from the empty text
        {{"", "char1"}, Top, 5, 15, {"", "char1", "imagetext15"}},
        {{"char1"}, Top, 1, 3, {"char1", ""}},                       // outside the table: the empty name
        {{"pet1", "char1", "pet1"}, Top, 2, 1, {"char1", "pet1"}},   // every copy goes
        {{"char1", "pet2", "text1"}, Out, 2, 2, {"char1", "text1"}},
        {{"char1"}, Out, 3, 1, {"char1"}},                           // not listed
        {{}, Out, 1, 1, {}},
        {{"text2", "text2"}, Out, 4, 2, {}},
    };
    for (const auto& c : cases) {
        auto m = std::make_unique<PageModel>();
        // The list is set directly, which allows states such as duplicates or an empty entry that
        // raising objects from the table would not produce.
        m->tempFramelo[kPage].DepthInfo = c.before;
        if (c.op == Top) m->depthInfoArrayProc(kPage, c.group, c.n);
        else m->depthInfoArrayDeleteProc(kPage, c.group, c.n);
        EXPECT_EQ(m->tempFramelo[kPage].DepthInfo, c.after) << (c.op == Top ? "top " : "out ") << c.group << "/" << c.n;
        // An edit of one page's stacking must not reach the lists of the others.
        for (int p = 1; p <= PageModel::kPages; ++p) {
            if (p != kPage) {
                EXPECT_TRUE(m->tempFramelo[p].DepthInfo.empty());
            }
        }
    }
}

TEST(PageModel, ResetReturnsTheEditingPageToTheDefaultRecord) {
    auto m = std::make_unique<PageModel>();
    // A page as loaded from another writer: junk, a long stacking list, objects everywhere.
    readPageStrings(PageStringsView{",char1,pet1,pet1,junk", "1,2", "", "9,9,9,9,9", "101", "x,y", "a%2Cb,5,5",
                                    std::string(300, ',')},
                    m->tempFramelo[4]);
    // Adds regular edits on top of the loaded data, so the reset has to clear both.
    addPet(*m, 4, 2);
    m->tempFrameloTextDataSave(4, 2, "typed");
    // The view counters are arrays of the model and not part of the record, so they are filled
    // here and need a check of their own after the reset.
    m->tempCharViewNum[4] = 2;
    m->tempPetViewNum[4] = 3;
    m->tempEffectViewNum[4] = 4;
    m->tempTextViewNum[4] = 2;
    m->tempImageTextViewNum[4] = 15;
    // Page 5 gets a pet and a counter as well, to show that the reset stops at the page it was
    // given.
    addPet(*m, 5, 1);
    m->tempPetViewNum[5] = 1;

    m->frameloMakePageTempDataReset(4);

    const PageData& page = m->tempFramelo[4];
    // Equality with a default record covers its lists too, so neither the odd lengths nor the junk
    // entries from loading may remain.
    EXPECT_EQ(page, PageData{});
    EXPECT_TRUE(page.DepthInfo.empty());
    EXPECT_EQ(m->tempCharViewNum[4] + m->tempPetViewNum[4] + m->tempEffectViewNum[4] + m->tempTextViewNum[4] +
                  m->tempImageTextViewNum[4], 0);
    EXPECT_EQ(m->tempPetViewNum[5], 1);  // no other page changes
    EXPECT_TRUE(petPresent(m->tempFramelo[5], 1));
}

}  // namespace
}  // namespace framelo

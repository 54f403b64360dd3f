// Palettes 4, 5 and 6 on the editor: stacked add and remove of each kind to its limit, items
// applied to the selection or adding one, the full-set items of pets, the speech texts' words
// and balloons, and the tints in the stage, the export clip and a redraw.

#include <functional>

#include "page/render/PageDraw.hpp"
#include "page/stage/FrameLabel.hpp"
#include "platform/display/TextField.hpp"
#include "tests/palette/items_fixture.hpp"

namespace framelo::test {
namespace {

struct StackCase {
    const char* name;
    int palette, tab, kind, max;
    const char* addClip;
    const char* depthStem;
    bool sound;  // the lettering tools are silent
};

const StackCase kStacks[] = {
    {"pets", 4, 1, kindPet, 3, "mc_petaddclip", "pet", true},
    {"effects", 5, 1, kindEffect, 4, "mc_effectaddclip", "effect", true},
    {"speech texts", 6, 1, kindText, 2, "mc_textaddclip", "text", true},
    {"image texts", 6, 2, kindImageText, 15, "mc_textaddclip", "imagetext", false},
};

class ItemsObjects : public ItemsTest {};

TEST_F(ItemsObjects, StackedAddAndRemoveOfEachKindToItsLimit) {
    for (const StackCase& c : kStacks) {
        SCOPED_TRACE(c.name);
        open(c.palette);
        if (c.palette == 6) ed->mcSubmenuProc6(c.tab);
        const std::string remove = std::string(c.addClip).replace(std::string(c.addClip).find("add"), 3, "remove");
        EXPECT_EQ(frameOf(c.palette, remove), 2);
        played();
        for (int n = 1; n <= c.max; ++n) {
            tool(c.palette, 2);
            ASSERT_EQ(ed->objectCount(c.kind), n);
            EXPECT_EQ(*ed->objectSelection(c.kind), n);
            EXPECT_EQ(record().DepthInfo.back(), depthName(c.kind - 2, n));
            EXPECT_EQ(stage().childAt(stage().numChildren() - 1), drawKindObject(stage(), c.kind, n));
            EXPECT_EQ(frameOf(c.palette, c.addClip), n == c.max ? 2 : 1);
            EXPECT_EQ(frameOf(c.palette, remove), 1);
        }
        tool(c.palette, 2);  // past the limit: nothing
        EXPECT_EQ(ed->objectCount(c.kind), c.max);
        EXPECT_EQ(played(), std::vector<int>(c.sound ? c.max + 1 : 0, 2));
        *ed->objectSelection(c.kind) = 1;  // the removal takes the top, whatever is chosen
        for (int n = c.max; n >= 1; --n) {
            tool(c.palette, 1);
            EXPECT_EQ(ed->objectCount(c.kind), n - 1);
            EXPECT_EQ(*ed->objectSelection(c.kind), n - 1);
            EXPECT_EQ(drawKindObject(stage(), c.kind, n)->parent(), nullptr);
        }
        EXPECT_EQ(frameOf(c.palette, c.addClip), 1);
        EXPECT_EQ(frameOf(c.palette, remove), 2);
        EXPECT_TRUE(record().DepthInfo.empty());
    }
}

TEST_F(ItemsObjects, AnItemTapAddsWhenNothingIsChosenAndRelooksTheChoiceOtherwise) {
    open(4);
    ed->mcSubmenuProc4(2);
    item(4, 2);
    EXPECT_EQ(w->tempPetViewNum[page()], 1);
    EXPECT_EQ(ed->selectPetNum, 1);
    EXPECT_EQ(stage().pet(1)->currentFrameLabel(), "p202");
    EXPECT_EQ(exported().pet(1)->currentFrameLabel(), "p202");
    EXPECT_EQ(record().pet(1)[PetEffectEntry::frameCode], "202");
    EXPECT_EQ(record().pet(1)[PetEffectEntry::x], "235");
    EXPECT_EQ(frameOf(4, "mc_petaddclip"), 1);
    // Past the category's three items: nothing, and no sound.
    played();
    item(4, 4);
    EXPECT_TRUE(played().empty());
    // Two more pets fill the page; a further item tap sounds and changes nothing.
    ed->selectPetNum = 0;
    item(4, 1);
    ed->selectPetNum = 0;
    item(4, 3);
    EXPECT_EQ(w->tempPetViewNum[page()], 3);
    EXPECT_EQ(frameOf(4, "mc_petaddclip"), 2);
    ed->selectPetNum = 0;
    played();
    item(4, 1);
    EXPECT_EQ(played(), std::vector<int>{3});
    EXPECT_EQ(w->tempPetViewNum[page()], 3);
    // With pet 2 chosen an item changes its look only.
    ed->selectPetNum = 2;
    item(4, 3);
    EXPECT_EQ(record().pet(2)[PetEffectEntry::frameCode], "203");
    EXPECT_EQ(record().pet(2)[PetEffectEntry::x], "235");
    EXPECT_EQ(record().pet(1)[PetEffectEntry::frameCode], "202");
}

TEST_F(ItemsObjects, FullSetItemsOnlyForOwnedSets) {
    w->fullSetItemInfoArray[4] = "1";  // full set 5
    open(5);
    tool(5, 2);
    tool(5, 8);
    EXPECT_EQ(ed->makeSubTypNum[5], 1000);
    EXPECT_EQ(area(5)->currentFrameLabel(), "fullset_e");
    EXPECT_FALSE(area(5)->object("mc_fullsetunlock5")->visible());
    EXPECT_TRUE(area(5)->object("mc_fullsetunlock4")->visible());
    played();
    item(5, 4);   // locked
    item(5, 13);  // no such set
    EXPECT_TRUE(played().empty());
    item(5, 5);
    EXPECT_EQ(played(), std::vector<int>{3});
    EXPECT_EQ(stage().effect(1)->currentFrameLabel(), "e10001005");
    EXPECT_EQ(record().effect(1)[PetEffectEntry::frameCode], "10001005");
    // The lit tab does nothing in the view; the switch goes back to the category.
    ed->mcSubmenuProc5(1);
    EXPECT_EQ(ed->makeSubTypNum[5], 1000);
    tool(5, 8);
    EXPECT_EQ(area(5)->currentFrameLabel(), "e1");
    EXPECT_EQ(frameOf(5, "mc_fullsetbtnclip"), 1);
}

TEST_F(ItemsObjects, SpeechTextRecordShowsWhatTheBalloonShows) {
    open(6);
    tool(6, 2);
    EXPECT_EQ(record().text(1)[TextEntry::text], kTextPlaceholder);
    // Words committed earlier do not survive a removal and a new add.
    w->tempFrameloTextDataSave(page(), 1, "지운 말");
    tool(6, 1);
    EXPECT_EQ(record().text(1)[TextEntry::text], kTextPlaceholder);
    tool(6, 2);
    ed->frameloViewSet(page());
    EXPECT_EQ(stage().textInput(1)->text(), kTextPlaceholder);
    EXPECT_EQ(record().text(1)[TextEntry::text], kTextPlaceholder);
    // A balloon style keeps the typed words.
    stage().textInput(1)->setText("안녕, 친구");
    item(6, 2);
    EXPECT_EQ(stage().text(1)->currentFrameLabel(), "t2");
    EXPECT_EQ(stage().textInput(1)->text(), "안녕, 친구");
    EXPECT_EQ(exported().text(1)->currentFrameLabel(), "t2");
    EXPECT_EQ(record().text(1)[TextEntry::textTypNum], "2");
    // A style tap with none chosen adds one in that style.
    ed->selectTextNum = 0;
    item(6, 2);
    EXPECT_EQ(w->tempTextViewNum[page()], 2);
    EXPECT_EQ(stage().text(2)->currentFrameLabel(), "t2");
    EXPECT_EQ(record().text(2)[TextEntry::x], "245");
}

TEST_F(ItemsObjects, TintsReachStageExportClipAndRedraw) {
    const fl::art::Color white = fl::art::Color::rgb(0xFFFFFF), black = fl::art::Color::rgb(0x000000);
    open(6);
    tool(6, 2);
    tool(6, 9);
    ed->mcSubmenuProc6(2);
    item(6, 7);
    tool(6, 9);
    tool(6, 8);
    EXPECT_EQ(record().text(1)[TextEntry::colorNum], "2");
    EXPECT_EQ(record().imageText(1)[ImageTextEntry::colorNum], "1");
    EXPECT_EQ(record().imageText(1)[ImageTextEntry::imageTextFrameNum], "7");
    for (MakeStageClip* s : {&stage(), &exported()}) {
        EXPECT_EQ(s->text(1)->tint(), white);
        EXPECT_EQ(s->imageText(1)->tint(), black);
        EXPECT_EQ(s->imageText(1)->currentFrameLabel(), "it7");
    }
    // Drawn again from the record, on the stage and into the export clip.
    stage().text(1)->setTint(black);
    exported().text(1)->setTint(black);
    ed->frameloViewSet(page());
    ed->frameloPageAddSet(page());
    EXPECT_EQ(stage().text(1)->tint(), white);
    EXPECT_EQ(exported().text(1)->tint(), white);
}

// A selection naming no object of the shown page (left from another page) acts as no
// selection, for every palette that reads it: the page ends as it would with nothing chosen.
TEST_F(ItemsObjects, AStaleSelectionActsAsNone) {
    w->charSetItemInfoArray.at(4).assign(1, '1');
    struct Case {
        const char* what;
        int kind, stale;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"pet item", kindPet, 2, [&] { open(4); item(4, 2); }},
        {"effect item", kindEffect, 3, [&] { open(5); item(5, 2); }},
        {"balloon style", kindText, 2, [&] { open(6); ed->mcSubmenuProc6(1); item(6, 2); }},
        {"picture", kindImageText, 4, [&] { open(6); ed->mcSubmenuProc6(2); item(6, 3); }},
        {"speech-text tint", kindText, 1, [&] { open(6); ed->mcSubmenuProc6(1); tool(6, 9); }},
        {"image-text tint", kindImageText, 2, [&] { open(6); ed->mcSubmenuProc6(2); tool(6, 9); }},
        {"full-set pet", kindPet, 3, [&] { ed->fullSetItemApplyProc(1002); }},
        {"full-set effect", kindEffect, 2, [&] { ed->fullSetItemApplyProc(1002); }},
        {"full-set character", kindChar, 2, [&] { ed->fullSetItemApplyProc(1002); }},
        {"character set", kindChar, 1, [&] { open(1); ed->mcSubmenuProc1(2); item(1, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pageAfter = [&](int selection) {
            ed->frameloPageResetProc(1);
            *ed->objectSelection(c.kind) = selection;
            c.act();
            return record();
        };
        const PageData withNone = pageAfter(0);
        EXPECT_EQ(pageAfter(c.stale), withNone);
    }
}

}  // namespace
}  // namespace framelo::test

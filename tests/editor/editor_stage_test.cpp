// The stage objects: press, drag within the kind's rectangle, drop, focus, the listeners,
// and the two renderers of the editing pages.

#include "tests/editor/editor_fixture.hpp"

#include <cmath>

#include "page/render/PageDraw.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Png.hpp"

namespace framelo::test {
namespace {

using EditorStage = EditorTest;

// Prefixes an object's name for headless.press, tap and release, which search from the root;
// stageClip().getChildByName takes the bare name.
std::string path(const std::string& object) { return "mc_makestage." + object; }

// The press point of an object: a point where it takes the touch (the headless press finds
// one); moves are relative to where the object's origin starts.
struct KindCase {
    const char* object;
    StageKind kind;
    // The range the object's origin may reach, both corners included. It is narrower than the page
    // and differs by kind.
    double minX, minY, maxX, maxY;
    // Must match the digit at the end of object, because stored() finds the record entry by k
    // while the press goes by name.
    int k;  // the object's number in its kind
};
const KindCase kKinds[] = {
    {"mc_char1", StageKind::Char, 10, 10, 480, 480, 1},
    {"mc_pet2", StageKind::Pet, 54, 41, 425, 440, 2},
    {"mc_effect3", StageKind::Effect, 27, 30, 450, 447, 3},
    {"mc_text1", StageKind::Text, 70, 25, 408, 454, 1},
    {"mc_imagetext7", StageKind::ImageText, 25, 25, 455, 455, 7},
};

// x and y of object k of a kind as its editing page stores them.
std::pair<std::string, std::string> stored(const PageData& page, StageKind kind, int k) {
    // Values come back as the strings the record holds, so the tests see the rounding and the
    // number format as well as the place.
    switch (kind) {
    case StageKind::Char: return {page.charPos(k)[CharPos::x], page.charPos(k)[CharPos::y]};
    case StageKind::Pet: return {page.pet(k)[PetEffectEntry::x], page.pet(k)[PetEffectEntry::y]};
    case StageKind::Effect: return {page.effect(k)[PetEffectEntry::x], page.effect(k)[PetEffectEntry::y]};
    case StageKind::Text: return {page.text(k)[TextEntry::x], page.text(k)[TextEntry::y]};
    case StageKind::ImageText: return {page.imageText(k)[ImageTextEntry::x], page.imageText(k)[ImageTextEntry::y]};
    }
    // Reached only by a value outside the five cases; two empty strings then match no stored
    // place.
    return {};
}

TEST_F(EditorStage, EachKindDragsWithinItsRectangleBothEndsIncluded) {
    putPage(1, fullPage());
    showPage(1);
    for (const KindCase& c : kKinds) {
        // fl::Rect takes a width and height, so the corners are subtracted: a pet's 54..425 by
        // 41..440 becomes {54, 41, 371, 399}.
        EXPECT_EQ(menuclip2::stageDragBounds(c.kind), (fl::Rect{c.minX, c.minY, c.maxX - c.minX, c.maxY - c.minY}));
        // Far past each corner: the origin stops on the corner, the record holds it.
        const std::pair<double, double> corners[] = {{c.minX, c.minY}, {c.maxX, c.maxY}, {c.minX, c.maxY}, {c.maxX, c.minY}};
        for (auto [cx, cy] : corners) {
            SCOPED_TRACE(std::string(c.object) + " to " + std::to_string(cx) + "," + std::to_string(cy));
            auto object = stageClip().getChildByName(c.object);
            headless.press(path(c.object));
            // Each axis overshoots towards its own corner, so for minX with maxY the finger goes
            // to -2000, 2000 and both limits are hit in one drag.
            headless.moveTo(cx == c.minX ? -2000 : 2000, cy == c.minY ? -2000 : 2000);
            headless.releaseAt(cx == c.minX ? -2000 : 2000, cy == c.minY ? -2000 : 2000);
            EXPECT_EQ(object->x(), cx);
            EXPECT_EQ(object->y(), cy);
            // The record holds whole numbers without a decimal point, "54" for 54.0; the cast is
            // needed because std::to_string of a double would give "54.000000".
            EXPECT_EQ(stored(r().tempFramelo[1], c.kind, c.k),
                      std::make_pair(std::to_string(static_cast<int>(cx)), std::to_string(static_cast<int>(cy))));
            // Back to the middle, so the next corner starts from a place it can be pressed at.
            object->setPosition(240, 240);
        }
    }
}

TEST_F(EditorStage, TapBringsToTopSelectsInItsKindAndStoresThePlaceAgain) {
    putPage(1, fullPage());
    showPage(1);
    ed().selectCharNum = 2;
    ed().selectTextNum = 1;
    auto pet = stageClip().pet(1);
    // Both coordinates have fractions, so that the unrounded export place and the floored record
    // can be told apart below.
    pet->setPosition(120.35, 380.9);
    headless.tap(path("mc_pet1"));
    // The end of DepthInfo is the top of the stack. fullPage() lists pet1 first, so the tap has to
    // move its name from one end to the other.
    EXPECT_EQ(r().tempFramelo[1].DepthInfo.back(), "pet1");
    // Raising must move the name, not add a second one.
    EXPECT_EQ(std::count(r().tempFramelo[1].DepthInfo.begin(), r().tempFramelo[1].DepthInfo.end(), "pet1"), 1);
    EXPECT_EQ(stageClip().childAt(stageClip().numChildren() - 1), pet);
    EXPECT_EQ(ed().selectPetNum, 1);
    EXPECT_EQ(ed().selectCharNum, 2) << "other kinds keep their selection";
    EXPECT_EQ(ed().selectTextNum, 1);
    // The drop: the export clip unrounded, the record floored.
    auto exported = drawPage(1).pet(1);
    EXPECT_DOUBLE_EQ(exported->x(), 120.35);
    EXPECT_DOUBLE_EQ(exported->y(), 380.9);
    EXPECT_EQ(r().tempFramelo[1].pet(1)[PetEffectEntry::x], "120");
    EXPECT_EQ(r().tempFramelo[1].pet(1)[PetEffectEntry::y], "380");
    // On the export clip pet1 still sits directly under pet2. Had the press raised it there too,
    // its index would be above pet2's.
    EXPECT_EQ(drawPage(1).childIndex(exported.get()), drawPage(1).childIndex(drawPage(1).pet(2).get()) - 1)
        << "a press does not restack the export clip";
}

TEST_F(EditorStage, ReleaseOverAnotherObjectWritesEachItsOwnPlaceAndFocusesOnlyASpeechText) {
    // The first target is a text, which takes focus when the finger lifts over it; the second is a
    // pet, which must leave both texts without it.
    for (const char* over : {"mc_text2", "mc_pet3"}) {
        SCOPED_TRACE(over);
        putPage(1, fullPage());
        showPage(1);
        // The first pass ends with text 2 focused, and that focus must not carry over into the
        // second pass, which expects none.
        r().focus0();
        auto a = stageClip().pet(1);
        auto b = stageClip().getChildByName(over);
        // B stands right of A's rectangle, so A stops at its edge while the finger goes on.
        a->setPosition(200, 300);
        // 470.5 lies past a pet's right limit of 425, and its half shows that the written place is
        // floored to "470".
        b->setPosition(470.5, 300);
        const PageData before = r().tempFramelo[1];
        headless.press(path("mc_pet1"));
        headless.moveTo(477, 300);
        headless.releaseAt(477, 300);
        // The pet stops at its limit although the finger is at 477, which is why the release lands
        // on B and not on A.
        EXPECT_EQ(a->x(), 425);
        PageData after = r().tempFramelo[1];
        EXPECT_EQ(after.pet(1)[PetEffectEntry::x], std::to_string(static_cast<int>(std::floor(a->x()))));
        EXPECT_EQ(after.pet(1)[PetEffectEntry::y], std::to_string(static_cast<int>(std::floor(a->y()))));
        EXPECT_EQ(b->x(), 470.5) << "B is not dragged";
        if (std::string(over) == "mc_text2") {
            // B never moved from 470.5, yet a release over it stores its current place, replacing
            // the x that fullPage() gave it.
            EXPECT_EQ(after.text(2)[TextEntry::x], "470");
            EXPECT_TRUE(stageClip().textInput(2)->hasFocus());
        } else {
            EXPECT_EQ(after.pet(3)[PetEffectEntry::x], "470");
            EXPECT_FALSE(stageClip().textInput(1)->hasFocus());
            EXPECT_FALSE(stageClip().textInput(2)->hasFocus());
        }
        // Nothing else moved: every other entry is as it was.
        after.PetData[1] = before.PetData[1];
        after.PetData[2] = before.PetData[2];
        // A pet takes six entries with x and y as its second and third, so pet 3 has them at 2 * 6
        // + 1 = 13 and 14. A text takes eight, which puts text 2's at 8 + 1 = 9 and 10.
        after.PetData[13] = before.PetData[13];
        after.PetData[14] = before.PetData[14];
        after.TextData[9] = before.TextData[9];
        after.TextData[10] = before.TextData[10];
        // The press raised pet1, so the order has rightly changed and is put back before the
        // comparison.
        after.DepthInfo = before.DepthInfo;
        EXPECT_EQ(after, before);
    }
}

TEST_F(EditorStage, SpeechTextPressEmptiesThePlaceholderAndTakesTypedHangulOnRelease) {
    // Only the place, scale and style are set; the text entry keeps its default, which the stage
    // field shows as the placeholder.
    PageData page;
    page.text(1)[TextEntry::x] = "200";
    page.text(1)[TextEntry::y] = "200";
    page.text(1)[TextEntry::scaleX] = page.text(1)[TextEntry::scaleY] = "1";
    page.text(1)[TextEntry::textTypNum] = "1";
    putPage(1, page);
    showPage(1);
    auto field = stageClip().textInput(1);
    ASSERT_EQ(field->text(), kTextPlaceholder);
    headless.press(path("mc_text1"));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(r().tempFramelo[1].text(1)[TextEntry::text], kTextPlaceholder) << "the record keeps it until a commit";
    EXPECT_EQ(drawPage(1).textInput(1)->text(), kTextPlaceholder);
    // Releases where the finger already is, so the press ends without a drag. Focus is checked
    // only after this, since typing needs it.
    headless.releaseAt(stage.pointer().x, stage.pointer().y);
    ASSERT_TRUE(field->hasFocus());
    headless.typeText("하늘, 맑음");
    EXPECT_EQ(field->text(), "하늘, 맑음");
    // Pressed again with its text: the text stays and the caret goes to its end.
    field->setSelection(0, 0);
    headless.press(path("mc_text1"));
    EXPECT_EQ(field->text(), "하늘, 맑음");
    // The caret counts characters, not bytes: the typed text has four Hangul syllables, a comma
    // and a space, so its end is 6, whereas its UTF-8 length is 14.
    EXPECT_EQ(field->caretIndex(), 6);
    headless.release(path("mc_text1"));
}

TEST_F(EditorStage, SeventyEightListenersAfterEveryVisitAndNoneAway) {
    EXPECT_EQ(ed().stageListenerCount(), menuclip2::kStageListeners);
    // Several visits in a row, because listeners added twice or left behind would show as a count
    // that grows from one visit to the next.
    for (int visit = 0; visit < 3; ++visit) {
        headless.tap("menuMC2.btn_x");
        EXPECT_EQ(ed().stageListenerCount(), 0);
        EXPECT_EQ(r().gameMenuNum, 1);
        r().menuProc(2);
        EXPECT_EQ(ed().stageListenerCount(), menuclip2::kStageListeners);
    }
    // The back key leaves the same way, the finger still down: its release writes nothing.
    putPage(1, fullPage());
    showPage(1);
    const PageData before = r().tempFramelo[1];
    headless.press(path("mc_pet1"));
    headless.moveTo(300, 300);
    // Leaving happens between press and release, so the later release comes when the listeners are
    // already gone.
    headless.pressBack();
    EXPECT_EQ(ed().stageListenerCount(), 0);
    headless.releaseAt(300, 300);
    // Only PetData is compared: pressing pet1 also raises it, which changes DepthInfo.
    EXPECT_EQ(r().tempFramelo[1].PetData, before.PetData);
}

TEST_F(EditorStage, ADragCutShortByLeavingPutsTheObjectBackWhereThePageKeepsIt) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.object);
        putPage(1, fullPage());
        showPage(1);
        const auto object = stageClip().getChildByName(c.object);
        // drawKindObject numbers the kinds three higher than StageKind, hence the offset.
        const auto exported = drawKindObject(drawPage(1), static_cast<int>(c.kind) + 3, c.k);
        const std::pair<double, double> kept{object->x(), object->y()};
        headless.press(path(c.object));
        // Small enough to stay inside the page but enough to move each kind. pet2 starts at
        // 240,430, so its y stops at the limit of 440 and still changes.
        headless.moveTo(stage.pointer().x + 60, stage.pointer().y + 40);
        // Without a real move the checks below would pass even if nothing were put back.
        ASSERT_NE(std::make_pair(object->x(), object->y()), kept) << "the drag moved it";
        headless.pressBack();
        ASSERT_EQ(r().gameMenuNum, 1);
        headless.releaseAt(stage.pointer().x, stage.pointer().y);
        EXPECT_EQ(std::make_pair(object->x(), object->y()), kept);
        EXPECT_EQ(std::make_pair(exported->x(), exported->y()), kept);
        // Compared with a fresh fullPage() as strings, so even a rewrite of the same place in
        // another number format would fail.
        EXPECT_EQ(stored(r().tempFramelo[1], c.kind, c.k), stored(fullPage(), c.kind, c.k));
        // Back in the editor without a redraw, the stage shows what save and export use.
        r().menuProc(2);
        pump();
        // Re-entering must not bring the dragged place back; the frame pumped before this lets
        // anything delayed take effect first.
        EXPECT_EQ(std::make_pair(object->x(), object->y()), kept);
    }
}

TEST_F(EditorStage, AnOpenedPageWithADamagedBalloonStyleKeepsABalloonThatExists) {
    // The stored style, and the balloon frame it gives on the stage and in the export clip
    // (0: the frame shown before the page opened).
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"2", 2}, {"2.0", 2}, {"0", 0},  {"3", 0},
                                                 {"3e9", 0}, {"-1", 0}, {"1.5", 0}, {"nan", 0}, {"두", 0}};
    // A style counts only if it is numerically 1 or 2, so "2.0" works while "1.5", "nan" and "3e9"
    // leave the balloon alone.
    for (auto [style, frame] : cases) {
        SCOPED_TRACE(style);
        PageData before = fullPage();
        // Shows frame 2 first. A rejected style must leave that frame standing, which is the 2
        // expected wherever the table says 0.
        before.text(1)[TextEntry::textTypNum] = "2";
        putPage(1, before);
        showPage(1);
        PageData saved = fullPage();
        saved.text(1)[TextEntry::textTypNum] = style;
        // Places the page where openForEditing(1, 1) reads it, and marks its slot as used; the
        // record on the stage still has the good style until then.
        r().myFrameloData[1][1] = saved;
        r().myFrameloDataSlot[0] = "1";
        openForEditing(1, 1);
        EXPECT_EQ(stageClip().text(1)->currentFrame(), frame ? frame : 2);
        EXPECT_EQ(drawPage(1).text(1)->currentFrame(), frame ? frame : 2);
        EXPECT_EQ(stageClip().textInput(1)->text(), saved.text(1)[TextEntry::text]) << "the rest of the page is drawn";
    }
}

TEST_F(EditorStage, RestackPutsAnObjectTakenOffTheStageBackOnTop) {
    PageData page = fullPage();
    putPage(1, page);
    auto pet = stageClip().pet(2);
    // The local pointer keeps the pet alive while it has no parent, and lets the checks below
    // compare identity, not just the name.
    stageClip().removeChild(pet.get());  // as the pet palette's remove does
    ASSERT_EQ(pet->parent(), nullptr);
    // pet2 comes last in the order, so restacking has to add it again and also leave it as the
    // topmost child.
    page.DepthInfo = {"char1", "pet2"};
    putPage(1, page);
    showPage(1);
    EXPECT_EQ(pet->parent(), &stageClip());
    EXPECT_EQ(stageClip().childAt(stageClip().numChildren() - 1), pet);
    EXPECT_EQ(stageClip().pet(2), pet) << "the page stage finds it as the same object";
    EXPECT_EQ(stageClip().depthObject("pet2"), pet);
}

TEST_F(EditorStage, StageAndExportClipShowTheSamePictureOfAPage) {
    PageData page = fullPage();
    page.charLook(1)[CharLook::topNum] = "1011";  // one rule for the top worn over everything
    putPage(1, page);
    showPage(1);
    // This top is drawn by two clips, mc_top and mc_toptop. Both must carry the label in both
    // renderers, or one picture would lack a layer.
    EXPECT_EQ(stageClip().character(1)->clip("mc_top")->currentLabel(), "t1011");
    EXPECT_EQ(stageClip().character(1)->clip("mc_toptop")->currentLabel(), "t1011");
    EXPECT_EQ(drawPage(1).character(1)->clip("mc_top")->currentLabel(), "t1011");
    EXPECT_EQ(drawPage(1).character(1)->clip("mc_toptop")->currentLabel(), "t1011");
    // The export restacks its pages only when it captures; here as it would.
    depthRestack(drawPage(1), r().tempFramelo[1].DepthInfo);
    const fl::Bitmap onStage = pictureOf(stageClip());
    const fl::Bitmap exported = pictureOf(drawPage(1));
    // Sizes must agree before the loop, which reads both pictures with the same x and y.
    ASSERT_EQ(onStage.width(), exported.width());
    ASSERT_EQ(onStage.height(), exported.height());
    long differing = 0;
    for (int y = 0; y < onStage.height(); ++y)
        for (int x = 0; x < onStage.width(); ++x) differing += onStage.pixel(x, y) != exported.pixel(x, y);
    // Fewer than one pixel in a thousand may differ; a 500 by 500 picture would allow 249.
    EXPECT_LT(differing, onStage.width() * onStage.height() / 1000) << "pixels that differ";
    // Written after a check that does not stop the test, so the two pictures are there to look at
    // when they differ too much.
    fl::render::writePng(onStage, outPath("stage_render.png"));
    fl::render::writePng(exported, outPath("drawclip_render.png"));
}

TEST_F(EditorStage, ClearParksEverythingAndKeepsTintsStylesOrderAndSelections) {
    putPage(1, fullPage());
    showPage(1);
    ed().selectPetNum = 2;
    std::vector<fl::DisplayObject*> order;
    for (int i = 0; i < stageClip().numChildren(); ++i) order.push_back(stageClip().childAt(i).get());
    // Text 2 has style and colour "2" in fullPage(), unlike text 1, so a reset to the first style
    // or colour would be noticed.
    const int balloon = stageClip().text(2)->currentFrame();
    const auto tint = stageClip().text(2)->tint();
    ed().frameloMakeStageClear();
    // Clearing must neither remove nor reorder children: the same pointers are expected at the
    // same indexes.
    for (int i = 0; i < stageClip().numChildren(); ++i) EXPECT_EQ(stageClip().childAt(i).get(), order[static_cast<std::size_t>(i)]);
    EXPECT_EQ(stageClip().text(2)->currentFrame(), balloon);
    EXPECT_EQ(stageClip().text(2)->tint(), tint);
    EXPECT_EQ(stageClip().textInput(1)->text(), "");
    // Objects are put away by moving them to the parking height, not by taking them off the stage.
    EXPECT_EQ(stageClip().pet(1)->y(), MakeStageClip::kParkY);
    EXPECT_EQ(stageClip().bg()->currentLabel(), "b0");
    EXPECT_EQ(ed().selectPetNum, 2);
    EXPECT_EQ(r().tempFramelo[1], fullPage()) << "the record is not touched";
}

}  // namespace
}  // namespace framelo::test

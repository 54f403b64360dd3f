// The editing stage: its 26 objects with selection and dragging, the stage clear, the stage
// listeners and mask, and the two renderers of the editing pages (onto the stage and into the
// editor's export clip), both through the one page-drawing unit.

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "page/render/PageDraw.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Utf8.hpp"

namespace framelo {

namespace {

using Member = void (menuclip2::*)(int);

// What tells the kinds apart: their numbers, groups and the routines of their family.
struct KindInfo {
    // Objects are numbered from 1, so loops over a kind run from 1 up to and including this count.
    int count;
    int depthGroup;
    // This is how drawClipPositionProc and storedPlacement tell the kinds apart; it runs from 3 to
    // 7 and is not the StageKind value.
    int drawKind;
    // Kept as member pointers so that stageObjectListen can build the same handler for adding and
    // for removing.
    Member press, release, releaseOutside;
};

// The kind's numeric value is the index, so the rows have to stand in the order of the StageKind
// values; a kind put in the middle of one list and not the other would give objects the wrong
// limits and routines.
const KindInfo& info(StageKind kind) {
    static const KindInfo table[] = {
        {PageData::kChars, depthChar, 3, &menuclip2::stageCharClipOnStartCollection,
         &menuclip2::stageCharClipOnStopCollection, &menuclip2::stageCharClipOnStopCollection_2},
        {PageData::kPets, depthPet, 4, &menuclip2::stagePetClipOnStartCollection,
         &menuclip2::stagePetClipOnStopCollection, &menuclip2::stagePetClipOnStopCollection_2},
        {PageData::kEffects, depthEffect, 5, &menuclip2::stageEffectClipOnStartCollection,
         &menuclip2::stageEffectClipOnStopCollection, &menuclip2::stageEffectClipOnStopCollection_2},
        {PageData::kTexts, depthText, 6, &menuclip2::stageTextClipOnStartCollection,
         &menuclip2::stageTextClipOnStopCollection, &menuclip2::stageTextClipOnStopCollection_2},
        {PageData::kImageTexts, depthImageText, 7, &menuclip2::stageImageTextClipOnStartCollection,
         &menuclip2::stageImageTextClipOnStopCollection, &menuclip2::stageImageTextClipOnStopCollection_2},
    };
    return table[static_cast<int>(kind)];
}

constexpr StageKind kKinds[] = {StageKind::Char, StageKind::Pet, StageKind::Effect, StageKind::Text, StageKind::ImageText};

}  // namespace

// Each kind has its own box for startDrag, which keeps a dragged object within it.
fl::Rect menuclip2::stageDragBounds(StageKind kind) {
    switch (kind) {
    case StageKind::Char: return {10, 10, 470, 470};
    case StageKind::Pet: return {54, 41, 371, 399};
    case StageKind::Effect: return {27, 30, 423, 417};
    case StageKind::Text: return {70, 25, 338, 429};
    case StageKind::ImageText: return {25, 25, 430, 430};
    }
    // Reached just for a value outside the listed kinds; it gives an empty rectangle.
    return {};
}

// Gives null until setUpScript has filled stage_, so each caller tests the result before using it.
std::shared_ptr<fl::Clip> menuclip2::stageObject(StageKind kind, int n) const {
    if (!stage_) return nullptr;
    switch (kind) {
    case StageKind::Char: return stage_->character(n);
    case StageKind::Pet: return stage_->pet(n);
    case StageKind::Effect: return stage_->effect(n);
    case StageKind::Text: return stage_->text(n);
    case StageKind::ImageText: return stage_->imageText(n);
    }
    return nullptr;
}

// ---------------------------------------------------------------- press and drop

void menuclip2::stageObjectPress(StageKind kind, int n) {
    const std::shared_ptr<fl::Clip> object = stageObject(kind, n);
    if (!object) return;
    if (kind == StageKind::Text) {
        // Typing has to start in an empty field: with the placeholder left in, new letters would
        // be added to it and the result would no longer equal kTextPlaceholder, so the commit
        // would store it as speech.
        const std::shared_ptr<fl::TextField> field = stage_->textInput(n);
        if (field->text() == kTextPlaceholder) field->setText("");
        field->setSelectable(true);
        // The length comes from the utf8 helper and not from the string's size(), which counts
        // bytes: "é" alone has size 2. Equal start and end put the caret behind the text with
        // nothing selected.
        const int end = fl::utf8::length(field->text());
        field->setSelection(end, end);
    }
    // The new stacking is reported for the shown page as the object is re-added to the stage, so
    // page and stage agree on what lies in front when frameloViewSet later draws with restack.
    root.depthInfoArrayProc(currentFrameloPageNum, info(kind).depthGroup, n);
    stage_->addChild(object);
    object->startDrag(stageDragBounds(kind));
    // The pressed object becomes the selection of its own kind, and the selections of the other
    // kinds stay as they were.
    switch (kind) {
    case StageKind::Char: selectCharNum = n; break;
    case StageKind::Pet: selectPetNum = n; break;
    case StageKind::Effect: selectEffectNum = n; break;
    case StageKind::Text: selectTextNum = n; break;
    case StageKind::ImageText: selectImageTextNum = n; break;
    }
}

void menuclip2::stageObjectDrop(StageKind kind, int n, bool released) {
    const std::shared_ptr<fl::Clip> object = stageObject(kind, n);
    if (!object) return;
    // The drag ends before the position is read. That position then goes to two places, the export
    // clip's page and the page record; if the record missed it, the object would jump back at the
    // next frameloViewSet, which draws from the record.
    object->stopDrag();
    const int page = currentFrameloPageNum;
    const double x = object->x(), y = object->y();
    root.drawClipPositionProc(page, n, info(kind).drawKind, x, y);
    switch (kind) {
    case StageKind::Char: root.tempFrameloCharPosDataSave(page, n, x, y); break;
    case StageKind::Pet: root.tempFrameloPetPosDataSave(page, n, x, y); break;
    case StageKind::Effect: root.tempFrameloEffectPosDataSave(page, n, x, y); break;
    case StageKind::Text: root.tempFrameloTextPosDataSave(page, n, x, y); break;
    case StageKind::ImageText: root.tempFrameloImageTextPosDataSave(page, n, x, y); break;
    }
    // Focus goes to the text field just for a release on the object itself; a release outside
    // stores the position and leaves the focus alone.
    if (released && kind == StageKind::Text) root.services().stage.setFocus(stage_->textInput(n));
}

// Both branches use handlers made from the same object, routine and number, which is how off() can
// match what on() added. Changing one of the three for adding alone would leave listeners behind
// after the editor closes.
void menuclip2::stageObjectListen(StageKind kind, int n, bool on) {
    const std::shared_ptr<fl::Clip> object = stageObject(kind, n);
    if (!object) return;
    const KindInfo& k = info(kind);
    const fl::Handler press(this, k.press, n), release(this, k.release, n), outside(this, k.releaseOutside, n);
    if (on) {
        object->on(fl::EventType::Press, press);
        object->on(fl::EventType::Release, release);
        object->on(fl::EventType::ReleaseOutside, outside);
    } else {
        object->off(fl::EventType::Press, press);
        object->off(fl::EventType::Release, release);
        object->off(fl::EventType::ReleaseOutside, outside);
    }
}

// The five routines of each kind: one family each, differing only in the kind.
void menuclip2::stageCharClipMoveListerStart(int n) { stageObjectListen(StageKind::Char, n, true); }
void menuclip2::stageCharClipOnStartCollection(int n) { stageObjectPress(StageKind::Char, n); }
void menuclip2::stageCharClipOnStopCollection(int n) { stageObjectDrop(StageKind::Char, n, true); }
// The _2 routines answer ReleaseOutside. They store the drop like their plain partners, and the
// false they pass makes a difference for Text alone.
void menuclip2::stageCharClipOnStopCollection_2(int n) { stageObjectDrop(StageKind::Char, n, false); }
void menuclip2::stageCharClipRemoveLister(int n) { stageObjectListen(StageKind::Char, n, false); }
void menuclip2::stagePetClipMoveListerStart(int n) { stageObjectListen(StageKind::Pet, n, true); }
void menuclip2::stagePetClipOnStartCollection(int n) { stageObjectPress(StageKind::Pet, n); }
void menuclip2::stagePetClipOnStopCollection(int n) { stageObjectDrop(StageKind::Pet, n, true); }
void menuclip2::stagePetClipOnStopCollection_2(int n) { stageObjectDrop(StageKind::Pet, n, false); }
void menuclip2::stagePetClipRemoveLister(int n) { stageObjectListen(StageKind::Pet, n, false); }
void menuclip2::stageEffectClipMoveListerStart(int n) { stageObjectListen(StageKind::Effect, n, true); }
void menuclip2::stageEffectClipOnStartCollection(int n) { stageObjectPress(StageKind::Effect, n); }
void menuclip2::stageEffectClipOnStopCollection(int n) { stageObjectDrop(StageKind::Effect, n, true); }
void menuclip2::stageEffectClipOnStopCollection_2(int n) { stageObjectDrop(StageKind::Effect, n, false); }
void menuclip2::stageEffectClipRemoveLister(int n) { stageObjectListen(StageKind::Effect, n, false); }
void menuclip2::stageTextClipMoveListerStart(int n) { stageObjectListen(StageKind::Text, n, true); }
void menuclip2::stageTextClipOnStartCollection(int n) { stageObjectPress(StageKind::Text, n); }
void menuclip2::stageTextClipOnStopCollection(int n) { stageObjectDrop(StageKind::Text, n, true); }
void menuclip2::stageTextClipOnStopCollection_2(int n) { stageObjectDrop(StageKind::Text, n, false); }
void menuclip2::stageTextClipRemoveLister(int n) { stageObjectListen(StageKind::Text, n, false); }
void menuclip2::stageImageTextClipMoveListerStart(int n) { stageObjectListen(StageKind::ImageText, n, true); }
void menuclip2::stageImageTextClipOnStartCollection(int n) { stageObjectPress(StageKind::ImageText, n); }
void menuclip2::stageImageTextClipOnStopCollection(int n) { stageObjectDrop(StageKind::ImageText, n, true); }
void menuclip2::stageImageTextClipOnStopCollection_2(int n) { stageObjectDrop(StageKind::ImageText, n, false); }
void menuclip2::stageImageTextClipRemoveLister(int n) { stageObjectListen(StageKind::ImageText, n, false); }

// ---------------------------------------------------------------- stage-wide services

void menuclip2::frameloMakeStageClear() {
    // The record is not written here. Typed text is read from the stage's fields, so a caller that
    // wants to keep it runs frameloTextCommit before this.
    if (stage_) stage_->pageReset();
}

void menuclip2::addEventListenerAll() {
    // Run by makeInitSet at each entry and undone by removeEventListenerAll when btnX leaves the
    // editor; the two belong together.
    for (StageKind kind : kKinds)
        for (int n = 1; n <= info(kind).count; ++n) stageObjectListen(kind, n, true);
}

void menuclip2::removeEventListenerAll() {
    // A finger still down on an object when the editor is left: its drag ends here and its
    // release, arriving later, finds no handler and writes nothing, so the object goes back
    // to the place its page keeps.
    const std::shared_ptr<fl::DisplayObject> dragged = root.services().stage.dragging();
    // The stage service may be dragging something that is not the editor's, hence the contains
    // test.
    if (dragged && stage_ && stage_->contains(dragged.get())) {
        dragged->stopDrag();
        // The service gives just the display object, so kind and number are found by comparing it
        // with each stage object. If the page record holds no placement for it, it stays where the
        // finger left it.
        for (StageKind kind : kKinds)
            for (int n = 1; n <= info(kind).count; ++n)
                if (stageObject(kind, n) == dragged)
                    if (const auto place = storedPlacement(root.tempFramelo[currentFrameloPageNum], info(kind).drawKind, n))
                        placeObject(*dragged, *place);
    }
    for (StageKind kind : kKinds)
        for (int n = 1; n <= info(kind).count; ++n) stageObjectListen(kind, n, false);
}

// With press, release and release outside on each object, the 26 objects account for 78 while the
// listeners are on. Listeners added to them from elsewhere are counted too.
int menuclip2::stageListenerCount() const {
    int count = 0;
    for (StageKind kind : kKinds)
        for (int n = 1; n <= info(kind).count; ++n)
            if (auto object = stageObject(kind, n)) count += object->listenerCount();
    return count;
}

void menuclip2::stageMaskSet() {
    if (stage_) stage_->setMask(object("mc_stagemask"));
}

// ---------------------------------------------------------------- renderers

void menuclip2::frameloViewSet(int p) {
    // Draws page p from its record; the callers clear the stage first. The code works with p and
    // not with currentFrameloPageNum, because frameloPageViewProc updates that number after this
    // returns.
    if (p < 1 || p > PageModel::kPages || !stage_) return;
    PageDrawChoices choices;
    choices.restack = true;
    choices.balloon = PageDrawChoices::Balloon::byLabel;
    choices.content = PageDrawChoices::Content::stored;
    choices.hideInputBg = false;
    // The number of image texts is kept beside the page record, not in it, so it has to be handed
    // over separately.
    choices.imageTexts = root.tempImageTextViewNum[p];
    // The tints are the stage's rule (solidTint on the stage's own objects), as the palettes'
    // textColorSet and imageTextColorSet apply it.
    pageDraw(*stage_, root.tempFramelo[p], choices);
    weatherButtonSet(p);
    // This handles the open palette's buttons. The selection numbers it sets along the way are
    // written again for every kind by selectionsFromPage below.
    menuAreaNumSet(p);
    // Every kind follows the page shown, so no palette later adds into a stale slot, passes a
    // limit or dresses an absent character.
    selectionsFromPage(p);
}

void menuclip2::frameloPageAddSet(int p) {
    // Draws the record of page p into the export clip, without reading the stage; a missing clip
    // or page ends it quietly. Text still being typed therefore has to be committed before the
    // call if it is to appear.
    const std::shared_ptr<ImageSaveStageClip> clip = root.mc_drawclip();
    const std::shared_ptr<MakeStageClip> page = clip ? clip->page(p) : nullptr;
    if (!page) return;
    PageDrawChoices choices;
    // The choices differ from frameloViewSet's in restack and balloon alone. A change to the
    // others belongs in both places, or the picture would no longer match the stage.
    choices.restack = false;
    choices.balloon = PageDrawChoices::Balloon::byFrame;
    choices.content = PageDrawChoices::Content::stored;
    choices.hideInputBg = false;
    choices.imageTexts = root.tempImageTextViewNum[p];
    pageDraw(*page, root.tempFramelo[p], choices);
}

}  // namespace framelo

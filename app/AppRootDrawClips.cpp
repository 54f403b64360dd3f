// The export clips' pages: the editor mirror, which carries each edit of the editor's page onto
// mc_drawclip, and the renderers that fill my comics' and the gallery's export clips just
// before an export.

#include "app/AppRoot.hpp"
#include "page/NumberText.hpp"
#include "page/render/PageDraw.hpp"
#include "page/stage/FrameLabel.hpp"

namespace framelo {

namespace {

// A garment is drawn in two layers, one below and one above. Both move together, since moving one
// alone would combine halves of two garments.
void setGarment(fl::Clip& character, const CharPartLayers& part, const GarmentLabels& labels) {
    character.clip(part.lower)->gotoAndStop(labels.lower);
    character.clip(part.upper)->gotoAndStop(labels.upper);
}

// Parts count from 1 and the table from 0, so part 8 reads entry 7. There is no range check:
// callers pass a constant or a part already matched by a case label.
const CharPartLayers& charPart(int part) { return kCharParts[static_cast<std::size_t>(part - 1)]; }

// Page p of an export clip; null for a page outside 1..10.
std::shared_ptr<MakeStageClip> pageOf(const std::shared_ptr<ImageSaveStageClip>& clip, int page) {
    // A null export clip gives null as well, so callers need one test for both a missing clip and
    // a bad page.
    return clip ? clip->page(page) : nullptr;
}

}  // namespace

void AppRoot::exportClipsSet() {
    // The cast gives null for a clip of another class, which pageOf then treats as having no
    // pages.
    StageResets::mc_drawclip = std::dynamic_pointer_cast<ImageSaveStageClip>(clip("mc_drawclip"));
    StageResets::mc_myframelodrawclip = std::dynamic_pointer_cast<ImageSaveStageClip>(clip("mc_myframelodrawclip"));
    StageResets::mc_framelogallerydrawclip = std::dynamic_pointer_cast<ImageSaveStageClip>(clip("mc_framelogallerydrawclip"));
}

// ---------------------------------------------------------------- the editor mirror

void AppRoot::drawClipFrameProc(int page, int k, int kind, double category, double number) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    if (!p) return;
    // Background and weather belong to the page itself, so they are handled before the object
    // lookup. Number 0 clears the background whatever the category: category 3 with number 5 asks
    // for the label of "3" and "5", with number 0 for that of "0" and "0". Rain needs k 1 with
    // number 1, snow k 2 with number 2; any other number for these two returns the weather clip to
    // frame 1. Both switches drive one clip, so the last call decides what shows.
    if (kind == 2) {
        // The rain and snow switches each show their own weather or none.
        if (k == 0) p->bg()->gotoAndStop(number == 0 ? backgroundLabel("0", "0")
                                                     : backgroundLabel(numberText(category), numberText(number)));
        else if ((k == 1 && number == 1) || (k == 2 && number == 2))
            p->weather()->gotoAndStop(std::string(k == 1 ? labels::rain : labels::snow));
        else if (k == 1 || k == 2) p->weather()->gotoAndStop(1);
        return;
    }
    const std::shared_ptr<fl::Clip> object = drawKindObject(*p, kind, k);
    if (!object) return;
    // Pets and effects combine category and number into one frame code, while balloons and image
    // texts go by the number alone and ignore the category.
    switch (kind) {
    case 4: object->gotoAndStop(frameLabel(labels::pet, frameCodeText(category, number, true))); break;
    case 5: object->gotoAndStop(frameLabel(labels::effect, frameCodeText(category, number, false))); break;
    case 6: object->gotoAndStop(frameLabel(labels::balloon, numberText(number))); break;
    case 7: object->gotoAndStop(frameLabel(labels::imageText, numberText(number))); break;
    default: break;  // characters change part by part
    }
}

void AppRoot::drawClipTextProc(int page, int k, const std::string& text) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    // The object lookup serves as the range check for k, so textInput is not reached with a speech
    // text that does not exist.
    if (p && drawKindObject(*p, 6, k)) p->textInput(k)->setText(text);
}

void AppRoot::drawClipCharSubProc(int page, int k, int part, double number, double shoeType) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    const std::shared_ptr<fl::Clip> character = p ? drawKindObject(*p, 3, k) : nullptr;
    if (!character) return;
    const std::string v = numberText(number);
    const std::string typ = numberText(shoeType);
    // Part 1 moves the character clip itself; the single-layer parts move just their lower clip;
    // top, pants, shoes and outfit go through setGarment for both layers. The shoe type matters
    // only to parts 10 and 12.
    switch (part) {
    case 1: character->gotoAndStop(frameLabel(charPart(1).prefix, v)); break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 11:
        character->clip(charPart(part).lower)->gotoAndStop(frameLabel(charPart(part).prefix, v));
        break;
    case 8: setGarment(*character, charPart(8), garmentLabels(Garment::top, v)); break;
    case 9: setGarment(*character, charPart(9), garmentLabels(Garment::pants, v)); break;
    case 10: setGarment(*character, charPart(10), garmentLabels(Garment::shoes, v, typ)); break;
    case 12: {
        // An outfit always replaces the shoes: its own (type 2), a character set's (4) or none.
        setGarment(*character, charPart(12), garmentLabels(Garment::outfit, v));
        // With number 5 and shoe type 2, outfit 5 goes on together with shoes 5 of type 2. With
        // shoe type 1 the shoes get number "0" instead, so the pair worn before does not remain
        // under the new outfit.
        const bool ownShoes = shoeType == 2 || shoeType == 4;
        setGarment(*character, charPart(10), garmentLabels(Garment::shoes, ownShoes ? v : "0", typ));
        break;
    }
    case 13: {
        // Both outfit layers at once, the shoes kept: sent before a top or pants goes on.
        const std::string label = frameLabel(charPart(12).prefix, v);
        // The same label goes to both layers here, built straight from the outfit's prefix and not
        // through garmentLabels, and part 10 is left alone.
        setGarment(*character, charPart(12), {label, label});
        break;
    }
    default: break;
    }
}

void AppRoot::drawClipPositionProc(int page, int k, int kind, double x, double y) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    // The values replace the object's position and are not added to it, so sending the same edit
    // twice leaves the mirror unchanged. Scale and rotation below work the same way.
    if (auto object = p ? drawKindObject(*p, kind, k) : nullptr) object->setPosition(x, y);
}

void AppRoot::drawClipScaleProc(int page, int k, int kind, double scaleX, double scaleY) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    if (auto object = p ? drawKindObject(*p, kind, k) : nullptr) object->setScale(scaleX, scaleY);
}

void AppRoot::drawClipRotationProc(int page, int k, int kind, double rotation) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    if (auto object = p ? drawKindObject(*p, kind, k) : nullptr) object->setRotation(rotation);
}

void AppRoot::drawClipColorProc(int page, int k, int which, double colour) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_drawclip(), page);
    // Refusing other values of which matters, because the choice below would treat anything but 1
    // as image text.
    if (!p || (which != 1 && which != 2)) return;
    if (auto object = drawKindObject(*p, which == 1 ? 6 : 7, k)) solidTint(*object, colour);
}

// ---------------------------------------------------------------- the export renderers

namespace {

// The shared end of the four tint operations below: they differ in the export clip and in the
// kind, 6 for speech text and 7 for image text. A page or object that does not exist is left out
// silently.
void tintOn(const std::shared_ptr<ImageSaveStageClip>& clip, int page, int kind, int k, double colour) {
    const std::shared_ptr<MakeStageClip> p = pageOf(clip, page);
    if (auto object = p ? drawKindObject(*p, kind, k) : nullptr) solidTint(*object, colour);
}

// The export renderers' choices: no restack (the export restacks), the balloon by frame, the
// stored text always, the input backings left to the export's masking, all 15 image texts.
PageDrawChoices exportChoices(std::function<void(int, double)> textTint, std::function<void(int, double)> imageTextTint) {
    // The two tint callbacks are the part that differs between renderers; they lead the drawing
    // back to the caller's own export clip.
    PageDrawChoices choices;
    choices.restack = false;
    choices.balloon = PageDrawChoices::Balloon::byFrame;
    choices.content = PageDrawChoices::Content::stored;
    choices.hideInputBg = false;
    choices.imageTexts = PageData::kImageTexts;
    choices.textTint = std::move(textTint);
    choices.imageTextTint = std::move(imageTextTint);
    return choices;
}

}  // namespace

void AppRoot::myFrameloViewSet(int slot, int page) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_myframelodrawclip(), page);
    // pageOf has already refused a page outside 1 to 10, so with the slot test here both indexes
    // into the stored pages are in range.
    if (!p || slot < 1 || slot > kSlots) return;
    // pageDraw hands the callbacks just an object number and a colour. The captured page completes
    // the address, so a tint for text 3 while page 2 is drawn lands on text 3 of page 2 in this
    // same clip.
    pageDraw(*p, myFrameloData[slot][page],
             exportChoices([this, page](int k, double c) { myFramelotextColorProc(page, k, c); },
                           [this, page](int k, double c) { myFrameloImageTextColorProc(page, k, c); }));
}

void AppRoot::frameloGalleryViewSet(int page) {
    const std::shared_ptr<MakeStageClip> p = pageOf(mc_framelogallerydrawclip(), page);
    // This return also guards the array read below, which uses the page number directly as its
    // index.
    if (!p) return;
    pageDraw(*p, frameloGalleryFramelo[page],
             exportChoices([this, page](int k, double c) { frameloGalleryTextColorProc(page, k, c); },
                           [this, page](int k, double c) { frameloGalleryImageTextColorProc(page, k, c); }));
}

void AppRoot::myFramelotextColorProc(int page, int k, double colour) { tintOn(mc_myframelodrawclip(), page, 6, k, colour); }

void AppRoot::frameloGalleryTextColorProc(int page, int k, double colour) {
    tintOn(mc_framelogallerydrawclip(), page, 6, k, colour);
}

void AppRoot::myFrameloImageTextColorProc(int page, int k, double colour) {
    tintOn(mc_myframelodrawclip(), page, 7, k, colour);
}

void AppRoot::frameloGalleryImageTextColorProc(int page, int k, double colour) {
    tintOn(mc_framelogallerydrawclip(), page, 7, k, colour);
}

}  // namespace framelo

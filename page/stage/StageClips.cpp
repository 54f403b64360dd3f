/*
 * Ties code to the placed art of a comic page and of the ten-page export column. A page stage
 * looks its children up by numbered instance names in its constructor and then works through the
 * pointers it holds; pageReset brings those objects back to an empty, parked state. The export
 * clip finds its pages, masks and name strip by name at each call instead, and moves the strip
 * between its resting place and the foot of the captured area. registerStageClasses has to run
 * first, because page() accepts a placed page only if it was made as a MakeStageClip.
 */
#include "page/stage/StageClips.hpp"

#include "page/PageData.hpp"
#include "page/stage/FrameLabel.hpp"
#include "platform/art/Library.hpp"

namespace framelo {

namespace {

std::string numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

}  // namespace

void registerStageClasses() {
    fl::ClipFactory::registerClass<MakeStageClip>("MakeStageClip");
    fl::ClipFactory::registerClass<ImageSaveStageClip>("ImageSaveStageClip");
}

// ---------------------------------------------------------------- page stage

MakeStageClip::MakeStageClip() : Clip("MakeStageClip") {
    // Taken once from the art, so that a later lookup never depends on what is on the stage.
    bg_ = clip("mc_bg");
    weather_ = clip("mc_rainsnowclip");
    // Array slots count from 0 and the art's names from 1: chars_[0] takes "mc_char1". held()
    // makes the same shift when it reads.
    auto take = [this](auto& family, std::string_view stem) {
        for (std::size_t i = 0; i < family.size(); ++i) family[i] = clip(numbered(stem, static_cast<int>(i + 1)));
    };
    take(chars_, "mc_char");
    take(pets_, "mc_pet");
    take(effects_, "mc_effect");
    take(texts_, "mc_text");
    take(imageTexts_, "mc_imagetext");
    for (std::size_t i = 0; i < texts_.size(); ++i) textInputs_[i] = texts_[i]->field("txt_input");
    // The art parks the objects already; the reset also empties the text fields, so every
    // page starts in the state a reset leaves.
    pageReset();
}

// Splits a name into kind and number: "imagetext12" loses its 9-letter stem, reads 12 and gives
// imageTexts_[11]. Only the start of the name is compared, so "imagetext12" cannot be taken for a
// "text".
std::shared_ptr<fl::Clip> MakeStageClip::depthObject(std::string_view depthName) const {
    if (!isDepthName(depthName)) return nullptr;
    const auto numberAfter = [&](std::string_view stem) {
        return std::stoi(std::string(depthName.substr(stem.size())));
    };
    // isDepthName has checked the form, so the number reads and lies within its kind.
    if (depthName.starts_with("imagetext")) return imageText(numberAfter("imagetext"));
    if (depthName.starts_with("effect")) return effect(numberAfter("effect"));
    if (depthName.starts_with("char")) return character(numberAfter("char"));
    if (depthName.starts_with("text")) return text(numberAfter("text"));
    if (depthName.starts_with("pet")) return pet(numberAfter("pet"));
    return nullptr;
}

void MakeStageClip::park(fl::DisplayObject& object) {
    object.setPosition(kParkX, kParkY);
    object.setScale(1, 1);
    object.setRotation(0);
}

void MakeStageClip::pageReset() {
    bg()->gotoAndStop(backgroundLabel("0", "0"));
    weather()->gotoAndStop(1);
    for (int k = 1; k <= PageData::kChars; ++k) {
        const std::shared_ptr<fl::Clip> c = character(k);
        park(*c);
        for (const CharPartLayers& part : kCharParts) {
            const std::string empty = frameLabel(part.prefix, 0);
            // A part without a lower layer is drawn by the character clip itself; the others are
            // child clips. Both layers of a part take the same empty label, or an upper layer
            // would keep its old picture.
            if (part.lower.empty()) c->gotoAndStop(empty);  // the body
            else c->clip(part.lower)->gotoAndStop(empty);
            if (!part.upper.empty()) c->clip(part.upper)->gotoAndStop(empty);
        }
    }
    for (int k = 1; k <= PageData::kPets; ++k) {
        pet(k)->gotoAndStop(frameLabel(labels::pet, 0));
        park(*pet(k));
    }
    for (int k = 1; k <= PageData::kEffects; ++k) {
        effect(k)->gotoAndStop(frameLabel(labels::effect, 0));
        park(*effect(k));
    }
    for (int k = 1; k <= PageData::kTexts; ++k) {
        textInput(k)->setText("");
        park(*text(k));
    }
    for (int k = 1; k <= PageData::kImageTexts; ++k) {
        imageText(k)->gotoAndStop(frameLabel(labels::imageText, 0));
        park(*imageText(k));
    }
}

// ---------------------------------------------------------------- export clip

ImageSaveStageClip::ImageSaveStageClip() : Clip("ImageSaveStageClip") { nameClipRestSet(); }

std::shared_ptr<MakeStageClip> ImageSaveStageClip::page(int p) const {
    if (p < 1 || p > kPages) return nullptr;
    std::shared_ptr<fl::Clip> c = clip(numbered("mc_draw", p));
    // The cast gives null both for an absent clip and for one of another class, so either is
    // reported here and callers have to test the result.
    auto stage = std::dynamic_pointer_cast<MakeStageClip>(c);
    if (!stage) fl::art::Library::instance().missing("mc_draw" + std::to_string(p) + " as a MakeStageClip");
    return stage;
}

std::shared_ptr<fl::DisplayObject> ImageSaveStageClip::pageMask(int p) const {
    if (p < 1 || p > kPages) return nullptr;
    return object(numbered("mc_mask", p));
}

void ImageSaveStageClip::maskSet() {
    for (int p = 1; p <= kPages; ++p) {
        if (auto stage = page(p)) {
            // pageReset does not touch mc_inputbg, so emptying a page between captures does not
            // bring the backing back.
            for (int k = 1; k <= PageData::kTexts; ++k) stage->text(k)->object("mc_inputbg")->setVisible(false);
        }
    }
    for (int p = 1; p <= kPages; ++p) {
        if (auto stage = page(p)) stage->setMask(pageMask(p));
    }
}

void ImageSaveStageClip::resetPage(int p) {
    if (auto stage = page(p)) stage->pageReset();
}

fl::Rect ImageSaveStageClip::captureArea(int pages, bool withName) {
    // The 20 is the gap between pages, kPitch less kSize, which the last page does not need. Three
    // pages give 1480, or 1520 with the name strip.
    return {0, 0, MakeStageClip::kSize, kPitch * pages - 20 + (withName ? kNameStripHeight : 0)};
}

void ImageSaveStageClip::nameClipOutputSet(int pages, const std::string& nameLine) {
    const std::shared_ptr<fl::Clip> strip = nameClip();
    // For three pages the bottom is 1520, so the strip goes to 1480, exactly where page 3 (1000 to
    // 1480) ends.
    strip->setPosition(0, captureArea(pages, true).bottom() - kNameStripHeight);
    strip->field("txt_name")->setText(nameLine);
}

// The constructor calls this too, so the strip starts at rest wherever the art placed it. Its text
// stays until the next nameClipOutputSet.
void ImageSaveStageClip::nameClipRestSet() { nameClip()->setPosition(kNameRestX, kNameRestY); }

// ---------------------------------------------------------------- the three resets

void StageResets::frameloMakePageDrawClipReset(int p) {
    if (mc_drawclip) mc_drawclip->resetPage(p);
}

void StageResets::myFrameloImageSaveClipReset(int p) {
    if (mc_myframelodrawclip) mc_myframelodrawclip->resetPage(p);
}

void StageResets::frameloGalleryImageSaveClipReset(int p) {
    if (mc_framelogallerydrawclip) mc_framelogallerydrawclip->resetPage(p);
}

}  // namespace framelo

/*
 * Applies a stored page record to a stage whose clips already exist, by choosing frames, placing
 * objects, tinting them and setting text. pageDraw runs the whole sequence, using helpers that
 * each handle one kind of element, and PageDrawChoices switches the steps that differ between
 * callers. Numbers stay as text in the record and are converted at the point of use. The stage
 * carries state between draws: a skipped step leaves what was there, so the result also depends on
 * how the stage was prepared.
 */
#include "page/render/PageDraw.hpp"

#include <algorithm>
#include <cmath>

#include "app/TextUtil.hpp"
#include "page/NumberText.hpp"
#include "page/stage/FrameLabel.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

void solidTint(fl::DisplayObject& object, double colour) {
    object.setTint(fl::art::Color::rgb(colour == 2 ? 0xFFFFFF : 0x000000));
}

namespace {

// How many objects a DrawKind has on a page; 0 for any other kind.
int drawKindCount(int kind) {
    switch (kind) {
    case 3: return PageData::kChars;
    case 4: return PageData::kPets;
    case 5: return PageData::kEffects;
    case 6: return PageData::kTexts;
    case 7: return PageData::kImageTexts;
    default: return 0;
    }
}

// The five placement texts that follow an entry's picture element.
template <std::size_t W>
std::span<const std::string, 5> placementOf(std::span<const std::string, W> entry) {
    // One offset serves pets, effects, speech texts and image texts, so all four entry layouts
    // must keep their placement at the same index, in the order placeObject reads through CharPos.
    return entry.template subspan<PetEffectEntry::x, 5>();
}

}  // namespace

std::shared_ptr<fl::Clip> drawKindObject(const MakeStageClip& page, int kind, int k) {
    // An unknown kind has a count of 0, so every k fails here and the default branch below is
    // reached only by kind 7.
    if (k < 1 || k > drawKindCount(kind)) return nullptr;
    switch (kind) {
    case 3: return page.character(k);
    case 4: return page.pet(k);
    case 5: return page.effect(k);
    case 6: return page.text(k);
    default: return page.imageText(k);
    }
}

void depthRestack(MakeStageClip& page, std::span<const std::string> depthInfo) {
    // Each addChild puts its object above those before it, so the last name ends on top. A name
    // listed twice counts at its last position: A, B, A leaves A above B.
    for (const std::string& name : depthInfo)
        if (auto object = page.depthObject(name)) page.addChild(object);
}

void placeObject(fl::DisplayObject& object, std::span<const std::string, 5> placement) {
    object.setPosition(textToNumber(placement[CharPos::x]), textToNumber(placement[CharPos::y]));
    object.setScale(textToNumber(placement[CharPos::scaleX]), textToNumber(placement[CharPos::scaleY]));
    object.setRotation(textToNumber(placement[CharPos::rotation]));
}

std::optional<std::span<const std::string, 5>> storedPlacement(const PageData& record, int kind, int k) {
    if (k < 1 || k > drawKindCount(kind)) return std::nullopt;
    switch (kind) {
    case 3: return record.charPos(k);
    case 4: return placementOf(record.pet(k));
    case 5: return placementOf(record.effect(k));
    case 6: return placementOf(record.text(k));
    default: return placementOf(record.imageText(k));
    }
}

namespace {

void tint(const std::function<void(int, double)>& routine, fl::DisplayObject& object, int k,
          const std::string& colour) {
    // A routine given by the caller replaces solidTint completely; it receives the object's
    // number, not the object.
    const double c = textToNumber(colour);
    if (routine) routine(k, c);
    else solidTint(object, c);
}

void drawCharacter(fl::Clip& character, std::span<const std::string, CharLook::size> look,
                   std::span<const std::string, CharPos::size> pos) {
    // Top "3" sets mc_top to "t3" and skips mc_toptop, while top "1011" sets both to "t1011". An
    // empty layer name means the character clip itself.
    for (const CharLayerLabel& l : characterLabels(look)) {
        if (!l.drawn) continue;
        if (l.layer.empty()) character.gotoAndStop(l.label);
        else character.clip(l.layer)->gotoAndStop(l.label);
    }
    placeObject(character, pos);
}

// Trimming serves the comparison only; the caller still writes the untrimmed text. An empty text
// counts as real and so empties the field.
bool isRealText(const std::string& text) {
    const std::string trimmed = ShellUtil::trim(text);
    return trimmed != "0" && trimmed != kTextPlaceholder;
}

void drawText(MakeStageClip& page, int k, std::span<const std::string, TextEntry::size> entry,
              const PageDrawChoices& choices) {
    const std::shared_ptr<fl::Clip> balloon = page.text(k);
    if (choices.hideInputBg) balloon->object("mc_inputbg")->setVisible(false);
    placeObject(*balloon, placementOf(entry));
    tint(choices.textTint, *balloon, k, entry[TextEntry::colorNum]);
    // Style n is the balloon's frame n; any other value (a damaged page) keeps the balloon
    // the stage shows, as "0" does.
    const double style = textToNumber(entry[TextEntry::textTypNum]);
    // The range is tested before the cast, so the int always holds the exact style. "2" selects
    // style 2, while "2.5" fails the floor test and changes nothing.
    if (style >= 1 && style <= balloon->totalFrames() && style == std::floor(style)) {
        const int n = static_cast<int>(style);
        if (choices.balloon == PageDrawChoices::Balloon::byLabel) balloon->gotoAndStop(frameLabel(labels::balloon, n));
        else balloon->gotoAndStop(n);
    }
    const std::string& content = entry[TextEntry::text];
    if (choices.content == PageDrawChoices::Content::stored || isRealText(content)) page.textInput(k)->setText(content);
}

}  // namespace

void pageDraw(MakeStageClip& page, const PageData& record, const PageDrawChoices& choices) {
    if (choices.restack) depthRestack(page, record.DepthInfo);

    page.bg()->gotoAndStop(backgroundLabel(record.BgNum[BgEntry::bgCategoryNum], record.BgNum[BgEntry::bgPictureNum]));
    const std::string_view weather = weatherLabel(record.BgNum[BgEntry::weatherNum]);
    // Without this test, a stored weather other than 1 or 2 would send an empty label to the clip.
    if (!weather.empty()) page.weather()->gotoAndStop(std::string(weather));

    for (int k = 1; k <= PageData::kChars; ++k) drawCharacter(*page.character(k), record.charLook(k), record.charPos(k));

    for (int k = 1; k <= PageData::kPets; ++k) {
        const auto entry = record.pet(k);
        page.pet(k)->gotoAndStop(frameLabel(labels::pet, entry[PetEffectEntry::frameCode]));
        placeObject(*page.pet(k), placementOf(entry));
    }
    for (int k = 1; k <= PageData::kEffects; ++k) {
        const auto entry = record.effect(k);
        page.effect(k)->gotoAndStop(frameLabel(labels::effect, entry[PetEffectEntry::frameCode]));
        placeObject(*page.effect(k), placementOf(entry));
    }

    for (int k = 1; k <= PageData::kTexts; ++k) drawText(page, k, record.text(k), choices);

    // Keeps k within the records whatever the caller asks for: a negative count draws none, and
    // one that is too large draws them all.
    const int imageTexts = std::clamp(choices.imageTexts, 0, PageData::kImageTexts);
    for (int k = 1; k <= imageTexts; ++k) {
        const auto entry = record.imageText(k);
        const std::shared_ptr<fl::Clip> picture = page.imageText(k);
        picture->gotoAndStop(frameLabel(labels::imageText, entry[ImageTextEntry::imageTextFrameNum]));
        placeObject(*picture, placementOf(entry));
        tint(choices.imageTextTint, *picture, k, entry[ImageTextEntry::colorNum]);
    }
}

int filledImageTextCount(const PageData& record) {
    int count = 0;
    for (int k = 1; k <= PageData::kImageTexts; ++k) {
        // Compares text, not numbers, and counts filled records wherever they stand: pictures in
        // records 1 and 4 give 2, which is not the number of the last filled record.
        const std::string& picture = record.imageText(k)[ImageTextEntry::imageTextFrameNum];
        if (!picture.empty() && picture != "0") ++count;
    }
    return count;
}

}  // namespace framelo

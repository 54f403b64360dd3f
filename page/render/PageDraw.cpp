#include "page/render/PageDraw.hpp"

#include <algorithm>

#include "app/TextUtil.hpp"
#include "page/NumberText.hpp"
#include "page/stage/FrameLabel.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

void solidTint(fl::DisplayObject& object, double colour) {
    object.setTint(fl::art::Color::rgb(colour == 2 ? 0xFFFFFF : 0x000000));
}

std::shared_ptr<fl::Clip> drawKindObject(const MakeStageClip& page, int kind, int k) {
    auto within = [k](int last) { return k >= 1 && k <= last; };
    switch (kind) {
    case 3: return within(PageData::kChars) ? page.character(k) : nullptr;
    case 4: return within(PageData::kPets) ? page.pet(k) : nullptr;
    case 5: return within(PageData::kEffects) ? page.effect(k) : nullptr;
    case 6: return within(PageData::kTexts) ? page.text(k) : nullptr;
    case 7: return within(PageData::kImageTexts) ? page.imageText(k) : nullptr;
    default: return nullptr;
    }
}

void depthRestack(MakeStageClip& page, std::span<const std::string> depthInfo) {
    for (const std::string& name : depthInfo)
        if (auto object = page.depthObject(name)) page.addChild(object);
}

void placeObject(fl::DisplayObject& object, std::span<const std::string, 5> placement) {
    object.setPosition(textToNumber(placement[CharPos::x]), textToNumber(placement[CharPos::y]));
    object.setScale(textToNumber(placement[CharPos::scaleX]), textToNumber(placement[CharPos::scaleY]));
    object.setRotation(textToNumber(placement[CharPos::rotation]));
}

namespace {

// The five placement texts that follow an entry's picture element.
template <std::size_t W>
std::span<const std::string, 5> placementOf(std::span<const std::string, W> entry) {
    return entry.template subspan<PetEffectEntry::x, 5>();
}

void tint(const std::function<void(int, double)>& routine, fl::DisplayObject& object, int k,
          const std::string& colour) {
    const double c = textToNumber(colour);
    if (routine) routine(k, c);
    else solidTint(object, c);
}

void drawCharacter(fl::Clip& character, std::span<const std::string, CharLook::size> look,
                   std::span<const std::string, CharPos::size> pos) {
    for (const CharLayerLabel& l : characterLabels(look)) {
        if (!l.drawn) continue;
        if (l.layer.empty()) character.gotoAndStop(l.label);
        else character.clip(l.layer)->gotoAndStop(l.label);
    }
    placeObject(character, pos);
}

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
    const std::string& style = entry[TextEntry::textTypNum];
    if (style != "0") {
        if (choices.balloon == PageDrawChoices::Balloon::byLabel) balloon->gotoAndStop(frameLabel(labels::balloon, style));
        else balloon->gotoAndStop(static_cast<int>(textToNumber(style)));
    }
    const std::string& content = entry[TextEntry::text];
    if (choices.content == PageDrawChoices::Content::stored || isRealText(content)) page.textInput(k)->setText(content);
}

}  // namespace

void pageDraw(MakeStageClip& page, const PageData& record, const PageDrawChoices& choices) {
    if (choices.restack) depthRestack(page, record.DepthInfo);

    page.bg()->gotoAndStop(backgroundLabel(record.BgNum[BgEntry::bgCategoryNum], record.BgNum[BgEntry::bgPictureNum]));
    const std::string_view weather = weatherLabel(record.BgNum[BgEntry::weatherNum]);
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
        const std::string& picture = record.imageText(k)[ImageTextEntry::imageTextFrameNum];
        if (!picture.empty() && picture != "0") ++count;
    }
    return count;
}

}  // namespace framelo

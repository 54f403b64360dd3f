/*
 * Changes the editing pages, which hold texts: a setter finds its element, turns the number into
 * the stored text form and overwrites it. The placement, code and text setters go through
 * element(), which answers null for a page or object out of range, so that a bad call writes
 * nothing. Setters touch neither the object counts nor the stacking list, which have to be updated
 * separately. The slot methods work on the five page-count texts instead.
 */
#include "page/PageModel.hpp"

#include <algorithm>
#include <cmath>

#include "app/TextUtil.hpp"
#include "page/NumberText.hpp"

namespace framelo {

namespace {

// Offsets within the five placement texts.
constexpr std::size_t kX = 0, kY = 1, kScaleX = 2, kScaleY = 3, kRotation = 4;

}  // namespace

// Pets know categories 1 to 3, effects 1 and 2; either takes a full set's item as 1000.
std::string frameCodeText(double category, double number, bool pet) {
    // Tested before the category, so number 0 gives "0" whatever the category. Otherwise category
    // 1 would yield 100, which the presence tests take for an object.
    if (number == 0) return "0";
    double base;
    // Category 2 with number 7 gives 207. Category 3 with number 5 gives 305 for a pet but "0" for
    // an effect.
    if (category == 1) base = 100;
    else if (category == 2) base = 200;
    else if (category == 3 && pet) base = 300;
    else if (category == 1000) base = 10000000;
    else return "0";
    return numberText(base + number);
}

// The pages fill themselves in PageData's constructor and the counts start at 0, so only the slot
// texts are left to set.
PageModel::PageModel() { myFrameloDataSlot.fill("0"); }

// Index 0 exists in the array but is refused here, just like page 11.
PageData* PageModel::editingPage(int page) {
    return page >= 1 && page <= kPages ? &tempFramelo[page] : nullptr;
}

// The switch picks the kind's array, object count and stride, from which the flat index follows: y
// of pet 2 is (2 - 1) * 6 + 2 = 8. The entry index itself is not checked, so it must belong to the
// same kind.
std::string* PageModel::element(int page, Kind kind, int k, std::size_t element) {
    PageData* p = editingPage(page);
    if (!p) return nullptr;
    std::string* first = nullptr;
    // A kind that no case matches would leave this at 0, and the range test below would then
    // refuse every k.
    int count = 0;
    std::size_t stride = 0;
    switch (kind) {
    case Kind::Char: first = p->CharPosData.data(); count = PageData::kChars; stride = CharPos::size; break;
    case Kind::Pet: first = p->PetData.data(); count = PageData::kPets; stride = PetEffectEntry::size; break;
    case Kind::Effect: first = p->EffectData.data(); count = PageData::kEffects; stride = PetEffectEntry::size; break;
    case Kind::Text: first = p->TextData.data(); count = PageData::kTexts; stride = TextEntry::size; break;
    case Kind::ImageText: first = p->ImageTextData.data(); count = PageData::kImageTexts; stride = ImageTextEntry::size; break;
    }
    if (k < 1 || k > count) return nullptr;
    return first + static_cast<std::size_t>(k - 1) * stride + element;
}

// Points at the x text; the other four are reached from it by the offsets kY to kRotation, which
// relies on the five being adjacent. Index 1 is x in the pet, effect, speech text and image text
// entries alike, so one constant serves them all.
std::string* PageModel::placement(int page, Kind kind, int k) {
    // A character's CharPos is all placement; every other entry starts with its picture.
    return element(page, kind, k, kind == Kind::Char ? std::size_t{CharPos::x} : std::size_t{PetEffectEntry::x});
}

void PageModel::savePosition(int page, Kind kind, int k, double x, double y) {
    if (std::string* p = placement(page, kind, k)) {
        p[kX] = floorText(x);
        p[kY] = floorText(y);
    }
}

void PageModel::saveScale(int page, Kind kind, int k, double scaleX, double scaleY) {
    if (std::string* p = placement(page, kind, k)) {
        p[kScaleX] = oneDecimalText(scaleX);
        p[kScaleY] = oneDecimalText(scaleY);
    }
}

// Takes finished text because the kinds differ: image texts pass the plain number text, the others
// the floored one.
void PageModel::saveRotation(int page, Kind kind, int k, std::string rotation) {
    if (std::string* p = placement(page, kind, k)) p[kRotation] = std::move(rotation);
}

// Mode 0 writes category and picture and leaves the weather; any other mode writes the weather
// alone. The arguments of the other branch are ignored.
void PageModel::tempFrameloBgDataSave(int page, double category, double number, double mode, double weather) {
    PageData* p = editingPage(page);
    if (!p) return;
    if (mode == 0) {
        p->BgNum[BgEntry::bgCategoryNum] = numberText(category);
        p->BgNum[BgEntry::bgPictureNum] = numberText(number);
    } else {
        p->BgNum[BgEntry::weatherNum] = numberText(weather);
    }
}

// Parts count from 1, so part 8 lands at index 7, topNum. Part 13 is refused because index 12
// holds the shoe type, which has its own argument.
void PageModel::tempFrameloCharFrameDataSave(int page, int character, int part, double number, double shoeType) {
    PageData* p = editingPage(page);
    if (!p || character < 1 || character > PageData::kChars || part < 1 || part > 12) return;
    auto look = p->charLook(character);
    look[static_cast<std::size_t>(part - 1)] = numberText(number);
    // A shoe type of 0 leaves the stored one as it is, so that setting another part does not lose
    // it.
    if (shoeType != 0) look[CharLook::shoeTypNum] = numberText(shoeType);
}

void PageModel::tempFrameloCharPosDataSave(int page, int character, double x, double y) {
    savePosition(page, Kind::Char, character, x, y);
}
void PageModel::tempFrameloCharScaleDataSave(int page, int character, double scaleX, double scaleY) {
    saveScale(page, Kind::Char, character, scaleX, scaleY);
}
void PageModel::tempFrameloCharRotateDataSave(int page, int character, double rotation) {
    saveRotation(page, Kind::Char, character, floorText(rotation));
}

// Number 0 stores "0", which makes petPresent false while the pet's placement texts stay as they
// were.
void PageModel::tempFrameloPetFrameDataSave(int page, int pet, double category, double number) {
    if (std::string* code = element(page, Kind::Pet, pet, PetEffectEntry::frameCode))
        *code = frameCodeText(category, number, true);
}
void PageModel::tempFrameloPetPosDataSave(int page, int pet, double x, double y) {
    savePosition(page, Kind::Pet, pet, x, y);
}
void PageModel::tempFrameloPetScaleDataSave(int page, int pet, double scaleX, double scaleY) {
    saveScale(page, Kind::Pet, pet, scaleX, scaleY);
}
void PageModel::tempFrameloPetRotateDataSave(int page, int pet, double rotation) {
    saveRotation(page, Kind::Pet, pet, floorText(rotation));
}

// Category 3 belongs to pets only; here it stores "0" and the effect counts as absent.
void PageModel::tempFrameloEffectFrameDataSave(int page, int effect, double category, double number) {
    if (std::string* code = element(page, Kind::Effect, effect, PetEffectEntry::frameCode))
        *code = frameCodeText(category, number, false);
}
void PageModel::tempFrameloEffectPosDataSave(int page, int effect, double x, double y) {
    savePosition(page, Kind::Effect, effect, x, y);
}
void PageModel::tempFrameloEffectScaleDataSave(int page, int effect, double scaleX, double scaleY) {
    saveScale(page, Kind::Effect, effect, scaleX, scaleY);
}
void PageModel::tempFrameloEffectRotateDataSave(int page, int effect, double rotation) {
    saveRotation(page, Kind::Effect, effect, floorText(rotation));
}

// The filter keeps an untouched input from overwriting stored words. Skipping the write does not
// affect whether the text is present, as that depends on its y.
void PageModel::tempFrameloTextFrameDataSave(int page, int text, std::string_view content) {
    if (content.empty() || content == kTextPlaceholder) return;
    tempFrameloTextDataSave(page, text, content);
}
void PageModel::tempFrameloTextDataSave(int page, int text, std::string_view content) {
    if (std::string* words = element(page, Kind::Text, text, TextEntry::text)) words->assign(content);
}
// This also decides presence: textPresent reads the y stored here, so a y that floors to 0 or -200
// makes the speech text count as absent.
void PageModel::tempFrameloTextPosDataSave(int page, int text, double x, double y) {
    savePosition(page, Kind::Text, text, x, y);
}
void PageModel::tempFrameloTextScaleDataSave(int page, int text, double scaleX, double scaleY) {
    saveScale(page, Kind::Text, text, scaleX, scaleY);
}
void PageModel::tempFrameloTextRotateDataSave(int page, int text, double rotation) {
    saveRotation(page, Kind::Text, text, floorText(rotation));
}
void PageModel::tempFrameloTextColorDataSave(int page, int text, double colour) {
    if (std::string* e = element(page, Kind::Text, text, TextEntry::colorNum)) *e = numberText(colour);
}
void PageModel::tempFrameloTextTypDataSave(int page, int text, double style) {
    if (std::string* e = element(page, Kind::Text, text, TextEntry::textTypNum)) *e = numberText(style);
}

// Picture 0 is how an image text becomes absent, since imageTextPresent looks at this element
// alone.
void PageModel::tempFrameloImageTextFrameDataSave(int page, int imageText, double picture) {
    if (std::string* e = element(page, Kind::ImageText, imageText, ImageTextEntry::imageTextFrameNum))
        *e = numberText(picture);
}
void PageModel::tempFrameloImageTextPosDataSave(int page, int imageText, double x, double y) {
    savePosition(page, Kind::ImageText, imageText, x, y);
}
void PageModel::tempFrameloImageTextScaleDataSave(int page, int imageText, double scaleX, double scaleY) {
    saveScale(page, Kind::ImageText, imageText, scaleX, scaleY);
}
// The one rotation setter that does not floor its value.
void PageModel::tempFrameloImageTextRotateDataSave(int page, int imageText, double rotation) {
    saveRotation(page, Kind::ImageText, imageText, numberText(rotation));
}
void PageModel::tempFrameloImageTextColorDataSave(int page, int imageText, double colour) {
    if (std::string* e = element(page, Kind::ImageText, imageText, ImageTextEntry::colorNum))
        *e = numberText(colour);
}

// Erasing before appending keeps a name from appearing twice: with "char1", "pet1" in the list,
// raising char1 gives "pet1", "char1". The last entry is the topmost.
void PageModel::depthInfoArrayProc(int page, int group, int n) {
    PageData* p = editingPage(page);
    if (!p) return;
    std::string name = depthName(group, n);
    std::erase(p->DepthInfo, name);
    p->DepthInfo.push_back(std::move(name));
}

// A name that is not in the list changes nothing. A pair outside the 26 names removes the empty
// entries, as depthName returns the empty name for it.
void PageModel::depthInfoArrayDeleteProc(int page, int group, int n) {
    if (PageData* p = editingPage(page)) std::erase(p->DepthInfo, depthName(group, n));
}

// The counts are stored, not derived from the page, so they must be cleared together with it or
// they would still report the old objects.
void PageModel::frameloMakePageTempDataReset(int page) {
    PageData* p = editingPage(page);
    if (!p) return;
    tempCharViewNum[page] = 0;
    tempPetViewNum[page] = 0;
    tempEffectViewNum[page] = 0;
    tempTextViewNum[page] = 0;
    tempImageTextViewNum[page] = 0;
    *p = PageData{};
}

std::string PageModel::slotListText() const { return ShellUtil::arrayToStringProc(myFrameloDataSlot); }

void PageModel::readSlotList(std::string_view text) {
    // Must have as many entries as there are slots, since readFixedArray indexes it as far as the
    // output goes. The text "3,1" therefore gives 3, 1, 0, 0, 0.
    static const std::array<std::string, kSlots> empty = {"0", "0", "0", "0", "0"};
    readFixedArray(text, myFrameloDataSlot, empty);
}

int PageModel::slotPageCount(int slot) const {
    if (slot < 1 || slot > kSlots) return 0;
    // Flooring and clamping are done on the double, so a huge count is cut to 10 before the cast,
    // where it could overflow an int.
    const double count = std::floor(textToNumber(myFrameloDataSlot[static_cast<std::size_t>(slot - 1)]));
    return static_cast<int>(std::clamp(count, 0.0, static_cast<double>(kPages)));
}

}  // namespace framelo

/*
 * Gives stage objects their stacking-list names and decides which objects of a page are present.
 * One table of stems and counts serves both building a name and recognising one, so the two agree.
 * The constructor fills a page with "0", which the presence tests take as absent, so a fresh page
 * counts no objects.
 */
#include "page/PageData.hpp"

#include "page/NumberText.hpp"

namespace framelo {

namespace {

// Row 0 of the table below is filler, so that a group number, which starts at 1, is its index.
struct GroupName {
    std::string_view stem;
    int count;
};

// Indexed by DepthGroup.
constexpr GroupName kGroups[] = {
    {"", 0},
    {"char", PageData::kChars},
    {"pet", PageData::kPets},
    {"effect", PageData::kEffects},
    {"text", PageData::kTexts},
    {"imagetext", PageData::kImageTexts},
};

bool notZero(const std::string& element) { return element != "0"; }

}  // namespace

std::string depthName(int group, int n) {
    // Has to come before the lookup: group is a plain int and would index past the table.
    if (group < depthChar || group > depthImageText) return {};
    const GroupName& g = kGroups[group];
    if (n < 1 || n > g.count) return {};
    std::string name(g.stem);
    name += std::to_string(n);
    return name;
}

bool isDepthName(std::string_view name) {
    for (int group = depthChar; group <= depthImageText; ++group) {
        const GroupName& g = kGroups[group];
        if (!name.starts_with(g.stem)) continue;
        // The stem alone proves nothing: "text3" passes it but matches neither 1 nor 2. Digits are
        // compared as text, so "char01" is refused.
        const std::string_view number = name.substr(g.stem.size());
        for (int n = 1; n <= g.count; ++n)
            if (number == std::to_string(n)) return true;
    }
    return false;
}

PageData::PageData() {
    BgNum.fill("0");
    CharFrameData.fill("0");
    CharPosData.fill("0");
    PetData.fill("0");
    EffectData.fill("0");
    TextData.fill("0");
    ImageTextData.fill("0");
    // Follows the fills, which set these elements to "0" as well.
    for (int k = 1; k <= PageData::kTexts; ++k) text(k)[TextEntry::text] = kTextPlaceholder;
}

bool charPresent(const PageData& page, int k) {
    return k >= 1 && k <= PageData::kChars && notZero(page.charLook(k)[CharLook::bodyNum]);
}

bool petPresent(const PageData& page, int k) {
    return k >= 1 && k <= PageData::kPets && notZero(page.pet(k)[PetEffectEntry::frameCode]);
}

bool effectPresent(const PageData& page, int k) {
    return k >= 1 && k <= PageData::kEffects && notZero(page.effect(k)[PetEffectEntry::frameCode]);
}

bool textPresent(const PageData& page, int k) {
    // The range test comes first because text(k) checks nothing itself.
    if (k < 1 || k > PageData::kTexts) return false;
    const double y = textToNumber(page.text(k)[TextEntry::y]);
    return y != 0 && y != -200;
}

bool imageTextPresent(const PageData& page, int k) {
    return k >= 1 && k <= PageData::kImageTexts && notZero(page.imageText(k)[ImageTextEntry::imageTextFrameNum]);
}

ObjectCounts countObjects(const PageData& page) {
    ObjectCounts counts;
    for (int k = 1; k <= PageData::kChars; ++k) counts.chars += charPresent(page, k);
    for (int k = 1; k <= PageData::kPets; ++k) counts.pets += petPresent(page, k);
    for (int k = 1; k <= PageData::kEffects; ++k) counts.effects += effectPresent(page, k);
    for (int k = 1; k <= PageData::kTexts; ++k) counts.texts += textPresent(page, k);
    for (int k = 1; k <= PageData::kImageTexts; ++k) counts.imageTexts += imageTextPresent(page, k);
    return counts;
}

}  // namespace framelo

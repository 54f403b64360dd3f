#pragma once
// One page of a Framelo: eight arrays of texts.
//
// Every element is a text exactly as the page stores it (see page/NumberText.hpp for the
// number formats). A kind with several objects lays them out one after another: element e
// of object k (k from 1) is at index (k - 1) * stride + e. The seven fixed arrays always have
// their full lengths; only the stacking list `DepthInfo` varies (0 to 26 names as the editor
// keeps it, one more when a list read back from the empty text keeps its leading empty name;
// read from another writer, whatever its text splits into).

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framelo {

// The default text of both speech texts of every page.
inline constexpr std::string_view kTextPlaceholder = "텍스트를 입력해 주세요!";

// The entries of the object arrays: their widths (the strides) and element indexes. The five
// placement elements (x, y, scaleX, scaleY, rotation) follow each other in every kind.
struct BgEntry {
    static constexpr std::size_t size = 3;
    enum Element : std::size_t { bgCategoryNum, bgPictureNum, weatherNum };
};
struct CharLook {
    static constexpr std::size_t size = 13;
    // Entries 0 to 11 are the parts 1 to 12 in order.
    enum Element : std::size_t {
        bodyNum, eyebrowNum, eyesNum, mouthNum, balltouchNum, hairfNum, hairbNum,
        topNum, pantsNum, shoesNum, accessoriesNum, setNum, shoeTypNum
    };
};
struct CharPos {
    static constexpr std::size_t size = 5;
    enum Element : std::size_t { x, y, scaleX, scaleY, rotation };
};
struct PetEffectEntry {
    static constexpr std::size_t size = 6;
    enum Element : std::size_t { frameCode, x, y, scaleX, scaleY, rotation };
};
struct TextEntry {
    static constexpr std::size_t size = 8;
    enum Element : std::size_t { text, x, y, scaleX, scaleY, rotation, colorNum, textTypNum };
};
struct ImageTextEntry {
    static constexpr std::size_t size = 7;
    enum Element : std::size_t { imageTextFrameNum, x, y, scaleX, scaleY, rotation, colorNum };
};

// DepthGroup numbers of the stacking list.
enum DepthGroup : int { depthChar = 1, depthPet = 2, depthEffect = 3, depthText = 4, depthImageText = 5 };

// "char1", "pet3", "imagetext15", ...: the stacking-list name of object n of a group;
// the empty name for a pair outside the 26 names.
std::string depthName(int group, int n);
// Whether a stacking-list entry names one of the 26 stage objects (drawing skips the rest).
bool isDepthName(std::string_view name);

struct PageData {
    using Texts = std::vector<std::string>;
    template <std::size_t N> using Fixed = std::array<std::string, N>;

    // Objects of each kind on a page.
    static constexpr int kChars = 2;
    static constexpr int kPets = 3;
    static constexpr int kEffects = 4;
    static constexpr int kTexts = 2;
    static constexpr int kImageTexts = 15;

    Texts DepthInfo;                                                        // bottom first
    Fixed<BgEntry::size> BgNum;
    Fixed<CharLook::size * kChars> CharFrameData;            // 26
    Fixed<CharPos::size * kChars> CharPosData;               // 10
    Fixed<PetEffectEntry::size * kPets> PetData;             // 18
    Fixed<PetEffectEntry::size * kEffects> EffectData;       // 24
    Fixed<TextEntry::size * kTexts> TextData;                // 16
    Fixed<ImageTextEntry::size * kImageTexts> ImageTextData; // 105

    // The default record: an empty stacking list, every element "0", both speech texts
    // holding the placeholder.
    PageData();

    bool operator==(const PageData&) const = default;

    // The entry of object k (1-based). k must lie within its kind's range.
    std::span<std::string, CharLook::size> charLook(int k) { return entry<CharLook::size>(CharFrameData, k); }
    std::span<std::string, CharPos::size> charPos(int k) { return entry<CharPos::size>(CharPosData, k); }
    std::span<std::string, PetEffectEntry::size> pet(int k) { return entry<PetEffectEntry::size>(PetData, k); }
    std::span<std::string, PetEffectEntry::size> effect(int k) { return entry<PetEffectEntry::size>(EffectData, k); }
    std::span<std::string, TextEntry::size> text(int k) { return entry<TextEntry::size>(TextData, k); }
    std::span<std::string, ImageTextEntry::size> imageText(int k) { return entry<ImageTextEntry::size>(ImageTextData, k); }

    std::span<const std::string, CharLook::size> charLook(int k) const { return entry<CharLook::size>(CharFrameData, k); }
    std::span<const std::string, CharPos::size> charPos(int k) const { return entry<CharPos::size>(CharPosData, k); }
    std::span<const std::string, PetEffectEntry::size> pet(int k) const { return entry<PetEffectEntry::size>(PetData, k); }
    std::span<const std::string, PetEffectEntry::size> effect(int k) const { return entry<PetEffectEntry::size>(EffectData, k); }
    std::span<const std::string, TextEntry::size> text(int k) const { return entry<TextEntry::size>(TextData, k); }
    std::span<const std::string, ImageTextEntry::size> imageText(int k) const { return entry<ImageTextEntry::size>(ImageTextData, k); }

private:
    template <std::size_t W, std::size_t N>
    static std::span<std::string, W> entry(Fixed<N>& array, int k) {
        return std::span<std::string, W>(array.data() + static_cast<std::size_t>(k - 1) * W, W);
    }
    template <std::size_t W, std::size_t N>
    static std::span<const std::string, W> entry(const Fixed<N>& array, int k) {
        return std::span<const std::string, W>(array.data() + static_cast<std::size_t>(k - 1) * W, W);
    }
};

// Presence of object k (1-based; false outside its kind's range). Characters count by
// `bodyNum`, pets and effects by `frameCode`, image texts by `imageTextFrameNum` (each
// present when not "0", compared as texts); a speech text by its y, read as a number,
// being neither 0 (never added) nor -200 (removed, parked above the page).
bool charPresent(const PageData& page, int k);
bool petPresent(const PageData& page, int k);
bool effectPresent(const PageData& page, int k);
bool textPresent(const PageData& page, int k);
bool imageTextPresent(const PageData& page, int k);

// The number of present objects of each kind.
struct ObjectCounts {
    int chars = 0, pets = 0, effects = 0, texts = 0, imageTexts = 0;
    bool operator==(const ObjectCounts&) const = default;
};
ObjectCounts countObjects(const PageData& page);

}  // namespace framelo

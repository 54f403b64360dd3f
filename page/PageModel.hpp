#pragma once
// The page model of the root object: the three copies of a Framelo's pages, the editing
// pages' object counts, the setters through which the editor changes the editing pages,
// the stacking list and the page strings kept for the last save and registration.
// `AppRoot` derives from this class, so these fields and operations are its own.
//
// Indexing. A family of numbered fields is one array indexed by its number, 1-based as the
// number is: page p is [p] (1 to 10), slot s is [s] (1 to 5); index 0 exists and is never
// used. So `tempFrameloBgNum<p>` is `tempFramelo[p].BgNum`, `myFrameloDataPetData<s>_<p>`
// (and `myFrameloImageTextData<s>_<p>`) is `myFrameloData[s][p].PetData` (`.ImageTextData`),
// `frameloGalleryFrameloDepthInfo<p>` is `frameloGalleryFramelo[p].DepthInfo`,
// `tempPetViewNum<p>` is `tempPetViewNum[p]`. Arrays that are texts of the record keep
// their own 0-based indexes: `myFrameloDataSlot[s - 1]` is slot s's page count.

#include <array>
#include <string>
#include <string_view>

#include "page/PageData.hpp"
#include "page/PageStrings.hpp"

namespace framelo {

// The frameCode text of a pet (pet true) or an effect item: 100 x category + number for the
// palette categories (pets 1 to 3, effects 1 and 2), 10000000 + number for a full set's item
// (category 1000); "0" for number 0 or any other category.
std::string frameCodeText(double category, double number, bool pet);

class PageModel {
public:
    static constexpr int kPages = 10;  // pages of a Framelo
    static constexpr int kSlots = 5;   // save slots

    template <class T> using PerPage = std::array<T, kPages + 1>;
    template <class T> using PerSlot = std::array<T, kSlots + 1>;

    // Editing pages of the Framelo in the editor, with their counts of present objects.
    PerPage<PageData> tempFramelo;
    PerPage<int> tempCharViewNum{};
    PerPage<int> tempPetViewNum{};
    PerPage<int> tempEffectViewNum{};
    PerPage<int> tempTextViewNum{};
    PerPage<int> tempImageTextViewNum{};

    // The five save slots of ten pages, and each slot's page count as a text ("0" empty).
    PerSlot<PerPage<PageData>> myFrameloData;
    std::array<std::string, kSlots> myFrameloDataSlot;

    // The gallery Framelo being viewed and its page count.
    PerPage<PageData> frameloGalleryFramelo;
    int frameloGalleryPageNum = 0;

    // The page strings of the last save (`depthString<p>` ... `imageTextPosString<p>` are
    // the fields of saveStrings[p]) and of the last registration (`registerDepthString<p>`
    // ... of registerStrings[p]), and the slot list text of the last save.
    PerPage<PageStrings> saveStrings;
    PerPage<PageStrings> registerStrings;
    std::string slotString;

    // Every page of every copy holds the default record; every slot is empty.
    PageModel();

    // Editing-page setters. Page 1 to 10, then the object's number (character 1-2, pet 1-3,
    // effect 1-4, speech text 1-2, image text 1-15); a page or object outside its range
    // writes nothing. Positions and rotations are floored, scales get one decimal, item
    // numbers, codes, colours, styles and image-text rotations get their number text.
    void tempFrameloBgDataSave(int page, double category, double number, double mode, double weather);
    void tempFrameloCharFrameDataSave(int page, int character, int part, double number, double shoeType);
    void tempFrameloCharPosDataSave(int page, int character, double x, double y);
    void tempFrameloCharScaleDataSave(int page, int character, double scaleX, double scaleY);
    void tempFrameloCharRotateDataSave(int page, int character, double rotation);
    void tempFrameloPetFrameDataSave(int page, int pet, double category, double number);
    void tempFrameloPetPosDataSave(int page, int pet, double x, double y);
    void tempFrameloPetScaleDataSave(int page, int pet, double scaleX, double scaleY);
    void tempFrameloPetRotateDataSave(int page, int pet, double rotation);
    void tempFrameloEffectFrameDataSave(int page, int effect, double category, double number);
    void tempFrameloEffectPosDataSave(int page, int effect, double x, double y);
    void tempFrameloEffectScaleDataSave(int page, int effect, double scaleX, double scaleY);
    void tempFrameloEffectRotateDataSave(int page, int effect, double rotation);
    // Stores the content unless it is empty or the placeholder (the text palette's add and remove).
    void tempFrameloTextFrameDataSave(int page, int text, std::string_view content);
    // Stores the content as typed, whatever it is (the editor's commit of typed texts).
    void tempFrameloTextDataSave(int page, int text, std::string_view content);
    void tempFrameloTextPosDataSave(int page, int text, double x, double y);
    void tempFrameloTextScaleDataSave(int page, int text, double scaleX, double scaleY);
    void tempFrameloTextRotateDataSave(int page, int text, double rotation);
    void tempFrameloTextColorDataSave(int page, int text, double colour);
    void tempFrameloTextTypDataSave(int page, int text, double style);
    void tempFrameloImageTextFrameDataSave(int page, int imageText, double picture);
    void tempFrameloImageTextPosDataSave(int page, int imageText, double x, double y);
    void tempFrameloImageTextScaleDataSave(int page, int imageText, double scaleX, double scaleY);
    void tempFrameloImageTextRotateDataSave(int page, int imageText, double rotation);
    void tempFrameloImageTextColorDataSave(int page, int imageText, double colour);

    // Stacking list of an editing page: bring object n of DepthGroup group to the top, or
    // take it out. A (group, n) pair outside the 26 names stands for the empty name.
    void depthInfoArrayProc(int page, int group, int n);
    void depthInfoArrayDeleteProc(int page, int group, int n);

    // Editing page back to the default record, its five counts 0.
    void frameloMakePageTempDataReset(int page);

    // The slot list text: the five page counts joined with ",", slot 1 first.
    std::string slotListText() const;
    // Replaces the page counts by a slot list text: missing entries are "0", surplus dropped.
    void readSlotList(std::string_view text);
    // Slot s's page count read as a number and held to 0..10 (0 for a slot outside 1..5),
    // so that no reader goes past the ten stored pages.
    int slotPageCount(int slot) const;

private:
    enum class Kind { Char, Pet, Effect, Text, ImageText };

    PageData* editingPage(int page);
    // The five placement texts of object k of a kind on an editing page, or nullptr.
    std::string* placement(int page, Kind kind, int k);
    void savePosition(int page, Kind kind, int k, double x, double y);
    void saveScale(int page, Kind kind, int k, double scaleX, double scaleY);
    void saveRotation(int page, Kind kind, int k, std::string rotation);
    // The element at entry index `element` of object k of a kind, or nullptr.
    std::string* element(int page, Kind kind, int k, std::size_t element);
};

}  // namespace framelo

#pragma once
// The fixed facts about the ready-made art: item counts per palette category, per-page object
// limits, entries per object in the page record, and the sets with their names and prices.
// Filled once at start-up and never changed afterwards.

#include <array>
#include <string>
#include <vector>

namespace framelo {

struct Catalogue {
    static constexpr int paletteCount = 6;
    static constexpr int categoryLast = 15;

    void catalogueTableSet();
    // The table as the art has it, for whoever reads counts before the root's start-up has
    // filled its own copy (the editor's palettes are bound before that).
    static const Catalogue& artTable() {
        static const Catalogue table = [] {
            Catalogue c;
            c.catalogueTableSet();
            return c;
        }();
        return table;
    }

    // Items of category c of palette p, by [p][c]: palettes 1 sets, 2 backgrounds, 3 character
    // parts, 4 pets, 5 effects, 6 texts. Palette 1 holds the highest set code (from 1001).
    std::array<std::array<int, categoryLast + 1>, paletteCount + 1> frameloMakeObjectMaxNum{};
    // The same, 0 for a palette or category that does not exist.
    int objectMaxNum(int palette, int category) const;

    // The most objects of a kind on one page.
    int frameloMakeCharMaxNum = 0;
    int frameloMakePetMaxNum = 0;
    int frameloMakeEffectMaxNum = 0;
    int frameloMakeTextMaxNum = 0;
    int frameloMakeImageTextMaxNum = 0;

    // Sets in use, and the full sets (in ascending order) that have a back-hair or pants item.
    int fullSetItemMaxNum = 0;
    int charSetItemMaxNum = 0;
    std::vector<std::string> fullSetItemHairbArray;
    std::vector<std::string> fullSetItemPantsArray;

    // Entries that one object takes in its array of the page record.
    int charFrameDataNum = 0;
    int charPosDataNum = 0;
    int petPosDataNum = 0;
    int effectPosDataNum = 0;
    int textPosDataNum = 0;
    int imageTextPosDataNum = 0;

    // Names and prices (in pay, as texts) of set n at entry n - 1.
    std::vector<std::string> charSetItemNameArray;
    std::vector<std::string> charSetItemPriceArray;
    std::vector<std::string> fullSetItemNameArray;
    std::vector<std::string> fullSetItemPriceArray;
};

}  // namespace framelo

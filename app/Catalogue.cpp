/*
 * Fills the whole table from constants in one call and answers count lookups with a bounds check.
 * The name and price lists are sized by the set maxima assigned earlier in that call, so those
 * assignments must stay ahead of the loops.
 */
#include "app/Catalogue.hpp"

namespace framelo {

void Catalogue::catalogueTableSet() {
    // Entries not assigned below stay 0, so palette 4, category 4 counts as no items.
    frameloMakeObjectMaxNum = {};
    auto& counts = frameloMakeObjectMaxNum;
    counts[1][1] = 1012;
    counts[1][2] = 1015;
    counts[2][1] = 17;
    counts[2][2] = 16;
    for (int category = 3; category <= 15; ++category) counts[2][category] = 7;
    const int parts[] = {10, 11, 19, 16, 13, 20, 6, 20, 21, 18, 29, 29};
    // Categories start at 1 but parts at 0: category 7 takes parts[6], which is 6.
    for (int part = 1; part <= 12; ++part) counts[3][part] = parts[part - 1];
    counts[4][1] = 3;
    counts[4][2] = 3;
    counts[4][3] = 5;
    counts[5][1] = 23;
    counts[5][2] = 6;
    counts[6][1] = 2;
    counts[6][2] = 24;

    frameloMakeCharMaxNum = 2;
    frameloMakePetMaxNum = 3;
    frameloMakeEffectMaxNum = 4;
    frameloMakeTextMaxNum = 2;
    frameloMakeImageTextMaxNum = 15;

    fullSetItemMaxNum = 12;
    charSetItemMaxNum = 15;
    fullSetItemHairbArray = {"2", "4", "5", "6", "7", "9", "11", "12"};
    fullSetItemPantsArray = {"1", "3", "4", "6", "7", "8", "9", "10", "11", "12"};

    charFrameDataNum = 13;
    charPosDataNum = 5;
    petPosDataNum = 6;
    effectPosDataNum = 6;
    textPosDataNum = 8;
    imageTextPosDataNum = 7;

    // Emptied first so that a second call does not append duplicates.
    charSetItemNameArray.clear();
    charSetItemPriceArray.clear();
    for (int n = 1; n <= charSetItemMaxNum; ++n) {
        charSetItemNameArray.push_back("캐릭터 세트" + std::to_string(n));
        charSetItemPriceArray.push_back("7");
    }
    fullSetItemNameArray.clear();
    fullSetItemPriceArray.clear();
    for (int n = 1; n <= fullSetItemMaxNum; ++n) {
        fullSetItemNameArray.push_back("FULL 세트" + std::to_string(n));
        fullSetItemPriceArray.push_back("21");
    }
}

int Catalogue::objectMaxNum(int palette, int category) const {
    // Index 0 is never filled; palette 7 or category 16 would run past the arrays.
    if (palette < 1 || palette > paletteCount || category < 1 || category > categoryLast) return 0;
    return frameloMakeObjectMaxNum[palette][category];
}

}  // namespace framelo

/*
 * Checks the catalogue's tables against literal values after catalogueTableSet() has filled them.
 * Each test takes its own copy from filled(), so none depends on another. The item counts are read
 * both from the raw table and through objectMaxNum(), which must agree and must also cope with
 * numbers outside the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Catalogue.hpp"

namespace framelo {
namespace {

Catalogue filled() {
    Catalogue c;
    c.catalogueTableSet();
    return c;
}

TEST(Catalogue, PaletteItemCounts) {
    const Catalogue c = filled();
    // One row per palette, with an empty row 0 because palettes count from 1. Category 1 is the
    // first number of a row, hence the k - 1 below.
    const std::vector<std::vector<int>> want = {
        {},
        {1012, 1015},
        {17, 16, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
        {10, 11, 19, 16, 13, 20, 6, 20, 21, 18, 29, 29},
        {3, 3, 5},
        {23, 6},
        {2, 24},
    };
    int total = 0;
    for (int palette = 1; palette <= Catalogue::paletteCount; ++palette) {
        for (int category = 1; category <= Catalogue::categoryLast; ++category) {
            const std::size_t k = static_cast<std::size_t>(category);
            // Categories past the end of a row must hold 0: palette 4 lists 3, 3, 5, so its
            // category 4 expects 0.
            const int expected = k <= want[palette].size() ? want[palette][k - 1] : 0;
            EXPECT_EQ(c.frameloMakeObjectMaxNum[palette][category], expected) << palette << "_" << category;
            EXPECT_EQ(c.objectMaxNum(palette, category), expected);
            if (expected) ++total;
        }
    }
    // The filled categories per palette: 2 + 15 + 12 + 3 + 2 + 2 = 36.
    EXPECT_EQ(total, 36);
    // Numbers outside the table answer 0 instead of reading past it, on either side and for both
    // indexes.
    EXPECT_EQ(c.objectMaxNum(0, 1), 0);
    EXPECT_EQ(c.objectMaxNum(7, 1), 0);
    EXPECT_EQ(c.objectMaxNum(2, 16), 0);
    EXPECT_EQ(c.objectMaxNum(3, -1), 0);
}

TEST(Catalogue, LimitsAndEntriesPerObject) {
    const Catalogue c = filled();
    EXPECT_EQ(c.frameloMakeCharMaxNum, 2);
    EXPECT_EQ(c.frameloMakePetMaxNum, 3);
    EXPECT_EQ(c.frameloMakeEffectMaxNum, 4);
    EXPECT_EQ(c.frameloMakeTextMaxNum, 2);
    EXPECT_EQ(c.frameloMakeImageTextMaxNum, 15);
    EXPECT_EQ(c.charFrameDataNum, 13);
    EXPECT_EQ(c.charPosDataNum, 5);
    EXPECT_EQ(c.petPosDataNum, 6);
    EXPECT_EQ(c.effectPosDataNum, 6);
    EXPECT_EQ(c.textPosDataNum, 8);
    EXPECT_EQ(c.imageTextPosDataNum, 7);
}

TEST(Catalogue, SetsNamesAndPrices) {
    const Catalogue c = filled();
    EXPECT_EQ(c.fullSetItemMaxNum, 12);
    EXPECT_EQ(c.charSetItemMaxNum, 15);
    ASSERT_EQ(c.fullSetItemNameArray.size(), 12u);
    ASSERT_EQ(c.charSetItemNameArray.size(), 15u);
    EXPECT_EQ(c.fullSetItemNameArray.front(), "FULL 세트1");
    EXPECT_EQ(c.fullSetItemNameArray.back(), "FULL 세트12");
    EXPECT_EQ(c.charSetItemNameArray.front(), "캐릭터 세트1");
    EXPECT_EQ(c.charSetItemNameArray.back(), "캐릭터 세트15");
    EXPECT_EQ(c.fullSetItemPriceArray, std::vector<std::string>(12, "21"));
    EXPECT_EQ(c.charSetItemPriceArray, std::vector<std::string>(15, "7"));
    // Sets 1, 3, 8 and 10 are absent from this view, so a position in it is not a set number.
    EXPECT_EQ(c.fullSetItemHairbArray, (std::vector<std::string>{"2", "4", "5", "6", "7", "9", "11", "12"}));
    EXPECT_EQ(c.fullSetItemPantsArray,
              (std::vector<std::string>{"1", "3", "4", "6", "7", "8", "9", "10", "11", "12"}));
    // Item 3 of the back-hair view is full set 5, of the pants view full set 4.
    EXPECT_EQ(c.fullSetItemHairbArray[2], "5");
    EXPECT_EQ(c.fullSetItemPantsArray[2], "4");
}

}  // namespace
}  // namespace framelo

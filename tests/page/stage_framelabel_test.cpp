// Frame labels and the garment rules, as the page renderers read them from a stored look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "page/PageData.hpp"
#include "page/stage/FrameLabel.hpp"

namespace framelo {
namespace {

TEST(FrameLabel, JoinsThePrefixAndTheStoredText) {
    EXPECT_EQ(frameLabel("c", "3"), "c3");
    EXPECT_EQ(frameLabel("t", "12"), "t12");
    // A number is taken as well as text and is joined as plain digits.
    EXPECT_EQ(frameLabel("p", 10000000 + 1001), "p10001001");
    EXPECT_EQ(backgroundLabel("2", "5"), "b2_5");
    EXPECT_EQ(backgroundLabel("1000", "1012"), "b1000_1012");
    EXPECT_EQ(backgroundLabel("0", "7"), "b0");  // no category, whatever the picture
    EXPECT_EQ(backgroundLabel("", "7"), "b0");
    // Of the values tried, 1 and 2 name a frame; the others give an empty label, so there is no
    // label for clear weather.
    EXPECT_EQ(weatherLabel("1"), "rain");
    EXPECT_EQ(weatherLabel("2"), "snow");
    EXPECT_EQ(weatherLabel("0"), "");
    EXPECT_EQ(weatherLabel("3"), "");
}

// stored value, shoe type -> lower, upper, and whether a page renderer sets each.
struct GarmentCase {
    // The shoe type matters to shoes alone; the rows of other garments pass "0". A false flag in
    // the expected labels means the renderer leaves that layer untouched, so it shows what the
    // reset before it left there.
    Garment garment;
    const char* value;
    const char* shoeTyp;
    GarmentLabels expected;
};

TEST(FrameLabel, GarmentRulesPlaceEachItemOnItsLayers) {
    // Neighbouring items are chosen because the layer depends on the item and not on a range:
    // pants 5 go above and 2 below, shoes 6 above and 7 below. The layer without the item gets the
    // none label. Shoes of type 0 or 9 have both flags false, so even a stored 7 changes neither
    // layer.
    const GarmentCase cases[] = {
        {Garment::top, "1011", "0", {"t1011", "t1011", true, true}},
        {Garment::top, "5", "0", {"t5", "t0", true, false}},
        {Garment::top, "0", "0", {"t0", "t0", true, false}},
        {Garment::pants, "5", "0", {"p0", "p5", true, true}},
        {Garment::pants, "2", "0", {"p2", "p0", true, true}},
        {Garment::pants, "1005", "0", {"p1005", "p0", true, true}},
        {Garment::shoes, "0", "2", {"s0", "s0", true, true}},
        {Garment::shoes, "0", "4", {"s0", "s0", true, true}},
        {Garment::shoes, "6", "1", {"s0", "s6", true, true}},
        {Garment::shoes, "7", "1", {"s7", "s0", true, true}},
        {Garment::shoes, "3", "2", {"set3", "s0", true, true}},
        {Garment::shoes, "16", "2", {"s0", "set16", true, true}},
        {Garment::shoes, "1008", "3", {"s0", "s1008", true, true}},
        {Garment::shoes, "1001", "3", {"s1001", "s0", true, true}},
        {Garment::shoes, "1005", "4", {"charset1005", "s0", true, false}},
        {Garment::shoes, "7", "0", {"s0", "s0", false, false}},  // never given a type
        {Garment::shoes, "7", "9", {"s0", "s0", false, false}},
        {Garment::outfit, "3", "0", {"set3", "set0", true, false}},
        {Garment::outfit, "25", "0", {"set25", "set25", true, true}},
        {Garment::outfit, "1013", "0", {"set1013", "set1013", true, true}},
        {Garment::outfit, "1003", "0", {"set1003", "set0", true, false}},
    };
    for (const GarmentCase& c : cases) {
        EXPECT_EQ(garmentLabels(c.garment, c.value, c.shoeTyp), c.expected)
            << "garment " << static_cast<int>(c.garment) << " value " << c.value << " type " << c.shoeTyp;
    }
}

// Both characters of a page read their own thirteen entries, shoe type included.
TEST(FrameLabel, CharacterLabelsReadEachCharacterOfThePage) {
    PageData page;
    auto one = page.charLook(1);
    auto two = page.charLook(2);
    const std::array<std::string, CharLook::size> first = {"3", "1", "2", "4", "5", "6", "1",
                                                           "1011", "5", "16", "9", "0", "2"};
    const std::array<std::string, CharLook::size> second = {"1001", "1001", "1001", "1001", "1001",
                                                            "1001", "1001", "1001", "1001", "1008",
                                                            "1001", "0", "3"};
    // The looks are views into the page, so this copy writes the page's own data, which is read
    // back below.
    std::ranges::copy(first, one.begin());
    std::ranges::copy(second, two.begin());

    // Joins layer and label in one string, so a single comparison checks the layers, their order
    // and their labels. The body has no layer name and shows as "=c3". The drawn flag is left out.
    auto labelsOf = [](std::span<const std::string, CharLook::size> look) {
        std::vector<std::string> out;
        for (const CharLayerLabel& l : characterLabels(look)) out.push_back(std::string(l.layer) + "=" + l.label);
        return out;
    };
    // Top 1011 appears on both layers, pants 5 only on the upper one. Shoes 16 with type 2 become
    // set16 above and s0 below, and the outfit 0 empties both of its layers.
    const std::vector<std::string> expectOne = {
        "=c3", "mc_eyebrow=eb1", "mc_eyes=e2", "mc_mouth=m4", "mc_balltouch=bt5", "mc_hairf=hf6", "mc_hairb=hb1",
        "mc_top=t1011", "mc_toptop=t1011", "mc_pants=p0", "mc_toppants=p5", "mc_shoes=s0", "mc_topshoes=set16",
        "mc_accessories=a9", "mc_set=set0", "mc_topset=set0"};
    const std::vector<std::string> expectTwo = {
        "=c1001", "mc_eyebrow=eb1001", "mc_eyes=e1001", "mc_mouth=m1001", "mc_balltouch=bt1001",
        "mc_hairf=hf1001", "mc_hairb=hb1001", "mc_top=t1001", "mc_toptop=t0", "mc_pants=p1001",
        "mc_toppants=p0", "mc_shoes=s0", "mc_topshoes=s1008", "mc_accessories=a1001", "mc_set=set0",
        "mc_topset=set0"};
    const PageData& stored = page;
    EXPECT_EQ(labelsOf(stored.charLook(1)), expectOne);
    EXPECT_EQ(labelsOf(stored.charLook(2)), expectTwo);

    // Character 2's shoe type is the array's last element: changing it moves only its shoes.
    page.CharFrameData[25] = std::string(1, '1');
    const auto shoes = characterLabels(stored.charLook(2));
    // Entries 11 and 12 are mc_shoes and mc_topshoes in the order listed above.
    EXPECT_EQ(shoes[11].label, "s1008");
    EXPECT_EQ(shoes[12].label, "s0");
    EXPECT_EQ(labelsOf(stored.charLook(1)), expectOne);
}

}  // namespace
}  // namespace framelo

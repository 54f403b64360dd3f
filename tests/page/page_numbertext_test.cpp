// The three number formats of page elements and the reader every consumer uses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "page/NumberText.hpp"

namespace framelo {
namespace {

// Each table row pairs a double with the exact text it must produce. The tests loop over their own
// table, pass each value through one of the three writers and stream the value into the failure
// message, so a wrong row names itself. The last two tests turn the direction round and feed
// texts, written or junk, to textToNumber.
struct Case {
    double value;
    const char* text;
};

// 0.15 is stored just below the tie and must give 0.1. Scaling by ten first would round the
// product to exactly 1.5 and give 0.2.
TEST(NumberText, OneDecimalRoundsTheExactValueWithTiesAwayFromZero) {
    const Case cases[] = {
        {1, "1.0"},          {-1, "-1.0"},       {0, "0.0"},
        {-0.0, "0.0"},       // negative zero is not negative
        {0.15, "0.1"},       // 0.1499999999999999944...
        {0.25, "0.3"},       // an exact tie goes away from zero
        {-0.25, "-0.3"},     {0.75, "0.8"},      {-2.75, "-2.8"},
        {1.25, "1.3"},       {2.675, "2.7"},
        {-0.05, "-0.1"},     // -0.05000000000000000277...
        {0.05, "0.1"},       {1.45, "1.4"},      // 1.4499999999999999556...
        {-0.04, "-0.0"},     // a negative value keeps its sign
        {9.96, "10.0"},      {123.456, "123.5"}, {1.1, "1.1"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {std::numeric_limits<double>::infinity(), "0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(oneDecimalText(c.value), c.text) << c.value;
}

// Negative fractions go down, so -0.2 gives -1 rather than 0. 1e20 lies beyond a 64-bit integer,
// so the text cannot come from a cast to one.
TEST(NumberText, FloorGivesWholeDecimals) {
    const Case cases[] = {
        {123.95, "123"}, {-0.5, "-1"}, {235.6, "235"}, {-200, "-200"}, {0, "0"},
        {-0.0, "0"},     {-0.2, "-1"}, {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(floorText(c.value), c.text) << c.value;
}

TEST(NumberText, NumberTextIsShortestWithoutExponent) {
    const Case cases[] = {
        {12.5, "12.5"},         {0.1 + 0.2, "0.30000000000000004"}, {1000000, "1000000"},
        {10001012, "10001012"}, {-3, "-3"},                         {-0.0, "0"},
        {1e-7, "0.0000001"},    {305, "305"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// Only numberText keeps the value itself; floorText(-0.5) reads back as the -1 it wrote.
TEST(NumberText, EveryWrittenTextReadsBack) {
    for (double v : {12.5, 0.1 + 0.2, -7.25, 1e-7, 10001012.0}) EXPECT_EQ(textToNumber(numberText(v)), v);
    EXPECT_EQ(textToNumber(oneDecimalText(-1)), -1);
    EXPECT_EQ(textToNumber(floorText(-0.5)), -1);
}

// The whole text must be a number apart from surrounding blanks, so "12abc" gives 0 and not 12.
// "1e999" overflows and also gives 0.
TEST(NumberText, PlainTextToNumberTakesDecimalsAndReadsJunkAsZero) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},      {"0", 0},        {"12", 12},     {"-200", -200}, {"1.0", 1},   {" 7 ", 7},
        {"\t-1.5\n", -1.5}, {"+5", 5}, {".5", 0.5},    {"1e3", 1000},  {"abc", 0},   {"12abc", 0},
        {"inf", 0},   {"-nan", 0},     {"0x10", 0},    {"1e999", 0},   {"-", 0},     {"+-5", 0},
        {"1 2", 0},   {"1,5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace framelo

// Palette 3's art holds every piece the dresser finds by name, on every view it shows them.
#include <gtest/gtest.h>

#include <string>

#include "app/ArtSetup.hpp"
#include "platform/art/Library.hpp"
#include "platform/display/Clip.hpp"

namespace framelo {
namespace {

class DresserArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadAppArt(appArtDir(), /*strict=*/true); }
};

TEST_F(DresserArt, EveryViewHoldsTheButtonsAndStatesItsHandlersUse) {
    auto area = fl::create<fl::Clip>("MakeContents3");
    struct View { std::string label; int frame; };
    std::vector<View> views;
    for (int k = 1; k <= 12; ++k) views.push_back({"c" + std::to_string(k), -1});
    for (int k = 1; k <= 11; ++k) views.push_back({"fullset_c" + std::to_string(k), 20 + k});
    for (const View& v : views) {
        SCOPED_TRACE(v.label);
        area->gotoAndStop(v.label);
        if (v.frame > 0) { EXPECT_EQ(area->currentFrame(), v.frame); }
        else EXPECT_LT(area->currentFrame(), 21);
        for (int b = 1; b <= 32; ++b) EXPECT_TRUE(area->find("btn_blank" + std::to_string(b))) << b;
        for (int t = 1; t <= 8; ++t) EXPECT_TRUE(area->find("btn_blankt" + std::to_string(t))) << t;
        EXPECT_TRUE(area->find("mc_charaddclip"));
        EXPECT_TRUE(area->find("mc_fullsetbtnclip"));
        const bool body = area->currentFrame() == 1 || area->currentFrame() == 21;
        EXPECT_EQ(area->find("mc_charremoveclip") != nullptr, body);
        for (int j = 1; j <= 12; ++j)
            EXPECT_EQ(area->find("mc_fullsetunlock" + std::to_string(j)) != nullptr, v.frame > 0) << j;
    }
    area->gotoAndStop("c1");
    EXPECT_EQ(area->currentFrame(), 1);
    // The state clips and the switch show their two states by frame.
    for (const char* state : {"mc_charaddclip", "mc_charremoveclip", "mc_fullsetbtnclip"})
        EXPECT_EQ(area->clip(state)->totalFrames(), 2) << state;
}

TEST_F(DresserArt, TheStripHoldsTwelveTabsWithTwoStates) {
    auto strip = fl::create<fl::Clip>("MakeSubmenu3");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(strip->clip("mc_submenu" + std::to_string(k))->totalFrames(), 2) << k;
    // Dragged from x -90 to 0, the strip's tabs reach exactly across the screen's width.
    const fl::Rect last = strip->clip("mc_submenu12")->getBounds(strip.get());
    EXPECT_LE(last.right(), 480 + 90);
    EXPECT_GT(last.right(), 480 + 90 - 10);
}

}  // namespace
}  // namespace framelo

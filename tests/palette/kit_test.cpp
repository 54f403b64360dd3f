// The shared palette widgets: every instance resolves, the tool icons have their two states,
// and a sheet of the kit for a person to look at (test-out/palette/kit.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ArtSetup.hpp"
#include "platform/art/Library.hpp"
#include "platform/art/Verify.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"

namespace framelo {
namespace {

class PaletteKit : public ::testing::Test {
protected:
    void SetUp() override { loadAppArt(appArtDir(), /*strict=*/true); }
};

const std::vector<std::string> kIcons = {"Add", "Remove", "Mirror", "Enlarge", "Shrink", "RotatePlus", "RotateMinus",
                                         "Black", "White", "RemoveBg", "FullSet", "Rain", "Snow"};

TEST_F(PaletteKit, EveryInstanceResolvesAndIconsHaveBothStates) {
    const auto& lib = fl::art::Library::instance();
    EXPECT_TRUE(fl::art::unresolvedInstances(lib).empty());
    for (const std::string& icon : kIcons) {
        const auto clip = fl::create<fl::Clip>("PaletteIcon" + icon);
        ASSERT_EQ(clip->totalFrames(), 2) << icon;
    }
}

TEST_F(PaletteKit, SheetOfTheKit) {
    auto sheet = std::make_shared<fl::DisplayObject>();
    auto put = [&](const std::string& symbol, double x, double y, int frame) {
        auto c = fl::create<fl::Clip>(symbol);
        c->gotoAndStop(frame);
        c->setPosition(x, y);
        sheet->addChild(c);
        return c;
    };
    double x = 10;
    for (const std::string& icon : kIcons) {
        for (int frame = 1; frame <= 2; ++frame) {
            put("PaletteToolButton", x, 10 + (frame - 1) * 70, 1);
            put("PaletteIcon" + icon, x, 10 + (frame - 1) * 70, frame);
        }
        x += 72;
    }
    put("PaletteTab", 10, 160, 1);
    put("PaletteTab", 60, 160, 2);
    put("PaletteTabWide", 110, 160, 1);
    put("PaletteTabWide", 212, 160, 2);
    const std::vector<std::pair<std::string, std::string>> tiles = {
        {"PaletteTileBg", "b3_2"}, {"PaletteTilePet", "p203"}, {"PaletteTileEffect", "e105"},
        {"PaletteTileImageText", "it4"}, {"PaletteTileBalloon", "t2"}, {"PaletteTileBg", "b1000_1003"}};
    x = 10;
    for (const auto& [symbol, label] : tiles) {
        put(symbol, x, 220, 1)->clip("mc_item")->gotoAndStop(label);
        x += 80;
    }
    put("PaletteLock", 410, 220, 1);
    put("PaletteOwnedMark", 10 + 52, 216, 2);
    const fl::Bitmap picture = fl::render::capture(*sheet, {0, 0, 950, 310});
    ASSERT_FALSE(picture.empty());
    const std::string dir = std::string(FRAMELO_TEST_OUT_DIR) + "/palette";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(fl::render::writePng(picture, dir + "/kit.png", &error)) << error;
}

}  // namespace
}  // namespace framelo

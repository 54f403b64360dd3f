// The shared palette widgets: every instance resolves, the tool icons have their two states,
// and a sheet of the kit whose pieces each draw what they stand for (also written as
// test-out/palette/kit.png for a person to look at).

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
#include "tests/page/page_pictures.hpp"

namespace framelo {
namespace {

using test::differingPixels;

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

// A symbol on its own frame or label, captured over its own box on white.
fl::Bitmap pictureOf(const std::string& symbol, int frame, const std::string& itemLabel = "") {
    auto c = fl::create<fl::Clip>(symbol);
    c->gotoAndStop(frame);
    if (!itemLabel.empty()) c->clip("mc_item")->gotoAndStop(itemLabel);
    return fl::render::capture(*c, c->getBounds(c.get()));
}

fl::Bitmap blankLike(const fl::Bitmap& picture) {
    return fl::render::capture(fl::DisplayObject(), {0, 0, static_cast<double>(picture.width()), static_cast<double>(picture.height())});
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
        SCOPED_TRACE(icon);
        // Each icon draws something in both states, and the two states look different.
        const fl::Bitmap on = pictureOf("PaletteIcon" + icon, 1), off = pictureOf("PaletteIcon" + icon, 2);
        ASSERT_FALSE(on.empty());
        EXPECT_GT(differingPixels(blankLike(on), on), 0);
        EXPECT_GT(differingPixels(on, off), 0);
        for (int frame = 1; frame <= 2; ++frame) {
            put("PaletteToolButton", x, 10 + (frame - 1) * 70, 1);
            put("PaletteIcon" + icon, x, 10 + (frame - 1) * 70, frame);
        }
        x += 72;
    }
    const fl::Bitmap tabOn = pictureOf("PaletteTab", 2), tabOff = pictureOf("PaletteTab", 1);
    EXPECT_GT(differingPixels(tabOn, tabOff), 0) << "a lit tab shows it";
    put("PaletteTab", 10, 160, 1);
    put("PaletteTab", 60, 160, 2);
    put("PaletteTabWide", 110, 160, 1);
    put("PaletteTabWide", 212, 160, 2);
    const std::vector<std::pair<std::string, std::string>> tiles = {
        {"PaletteTileBg", "b3_2"}, {"PaletteTilePet", "p203"}, {"PaletteTileEffect", "e105"},
        {"PaletteTileImageText", "it4"}, {"PaletteTileBalloon", "t2"}, {"PaletteTileBg", "b1000_1003"}};
    x = 10;
    for (const auto& [symbol, label] : tiles) {
        SCOPED_TRACE(symbol + " " + label);
        // A tile with its item shows more than the empty tile.
        const fl::Bitmap withItem = pictureOf(symbol, 1, label), empty = pictureOf(symbol, 1);
        ASSERT_EQ(withItem.width(), empty.width());
        EXPECT_GT(differingPixels(empty, withItem), 0);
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

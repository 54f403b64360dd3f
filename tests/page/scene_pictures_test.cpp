// The scene art as the display draws it: contact sheets of every family for a person to look
// at (under FRAMELO_TEST_OUT_DIR), and the tint rule of the speech balloons.

#include <gtest/gtest.h>


#include "app/Catalogue.hpp"
#include "app/ArtSetup.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"

namespace framelo {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Clips look their symbols up in the one library of the process; each test runs in a process
// of its own, so the scene art is loaded here unless the whole art already is.
class ScenePictures : public ::testing::Test {
protected:
    void SetUp() override { loadAppArt(appArtDir(), /*strict=*/true); }

    static std::shared_ptr<fl::Clip> clipAt(const std::string& symbol, const std::string& label) {
        auto clip = fl::create<fl::Clip>(symbol);
        clip->gotoAndStop(label);
        return clip;
    }
};

// A sheet of cells in rows, each with its label under it.
class Sheet {
public:
    Sheet(int columns, double cell, double caption = 16) : columns_(columns), cell_(cell), caption_(caption) {}

    // The picture's own origin goes to (ox, oy) of the cell, at the given scale.
    void add(std::shared_ptr<fl::DisplayObject> picture, const std::string& label, double scale, double ox, double oy,
             bool card = true) {
        const double x = (count_ % columns_) * (cell_ + 6) + 6, y = (count_ / columns_) * (cell_ + caption_ + 6) + 6;
        if (card) {
            fl::art::Graphic g;
            g.shapes.push_back(fl::art::draw::outlined(fl::art::draw::rect(0, 0, cell_, cell_, 6), fl::art::Color::rgb(0xFFF6E5),
                                                       fl::art::Color::rgb(0xB9B4C0), 1));
            auto back = std::make_shared<fl::Shape>(std::move(g));
            back->setPosition(x, y);
            root_->addChild(back);
        }
        picture->setPosition(x + ox * scale, y + oy * scale);
        picture->setScale(scale, scale);
        root_->addChild(picture);
        fl::art::TextFieldDef def;
        def.text = label;
        def.style.size = 11;
        def.x = x, def.y = y + cell_ + 1, def.w = cell_, def.h = caption_;
        root_->addChild(std::make_shared<fl::TextField>(def));
        ++count_;
    }

    void write(const std::string& name) const {
        const int rows = (count_ + columns_ - 1) / columns_;
        const fl::Rect area{0, 0, columns_ * (cell_ + 6) + 6, rows * (cell_ + caption_ + 6) + 6};
        const fl::Bitmap sheet = fl::render::capture(*root_, area);
        ASSERT_FALSE(sheet.empty());
        std::string error;
        EXPECT_TRUE(fl::render::writePng(sheet, std::string(FRAMELO_TEST_OUT_DIR) + "/" + name, &error)) << error;
    }

private:
    std::shared_ptr<fl::DisplayObject> root_ = std::make_shared<fl::DisplayObject>();
    int columns_;
    double cell_, caption_;
    int count_ = 0;
};

std::string numbered(std::string prefix, int n) {
    prefix += std::to_string(n);
    return prefix;
}

std::string bgLabel(int c, int n) { return numbered(numbered("b", c) + "_", n); }

TEST_F(ScenePictures, ContactSheetOfBackgroundsAndWeather) {
    Catalogue cat;
    cat.catalogueTableSet();
    Sheet sheet(12, 120);
    for (int c = 1; c <= Catalogue::categoryLast; ++c)
        for (int n = 1; n <= cat.objectMaxNum(2, c); ++n) sheet.add(clipAt("StageBg", bgLabel(c, n)), bgLabel(c, n), 0.25, 0, 0, false);
    for (int k = 1; k <= cat.fullSetItemMaxNum; ++k)
        sheet.add(clipAt("StageBg", bgLabel(1000, 1000 + k)), bgLabel(1000, 1000 + k), 0.25, 0, 0, false);
    for (const char* weather : {"rain", "snow"}) {
        auto page = std::make_shared<fl::DisplayObject>();
        page->addChild(clipAt("StageBg", weather[0] == 'r' ? "b3_2" : "b4_3"));
        page->addChild(clipAt("StageWeather", weather));
        sheet.add(page, weather, 0.25, 0, 0, false);
    }
    sheet.write("contact_backgrounds.png");
}

TEST_F(ScenePictures, ContactSheetOfPetsAndEffects) {
    Catalogue cat;
    cat.catalogueTableSet();
    Sheet sheet(10, 110);
    auto codes = [&](int palette, const std::string& symbol, const std::string& letter) {
        std::vector<int> all;
        for (int c = 1; c <= Catalogue::categoryLast && cat.objectMaxNum(palette, c) > 0; ++c)
            for (int n = 1; n <= cat.objectMaxNum(palette, c); ++n) all.push_back(100 * c + n);
        for (int k = 1; k <= cat.fullSetItemMaxNum; ++k) all.push_back(10000000 + 1000 + k);
        for (int code : all) sheet.add(clipAt(symbol, numbered(letter, code)), numbered(letter, code), 0.55, 100, 100);
    };
    codes(4, "StagePet", "p");
    codes(5, "StageEffect", "e");
    sheet.write("contact_pets_effects.png");
}

TEST_F(ScenePictures, ContactSheetOfBalloonsAndImageTexts) {
    Catalogue cat;
    cat.catalogueTableSet();
    Sheet sheet(6, 150);
    // The balloons bare, then tinted black and white over a busy background, as the stage draws
    // them.
    for (int style = 1; style <= cat.objectMaxNum(6, 1); ++style) {
        const std::string label = numbered("t", style);
        sheet.add(clipAt("StageText", label), label, 0.4, 190, 160);
        for (const auto& [name, colour] : {std::pair{"black", 0x000000u}, std::pair{"white", 0xFFFFFFu}}) {
            auto page = std::make_shared<fl::DisplayObject>();
            page->addChild(clipAt("StageBg", name[0] == 'b' ? "b4_1" : "b7_2"));
            auto balloon = clipAt("StageText", label);
            balloon->field("txt_input")->setText("오늘은 정말 즐거운 날이야!");
            balloon->setPosition(245, 240);
            balloon->setTint(fl::art::Color::rgb(colour));
            page->addChild(balloon);
            sheet.add(page, label + " " + name, 150.0 / 480, 0, 0, false);
        }
    }
    for (int n = 1; n <= cat.objectMaxNum(6, 2); ++n) sheet.add(clipAt("StageImageText", numbered("it", n)), numbered("it", n), 0.42, 180, 180);
    // Image texts always stand under a tint too: two of them in black and white.
    for (const auto& [label, colour] : {std::pair{"it1", 0x000000u}, std::pair{"it6", 0xFFFFFFu}}) {
        auto page = std::make_shared<fl::DisplayObject>();
        page->addChild(clipAt("StageBg", "b2_1"));
        auto word = clipAt("StageImageText", label);
        word->setPosition(240, 240);
        word->setTint(fl::art::Color::rgb(colour));
        page->addChild(word);
        sheet.add(page, std::string(label) + " tinted", 150.0 / 480, 0, 0, false);
    }
    sheet.write("contact_texts.png");
}

// A solid tint colours every drawn pixel: a balloon tinted black shows its outline and its
// words, and the page under its inside stays visible.
TEST_F(ScenePictures, TintedBalloonDrawsOnlyItsOutlineAndWords) {
    struct Case {
        const char* style;
        double insideX, insideY;  // inside the balloon, clear of the text box
    };
    for (const Case& c : {Case{"t1", 0, 66}, Case{"t2", 0, 76}}) {
        SCOPED_TRACE(c.style);
        auto balloon = clipAt("StageText", c.style);
        balloon->field("txt_input")->setText("꽉 찬 말풍선");
        balloon->setTint(fl::art::Color::rgb(0x000000));
        // The capture covers the balloon's box; its pixel (px, py) shows the balloon's (px - 200, py - 200).
        const fl::Bitmap picture = fl::render::capture(*balloon, {-200, -200, 400, 400});
        ASSERT_FALSE(picture.empty());
        auto at = [&](double x, double y) { return picture.pixel(static_cast<int>(x + 200), static_cast<int>(y + 200)); };
        EXPECT_EQ(at(c.insideX, c.insideY), kWhite);
        EXPECT_EQ(at(0, -62), kWhite);  // above the text box
        auto dark = [](std::uint32_t p) { return (p & 0xFF) < 0x80; };
        int outline = 0;
        for (int x = 120; x < 200; ++x) outline += dark(at(x, 0));
        EXPECT_GT(outline, 0) << "no outline drawn right of the words";
        int words = 0, others = 0;
        for (int y = -38; y < 38; ++y)
            for (int x = -104; x < 104; ++x) {
                const std::uint32_t p = at(x, y);
                words += dark(p);
                // Every pixel is the tint or the ground, or an edge between them.
                const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                others += !(r == g && g == b);
            }
        EXPECT_GT(words, 40) << "the words are not drawn";
        EXPECT_EQ(others, 0) << "a colour other than the tint";
        EXPECT_LT(words, 208 * 76 / 2) << "the inside is filled";
    }
}

}  // namespace
}  // namespace framelo

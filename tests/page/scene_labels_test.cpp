// The scene art holds every label the catalogue and the full sets can produce, empty pictures
// where the number is 0, and one distinct, repeatable picture per item.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/Catalogue.hpp"
#include "page/art/ItemPainters.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/art/Verify.hpp"

namespace framelo {
namespace {

using fl::art::Library;
using fl::art::Placement;
using fl::art::Symbol;

// Reads the file in binary mode so its bytes arrive unchanged. A file that cannot be opened gives
// an empty text here, not an error.
std::string sceneArtText() {
    std::ifstream in(FRAMELO_ASSET_DIR "/art/items_scene.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Painters and strict mode are set up before the text is loaded, so both are in force while it is
// read. Each call builds a separate library that the caller owns, which lets a test compare two
// loads.
std::unique_ptr<Library> loadSceneArt() {
    registerScenePainters();
    auto lib = std::make_unique<Library>();
    lib->setStrict(true);
    lib->loadText(sceneArtText(), "items_scene.json");
    return lib;
}

// The drawn content of one frame of a symbol (its painted picture), or null.
const fl::art::Graphic* pictureOn(const Symbol& s, int frame) {
    // Both ends of a placement's frame range count, and the first graphic that covers the frame
    // wins. Fields and instances are passed over, so null means no painted picture, not an empty
    // frame.
    for (const Placement& p : s.placements)
        if (p.kind == Placement::Kind::Graphic && p.from <= frame && frame <= p.to) return &p.picture();
    return nullptr;
}

// What one symbol must offer. The lists are built from the catalogue's own counts, so an item
// added there without art makes the tests fail.
struct Expected {
    std::string symbol;
    std::vector<std::string> labels;  // each must exist and show a picture
    std::string empty;                // the label of the empty picture, "" for frame 1 unlabelled
};

std::vector<Expected> expectedLabels() {
    Catalogue cat;
    cat.catalogueTableSet();
    std::vector<Expected> out;
    // A code is 100 * category + number, so category 2, item 3 of the pets is "p203"; numbers must
    // stay below 100 or they would run into the next category. The walk ends at the first category
    // without items. Full set items follow with their own base, the first pet being "p10001001".
    auto codes = [&](int palette, const std::string& letter) {
        std::vector<std::string> labels;
        for (int c = 1; c <= Catalogue::categoryLast && cat.objectMaxNum(palette, c) > 0; ++c)
            for (int n = 1; n <= cat.objectMaxNum(palette, c); ++n) labels.push_back(letter + std::to_string(100 * c + n));
        for (int k = 1; k <= cat.fullSetItemMaxNum; ++k) labels.push_back(letter + std::to_string(10000000 + 1000 + k));
        return labels;
    };

    // Backgrounds keep category and number apart: "b3_2" is category 3, item 2. The full sets use
    // category 1000, giving "b1000_1001" for the first.
    auto bgLabel = [](int c, int n) {
        std::string label = "b";
        label += std::to_string(c);
        label += '_';
        label += std::to_string(n);
        return label;
    };
    Expected bg{"StageBg", {}, "b0"};
    // Unlike the codes above, an empty category does not end this walk; later ones are still
    // visited.
    for (int c = 1; c <= Catalogue::categoryLast; ++c)
        for (int n = 1; n <= cat.objectMaxNum(2, c); ++n) bg.labels.push_back(bgLabel(c, n));
    for (int k = 1; k <= cat.fullSetItemMaxNum; ++k) bg.labels.push_back(bgLabel(1000, 1000 + k));
    out.push_back(bg);
    // The two weathers are listed by hand, not taken from the catalogue, and their empty frame 1
    // has no label.
    out.push_back({"StageWeather", {"rain", "snow"}, ""});
    out.push_back({"StagePet", codes(4, "p"), "p0"});
    out.push_back({"StageEffect", codes(5, "e"), "e0"});
    // Palette 6 holds two families: category 1 gives the balloon styles and category 2 the image
    // texts.
    Expected texts{"StageText", {}, ""};
    for (int n = 1; n <= cat.objectMaxNum(6, 1); ++n) texts.labels.push_back("t" + std::to_string(n));
    out.push_back(texts);
    Expected words{"StageImageText", {}, "it0"};
    for (int n = 1; n <= cat.objectMaxNum(6, 2); ++n) words.labels.push_back("it" + std::to_string(n));
    out.push_back(words);
    return out;
}

class SceneArt : public ::testing::Test {
protected:
    // One library serves the whole suite. The static raw pointer takes over ownership from the
    // unique_ptr, and TearDownTestSuite deletes it after the last test.
    static void SetUpTestSuite() { lib = loadSceneArt().release(); }
    static void TearDownTestSuite() {
        delete lib;
        lib = nullptr;
    }
    static Library* lib;
};
Library* SceneArt::lib = nullptr;

TEST_F(SceneArt, EveryLabelTheCatalogueCanProduceShowsAPicture) {
    ASSERT_NE(lib, nullptr);
    std::size_t total = 0;
    for (const Expected& e : expectedLabels()) {
        SCOPED_TRACE(e.symbol);
        EXPECT_NO_THROW(fl::art::requireLabels(*lib, e.symbol, "", e.labels));
        const Symbol& s = lib->get(e.symbol);
        for (const std::string& label : e.labels) {
            const auto frame = lib->labelFrame(s, label);
            // Has to be an assert, because the frame is dereferenced on the next line.
            ASSERT_TRUE(frame) << label;
            const fl::art::Graphic* g = pictureOn(s, *frame);
            EXPECT_TRUE(g && !g->empty()) << label << " draws nothing";
        }
        // The sum guards against label lists that come out short or empty, which the loops would
        // pass without checking anything. A change to the catalogue's counts therefore needs a new
        // total below.
        total += e.labels.size();
    }
    // 136 backgrounds, 2 weathers, 23 pets, 41 effects, 2 balloons, 24 image texts.
    EXPECT_EQ(total, 228u);
    EXPECT_TRUE(fl::art::unresolvedInstances(*lib).empty());
}

TEST_F(SceneArt, NumberZeroAndFrameOneAreEmptyPictures) {
    for (const Expected& e : expectedLabels()) {
        if (e.symbol == "StageText") continue;  // balloon style 1 stands on frame 1
        SCOPED_TRACE(e.symbol);
        const Symbol& s = lib->get(e.symbol);
        // An empty string here means that frame 1 carries no label, so there is nothing to look
        // up.
        if (!e.empty.empty()) {
            EXPECT_EQ(lib->labelFrame(s, e.empty), 1);
        }
        EXPECT_EQ(pictureOn(s, 1), nullptr);
        // Stricter than the check before it: pictureOn sees graphics only, while this also catches
        // a field or an instance placed on frame 1.
        for (const Placement& p : s.placements) EXPECT_GT(p.from, 1) << "something stands on the empty frame";
    }
    const Symbol& weather = lib->get("StageWeather");
    EXPECT_EQ(weather.frameOf("rain"), 2);
    EXPECT_EQ(weather.frameOf("snow"), 3);
    EXPECT_EQ(lib->get("StageImageText").frameOf("it0"), 1);
}

TEST_F(SceneArt, BalloonStylesStandOnTheirOwnFramesWithTheInputField) {
    const Symbol& s = lib->get("StageText");
    EXPECT_EQ(s.frameOf("t1"), 1);
    EXPECT_EQ(s.frameOf("t2"), 2);
    EXPECT_EQ(s.frameCount, 2);
    // The checks in the loop run only for placements with the right name. These flags make the
    // test fail when a name is absent.
    bool field = false, backing = false;
    for (const Placement& p : s.placements) {
        if (p.name == "txt_input") {
            field = true;
            EXPECT_EQ(p.kind, Placement::Kind::Field);
            EXPECT_TRUE(p.field.input);
            EXPECT_TRUE(p.field.wrap);
            EXPECT_GT(p.field.maxChars, 0);
            // Frames 1 to 2 are the whole symbol, so the same field stays in place for both
            // balloon styles.
            EXPECT_EQ(p.from, 1);
            EXPECT_EQ(p.to, 2);
        }
        if (p.name == "mc_inputbg") {
            backing = true;
            EXPECT_EQ(p.kind, Placement::Kind::Instance);
            EXPECT_EQ(p.from, 1);
            EXPECT_EQ(p.to, 2);
        }
    }
    EXPECT_TRUE(field);
    EXPECT_TRUE(backing);
    // Nothing in a balloon is filled: a tint would fill the whole balloon and hide its words.
    auto noFills = [](const Symbol& sym) {
        for (const Placement& p : sym.placements)
            for (const fl::art::Shape& shape : p.picture().shapes)
                if (shape.fill.visible()) return false;
        return true;
    };
    EXPECT_TRUE(noFills(s));
    // The check looks only at shapes placed directly in the symbol it is given, so the backing
    // symbol needs a call of its own.
    EXPECT_TRUE(noFills(lib->get("StageTextInputBg")));
}

TEST_F(SceneArt, ItemsAreRepeatableAndNeighboursDiffer) {
    // A second library loaded from scratch, so equal symbols show that the pictures depend on
    // nothing left over from the first load.
    const std::unique_ptr<Library> again = loadSceneArt();
    for (const Expected& e : expectedLabels()) {
        SCOPED_TRACE(e.symbol);
        EXPECT_TRUE(lib->get(e.symbol) == again->get(e.symbol)) << "the same numbers drew another picture";
        const Symbol& s = lib->get(e.symbol);
        // Compares each label with the one before it, also across the step from one category to
        // the next. Pictures further apart in the list are not compared.
        for (std::size_t i = 1; i < e.labels.size(); ++i) {
            const fl::art::Graphic* a = pictureOn(s, *s.frameOf(e.labels[i - 1]));
            const fl::art::Graphic* b = pictureOn(s, *s.frameOf(e.labels[i]));
            ASSERT_TRUE(a && b);
            EXPECT_FALSE(*a == *b) << e.labels[i - 1] << " and " << e.labels[i] << " are the same picture";
        }
    }
}

// Backgrounds cover the page and stay on it; pets, effects, balloons and image texts sit about their origin so
// that scaling and turning keep them in place.
TEST_F(SceneArt, PicturesSitWhereTheStagePutsThem) {
    // The common box of all shapes and texts in a picture. It starts inside out, with minimum 1e9
    // and maximum -1e9, so the first item sets all four sides.
    auto extent = [](const fl::art::Graphic& g) {
        fl::art::draw::Bounds b{1e9, 1e9, -1e9, -1e9};
        for (const fl::art::Shape& s : g.shapes) {
            const auto sb = fl::art::draw::bounds(s.path);
            b.x0 = std::min(b.x0, sb.x0), b.y0 = std::min(b.y0, sb.y0);
            b.x1 = std::max(b.x1, sb.x1), b.y1 = std::max(b.y1, sb.y1);
        }
        for (const fl::art::StaticText& t : g.texts) {
            b.x0 = std::min(b.x0, t.x), b.y0 = std::min(b.y0, t.y);
            b.x1 = std::max(b.x1, t.x + t.w), b.y1 = std::max(b.y1, t.y + t.h);
        }
        return b;
    };
    for (const Expected& e : expectedLabels()) {
        SCOPED_TRACE(e.symbol);
        const Symbol& s = lib->get(e.symbol);
        for (const std::string& label : e.labels) {
            const fl::art::Graphic* g = pictureOn(s, *s.frameOf(label));
            ASSERT_NE(g, nullptr);
            const auto b = extent(*g);
            // These two families are drawn from the page's corner and must reach from 0 to 480
            // both ways, with at most 8 units beyond on any side. The others are judged by their
            // centre instead.
            if (e.symbol == "StageBg" || e.symbol == "StageWeather") {
                // Edge to edge, and nothing past the page but the halves of its edge lines.
                EXPECT_TRUE(b.x0 <= 0 && b.y0 <= 0 && b.x1 >= 480 && b.y1 >= 480) << label << " leaves a gap";
                EXPECT_TRUE(b.x0 >= -8 && b.y0 >= -8 && b.x1 <= 488 && b.y1 <= 488) << label << " spills past the page";
            } else {
                // Scaling and turning work about the origin, so a picture centred far from it
                // would swing away from its place. Up to 45 units off centre is accepted.
                EXPECT_LT(std::abs(b.centerX()), 45) << label;
                EXPECT_LT(std::abs(b.centerY()), 45) << label;
                EXPECT_LT(std::max(b.width(), b.height()), 400) << label;
            }
        }
    }
}

}  // namespace
}  // namespace framelo

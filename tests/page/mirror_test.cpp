// The editor mirror on mc_drawclip: pictures, garments, placements and tints of single
// edits, each on its own page only, and a page mirrored edit by edit drawn the same as the
// export renderer draws its record.

#include <gtest/gtest.h>

#include <sstream>

#include "page/NumberText.hpp"
#include "page/export/ExportPicture.hpp"
#include "page/stage/FrameLabel.hpp"
#include "tests/page/export_fixture.hpp"

namespace framelo::exporttest {
namespace {

// Everything the mirror can change on a page, as text, to compare pages.
std::string describe(const MakeStageClip& page) {
    std::ostringstream out;
    for (const auto& child : page.children()) {
        out << child->name() << ' ' << child->x() << ',' << child->y() << ' ' << child->scaleX() << ',' << child->scaleY()
            << ' ' << child->rotation();
        // Only children that are clips write a frame; for the others asClip() gives null and their
        // line holds just the placement and, if set, the tint.
        if (const auto* c = child->asClip()) out << ' ' << c->currentFrame();
        // The red channel alone tells a black tint from a white one, the two colours used here,
        // and a child without a tint writes nothing, so black and untinted differ as well.
        if (child->tint()) out << " tint" << child->tint()->r;
        out << '\n';
    }
    // The garment layers lie inside the character clips, so the loop over the page's direct
    // children does not reach them; without this part a changed garment would go unseen.
    for (int k = 1; k <= 2; ++k) {
        for (std::string_view layer : kCharLayers) out << page.character(k)->clip(layer)->currentFrame() << ' ';
        out << page.textInput(k)->text() << '\n';
    }
    return out.str();
}

// Gives the tests the pages of clip 1, the one the drawClip calls change. page() dereferences the
// result unchecked, so p must be a page that exists.
class MirrorTest : public ExportTest {
protected:
    MakeStageClip& page(int p) { return *clip(1).page(p); }
};

// The rows run in order on page 4 with no reset between them, so a row must also undo what an
// earlier one left. After rain is shown, snow sent to the rain switch has to bring the weather
// clip back to frame 1.
TEST_F(MirrorTest, FrameProcShowsThePictureOfEachKind) {
    struct Case {
        // kind picks the family: 2 background and weather, 4 pet, 5 effect, 6 speech text, 7 image
        // text. k is the object within it; for kind 2, 0 is the background, 1 the rain switch and
        // 2 the snow switch.
        int k, kind;
        double category, number;
        std::string child, label;  // label "" : frame 1
    };
    // Pet and effect labels carry a code: category 2 with number 3 gives 2 * 100 + 3, "p203",
    // while category 1000 is put in front of the number, as in "p10001001". An unusable pair falls
    // back to the empty picture, "p0" or "e0". Kinds 6 and 7 go by the number alone, so text 2
    // shows "t2" in spite of its category 7.
    const Case cases[] = {
        {0, 2, 5, 0, "mc_bg", "b0"},  // the number decides: 0 removes the background
        {0, 2, 2, 5, "mc_bg", "b2_5"},
        {0, 2, 1000, 1001, "mc_bg", "b1000_1001"},
        {1, 2, 0, 1, "mc_rainsnowclip", "rain"},
        {1, 2, 0, 2, "mc_rainsnowclip", ""},  // the rain switch never shows snow
        {2, 2, 0, 2, "mc_rainsnowclip", "snow"},
        {2, 2, 0, 1, "mc_rainsnowclip", ""},
        {1, 4, 1000, 1001, "mc_pet1", "p10001001"},
        {2, 4, 2, 3, "mc_pet2", "p203"},
        {3, 4, 3, 5, "mc_pet3", "p305"},
        {3, 4, 4, 1, "mc_pet3", "p0"},
        {1, 4, 1, 0, "mc_pet1", "p0"},
        {1, 5, 3, 4, "mc_effect1", "e0"},  // effects have no third category
        {2, 5, 2, 6, "mc_effect2", "e206"},
        {4, 5, 1000, 1012, "mc_effect4", "e10001012"},
        {2, 6, 7, 2, "mc_text2", "t2"},
        {15, 7, 0, 24, "mc_imagetext15", "it24"},
        {1, 7, 0, 0, "mc_imagetext1", "it0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child + " " + numberText(c.category) + " " + numberText(c.number));
        root().drawClipFrameProc(4, c.k, c.kind, c.category, c.number);
        auto child = page(4).clip(c.child);
        if (c.label.empty()) { EXPECT_EQ(child->currentFrame(), 1); }
        else EXPECT_EQ(child->currentFrameLabel(), c.label);
    }
}

TEST_F(MirrorTest, CallsOutsideTheTablesChangeNothing) {
    // A pet is shown before the snapshot, so a bad call that wrongly clears the page is noticed as
    // well as one that adds something.
    root().drawClipFrameProc(2, 1, 4, 1, 2);
    const std::string before = describe(page(2));
    AppRoot& r = root();
    r.drawClipFrameProc(2, 1, 3, 1, 3);    // characters change part by part
    r.drawClipFrameProc(2, 3, 2, 1, 1);    // no third weather switch
    r.drawClipFrameProc(2, 1, 8, 1, 1);
    r.drawClipFrameProc(2, 4, 4, 1, 1);    // no pet 4
    r.drawClipCharSubProc(2, 1, 14, 3, 1);
    r.drawClipCharSubProc(2, 3, 1, 3, 1);  // no character 3
    // Kind 2 has no placement, so a background cannot be moved; the calls below go one past the
    // last image text, to an unknown kind, to an unknown tint target and to a third speech text.
    r.drawClipPositionProc(2, 1, 2, 10, 10);
    r.drawClipScaleProc(2, 16, 7, 2, 2);
    r.drawClipRotationProc(2, 1, 9, 45);
    r.drawClipColorProc(2, 1, 6, 2);
    r.drawClipTextProc(2, 3, "셋");
    EXPECT_EQ(describe(page(2)), before);
    // There is no page to compare here, so the loop has no expectations: it shows only that the
    // calls return without failing.
    for (int p : {0, 11, -1}) {  // pages that do not exist
        r.drawClipFrameProc(p, 1, 4, 1, 2);
        r.drawClipCharSubProc(p, 1, 1, 3, 0);
        r.drawClipPositionProc(p, 1, 4, 5, 5);
        r.drawClipColorProc(p, 1, 1, 2);
        r.drawClipTextProc(p, 1, "x");
    }
}

// The steps build on each other, all on character 2 of page 3, so their order is part of the test.
// Part 13 expects "charset1011" in the shoes only because the outfit step before it put that
// there.
TEST_F(MirrorTest, CharSubProcFollowsTheGarmentRules) {
    struct Step {
        int part;
        // Matters for the shoes (part 10) and the outfit (part 12); the steps for other parts pass
        // 0.
        double number, shoeType;
        std::vector<std::pair<std::string, std::string>> layers;  // "" is the body
    };
    // A garment goes to its lower layer, its upper layer or both, and the layer it does not use
    // must be emptied. Pants 5 fill mc_toppants and empty mc_pants; pants 2 do the reverse. Shoes
    // of type 1 split by number, 3 below and 6 above, while type 0 leaves both shoe layers empty.
    // An outfit of type 2 fills one shoe layer with its own label: 16 the upper, 3 the lower.
    const Step steps[] = {
        {1, 3, 0, {{"", "c3"}}},
        {2, 4, 0, {{"mc_eyebrow", "eb4"}}},
        {7, 6, 0, {{"mc_hairb", "hb6"}}},
        {11, 29, 0, {{"mc_accessories", "a29"}}},
        {8, 1011, 0, {{"mc_top", "t1011"}, {"mc_toptop", "t1011"}}},
        {8, 4, 0, {{"mc_top", "t4"}, {"mc_toptop", "t0"}}},
        {9, 5, 0, {{"mc_pants", "p0"}, {"mc_toppants", "p5"}}},
        {9, 2, 0, {{"mc_pants", "p2"}, {"mc_toppants", "p0"}}},
        {10, 6, 1, {{"mc_shoes", "s0"}, {"mc_topshoes", "s6"}}},
        {10, 3, 1, {{"mc_shoes", "s3"}, {"mc_topshoes", "s0"}}},
        {10, 7, 0, {{"mc_shoes", "s0"}, {"mc_topshoes", "s0"}}},
        {10, 1008, 3, {{"mc_shoes", "s0"}, {"mc_topshoes", "s1008"}}},
        {12, 16, 2, {{"mc_set", "set16"}, {"mc_topset", "set0"}, {"mc_shoes", "s0"}, {"mc_topshoes", "set16"}}},
        {12, 3, 2, {{"mc_set", "set3"}, {"mc_topset", "set0"}, {"mc_shoes", "set3"}, {"mc_topshoes", "s0"}}},
        {12, 1011, 4, {{"mc_set", "set1011"}, {"mc_topset", "set1011"}, {"mc_shoes", "charset1011"}, {"mc_topshoes", "s0"}}},
        {13, 0, 0, {{"mc_set", "set0"}, {"mc_topset", "set0"}, {"mc_shoes", "charset1011"}}},  // shoes kept
        {12, 5, 1, {{"mc_set", "set5"}, {"mc_shoes", "s0"}, {"mc_topshoes", "s0"}}},  // the outfit takes the shoes
        {12, 0, 2, {{"mc_set", "set0"}, {"mc_topset", "set0"}, {"mc_shoes", "s0"}, {"mc_topshoes", "s0"}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("part " + std::to_string(s.part) + " " + numberText(s.number));
        root().drawClipCharSubProc(3, 2, s.part, s.number, s.shoeType);
        auto character = page(3).character(2);
        for (const auto& [layer, label] : s.layers)
            EXPECT_EQ(layer.empty() ? character->currentFrameLabel() : character->clip(layer)->currentFrameLabel(), label)
                << layer;
    }
    // Every step addressed character 2, so character 1 must still wear the empty top.
    EXPECT_EQ(page(3).character(1)->clip("mc_top")->currentFrameLabel(), "t0") << "the other character";
}

// The mirror keeps 120.5 as it is, whereas the page record's setters floor positions. The values
// are exact in binary, so plain equality is enough for doubles.
TEST_F(MirrorTest, PlacementReachesTheClipUnroundedAndTintsAreSolid) {
    AppRoot& r = root();
    for (int kind = 3; kind <= 7; ++kind) {
        r.drawClipPositionProc(5, 1, kind, 120.5, 33.25);
        r.drawClipScaleProc(5, 1, kind, -1.25, 1.25);
        r.drawClipRotationProc(5, 1, kind, 12.5);
        auto object = kind == 3 ? page(5).character(1) : kind == 4 ? page(5).pet(1) : kind == 5 ? page(5).effect(1)
                                 : kind == 6 ? page(5).text(1) : page(5).imageText(1);
        EXPECT_EQ(object->x(), 120.5);
        EXPECT_EQ(object->y(), 33.25);
        EXPECT_EQ(object->scaleX(), -1.25);
        EXPECT_EQ(object->scaleY(), 1.25);
        EXPECT_EQ(object->rotation(), 12.5);
    }
    // Colours 0 and 1 both give black and 2 gives white. The last row sets black after white on
    // the same image text, so an old tint must be replaced.
    const std::tuple<int, double, std::uint32_t> tints[] = {{1, 0, 0x000000}, {1, 1, 0x000000}, {1, 2, 0xFFFFFF},
                                                            {2, 2, 0xFFFFFF}, {2, 0, 0x000000}};
    for (const auto& [which, colour, rgb] : tints) {
        r.drawClipColorProc(5, 2, which, colour);
        auto object = which == 1 ? page(5).text(2) : page(5).imageText(2);
        // Stops the test when no tint was set, since the next line dereferences the optional.
        ASSERT_TRUE(object->tint());
        EXPECT_EQ(*object->tint(), fl::art::Color::rgb(rgb));
    }
    r.drawClipTextProc(5, 2, "안녕, 친구!");
    EXPECT_EQ(page(5).textInput(2)->text(), "안녕, 친구!");
}

TEST_F(MirrorTest, EditOnOnePageLeavesTheOthers) {
    AppRoot& r = root();
    // Both neighbours of page 2 are recorded before the first edit, so a call that lands one page
    // too low or too high shows up.
    const std::string first = describe(page(1)), third = describe(page(3));
    r.drawClipFrameProc(2, 0, 2, 1, 3);
    r.drawClipFrameProc(2, 2, 2, 0, 2);
    r.drawClipCharSubProc(2, 1, 12, 16, 2);
    r.drawClipFrameProc(2, 1, 6, 0, 2);
    r.drawClipTextProc(2, 1, "둘째 쪽");
    r.drawClipPositionProc(2, 1, 6, 100, 100);
    r.drawClipColorProc(2, 1, 1, 2);
    EXPECT_EQ(describe(page(1)), first);
    EXPECT_EQ(describe(page(3)), third);
}

// The editor's calls for a whole record, as its palettes and stage make them: the item, then
// the placement and the tint of every object.
void mirrorRecord(AppRoot& r, int p, const PageData& page) {
    auto num = [](const std::string& t) { return textToNumber(t); };
    r.drawClipFrameProc(p, 0, 2, num(page.BgNum[0]), num(page.BgNum[1]));
    const double weather = num(page.BgNum[BgEntry::weatherNum]);
    // The stored weather number serves as both switch and picture: 1 turns on rain, 2 snow. Other
    // values make no call, so the page must have been reset beforehand to show no weather.
    if (weather == 1 || weather == 2) r.drawClipFrameProc(p, static_cast<int>(weather), 2, 0, weather);
    // The five texts are x, y, horizontal scale, vertical scale and rotation, in that order; the
    // fixed span size rejects a slice of another length at compile time.
    auto place = [&](int k, int kind, std::span<const std::string, 5> at) {
        r.drawClipPositionProc(p, k, kind, num(at[0]), num(at[1]));
        r.drawClipScaleProc(p, k, kind, num(at[2]), num(at[3]));
        r.drawClipRotationProc(p, k, kind, num(at[4]));
    };
    for (int k = 1; k <= 2; ++k) {
        const auto look = page.charLook(k);
        const double typ = num(look[CharLook::shoeTypNum]);
        // An outfit first: it replaces the shoes, which the shoes' own part then sets.
        r.drawClipCharSubProc(p, k, 12, num(look[CharLook::setNum]), typ);
        // Part n is stored at index n - 1. Part 12 is left out because it was already drawn, and
        // drawing it again after part 10 would replace the shoes.
        for (int part = 1; part <= 11; ++part) r.drawClipCharSubProc(p, k, part, num(look[part - 1]), typ);
        place(k, 3, page.charPos(k));
    }
    for (int k = 1; k <= 3; ++k) {
        // Element 0 holds the code and the next five the placement. Code 305 splits into category
        // 3 and number 5, the pair the frame call takes.
        const double code = num(page.pet(k)[0]);
        r.drawClipFrameProc(p, k, 4, std::floor(code / 100), std::fmod(code, 100));
        place(k, 4, page.pet(k).subspan<1, 5>());
    }
    for (int k = 1; k <= 4; ++k) {
        const double code = num(page.effect(k)[0]);
        r.drawClipFrameProc(p, k, 5, std::floor(code / 100), std::fmod(code, 100));
        place(k, 5, page.effect(k).subspan<1, 5>());
    }
    for (int k = 1; k <= 2; ++k) {
        const auto t = page.text(k);
        r.drawClipFrameProc(p, k, 6, 0, num(t[TextEntry::textTypNum]));
        r.drawClipTextProc(p, k, t[TextEntry::text]);
        place(k, 6, t.subspan<1, 5>());
        r.drawClipColorProc(p, k, 1, num(t[TextEntry::colorNum]));
    }
    for (int k = 1; k <= 15; ++k) {
        const auto it = page.imageText(k);
        // An unused image text gets no calls at all, so it stays as the reset left it.
        if (it[0] == "0") continue;
        r.drawClipFrameProc(p, k, 7, 0, num(it[0]));
        place(k, 7, it.subspan<1, 5>());
        r.drawClipColorProc(p, k, 2, num(it[ImageTextEntry::colorNum]));
    }
}

// Draws one record along two paths, edit by edit on clip 1 and through the export renderer on clip
// 2, and compares the captures pixel by pixel.
TEST_F(MirrorTest, MirroredPageAndRenderedRecordGiveTheSamePicture) {
    AppRoot& r = root();
    for (int variant : {1, 2, 5}) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const PageData record = dressedPage(variant);
        // The variants share page 1, and mirrorRecord skips absent weather and unused image texts,
        // so leftovers of the previous variant have to go first.
        r.frameloMakePageDrawClipReset(1);
        mirrorRecord(r, 1, record);
        r.tempFramelo[1] = record;
        r.myFrameloData[1][1] = record;
        r.myFrameloImageSaveClipReset(1);
        r.myFrameloViewSet(1, 1);
        // Both clips get the stacking list of the same record, whichever page is asked for, so the
        // order of overlapping objects cannot cause a difference.
        exportPagesSet(clip(1), 1, [&](int) -> const std::vector<std::string>& { return record.DepthInfo; });
        exportPagesSet(clip(2), 1, [&](int) -> const std::vector<std::string>& { return record.DepthInfo; });
        const fl::Bitmap mirrored = exportCapture(clip(1), 1, nullptr);
        const fl::Bitmap rendered = exportCapture(clip(2), 1, nullptr);
        // The loops are bounded by the mirrored picture but read the rendered one too, so a
        // different height must end the test before any pixel is read.
        ASSERT_EQ(mirrored.height(), rendered.height());
        long differ = 0;
        for (int y = 0; y < mirrored.height(); ++y)
            for (int x = 0; x < mirrored.width(); ++x) differ += mirrored.pixel(x, y) != rendered.pixel(x, y);
        EXPECT_EQ(differ, 0);
        // Two blank pictures would also agree, so the page must hold more than 48000 by the ink
        // measure.
        EXPECT_GT(inkIn(mirrored, 0, 480), 480 * 100);
        if (variant == 1) fl::render::writePng(mirrored, outPath("mirrored_page.png"));
    }
}

}  // namespace
}  // namespace framelo::exporttest

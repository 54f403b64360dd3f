// The export renderers of my comics and the gallery, and the renderer choices of the one
// page-drawing unit that every page renderer uses.

#include <gtest/gtest.h>

#include "page/export/ExportPicture.hpp"
#include "page/render/PageDraw.hpp"
#include "tests/page/export_fixture.hpp"

namespace framelo::exporttest {
namespace {

// Stores a record where the app keeps it, resets the page in the export clip and draws it there,
// so the tests can read the result from the clip's objects without saving a picture.
class ExportRenderTest : public ExportTest {
protected:
    // Draws the record as page p of slot 1 (mode 2) or of the gallery copy (mode 3), into a
    // page that was reset first, as the exports do.
    MakeStageClip& render(int mode, int p, const PageData& record) {
        AppRoot& r = root();
        if (mode == 2) {
            r.myFrameloData[1][p] = record;
            r.myFrameloImageSaveClipReset(p);
            r.myFrameloViewSet(1, p);
        } else {
            r.frameloGalleryFramelo[p] = record;
            r.frameloGalleryImageSaveClipReset(p);
            r.frameloGalleryViewSet(p);
        }
        // This is the live page of the clip, not a copy: rendering the same mode and page again
        // changes what an earlier reference shows.
        return *clip(mode).page(p);
    }

    // The label of the frame a garment layer stands on tells which garment is drawn; labels ending
    // in 0 such as t0 or s0 are the empty layer.
    static std::string layer(MakeStageClip& page, int k, std::string_view name) {
        return page.character(k)->clip(name)->currentFrameLabel();
    }
};

void setLook(PageData& page, int k, CharLook::Element e, const std::string& v) { page.charLook(k)[e] = v; }

TEST_F(ExportRenderTest, GarmentsOfEachCharacterFollowItsOwnLook) {
    struct Case {
        std::string what;
        std::vector<std::tuple<int, CharLook::Element, std::string>> look;
        std::vector<std::tuple<int, std::string, std::string>> layers;
    };
    // Each case lists the look values to set, then the expected label per character and layer. For
    // shoes, type and number decide together: 1008 goes to mc_topshoes with type 3 but to mc_shoes
    // with type 1, type 4 gives the label charset1005 in place of s1005, and type 0 leaves both
    // layers empty. Several cases also check the other character, to catch a look applied to the
    // wrong one.
    const Case cases[] = {
        {"top 1011 on both layers", {{1, CharLook::topNum, "1011"}}, {{1, "mc_top", "t1011"}, {1, "mc_toptop", "t1011"}}},
        {"another top below", {{1, CharLook::topNum, "5"}}, {{1, "mc_top", "t5"}, {1, "mc_toptop", "t0"}}},
        {"pants 5 of character 2 on top", {{2, CharLook::pantsNum, "5"}},
         {{2, "mc_pants", "p0"}, {2, "mc_toppants", "p5"}, {1, "mc_pants", "p0"}}},
        {"each character's shoes by its own number",
         {{1, CharLook::shoesNum, "6"}, {1, CharLook::shoeTypNum, "1"}, {2, CharLook::shoesNum, "3"}, {2, CharLook::shoeTypNum, "1"}},
         {{1, "mc_topshoes", "s6"}, {1, "mc_shoes", "s0"}, {2, "mc_shoes", "s3"}, {2, "mc_topshoes", "s0"}}},
        {"a character set's shoes of character 2",
         {{2, CharLook::shoesNum, "1005"}, {2, CharLook::shoeTypNum, "4"}, {1, CharLook::shoesNum, "2"}, {1, CharLook::shoeTypNum, "1"}},
         {{2, "mc_shoes", "charset1005"}, {2, "mc_topshoes", "s0"}, {1, "mc_shoes", "s2"}}},
        {"shoes 0 whatever the type", {{2, CharLook::shoesNum, "0"}, {2, CharLook::shoeTypNum, "2"}},
         {{2, "mc_shoes", "s0"}, {2, "mc_topshoes", "s0"}}},
        {"full-set shoes 1008 on top, of type 1 below",
         {{1, CharLook::shoesNum, "1008"}, {1, CharLook::shoeTypNum, "3"}, {2, CharLook::shoesNum, "1008"}, {2, CharLook::shoeTypNum, "1"}},
         {{1, "mc_topshoes", "s1008"}, {1, "mc_shoes", "s0"}, {2, "mc_shoes", "s1008"}, {2, "mc_topshoes", "s0"}}},
        {"shoes without a type", {{1, CharLook::shoesNum, "4"}, {1, CharLook::shoeTypNum, "0"}},
         {{1, "mc_shoes", "s0"}, {1, "mc_topshoes", "s0"}}},
        {"outfit 24 on both layers, 3 below", {{1, CharLook::setNum, "24"}, {2, CharLook::setNum, "3"}},
         {{1, "mc_set", "set24"}, {1, "mc_topset", "set24"}, {2, "mc_set", "set3"}, {2, "mc_topset", "set0"}}},
    };
    for (const Case& c : cases) {
        for (int mode : {2, 3}) {
            SCOPED_TRACE(c.what + ", mode " + std::to_string(mode));
            // A page that held every top layer before: the reset empties them.
            PageData full;
            for (int k = 1; k <= 2; ++k) {
                setLook(full, k, CharLook::topNum, "1011");
                setLook(full, k, CharLook::pantsNum, "5");
                setLook(full, k, CharLook::setNum, "1");
                setLook(full, k, CharLook::shoesNum, "5");
                setLook(full, k, CharLook::shoeTypNum, "1");
            }
            // Drawn on the same page 4 as the case itself, so an expected t0, p0 or s0 holds only
            // if these garments are really gone.
            render(mode, 4, full);
            PageData page;
            // Elements the case does not name keep the defaults of a new PageData.
            for (const auto& [k, e, v] : c.look) setLook(page, k, e, v);
            MakeStageClip& drawn = render(mode, 4, page);
            for (const auto& [k, name, label] : c.layers) EXPECT_EQ(layer(drawn, k, name), label) << k << " " << name;
        }
    }
}

TEST_F(ExportRenderTest, BackgroundWeatherBalloonsTextsAndTints) {
    PageData page;
    // The three values are the background's group, its number and the weather. With group 0 the
    // number 5 has no effect and the label is b0, while 1000 and 1003 further down give
    // b1000_1003.
    page.BgNum = {"0", "5", "0"};
    // t1 writes through to the page's record, which is why changing it again further down alters
    // what the next render draws.
    auto t1 = page.text(1);
    t1[TextEntry::textTypNum] = "2";
    t1[TextEntry::colorNum] = "2";
    t1[TextEntry::y] = "100";
    auto t2 = page.text(2);
    // The spaces and the 0 must survive here, whereas the realTextOnly choice would show such a
    // text as empty.
    t2[TextEntry::text] = "  0";  // drawn as stored
    t2[TextEntry::colorNum] = "0";
    for (int k = 1; k <= 15; ++k) {
        page.imageText(k)[ImageTextEntry::imageTextFrameNum] = std::to_string(k);
        // Odd image texts get colour 1, drawn black, and even ones colour 2, drawn white.
        page.imageText(k)[ImageTextEntry::colorNum] = k % 2 ? "1" : "2";
    }
    for (int mode : {2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        MakeStageClip& drawn = render(mode, 2, page);
        EXPECT_EQ(drawn.bg()->currentFrameLabel(), "b0");
        EXPECT_EQ(drawn.weather()->currentFrame(), 1);
        EXPECT_EQ(drawn.text(1)->currentFrame(), 2);
        EXPECT_EQ(drawn.text(1)->currentFrameLabel(), "t2");
        EXPECT_EQ(drawn.textInput(1)->text(), kTextPlaceholder) << "the placeholder is exported as it stands";
        EXPECT_EQ(drawn.textInput(2)->text(), "  0");
        // Text colour 2 gives white, and 0 gives black.
        EXPECT_EQ(*drawn.text(1)->tint(), fl::art::Color::rgb(0xFFFFFF));
        EXPECT_EQ(*drawn.text(2)->tint(), fl::art::Color::rgb(0x000000));
        EXPECT_EQ(drawn.text(1)->y(), 100);
        for (int k = 1; k <= 15; ++k) {
            EXPECT_EQ(drawn.imageText(k)->currentFrameLabel(), "it" + std::to_string(k));
            EXPECT_EQ(*drawn.imageText(k)->tint(), fl::art::Color::rgb(k % 2 ? 0x000000 : 0xFFFFFF));
        }
        // Style "0" keeps the balloon's frame; weather 2 shows snow; a full set's background.
        page.BgNum = {"1000", "1003", "2"};
        t1[TextEntry::textTypNum] = "0";
        MakeStageClip& again = render(mode, 2, page);
        // Frame 2 comes from the first drawing: neither the reset inside render nor style 0 moves
        // the balloon.
        EXPECT_EQ(again.text(1)->currentFrame(), 2);
        EXPECT_EQ(again.weather()->currentFrameLabel(), "snow");
        EXPECT_EQ(again.bg()->currentFrameLabel(), "b1000_1003");
        // Restores the record, because the same one is drawn again for the next mode.
        page.BgNum = {"0", "5", "0"};
        t1[TextEntry::textTypNum] = "2";
    }
}

TEST_F(ExportRenderTest, PlacementsAreDrawnAsStored) {
    PageData page;
    page.PetData[0] = "102";
    const std::string at[] = {"12.75", "-30", "-1.5", "0.5", "33.3"};
    // Each pet takes six values: number, x, y, the two scales and rotation. Index 1 + i therefore
    // fills the placement of pet 1, and 6 + 1 is the x of pet 2.
    for (int i = 0; i < 5; ++i) page.PetData[1 + i] = at[i];
    page.PetData[6 + 1] = "12abc";  // another writer's junk reads as 0
    MakeStageClip& drawn = render(3, 1, page);
    auto pet = drawn.pet(1);
    EXPECT_EQ(pet->currentFrameLabel(), "p102");
    EXPECT_EQ(pet->x(), 12.75);
    EXPECT_EQ(pet->y(), -30);
    EXPECT_EQ(pet->scaleX(), -1.5);
    EXPECT_EQ(pet->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(pet->rotation(), 33.3);
    EXPECT_EQ(drawn.pet(2)->x(), 0);
}

TEST_F(ExportRenderTest, PagesAndSlotsOutsideTheirRangesDrawNothing) {
    AppRoot& r = root();
    // The clamp maps 0 and 6 onto slots 1 and 5, so the five real slots are all dressed. A
    // renderer that pulled a bad slot number into range would then draw a visible page.
    for (int s = 0; s <= 6; ++s)
        for (int p = 1; p <= 10; ++p) r.myFrameloData[std::clamp(s, 1, 5)][p] = dressedPage(p);
    // Nothing has been drawn into this clip yet, so the reference shows it in its untouched state.
    const fl::Bitmap before = exportCapture(clip(2), 10, nullptr);
    // Slots 0 and 6 and pages 0 and 11 each lie one step outside the ranges 1 to 5 and 1 to 10.
    r.myFrameloViewSet(0, 1);
    r.myFrameloViewSet(6, 1);
    r.myFrameloViewSet(1, 0);
    r.myFrameloViewSet(1, 11);
    r.frameloGalleryViewSet(0);
    r.frameloGalleryViewSet(11);
    r.myFramelotextColorProc(11, 1, 2);
    r.frameloGalleryImageTextColorProc(1, 16, 2);
    const fl::Bitmap after = exportCapture(clip(2), 10, nullptr);
    long differ = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) differ += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(ExportRenderTest, AfterTheResetAPageDrawsTheSameWhateverTheClipHeld) {
    const PageData page = dressedPage(3);
    render(3, 1, page);
    const fl::Bitmap fresh = exportCapture(clip(3), 1, nullptr);
    // Variant 6 differs from variant 3 in many places: effect 107 against 104, and 24 against 3
    // for the first image text. Anything it left behind would show in the second drawing of
    // variant 3.
    render(3, 1, dressedPage(6));
    render(3, 1, page);
    const fl::Bitmap reused = exportCapture(clip(3), 1, nullptr);
    long differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x) differ += fresh.pixel(x, y) != reused.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

// The choices of the screens' renderers, on a page of the export clip as a plain target.

TEST_F(ExportRenderTest, RealTextChoiceShowsOnlyTypedTexts) {
    // Leading spaces and line breaks are skipped when deciding whether a text is the placeholder
    // or a bare 0, but a text that counts as real is shown with its spaces kept. "0개" is real
    // because more follows the 0.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(kTextPlaceholder), ""}, {"0", ""},  {"   0", ""}, {" \n" + std::string(kTextPlaceholder), ""},
        {"  안녕", "  안녕"},                 {"0개", "0개"},
    };
    PageDrawChoices choices;
    choices.content = PageDrawChoices::Content::realTextOnly;
    for (const auto& [stored, shown] : cases) {
        MakeStageClip& target = *clip(3).page(5);
        // The page is reset directly because this test calls pageDraw itself and does not go
        // through render.
        target.pageReset();
        PageData page;
        page.text(2)[TextEntry::text] = stored;
        pageDraw(target, page, choices);
        EXPECT_EQ(target.textInput(2)->text(), shown) << stored;
    }
}

TEST_F(ExportRenderTest, StageChoicesRestackHideBackingsLabelBalloonsAndCountImageTexts) {
    MakeStageClip& target = *clip(3).page(6);
    PageData page;
    for (int k = 1; k <= 5; ++k) page.imageText(k)[ImageTextEntry::imageTextFrameNum] = "3";
    page.text(1)[TextEntry::textTypNum] = "2";
    // The empty name is skipped, and the other three end up as the topmost children in list order,
    // char2 last and so on top.
    page.DepthInfo = {"imagetext2", "text1", "", "char2"};
    // Counts what the record holds, which is five even though the choice below limits the drawing
    // to three.
    EXPECT_EQ(filledImageTextCount(page), 5);

    std::vector<std::pair<int, double>> tinted;
    PageDrawChoices choices;
    choices.restack = true;
    choices.balloon = PageDrawChoices::Balloon::byLabel;
    choices.hideInputBg = true;
    choices.imageTexts = 3;
    // Called once for each image text drawn, in order, so the recorded pairs also show that
    // numbers 4 and 5 were never tinted.
    choices.imageTextTint = [&](int k, double c) { tinted.emplace_back(k, c); };
    pageDraw(target, page, choices);

    const int last = target.numChildren() - 1;
    EXPECT_EQ(target.childAt(last)->name(), "mc_char2");
    EXPECT_EQ(target.childAt(last - 1)->name(), "mc_text1");
    EXPECT_EQ(target.childAt(last - 2)->name(), "mc_imagetext2");
    EXPECT_EQ(target.text(1)->currentFrameLabel(), "t2");
    EXPECT_FALSE(target.text(1)->object("mc_inputbg")->visible());
    // Text 2 is not in the restack list, yet its backing is hidden too: the choice applies to both
    // balloons.
    EXPECT_FALSE(target.text(2)->object("mc_inputbg")->visible());
    EXPECT_EQ(target.imageText(3)->currentFrameLabel(), "it3");
    EXPECT_EQ(target.imageText(4)->currentFrameLabel(), "it0") << "past the count: as the reset left it";
    EXPECT_EQ(target.imageText(4)->y(), MakeStageClip::kParkY);
    EXPECT_EQ(tinted, (std::vector<std::pair<int, double>>{{1, 0}, {2, 0}, {3, 0}}));
}

}  // namespace
}  // namespace framelo::exporttest

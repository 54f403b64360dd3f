// The page stage and the export clip: resets, masks, captures and the name strip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Renderer.hpp"
#include "stage_fixture.hpp"

namespace framelo {
namespace {

using namespace stagetest;

class StageClipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadStageArt(); }

    std::shared_ptr<ImageSaveStageClip> makeClip() {
        // The cast gives null if the factory makes a clip of another class. ASSERT cannot be used
        // in a function that returns a value, so the failure is recorded and the null still goes
        // to the caller.
        auto clip = std::dynamic_pointer_cast<ImageSaveStageClip>(fl::ClipFactory::create("ImageSaveStageClip"));
        EXPECT_TRUE(clip);
        return clip;
    }

    // A page with something in every kind of object, placed, turned, tinted and restacked.
    static void fill(MakeStageClip& page) {
        page.bg()->gotoAndStop("b1_1");
        page.weather()->gotoAndStop("snow");
        for (int k = 1; k <= 2; ++k) {
            auto c = page.character(k);
            c->gotoAndStop("c3");
            c->setPosition(120.5 * k, 200);
            c->setScale(-1.3, 1.3);
            c->setRotation(30);
            // The last frame of a layer needs no knowledge of its labels and takes the layer off
            // its empty first picture.
            for (std::string_view layer : kCharLayers) c->clip(layer)->gotoAndStop(c->clip(layer)->totalFrames());
            auto t = page.text(k);
            t->gotoAndStop("t2");
            t->setTint(fl::art::Color::rgb(0xFFFFFF));
            t->setPosition(100, 100 * k);
            t->setRotation(-45);
            page.textInput(k)->setText("안녕");
        }
        for (int k = 1; k <= 3; ++k) page.pet(k)->gotoAndStop("p101"), page.pet(k)->setPosition(50, 60);
        for (int k = 1; k <= 4; ++k) page.effect(k)->gotoAndStop("e101"), page.effect(k)->setRotation(90);
        for (int k = 1; k <= 15; ++k) {
            page.imageText(k)->gotoAndStop("it1");
            page.imageText(k)->setScale(2, 2);
            page.imageText(k)->setTint(fl::art::Color::rgb(0x000000));
        }
        // Adding a child that the page already has moves it to the end of the list, which is the
        // top.
        page.addChild(page.character(1));  // restacked: character 1 on top
        // The two backings get opposite values, so a reset that forced either value on both would
        // be noticed.
        page.text(1)->object("mc_inputbg")->setVisible(false);
        page.text(2)->object("mc_inputbg")->setVisible(true);
    }

    static void expectParked(const fl::DisplayObject& o, const std::string& what) {
        // The parking place is in the page's coordinates, 200 above its top edge. A reset must
        // also undo scale and rotation, or the next item put there would start out mirrored or
        // turned.
        EXPECT_EQ(o.x(), 0) << what;
        EXPECT_EQ(o.y(), -200) << what;
        EXPECT_EQ(o.scaleX(), 1) << what;
        EXPECT_EQ(o.scaleY(), 1) << what;
        EXPECT_EQ(o.rotation(), 0) << what;
    }

    static void expectEmptied(MakeStageClip& page) {
        EXPECT_EQ(page.bg()->currentFrameLabel(), "b0");
        // Weather and image texts are checked by frame number, since no empty label is known for
        // weather: its label for none is an empty string. The balloon frame and the tints are not
        // checked here, because a reset keeps them.
        EXPECT_EQ(page.weather()->currentFrame(), 1);
        for (int k = 1; k <= 2; ++k) {
            auto c = page.character(k);
            EXPECT_EQ(c->currentFrameLabel(), "c0");
            expectParked(*c, "character " + std::to_string(k));
            for (const CharPartLayers& part : kCharParts) {
                // The none label of each part is its prefix and 0. The body's layer name is empty,
                // so the loop skips it; its c0 is checked above.
                const std::string empty = frameLabel(part.prefix, 0);
                for (std::string_view layer : {part.lower, part.upper}) {
                    if (!layer.empty()) {
                        EXPECT_EQ(c->clip(layer)->currentFrameLabel(), empty) << layer;
                    }
                }
            }
            EXPECT_EQ(page.textInput(k)->text(), "");
            expectParked(*page.text(k), "speech text " + std::to_string(k));
        }
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(page.pet(k)->currentFrameLabel(), "p0"), expectParked(*page.pet(k), "pet");
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(page.effect(k)->currentFrameLabel(), "e0"), expectParked(*page.effect(k), "effect");
        for (int k = 1; k <= 15; ++k) {
            EXPECT_EQ(page.imageText(k)->currentFrame(), 1);
            expectParked(*page.imageText(k), "image text " + std::to_string(k));
        }
    }
};

TEST_F(StageClipTest, ClipsStartAsAResetLeavesThem) {
    auto clip = makeClip();
    for (int p = 1; p <= ImageSaveStageClip::kPages; ++p) {
        auto page = clip->page(p);
        ASSERT_TRUE(page) << p;
        // Pages lie 500 apart in the clip: page 1 at 0, page 3 at 1000.
        EXPECT_EQ(page->y(), 500.0 * (p - 1));
        expectEmptied(*page);
    }
    // Page numbers start at 1, and a number just outside either end gives null instead of a
    // neighbouring page.
    EXPECT_EQ(clip->page(0), nullptr);
    EXPECT_EQ(clip->page(11), nullptr);
    // Objects are looked up by their depth name, such as imagetext15. The empty name and the clip
    // name mc_char1 are no depth names and give null.
    EXPECT_EQ(clip->page(1)->depthObject("imagetext15"), clip->page(1)->imageText(15));
    EXPECT_EQ(clip->page(1)->depthObject(""), nullptr);
    EXPECT_EQ(clip->page(1)->depthObject("mc_char1"), nullptr);
}

// Each of the root's three resets empties page p of its own clip and keeps what the reset
// leaves: balloon styles, tints, the stacking order, the input backing and the mask.
TEST_F(StageClipTest, EachResetEmptiesOnePageOfItsClipOnly) {
    struct Case {
        // Pairs each reset with the member it must work on, so one body can test all three and
        // also check the two clips that it must leave alone.
        const char* name;
        std::function<void(StageResets&, int)> reset;
        std::shared_ptr<ImageSaveStageClip> StageResets::*clip;
    };
    const Case cases[] = {
        {"frameloMakePageDrawClipReset", [](StageResets& r, int p) { r.frameloMakePageDrawClipReset(p); },
         &StageResets::mc_drawclip},
        {"myFrameloImageSaveClipReset", [](StageResets& r, int p) { r.myFrameloImageSaveClipReset(p); },
         &StageResets::mc_myframelodrawclip},
        {"frameloGalleryImageSaveClipReset", [](StageResets& r, int p) { r.frameloGalleryImageSaveClipReset(p); },
         &StageResets::mc_framelogallerydrawclip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageResets root;
        root.mc_drawclip = makeClip();
        root.mc_myframelodrawclip = makeClip();
        root.mc_framelogallerydrawclip = makeClip();
        for (auto member : {&StageResets::mc_drawclip, &StageResets::mc_myframelodrawclip,
                            &StageResets::mc_framelogallerydrawclip}) {
            (root.*member)->maskSet();
            // Filled after the masks are set, because maskSet hides the input backings and would
            // undo the visible one that is checked below. Pages 2 and 3 are filled in all three
            // clips, so a reset that hit the wrong page or clip would show.
            for (int p : {2, 3}) fill(*(root.*member)->page(p));
        }

        c.reset(root, 3);

        auto page = (root.*c.clip)->page(3);
        expectEmptied(*page);
        for (int k = 1; k <= 2; ++k) {
            // Frame 2 is the t2 that fill chose.
            EXPECT_EQ(page->text(k)->currentFrame(), 2) << "balloon style kept";
            EXPECT_TRUE(page->text(k)->tint().has_value()) << "speech text tint kept";
        }
        EXPECT_TRUE(page->imageText(7)->tint().has_value()) << "image text tint kept";
        // Character 1 was restacked to the top, so the last child shows whether the reset put the
        // order back.
        EXPECT_EQ(page->childAt(page->numChildren() - 1), page->character(1)) << "stacking order kept";
        EXPECT_FALSE(page->text(1)->object("mc_inputbg")->visible());
        EXPECT_TRUE(page->text(2)->object("mc_inputbg")->visible());
        EXPECT_EQ(page->mask(), (root.*c.clip)->pageMask(3));
        // Page 2 of the same clip, and page 3 of the other clips, are as they were.
        EXPECT_EQ((root.*c.clip)->page(2)->character(2)->currentFrameLabel(), "c3");
        for (auto member : {&StageResets::mc_drawclip, &StageResets::mc_myframelodrawclip,
                            &StageResets::mc_framelogallerydrawclip}) {
            if (member == c.clip) continue;
            // One pet and one text stand for the whole page: both still have what fill gave them.
            EXPECT_EQ((root.*member)->page(3)->pet(2)->currentFrameLabel(), "p101");
            EXPECT_EQ((root.*member)->page(3)->textInput(1)->text(), "안녕");
        }
    }
    StageResets none;  // a reset before the root has made its clips does nothing
    // All three clip pointers are still null here.
    none.frameloMakePageDrawClipReset(1);
}

TEST_F(StageClipTest, MaskSetTwiceLeavesTheClipAsOnce) {
    auto clip = makeClip();
    fill(*clip->page(1));
    clip->page(2)->character(1)->gotoAndStop("c1");
    // Near the bottom edge of a page 480 high, so the mask has something to cut and a changed mask
    // would alter the picture.
    clip->page(2)->character(1)->setPosition(400, 470);
    const fl::Rect area = ImageSaveStageClip::captureArea(2, false);

    clip->maskSet();
    const fl::Bitmap once = fl::render::capture(*clip, area);
    std::vector<const fl::DisplayObject*> masks;
    for (int p = 1; p <= ImageSaveStageClip::kPages; ++p) {
        // Addresses are kept, not shapes, so the check after the second call proves that the masks
        // are the same objects and not equal new ones.
        masks.push_back(clip->page(p)->mask().get());
        EXPECT_EQ(clip->page(p)->mask(), clip->pageMask(p));
        for (int k = 1; k <= 2; ++k) EXPECT_FALSE(clip->page(p)->text(k)->object("mc_inputbg")->visible());
    }
    clip->maskSet();
    const fl::Bitmap twice = fl::render::capture(*clip, area);
    for (int p = 1; p <= ImageSaveStageClip::kPages; ++p) EXPECT_EQ(clip->page(p)->mask().get(), masks[p - 1]);
    // The loop takes its bounds from the first picture but reads both, so the sizes must agree
    // before it starts.
    ASSERT_EQ(once.width(), twice.width());
    ASSERT_EQ(once.height(), twice.height());
    // Compares one pixel in nine, every third in both directions, to keep the test quick while
    // still crossing all of the picture.
    for (int y = 0; y < once.height(); y += 3)
        for (int x = 0; x < once.width(); x += 3) ASSERT_EQ(once.pixel(x, y), twice.pixel(x, y)) << x << "," << y;
}

// A removed object of page 2 waits at its parking place, which lies over page 1's area in
// the export clip: page 2's mask keeps it out of the picture.
TEST_F(StageClipTest, AParkedObjectOfPageTwoNeverShowsOverPageOne) {
    auto clip = makeClip();
    auto page2 = clip->page(2);
    page2->character(1)->gotoAndStop("c1");
    page2->character(1)->clip("mc_hairf")->gotoAndStop("hf16");
    page2->text(1)->gotoAndStop("t1");  // a removed speech text keeps its balloon
    const fl::Rect area = ImageSaveStageClip::captureArea(2, false);

    // Shows first that the parked objects do reach page 1. Page 2 starts at 500, so its parking
    // place is at 500 - 200 = 300. Without this check the white area below could be white for want
    // of any object there.
    const fl::Bitmap unmasked = fl::render::capture(*clip, area);
    ASSERT_FALSE(allWhite(unmasked, 0, 0, 480, 480)) << "the parked objects reach over page 1";
    clip->maskSet();
    const fl::Bitmap picture = fl::render::capture(*clip, area);
    // Goes down to 500 and so includes the band of 20 between page 1, which ends at 480, and page
    // 2.
    EXPECT_TRUE(allWhite(picture, 0, 0, 480, 500));
}

// An object dragged past the edge of page 4 is cut at the edge: nothing of it over the band
// below the page or over page 5.
TEST_F(StageClipTest, AnObjectDraggedPastThePageEdgeIsCutThere) {
    auto clip = makeClip();
    auto c = clip->page(4)->character(2);
    c->gotoAndStop("c4");
    c->clip("mc_set")->gotoAndStop("set27");
    // Page 4 starts at 1500, so the character stands at 1920 in the clip, 60 above the page's end
    // at 1980 and 40 from its right edge.
    c->setPosition(440, 420);
    clip->maskSet();
    const fl::Bitmap picture = fl::render::capture(*clip, ImageSaveStageClip::captureArea(5, false));
    // Five pages make 4 * 500 + 480 = 2480: the band after the last page is not part of the
    // capture.
    ASSERT_EQ(picture.height(), 2480);
    EXPECT_FALSE(allWhite(picture, 400, 1800, 480, 1980)) << "the part inside page 4 shows";
    EXPECT_TRUE(allWhite(picture, 0, 1980, 480, 2480)) << "the band and page 5 stay clear";
}

// The export with the name moves the strip under its last page; back at rest, a later and
// longer export without the name captures no trace of it.
TEST_F(StageClipTest, TheNameStripRestsOutsideEveryCaptureAfterAnExport) {
    auto clip = makeClip();
    clip->maskSet();
    // The largest area an export can take, with every page and the name, so a strip outside it is
    // outside the shorter exports too.
    const fl::Rect whole = ImageSaveStageClip::captureArea(ImageSaveStageClip::kPages, true);
    auto outside = [&] {
        // Bounds are asked for in the clip's coordinates, the same as those of the capture area,
        // so the two can be compared.
        const fl::Rect strip = clip->nameClip()->getBounds(clip.get());
        return !strip.intersects(whole);
    };
    EXPECT_TRUE(outside()) << "at rest from the start";

    clip->nameClipOutputSet(3, "초보 작가 : 홍길동");
    // Directly under page 3: 2 * 500 + 480 = 1480.
    EXPECT_EQ(clip->nameClip()->y(), 1480);
    EXPECT_EQ(clip->nameClip()->field("txt_name")->text(), "초보 작가 : 홍길동");
    const fl::Bitmap named = fl::render::capture(*clip, ImageSaveStageClip::captureArea(3, true));
    // The name adds 40 to the 1480 that three pages take.
    ASSERT_EQ(named.height(), 1520);
    EXPECT_FALSE(allWhite(named, 0, 1480, 480, 1520)) << "the strip shows under page 3";
    clip->nameClipRestSet();
    // The strip must be moved back after the capture, or its place at 1480 would fall inside the
    // longer export below.
    EXPECT_TRUE(outside());

    const fl::Bitmap plain = fl::render::capture(*clip, ImageSaveStageClip::captureArea(5, false));
    ASSERT_EQ(plain.height(), 2480);
    // Covers the strip's former place, 1480 to 1520, with 40 more on either side: the foot of page
    // 3, the band and the top of page 4, which are all empty in this clip.
    EXPECT_TRUE(allWhite(plain, 0, 1440, 480, 1560)) << "no strip over the band and page 4";
}

}  // namespace
}  // namespace framelo

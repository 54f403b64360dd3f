// The exported picture: its size, pages and bands, the name strip, the white ground, the
// restack, the file name, and how the export's popup ends, saved or failed.

#include <gtest/gtest.h>

#include <functional>

#include "page/export/ExportPicture.hpp"
#include "screens/menuclip7.hpp"
#include "page/render/PageDraw.hpp"
#include "tests/page/export_fixture.hpp"

namespace framelo::exporttest {
namespace {

// ---------------------------------------------------------------- size, pages, strip

struct SizeCase {
    int mode, pages;
    bool name;
    int height;
};

TEST_F(ExportTest, PictureHoldsPagesBandsAndStripWhereTheFormatPutsThem) {
    // Each page takes 480 rows with a band of 20 between pages, so n pages are 500 * n - 20 high,
    // and the strip adds 40. Three pages with the strip give 1500 - 20 + 40 = 1520.
    const SizeCase cases[] = {
        {1, 1, false, 480}, {1, 1, true, 520},   {2, 2, false, 980},
        {3, 10, true, 5020}, {1, 10, false, 4980}, {2, 10, true, 5020}, {2, 3, true, 1520},
    };
    root().qlyGameLevelNum = 5;
    root().qlyGameUserName = "김작가";
    for (const SizeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.pages) + " pages" +
                     (c.name ? ", strip" : ""));
        fillPages(c.mode, c.pages);
        const fl::Bitmap picture = exportPicture(c.mode, c.pages, c.name);
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(picture.width(), 480);
        EXPECT_EQ(picture.height(), c.height);
        for (int p = 1; p <= c.pages; ++p) {
            const int top = 500 * (p - 1);
            // A page has 480 * 480 = 230400 pixels; at least 48000 of them must carry ink, which
            // rules out a blank or barely drawn page without fixing its exact look.
            EXPECT_GT(inkIn(picture, top, top + 480), 480 * 100) << "page " << p;
            // The last page has no band under it: the picture ends there or the strip follows
            // directly.
            if (p < c.pages) {
                EXPECT_TRUE(rowsWhite(picture, top + 480, top + 500)) << "band after page " << p;
            }
        }
        const int pagesEnd = 500 * c.pages - 20;
        if (c.name) {
            // The strip has 480 * 40 = 19200 pixels, and more than half must differ from white.
            EXPECT_GT(inkIn(picture, pagesEnd, pagesEnd + 40), 480 * 20) << "the strip under the last page";
        }
        if (c.name && c.pages == 3) fl::render::writePng(picture, outPath("dressed_export.png"));
    }
}

// After an export the clip still holds its drawn and restacked pages, so capturing the same area
// again in one go gives a reference for the saved file, ten pages and strip included.
TEST_F(ExportTest, SavedPictureHasThePixelsOfTheCaptureDrawnOnOneThread) {
    root().qlyGameLevelNum = 5;
    root().qlyGameUserName = "김작가";
    for (int mode : {1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        fillPages(mode, 10);
        const fl::Bitmap saved = exportPicture(mode, 10, true);
        ASSERT_EQ(saved.height(), 5020);
        ImageSaveStageClip& c = clip(mode);
        // The export has already moved the strip back to rest but left its text in the field, so
        // the strip is put under page ten again with that text before the capture.
        c.nameClipOutputSet(10, c.nameClip()->field("txt_name")->text());
        const fl::Bitmap once = fl::render::capture(c, ImageSaveStageClip::captureArea(10, true), 1);
        c.nameClipRestSet();
        long off = 0;
        // Only the colour bytes are compared; the mask drops alpha.
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x) off += (saved.pixel(x, y) & 0xFFFFFF) != (once.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(off, 0);
    }
}

TEST_F(ExportTest, StripCarriesTheModesNameLineAndGoesBackToRest) {
    AppRoot& r = root();
    // The level supplies the title in front of the name in modes 1 and 2. Mode 3 ignores both user
    // fields and takes the gallery's output name instead.
    r.qlyGameLevelNum = 3;
    r.qlyGameUserName = "김작가";
    r.frameloGalleryImageOutputName = "달빛토끼";
    const std::pair<int, std::string> cases[] = {
        {1, "신입 작가 : 김작가"}, {2, "신입 작가 : 김작가"}, {3, "@Quillory - 달빛토끼님의 프라멜로"}};
    for (const auto& [mode, line] : cases) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        fillPages(mode, 2);
        const fl::Bitmap picture = exportPicture(mode, 2, true);
        // Two pages and the strip: 1000 - 20 + 40 = 1020.
        ASSERT_EQ(picture.height(), 1020);
        // Read after the export is over: the text stays in the field, while the strip itself is
        // back at its resting height.
        EXPECT_EQ(clip(mode).nameClip()->field("txt_name")->text(), line);
        EXPECT_EQ(clip(mode).nameClip()->y(), ImageSaveStageClip::kNameRestY);
        fl::render::writePng(picture, outPath("strip_mode" + std::to_string(mode) + ".png"));
    }
}

// The page is drawn once and exported three times, so the strip in the middle export is the only
// thing that could make the third differ from the first.
TEST_F(ExportTest, ExportWithoutTheNameNeverShowsAStripLeftByAnEarlierOne) {
    fillPages(2, 1);
    const fl::Bitmap first = exportPicture(2, 1, false);
    const fl::Bitmap named = exportPicture(2, 1, true);
    const fl::Bitmap again = exportPicture(2, 1, false);
    ASSERT_EQ(named.height(), 520);
    // Must hold before the pixel loop, which reads 480 rows from both pictures.
    ASSERT_EQ(again.height(), 480);
    long differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x) differ += first.pixel(x, y) != again.pixel(x, y);
    EXPECT_EQ(differ, 0);
    fl::render::writePng(again, outPath("after_strip_without_name.png"));
}

TEST_F(ExportTest, WhereNothingIsDrawnThePictureIsOpaqueWhite) {
    // Three pages of never-added objects (each at scale 0, the speech texts with the
    // placeholder), with an earlier export's strip and stacking left in the clip.
    fillPages(3, 2);
    exportPicture(3, 2, true);
    AppRoot& r = root();
    // A default record stands for a page to which nothing was ever added. The reset and redraw
    // that follow must then wipe what the two dressed pages left.
    for (int p = 1; p <= 3; ++p) r.frameloGalleryFramelo[p] = PageData();
    for (int p = 1; p <= 10; ++p) r.frameloGalleryImageSaveClipReset(p);
    for (int p = 1; p <= 3; ++p) r.frameloGalleryViewSet(p);
    const fl::Bitmap picture = exportPicture(3, 3, false);
    ASSERT_EQ(picture.height(), 1480);
    EXPECT_TRUE(rowsWhite(picture, 0, picture.height()));
}

// ---------------------------------------------------------------- restack

std::vector<std::string> order(const MakeStageClip& page) {
    // Goes through the children from bottom to top and keeps just three names, so the cases can
    // state a short order whatever else the page holds.
    std::vector<std::string> names;
    for (const auto& c : page.children())
        if (c->name() == "mc_pet1" || c->name() == "mc_char1" || c->name() == "mc_text1") names.push_back(c->name());
    return names;
}

TEST_F(ExportTest, RestackSkipsNamesOutsideTheTwentySixAndLeavesAnEmptyListAsItWas) {
    AppRoot& r = root();
    // Taken before any restack, so it is the order in which the art places the three objects.
    const std::vector<std::string> artOrder = order(*clip(2).page(1));
    ASSERT_EQ(artOrder, (std::vector<std::string>{"mc_char1", "mc_pet1", "mc_text1"}));
    struct Case {
        std::vector<std::string> list;
        std::vector<std::string> after;
    };
    // The cases run in sequence on one clip with no reset between them, so each starts from the
    // order the previous one left. A listed name moves to the top in its turn: from text, pet,
    // char, the list {"pet1"} gives text, char, pet. The last case matches nothing and therefore
    // expects that same order again, so moving or adding a case changes what its neighbours should
    // expect.
    const Case cases[] = {
        {{}, {"mc_char1", "mc_pet1", "mc_text1"}},
        {{""}, {"mc_char1", "mc_pet1", "mc_text1"}},  // an empty list read back from its page strings
        {{"text1", "", "cat", "mc_pet1", "pet1", "char1"}, {"mc_text1", "mc_pet1", "mc_char1"}},
        {{"pet1"}, {"mc_text1", "mc_char1", "mc_pet1"}},
        {{"PET1", "char 1", "imagetext16"}, {"mc_text1", "mc_char1", "mc_pet1"}},
    };
    r.myFrameloDataSlot[0] = "2";
    r.isMyFrameloOutputSlotNum = 1;
    for (const Case& c : cases) {
        r.myFrameloData[1][1].DepthInfo = c.list;
        // Character 1 is lowest in the art order, so if page 2 were restacked as well, this list
        // would lift it and the check below would notice.
        r.myFrameloData[1][2].DepthInfo = {"char1"};
        openWaiting(2);
        r.myFrameloImageSaveDepthProc(1);
        EXPECT_EQ(order(*clip(2).page(1)), c.after) << ::testing::PrintToString(c.list);
        EXPECT_EQ(order(*clip(2).page(2)), artOrder) << "a page after n is not touched";
        // Delivers the photo library's answer, so this export has ended before the next case opens
        // the popup.
        pump();
    }
}

// ---------------------------------------------------------------- file name

TEST_F(ExportTest, FileNameIsTheLocalMomentUnpadded) {
    // The fields are year, month from 0, day, weekday from Sunday as 0, hour, minute and second,
    // joined without padding. 2019, 2, 5, 2, 9, 7, 3 becomes 2019252973.
    EXPECT_EQ(exportFileName({2019, 2, 5, 2, 9, 7, 3}), "Image2019252973.png");
    EXPECT_EQ(exportFileName({2025, 10, 23, 0, 14, 30, 59}), "Image202510230143059.png");

    // Through the clock the root was given: a Tuesday, 5 March, 09:07:03, and a Sunday,
    // 23 November, 14:30:59.
    const std::pair<fl::Clock::TimePoint, std::string> moments[] = {
        {localMoment(2019, 2, 5, 9, 7, 3), "Image2019252973.png"},
        {localMoment(2025, 10, 23, 14, 30, 59), "Image202510230143059.png"},
    };
    fillPages(1, 1);
    for (const auto& [moment, name] : moments) {
        // The clock is set before the export starts, since the name is built from the moment it
        // shows.
        clock.set(moment);
        openWaiting(1);
        root().imageSaveDepthProc(1);
        pump();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(settings.photoDir) / name)) << name;
    }
}

// ---------------------------------------------------------------- how the popup ends

TEST_F(ExportTest, SavedPictureMovesTheWaitingPopupToItsModesEndState) {
    for (const ModeStates& m : kModes) {
        SCOPED_TRACE(m.ask);
        fillPages(m.mode, 1);
        openWaiting(m.mode);
        root().isImageOutputName = 1;
        if (m.mode == 1) root().imageSaveDepthProc(1);
        if (m.mode == 2) root().myFrameloImageSaveDepthProc(1);
        if (m.mode == 3) root().frameloGallerySaveDepthProc(1);
        EXPECT_EQ(root().isImageOutModeNum, m.mode);
        // Starting the export does not end the wait; the popup moves on only when the loop pass
        // below delivers the library's answer.
        EXPECT_EQ(root().messageMC->currentFrame(), root().messageMC->frameOf(m.waiting)) << "until the library answers";
        pump();
        EXPECT_EQ(root().messageMC->currentFrame(), root().messageMC->frameOf(m.end));
        EXPECT_EQ(root().isImageOutputName, 1) << "the end state's OK clears it";
    }
}

// The wait ended by the failure notice, whose OK closes it.
void expectFailed(AppRoot& r) {
    EXPECT_EQ(r.isMessageNum, 1);
    EXPECT_EQ(r.messageMC->currentFrame(), messageclip::kFailFrame);
}

TEST_F(ExportTest, PhotoLibraryErrorEndsTheWaitWithTheFailureNoticeAndTheExportCleared) {
    for (const ModeStates& m : kModes) {
        SCOPED_TRACE(m.ask);
        photos->setStatus(fl::photos::Authorization::Denied);  // access taken back during the export
        fillPages(m.mode, 2);
        openWaiting(m.mode);
        root().isImageOutputName = 1;
        // The flag is set for the gallery only, yet the check after the failure expects 0 in every
        // mode.
        root().menuMC7->isMove = m.mode == 3 ? 1 : 0;  // the gallery holds its tabs during its export
        if (m.mode == 1) root().imageSaveDepthProc(2);
        if (m.mode == 2) root().myFrameloImageSaveDepthProc(2);
        if (m.mode == 3) root().frameloGallerySaveDepthProc(2);
        pump();
        EXPECT_TRUE(saved().empty());
        expectFailed(root());
        EXPECT_EQ(root().isImageOutputName, 0);
        EXPECT_EQ(root().menuMC7->isMove, 0);
        // The failure notice would otherwise still be open when the next mode opens its popup.
        root().messageMCClose();
    }
}

TEST_F(ExportTest, GalleryFrameloOfMoreThanTenPagesExportsItsTenPages) {
    // Ten pages are filled but eleven are asked for; the count is cut to ten, giving 5000 - 20 +
    // 40 = 5020.
    fillPages(3, 10);
    EXPECT_EQ(exportPicture(3, 11, true).height(), 5020);
}

TEST_F(ExportTest, ExportThatCannotBeMadeIsRefusedAtOnceWithTheFailureNotice) {
    AppRoot& r = root();
    // Valid pages are in place for modes 2 and 3, so a refusal comes from the bad argument or slot
    // and not from an empty clip.
    fillPages(2, 1);
    fillPages(3, 1);
    struct Case {
        std::string what;
        int mode;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"a gallery Framelo without pages", 3, [&] { r.frameloGallerySaveDepthProc(0); }},
        {"a negative page count", 1, [&] { r.imageSaveDepthProc(-2); }},
        {"no slot to export", 2, [&] {
             // Slots run from 1 to 5; 0 here and 6 in the next case are the nearest values
             // outside. Neither is put back, which is harmless because the cases after them use
             // mode 1.
             r.isMyFrameloOutputSlotNum = 0;
             r.myFrameloImageSaveDepthProc(1);
         }},
        {"a slot past the five", 2, [&] {
             r.isMyFrameloOutputSlotNum = 6;
             r.myFrameloImageSaveDepthProc(1);
         }},
        {"the encoder without pages", 1, [&] { r.jpgEncoder(1, 0); }},
        {"the encoder for an unknown mode", 1, [&] { r.jpgEncoder(4, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWaiting(c.mode);
        r.isImageOutputName = 1;
        r.menuMC7->isMove = 1;
        // No loop pass comes between the start and the check, so the refusal has to happen inside
        // the call itself.
        c.start();
        expectFailed(r);
        EXPECT_EQ(r.isImageOutputName, 0);
        if (c.mode == 3) {
            EXPECT_EQ(r.menuMC7->isMove, 0);
        }
        // A further pass shows that no picture arrives late either.
        pump();
        EXPECT_TRUE(saved().empty());
        r.messageMCClose();
    }
}

TEST_F(ExportTest, AnswerForAPopupThatWasReplacedLeavesThatPopupAndClearsTheExport) {
    AppRoot& r = root();
    fillPages(1, 1);
    openWaiting(1);
    r.isImageOutputName = 1;
    r.imageSaveDepthProc(1);
    // Replaces the waiting popup while the library's answer is still on its way. When the answer
    // comes it must not move the new popup to an end state, but the export's flag is cleared all
    // the same.
    r.messageMCOpen("connectionerror");
    const int shown = r.messageMC->currentFrame();
    pump();
    EXPECT_EQ(r.messageMC->currentFrame(), shown);
    EXPECT_EQ(r.isImageOutputName, 0);
}

TEST_F(ExportTest, AskStateSetsTheNameFromItsToggle) {
    AppRoot& r = root();
    r.isImageOutputName = 1;  // left by a popup replaced before its end state
    // Setting 0 must overwrite the leftover 1, not merely leave an unset flag alone.
    r.imageOutputNameSet(0);
    EXPECT_EQ(r.isImageOutputName, 0);
    r.imageOutputNameSet(1);
    EXPECT_EQ(r.isImageOutputName, 1);
}

}  // namespace
}  // namespace framelo::exporttest

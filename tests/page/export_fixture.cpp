/*
 * Builds the page records and the running app that the export tests share, and carries one export
 * from popup to saved file. A mode number selects the path throughout: 1 is the editor, 2 is my
 * comics and 3 is the gallery. A test first fills the pages of a mode, which stores the records
 * and draws them into that mode's export clip. exportPicture then puts the popup in its waiting
 * state, starts the export, runs a loop pass and picks up the new file. It draws no pages itself,
 * so whatever the clip holds at that moment is what gets exported.
 */
#include "tests/page/export_fixture.hpp"

#include <optional>

#include <algorithm>

#include "page/render/PageDraw.hpp"

namespace framelo::exporttest {

// The choices cycle with the remainder of variant. Variant 3 gives v = 3 % 7 + 1 = 4 and the
// background {"1", "4", "1"}, while variant 1 gives {"2", "2", "0"}.
PageData dressedPage(int variant) {
    PageData page;
    const std::string v = std::to_string(variant % 7 + 1);
    page.BgNum = {std::to_string(variant % 3 + 1), v, variant % 3 == 1 ? "0" : variant % 3 == 2 ? "2" : "1"};
    // Character 1: dressed part by part; character 2 in an outfit with its own shoes.
    page.CharFrameData = {"2", "3", "4", "5", "1", "6", "2", "7", "5", "6", "3", "0", "1",
                          "5", "1", "2", "3", "2", "4", "3", "0", "0", "16", "0", "16", "2"};
    page.CharPosData = {"140", "300", "1.0", "1.0", "0", "340", "310", "-1.1", "1.1", "10"};
    page.PetData = {"101", "70", "420", "1.0", "1.0", "0",  // a pet at each foot
                    "301", "410", "430", "-0.8", "0.8", "0",
                    "0", "0", "0", "0", "0", "0"};
    page.EffectData = {std::to_string(101 + variant % 23), "240", "140", "0.8", "0.8", "0", "202", "440", "380", "0.8", "0.8", "15",
                       "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    page.TextData = {"안녕! 오늘은 " + v + "쪽이야", "125", "75", "1.0", "1.0", "0", "1", "1",
                     "와, 정말 멋지다!", "360", "85", "0.9", "0.9", "-5", variant % 3 == 2 ? "2" : "1", "2"};
    // Image texts between and beside the two characters, the middle one white.
    const char* at[3][3] = {{"240", "215", "0"}, {"60", "215", "-12"}, {"425", "235", "12"}};
    for (int k = 1; k <= 3; ++k) {
        auto it = page.imageText(k);
        // Stays within 1 to 24. Variant 1 gives 13, 18 and 23 for the three image texts; since 7
        // and 24 share no factor, an image text repeats its number only after 24 variants.
        it[ImageTextEntry::imageTextFrameNum] = std::to_string((variant * 7 + k * 5) % 24 + 1);
        it[ImageTextEntry::x] = at[k - 1][0];
        it[ImageTextEntry::y] = at[k - 1][1];
        it[ImageTextEntry::scaleX] = it[ImageTextEntry::scaleY] = k == 1 ? "0.7" : "0.5";
        it[ImageTextEntry::rotation] = at[k - 1][2];
        it[ImageTextEntry::colorNum] = k == 1 && variant % 3 == 2 ? "2" : "1";
    }
    // Listed from bottom to top: a restack by this list leaves text2 above the other objects named
    // here.
    page.DepthInfo = {"pet1", "pet2", "char1", "char2", "effect1", "effect2",
                      "imagetext1", "imagetext2", "imagetext3", "text1", "text2"};
    return page;
}

// Called from the initializer of phone_, so it may use only members declared before that one, such
// as dir. The month passed to localMoment counts from 0, which makes the starting moment 14 March.
std::unique_ptr<test::TestPhone> ExportTest::makePhone() {
    // A server that answers nothing; adverts are not part of an export.
    auto phone = std::make_unique<test::TestPhone>(
        dir / "data", dir / "photos", "http://in-process",
        std::make_unique<fl::http::InProcessTransport>(
            [](const std::string&, const fl::http::FormMap&) { return fl::http::Reply{404, ""}; }),
        test::PhonePumps{.http = true, .ads = false, .photos = true}, localMoment(2026, 2, 14, 9, 26, 53));
    // Saving depends on this status; a test that wants the save to fail sets it to Denied
    // afterwards.
    phone->photos->setStatus(fl::photos::Authorization::Authorized);
    return phone;
}

ExportTest::ExportTest() = default;

// The body runs before the members are destroyed, so the root leaves its parent and is released
// while the phone's services still exist.
ExportTest::~ExportTest() {
    if (root_) root_->removeFromParent();
    root_.reset();
}

AppRoot& ExportTest::root() {
    if (!root_) {
        root_ = phone.makeRoot();
    }
    return *root_;
}

// Any mode other than 1 or 2 gives the gallery's clip. The reference is usable after the local
// pointer is gone because the clip belongs to the root.
ImageSaveStageClip& ExportTest::clip(int mode) {
    AppRoot& r = root();
    auto c = mode == 1 ? r.mc_drawclip() : mode == 2 ? r.mc_myframelodrawclip() : r.mc_framelogallerydrawclip();
    EXPECT_TRUE(c);
    return *c;
}

void ExportTest::fillPages(int mode, int pages) {
    AppRoot& r = root();
    for (int p = 1; p <= pages; ++p) {
        const PageData page = dressedPage(p);
        if (mode == 1) {
            r.tempFramelo[p] = page;
            PageDrawChoices choices;
            // Matches the three image texts that dressedPage fills in.
            choices.imageTexts = 3;
            pageDraw(*clip(1).page(p), page, choices);
        } else if (mode == 2) {
            r.myFrameloData[1][p] = page;
        } else {
            r.frameloGalleryFramelo[p] = page;
        }
    }
    if (mode == 2) {
        // The page counts are indexed from 0 but the records from 1, so slot 1 has its count at
        // [0], as text, and its pages at [1].
        r.myFrameloDataSlot[0] = std::to_string(pages);
        r.isMyFrameloOutputSlotNum = 1;
        // All ten pages are reset, not just the ones drawn next, so nothing stays behind from an
        // earlier and longer Framelo.
        for (int p = 1; p <= 10; ++p) r.myFrameloImageSaveClipReset(p);
        for (int p = 1; p <= pages; ++p) r.myFrameloViewSet(1, p);
    } else if (mode == 3) {
        r.frameloGalleryPageNum = pages;
        for (int p = 1; p <= 10; ++p) r.frameloGalleryImageSaveClipReset(p);
        for (int p = 1; p <= pages; ++p) r.frameloGalleryViewSet(p);
    }
}

// A failed ASSERT leaves only this function; the caller carries on with a popup that is not
// waiting. The mode must be 1 to 3, as it indexes kModes.
void ExportTest::openWaiting(int mode) {
    const ModeStates& m = kModes[mode - 1];
    AppRoot& r = root();
    r.messageMCOpen(m.ask);
    // The popup reaches its ask state through an entry effect, so frames are run until it arrives,
    // thirty at the most to keep a stuck popup from hanging the test.
    for (int turn = 0; turn < 30 && r.messageMC->currentFrame() != r.messageMC->frameOf(m.ask); ++turn) pump();
    ASSERT_EQ(r.messageMC->currentFrame(), r.messageMC->frameOf(m.ask)) << "the entry effect ends on the ask state";
    // The waiting state without its own work (the screen's export): each test starts the
    // export itself, with the page count it is about.
    const std::optional<int> waiting = r.messageMC->frameOf(m.waiting);
    ASSERT_TRUE(waiting.has_value());
    // The script has to be emptied before the jump, or arriving on the frame would start the
    // screen's own export.
    r.messageMC->addFrameScript(*waiting, {});
    r.messageMC->gotoAndStop(*waiting);
}

std::vector<std::filesystem::path> ExportTest::saved() const {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::exists(settings.photoDir)) return out;
    for (const auto& e : std::filesystem::directory_iterator(settings.photoDir))
        if (e.path().extension() == ".png") out.push_back(e.path());
    // Directory iteration has no defined order, so the list is sorted by path.
    std::sort(out.begin(), out.end());
    return out;
}

fl::Bitmap ExportTest::exportPicture(int mode, int pages, bool withName) {
    AppRoot& r = root();
    const std::vector<std::filesystem::path> before = saved();
    openWaiting(mode);
    // Set after the popup has passed its ask state, because that state sets the same flag from its
    // toggle.
    r.isImageOutputName = withName ? 1 : 0;
    if (mode == 1) r.imageSaveDepthProc(pages);
    else if (mode == 2) r.myFrameloImageSaveDepthProc(pages);
    else r.frameloGallerySaveDepthProc(pages);
    pump();
    std::vector<std::filesystem::path> added;
    for (const auto& f : saved())
        if (std::find(before.begin(), before.end(), f) == before.end()) added.push_back(f);
    if (added.size() != 1) {
        ADD_FAILURE() << "expected one new picture, found " << added.size();
        return {};
    }
    fl::Bitmap picture = fl::Bitmap::fromPng(added.front().string());
    // The file name comes from the clock, which stands still. Left in place, this file would share
    // its name with the next export's picture, which would then not count as new.
    std::filesystem::remove(added.front());
    return picture;
}

}  // namespace framelo::exporttest

// The background palette: pictures, the weather tools against the weather layer's frame, the
// full-set view with its locks, and screenshots of the palette open.

#include <algorithm>
#include <filesystem>

#include "tests/page/page_pictures.hpp"
#include "tests/palette/palette_fixture.hpp"

namespace framelo::test {
namespace {

// Drives the background palette through its press and release procedures, then checks that the
// stage clip, the export clip, the page record and the palette's own controls agree.
// PaletteTest::SetUp opens palette 2 and empties the sound log, so a sound check covers what was
// played since then or since the last clear. A tab change is made by writing
// currentMakeSubmenuBtnNum[1] first and then calling mcSubmenuProc2 with the same number. A
// picture's label joins category and picture, as in b5_3, while the record keeps the two as
// separate strings with the weather third.
class BackgroundPaletteTest : public PaletteTest {
protected:
    // The shown page with this weather (0 none, 1 rain, 2 snow) in all three places.
    void weatherIs(int weather) {
        for (MakeStageClip* s : {&stage(), &drawPage()}) {
            if (weather == 0) s->weather()->gotoAndStop(1);
            else s->weather()->gotoAndStop(weather == 1 ? "rain" : "snow");
        }
        record().BgNum[BgEntry::weatherNum] = std::to_string(weather);
        // The palette's own indicators must match the clips and the record, or a tool tapped next
        // would start from a mixed state.
        ed().weatherEffectSet(weather);
    }
    // Frame 1 is the layer without weather, so it is told by its number; the other frames are told
    // by their label.
    std::string weatherShown(MakeStageClip& s) { return s.weather()->currentFrame() == 1 ? "none" : s.weather()->currentLabel(); }
    int effect(const char* name) { return area(2).clip(name)->currentFrame(); }
    // Tiles count from 1, like the k of tapItem2 and the picture number in the label.
    std::shared_ptr<fl::Clip> tile(int k) { return area(2).clip("btn_blank" + std::to_string(k)); }
    void screenshot(const std::string& name) {
        const std::string dir = std::string(FRAMELO_TEST_OUT_DIR) + "/palette";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(headless.screenshot(dir + "/" + name));
    }
};

TEST_F(BackgroundPaletteTest, WeatherToolsToggleTheirOwnWeatherAndClearTheOther) {
    // Tool 2 is rain and tool 3 is snow; the last two columns are indicator frames, 2 for lit and
    // 1 for unlit. For example {2, 2, "rain", 1, 2, 1} starts with snow, taps rain, and expects
    // the record to hold 1 with only the rain indicator lit. Tapping the weather already showing
    // gives 0 and both unlit.
    struct Case {
        int start, tool;
        const char* layer;
        int weatherNum, rainClip, snowClip;
    } const cases[] = {
        {0, 2, "rain", 1, 2, 1}, {1, 2, "none", 0, 1, 1}, {2, 2, "rain", 1, 2, 1},
        {0, 3, "snow", 2, 1, 2}, {1, 3, "snow", 2, 1, 2}, {2, 3, "none", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " then tool " + std::to_string(c.tool));
        weatherIs(c.start);
        // The log is compared whole, so sounds of the previous case must go first.
        sound.clear();
        tapTool2(c.tool);
        EXPECT_EQ(sound.played(), std::vector<int>{2});
        EXPECT_EQ(weatherShown(stage()), c.layer);
        EXPECT_EQ(weatherShown(drawPage()), c.layer);
        EXPECT_EQ(record().BgNum[BgEntry::weatherNum], std::to_string(c.weatherNum));
        EXPECT_EQ(effect("mc_raineffect"), c.rainClip);
        EXPECT_EQ(effect("mc_snoweffect"), c.snowClip);
    }
}

TEST_F(BackgroundPaletteTest, PicturesAndTheRemovalKeepTheWeather) {
    weatherIs(2);
    tapItem2(4);
    EXPECT_EQ(stage().bg()->currentLabel(), "b1_4");
    EXPECT_EQ(drawPage().bg()->currentLabel(), "b1_4");
    // The order is category, picture, weather: tile 4 of category 1 over snow gives 1, 4, 2.
    EXPECT_EQ(record().BgNum, (PageData::Fixed<3>{"1", "4", "2"}));
    EXPECT_EQ(sound.played(), std::vector<int>{3});
    tapTool2(1);
    EXPECT_EQ(stage().bg()->currentLabel(), "b0");
    EXPECT_EQ(drawPage().bg()->currentLabel(), "b0");
    // The removal is stored as category 0 and picture 0, not as empty strings, and leaves the
    // third entry alone.
    EXPECT_EQ(record().BgNum, (PageData::Fixed<3>{"0", "0", "2"}));
    EXPECT_EQ(weatherShown(stage()), "snow");
    EXPECT_EQ(weatherShown(drawPage()), "snow");
}

TEST_F(BackgroundPaletteTest, ACategoryOffersItsOwnPicturesOnly) {
    ed().currentMakeSubmenuBtnNum[1] = 3;
    ed().mcSubmenuProc2(3);
    ASSERT_EQ(area(2).currentLabel(), "b3");
    for (int k = 1; k <= 17; ++k) {
        // The clip has 17 tiles whatever the category; category 3 fills the first 7 and the rest
        // must be hidden.
        EXPECT_EQ(tile(k)->visible(), k <= 7) << k;
        if (k <= 7) { EXPECT_EQ(ed().itemTilePicture(2, k)->currentLabel(), "b3_" + std::to_string(k)); }
    }
    sound.clear();
    // A copy, since record() returns a reference that would change along with the page.
    const PageData before = record();
    // These calls bypass hit testing, so a hidden tile is still "tapped" here and the procedures
    // themselves must ignore it.
    for (int k = 8; k <= 17; ++k) tapItem2(k);
    EXPECT_EQ(record(), before);
    EXPECT_TRUE(sound.played().empty());
    tapItem2(7);
    EXPECT_EQ(record().BgNum[BgEntry::bgPictureNum], "7");
}

TEST_F(BackgroundPaletteTest, TheFullSetViewLocksExactlyTheSetsNotOwned) {
    // The array counts from 0 and the sets from 1, so set 5 is entry 4. It is filled before the
    // view is entered because the locks are set on entry.
    for (int k : {2, 5, 12}) r->fullSetItemInfoArray[static_cast<std::size_t>(k - 1)] = "1";
    ed().currentMakeSubmenuBtnNum[1] = 4;
    ed().mcSubmenuProc2(4);
    tapTool2(4);
    ASSERT_EQ(area(2).currentLabel(), "fullset");
    EXPECT_EQ(ed().makeSubTypNum[2], PaletteCore::fullSetViewNum);
    EXPECT_EQ(effect("mc_fullsetbtnclip"), 2);
    for (int k = 1; k <= 12; ++k) {
        const bool owned = k == 2 || k == 5 || k == 12;
        EXPECT_EQ(area(2).clip("mc_fullsetunlock" + std::to_string(k))->visible(), !owned) << k;
        // Full sets use category 1000 and pictures from 1001, so tile 5 shows b1000_1005.
        EXPECT_EQ(ed().itemTilePicture(2, k)->currentLabel(), "b1000_" + std::to_string(1000 + k));
    }
    for (int k = 13; k <= 17; ++k) EXPECT_FALSE(tile(k)->visible());

    sound.clear();
    const PageData before = record();
    tapItem2(3);   // locked
    tapItem2(13);  // no set
    EXPECT_EQ(record(), before);
    EXPECT_TRUE(sound.played().empty());
    tapItem2(5);
    EXPECT_EQ(sound.played(), std::vector<int>{3});
    EXPECT_EQ(stage().bg()->currentLabel(), "b1000_1005");
    EXPECT_EQ(drawPage().bg()->currentLabel(), "b1000_1005");
    EXPECT_EQ(record().BgNum[BgEntry::bgCategoryNum], "1000");
    EXPECT_EQ(record().BgNum[BgEntry::bgPictureNum], "1005");

    // A set bought while the view stands stays locked until the view is entered again.
    r->fullSetItemInfoArray[2] = "1";
    EXPECT_TRUE(area(2).clip("mc_fullsetunlock3")->visible());
    screenshot("background_fullset.png");
    // The tool is a switch: this tap returns to the category of the tab chosen before, 4, and the
    // next one enters the view again and renews the locks.
    tapTool2(4);
    EXPECT_EQ(area(2).currentLabel(), "b4");
    EXPECT_EQ(effect("mc_fullsetbtnclip"), 1);
    tapTool2(4);
    EXPECT_FALSE(area(2).clip("mc_fullsetunlock3")->visible());

    // Another tab leaves the view and turns the switch off.
    ed().currentMakeSubmenuBtnNum[1] = 6;
    ed().mcSubmenuProc2(6);
    EXPECT_EQ(area(2).currentLabel(), "b6");
    EXPECT_EQ(effect("mc_fullsetbtnclip"), 1);
    EXPECT_EQ(ed().makeSubTypNum[2], 6);
    // The remembered category must follow the new tab too, not stay at 4.
    EXPECT_EQ(ed().makeSubTypOldNum[2], 6);
}

TEST_F(BackgroundPaletteTest, ScreenshotOfThePaletteOpen) {
    ed().currentMakeSubmenuBtnNum[1] = 5;
    ed().mcSubmenuProc2(5);
    tapItem2(3);
    tapTool2(2);
    pump();
    screenshot("background_open.png");
    // The palette offers the chosen category, and the tile tapped is the page's background.
    EXPECT_EQ(area(2).currentLabel(), "b5");
    EXPECT_EQ(strip(2).clip("mc_submenu5")->currentFrame(), 2);
    for (int k = 1; tile(k)->visible(); ++k) EXPECT_EQ(ed().itemTilePicture(2, k)->currentLabel(), "b5_" + std::to_string(k));
    EXPECT_EQ(stage().bg()->currentLabel(), ed().itemTilePicture(2, 3)->currentLabel());
    EXPECT_EQ(drawPage().bg()->currentLabel(), ed().itemTilePicture(2, 3)->currentLabel());
    EXPECT_EQ(weatherShown(stage()), "rain");
    EXPECT_EQ(weatherShown(drawPage()), "rain");
    EXPECT_EQ(record().BgNum, (PageData::Fixed<3>{"5", "3", "1"}));
    // Nothing of the open palette, nor any control, stands over the page: the window shows the
    // stage as it is drawn.
    const fl::Bitmap window = headless.screenshot();
    // The limit scales with the window: at a width of 480 it is 480 * 480 / 1000, so fewer than
    // 230 pixels may differ.
    EXPECT_LT(differingPixels(window, pagePicture(stage()), 2, {stage().localToGlobal({0, 0})}),
              window.width() * window.width() / 1000);

    // Scrolled to their ends, the area and the strip bring their last tile and tab into the
    // window, still of the chosen category.
    area(2).setPosition(0, PaletteCore::subAreaTopY);
    strip(2).setPosition(PaletteCore::submenu2LeftX, PaletteCore::submenuY);
    pump();
    screenshot("background_scrolled.png");
    int last = 1;
    while (tile(last + 1)->visible()) ++last;
    // Bounds are taken in the root's coordinates so that the scrolled position of the area counts.
    const fl::Rect lastTile = tile(last)->getBounds(&headless.root());
    EXPECT_LE(lastTile.bottom(), fl::Stage::kHeight);
    EXPECT_EQ(ed().itemTilePicture(2, last)->currentLabel(), "b5_" + std::to_string(last));
    // Tabs are counted by name until one is missing, so the numbering must have no gaps.
    int tabs = 1;
    while (strip(2).getChildByName("mc_submenu" + std::to_string(tabs + 1))) ++tabs;
    EXPECT_LE(strip(2).object("mc_submenu" + std::to_string(tabs))->getBounds(&headless.root()).right(),
              fl::Stage::kWidth);
}

}  // namespace
}  // namespace framelo::test

// The dresser's views, each checked against what it offers, and a dressed character that
// looks the same on the editing stage and in the exported picture. The pictures are also
// written under the build's test output (palette/) for a person to look at.

#include <cstdlib>
#include <filesystem>

#include "editor/menuclip2.hpp"
#include "page/render/PageDraw.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/page/page_pictures.hpp"
#include "tests/palette/dresser_fixture.hpp"

namespace framelo::test {
namespace {

std::string out(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "palette";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class DresserPictures : public DresserTest {
protected:
    std::shared_ptr<fl::Clip> button(int b) { return area().clip("btn_blank" + std::to_string(b)); }
    // The label of the part that button b shows; an outfit's shoes are drawn under it.
    std::string partShown(int b) {
        std::string label;
        for (const auto& c : button(b)->object("mc_itempicture")->children())
            if (c->visible() && c->asClip()) label = c->asClip()->currentLabel();
        return label;
    }
    int buttonsShown() {
        int n = 0;
        while (n < PaletteDresser::kItemButtons && button(n + 1)->visible()) ++n;
        return n;
    }
    // Two characters dressed in every category, one of them from the full sets.
    void dressTwo() {
        ownAllFullSets();
        show(1);
        tapTool(2);
        const std::pair<int, int> first[] = {{1, 3}, {2, 2}, {3, 6}, {4, 3}, {5, 2}, {6, 4}, {7, 2}, {8, 9}, {9, 5},
                                             {10, 6}, {11, 3}};
        for (auto [k, b] : first) {
            show(k);
            tapItem(b);
        }
        show(1);
        tapTool(2);
        for (int k = 1; k <= 11; ++k) {
            show(k, true);
            tapItem(k == 7 || k == 9 ? 4 : 5);
        }
        show(12);
        tapItem(24);
        stageChar(1).setPosition(130, 250);
        stageChar(2).setPosition(350, 250);
        root->drawClipPositionProc(page(), 1, 3, 130, 250);
        root->drawClipPositionProc(page(), 2, 3, 350, 250);
        root->tempFrameloCharPosDataSave(page(), 1, 130, 250);
        root->tempFrameloCharPosDataSave(page(), 2, 350, 250);
    }
};

TEST_F(DresserPictures, ThePaletteOnSeveralCategoriesAndTheFullSetView) {
    tapTool(2);
    // Each category view offers that category's parts, tab lit, and a tap puts on the part
    // its button shows.
    for (int k : {1, 3, 6, 8, 12}) {
        SCOPED_TRACE("category " + std::to_string(k));
        show(k);
        headless.screenshot(out("dresser_c" + std::to_string(k) + ".png"));
        EXPECT_EQ(area().currentLabel(), "c" + std::to_string(k));
        for (int t = 1; t <= PaletteDresser::kCategories; ++t) EXPECT_EQ(ed().submenuTab(3, t)->currentFrame(), t == k ? 2 : 1) << t;
        ASSERT_GT(buttonsShown(), 2);
        for (int b = 1; b <= buttonsShown(); ++b) EXPECT_EQ(partShown(b), frameLabel(kCharParts[k - 1].prefix, b)) << b;
        tapItem(2);
        const std::string_view layer = kCharParts[k - 1].lower;
        EXPECT_EQ(layer.empty() ? stageChar(1).currentLabel() : stageChar(1).clip(layer)->currentLabel(), partShown(2));
    }
    // The full-set views offer the sets' parts, locked but for the sets owned.
    root->fullSetItemInfoArray[0] = root->fullSetItemInfoArray[4] = root->fullSetItemInfoArray[8] = "1";
    for (int k : {8, 7}) {
        SCOPED_TRACE("full-set view of category " + std::to_string(k));
        show(k, true);
        headless.screenshot(out("dresser_fullset_c" + std::to_string(k) + ".png"));
        ASSERT_GT(buttonsShown(), 0);
        for (int b = 1; b <= buttonsShown(); ++b) {
            EXPECT_EQ(partShown(b), frameLabel(kCharParts[k - 1].prefix, ed().fullSetItemCode(k, b))) << b;
            const int set = ed().fullSetOfButton(k, b);
            EXPECT_EQ(area().clip("mc_fullsetunlock" + std::to_string(b))->visible(), set != 1 && set != 5 && set != 9) << b;
        }
    }
    // The area dragged up brings its last row into the window.
    show(11);
    area().setY(PaletteCore::subAreaTopY);
    headless.screenshot(out("dresser_c11_scrolled.png"));
    EXPECT_LE(button(buttonsShown())->getBounds(&headless.root()).bottom(), fl::Stage::kHeight);
}

TEST_F(DresserPictures, ADressedCharacterLooksTheSameOnTheStageAndInTheExportedPicture) {
    dressTwo();
    headless.screenshot(out("dresser_stage.png"));
    const fl::Bitmap onStage = fl::render::capture(*ed().mc_makestage(), {0, 0, 480, 480});
    auto& exportClip = *root->mc_drawclip();
    depthRestack(*exportClip.page(1), root->tempFramelo[1].DepthInfo);
    exportClip.maskSet();
    const fl::Bitmap exported = fl::render::capture(exportClip, ImageSaveStageClip::captureArea(1, false));
    fl::render::writePng(exported, out("dresser_export.png"));
    ASSERT_EQ(exported.width(), onStage.width());
    ASSERT_EQ(exported.height(), onStage.height());
    EXPECT_EQ(differingPixels(onStage, exported), 0);
    // The page drawn again from its record (a page switch) shows the same.
    ed().frameloMakeStageClear();
    ed().frameloViewSet(1);
    const fl::Bitmap redrawn = fl::render::capture(*ed().mc_makestage(), {0, 0, 480, 480});
    EXPECT_EQ(differingPixels(onStage, redrawn), 0);
}

}  // namespace
}  // namespace framelo::test

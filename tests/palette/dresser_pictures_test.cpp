// Pictures of the dresser for a person to look at (test-out/palette/), and the one check a
// picture can make: a dressed character looks the same on the editing stage and in the
// exported picture.

#include <cstdlib>
#include <filesystem>

#include "editor/menuclip2.hpp"
#include "page/render/PageDraw.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/palette/dresser_fixture.hpp"

namespace framelo::test {
namespace {

std::string out(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "palette";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Pixels whose channels differ by more than a rounding step.
int differingPixels(const fl::Bitmap& a, const fl::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 2) {
                    ++n;
                    break;
                }
        }
    return n;
}

class DresserPictures : public DresserTest {
protected:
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
    for (int k : {1, 3, 6, 8, 12}) {
        show(k);
        headless.screenshot(out("dresser_c" + std::to_string(k) + ".png"));
    }
    root->fullSetItemInfoArray[0] = root->fullSetItemInfoArray[4] = root->fullSetItemInfoArray[8] = "1";
    show(8, true);
    headless.screenshot(out("dresser_fullset_c8.png"));
    show(7, true);
    headless.screenshot(out("dresser_fullset_c7.png"));
    // The area dragged up shows its last rows.
    show(11);
    area().setY(429);
    headless.screenshot(out("dresser_c11_scrolled.png"));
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

// Pictures for a person to look at (test-out/palette/): palettes 1, 4, 5 and 6 open on the
// editor, and a page built from them on the stage beside the same page in the export clip.

#include <filesystem>

#include "platform/display/TextField.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/palette/items_fixture.hpp"

namespace framelo::test {
namespace {

class ItemsPictures : public ItemsTest {
protected:
    std::string out(const std::string& name) {
        const std::filesystem::path d = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "palette";
        std::filesystem::create_directories(d);
        return (d / name).string();
    }
};

TEST_F(ItemsPictures, PalettesOpenAndAPageBuiltFromThem) {
    w->fullSetItemInfoArray.at(1).assign(1, '1');
    w->charSetItemInfoArray.at(4).assign(1, '1');
    ed->fullSetItemApplyProc(1002);
    ed->selectCharNum = 0;
    ed->selectPetNum = 0;
    open(1);
    ed->mcSubmenuProc1(2);
    item(1, 5);  // character set 5 on a second character
    open(4);
    ed->mcSubmenuProc4(3);
    ed->selectPetNum = 0;
    item(4, 5);
    open(5);
    ed->selectEffectNum = 0;
    item(5, 2);
    open(6);
    item(6, 1);
    stage().textInput(1)->setText("우리 같이 놀자, 오늘은 100% 맑음!");
    ed->mcSubmenuProc6(2);
    item(6, 6);
    tool(6, 9);
    // Dragged aside, as the writer would, in all three places.
    stage().imageText(1)->setPosition(370, 90);
    w->drawClipPositionProc(page(), 1, 7, 370, 90);
    w->tempFrameloImageTextPosDataSave(page(), 1, 370, 90);
    pump();
    for (int n : {1, 4, 5, 6}) {
        open(n);
        if (n == 1) ed->mcSubmenuProc1(1);
        if (n == 6) ed->mcSubmenuProc6(n == 6 ? 1 : 2);
        pump();
        headless.screenshot(out(std::string("editor_palette").append(std::to_string(n)).append(".png")));
    }
    ed->mcSubmenuProc6(2);
    pump();
    headless.screenshot(out("editor_palette6_lettering.png"));
    // As an export sees it: the typed words committed, the input backings hidden.
    ed->frameloTextCommit(menuclip2::CommitPath::imageOutput);
    w->mc_drawclip()->maskSet();
    const fl::Bitmap onStage = fl::render::capture(stage(), {0, 0, 480, 480});
    const fl::Bitmap inExport = fl::render::capture(exported(), {0, 0, 480, 480});
    EXPECT_TRUE(fl::render::writePng(onStage, out("page_stage.png"), nullptr));
    EXPECT_TRUE(fl::render::writePng(inExport, out("page_export.png"), nullptr));
}

}  // namespace
}  // namespace framelo::test

// Palettes 1, 4, 5 and 6 open on the editor, each tap putting on the page what its tile
// shows, and the page built from them the same on the stage and in the export clip. The
// pictures are also written under the build's test output (palette/) for a person to look at.

#include <filesystem>

#include "platform/display/TextField.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/page/page_pictures.hpp"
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
    EXPECT_EQ(stage().pet(ed->selectPetNum)->currentLabel(), ed->itemTilePicture(4, 5)->currentLabel());
    open(5);
    ed->selectEffectNum = 0;
    item(5, 2);
    EXPECT_EQ(stage().effect(ed->selectEffectNum)->currentLabel(), ed->itemTilePicture(5, 2)->currentLabel());
    open(6);
    item(6, 1);
    EXPECT_EQ(stage().text(ed->selectTextNum)->currentLabel(), area(6)->clip("btn_blank1")->clip("mc_balloon")->currentLabel());
    stage().textInput(1)->setText("우리 같이 놀자, 오늘은 100% 맑음!");
    ed->mcSubmenuProc6(2);
    item(6, 6);
    EXPECT_EQ(stage().imageText(ed->selectImageTextNum)->currentLabel(), area(6)->clip("btn_blank6")->clip("mc_item")->currentLabel());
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
    // The typed words committed as an export commits them: the stage and the exported page
    // show the same picture.
    ed->frameloTextCommit(menuclip2::CommitPath::imageOutput);
    const fl::Bitmap onStage = pagePicture(stage());
    const fl::Bitmap inExport = exportedPagePicture(*w, page());
    EXPECT_TRUE(fl::render::writePng(onStage, out("page_stage.png"), nullptr));
    EXPECT_TRUE(fl::render::writePng(inExport, out("page_export.png"), nullptr));
    EXPECT_EQ(differingPixels(onStage, inExport), 0);
}

}  // namespace
}  // namespace framelo::test

/*
 * Logs a whole app in with a stored key, closes the tutorials and leaves it in the editor with the
 * sound record cleared. From there a test usually calls putPage, which changes the record and its
 * counts, and then showPage, which draws that record on the stage and into the export clip.
 */
#include "tests/editor/editor_fixture.hpp"

#include <filesystem>

#include "tests/page/page_pictures.hpp"

namespace framelo::test {

void EditorTest::SetUp() {
    server.accounts = {{"KEY-7", 7}};
    ASSERT_TRUE(keys->write("KEY-7"));
    start();
    runToMain();
    ASSERT_EQ(root->gameMenuNum, 1);
    root->tutorialInfoArray = {"1", "1", "1", "1", "1"};
    if (root->isTutorialModeNum == 1) root->tutoMCClose();
    root->menuProc(2);
    pump();
    sound.clear();
}

void EditorTest::putPage(int p, const PageData& page) {
    root->tempFramelo[p] = page;
    const ObjectCounts c = countObjects(page);
    root->tempCharViewNum[p] = c.chars;
    root->tempPetViewNum[p] = c.pets;
    root->tempEffectViewNum[p] = c.effects;
    root->tempTextViewNum[p] = c.texts;
    root->tempImageTextViewNum[p] = c.imageTexts;
}

void EditorTest::showPage(int p) {
    ed().frameloMakeStageClear();
    ed().frameloViewSet(p);
    ed().frameloPageAddSet(p);
}

fl::Bitmap EditorTest::pictureOf(const MakeStageClip& page) { return pagePicture(page); }

std::string EditorTest::outPath(const std::string& name) {
    const std::string dir = std::string(FRAMELO_TEST_OUT_DIR) + "/editor";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// Goes by way of the main menu because the editor is already open: the hand-over numbers are set
// first, then menuProc(2) enters anew.
void EditorTest::openForEditing(int slot, int pages) {
    root->isMyFrameloEditMoveNum = 1;
    root->isMyFrameloEditSlotNum = slot;
    root->isMyFrameloEditMaxPageNum = pages;
    root->menuProc(1);
    root->menuProc(2);
}

void EditorTest::visitAgain() {
    headless.tap("menuMC2.btn_x");
    pump();
    root->menuProc(2);
    pump();
}

}  // namespace framelo::test

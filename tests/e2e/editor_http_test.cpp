// A Framelo made in the editor, saved into a slot over real HTTP against the stand-in server,
// and reopened for editing after the app starts again: every page as it was saved.

#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

class EditorOverHttp : public SignedUpOverHttp {
protected:
    EditorOverHttp() : SignedUpOverHttp("만드는작가", "editor-http") {}

    menuclip2& editor() { return *root().menuMC2; }
    void openEditor() {
        if (root().isTutorialModeNum == 1) root().tutoMCClose();
        root().tutorialInfoArray = {"1", "1", "1", "1", "1"};
        root().menuProc(2);
        phone->headless.tick(1);
    }
};

TEST_F(EditorOverHttp, MakeSaveAndReopenEveryPage) {
    openEditor();
    // Page 1: a background with rain and a character; page 2, a copy, gets a pet and a typed
    // speech text with a comma.
    root().tempFrameloBgDataSave(1, 3, 2, 0, 1);
    root().tempFrameloCharFrameDataSave(1, 1, 1, 4, 0);
    root().tempFrameloCharPosDataSave(1, 1, 200, 300);
    root().depthInfoArrayProc(1, depthChar, 1);
    root().tempCharViewNum[1] = 1;
    editor().frameloMakeStageClear();
    editor().frameloViewSet(1);
    editor().frameloPageAddSet(1);
    phone->tap("menuMC2.mc_makemainmenu7");
    phone->tap("menuMC2.mc_framelopageaddbtnclip.mc_pageadd1");
    ASSERT_EQ(editor().frameloPageNum, 2);
    root().tempFrameloPetFrameDataSave(2, 1, 1, 1);
    root().tempFrameloPetPosDataSave(2, 1, 120, 400);
    root().tempPetViewNum[2] = 1;
    root().tempFrameloTextPosDataSave(2, 1, 240, 120);
    root().tempFrameloTextScaleDataSave(2, 1, 1, 1);
    root().tempFrameloTextTypDataSave(2, 1, 1);
    root().depthInfoArrayProc(2, depthText, 1);
    root().tempTextViewNum[2] = 1;
    editor().frameloMakeStageClear();
    editor().frameloViewSet(2);
    phone->tap("mc_makestage.mc_text1");
    phone->headless.typeText("소풍, 가자!");

    phone->tap("menuMC2.mc_makemainmenu9");
    phone->tap("menuMC2.mc_framelosavebtnclip.btn_blank1");
    ASSERT_EQ(root().frameloMakeSaveNo, 1);
    ASSERT_TRUE(phone->runUntil([&] { return state() == "framelomakesave"; }));
    phone->tap("messageMC.btn_yes2");
    ASSERT_TRUE(phone->runUntil([&] { return state() == "framelomakesaveend"; }));
    root().messageMCClose();
    const PageData page1 = root().tempFramelo[1], page2 = root().tempFramelo[2];
    EXPECT_EQ(page2.text(1)[TextEntry::text], "소풍, 가자!");

    // The app starts again; my comics hands the slot to the editor.
    phone->start();
    ASSERT_TRUE(phone->runToMainMenu());
    ASSERT_EQ(root().myFrameloDataSlot[0], "2");
    if (root().isTutorialModeNum == 1) root().tutoMCClose();
    root().tutorialInfoArray = {"1", "1", "1", "1", "1"};
    root().menuMC3->myFrameloViewSlotNum = 1;
    root().menuMC3->myFrameloEditProc();
    phone->headless.tick(1);
    ASSERT_EQ(root().gameMenuNum, 2);
    EXPECT_EQ(editor().frameloPageNum, 2);
    EXPECT_EQ(editor().currentFrameloPageNum, 2);
    EXPECT_EQ(root().tempFramelo[1], page1);
    EXPECT_EQ(root().tempFramelo[2], page2);
    EXPECT_EQ(editor().mc_makestage()->textInput(1)->text(), "소풍, 가자!");
    EXPECT_EQ(editor().mc_makestage()->pet(1)->currentLabel(), "p101");
    EXPECT_EQ(root().mc_drawclip()->page(1)->character(1)->currentLabel(), "c4");
    EXPECT_EQ(editor().selectPetNum, 1);
}

}  // namespace
}  // namespace framelo::e2e

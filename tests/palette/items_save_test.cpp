// A speech text with commas, a percent sign and Hangul, typed on the stage, saved to a slot of
// the stand-in server and read back by the next start of the app.

#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "localserver/Server.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/TextField.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo {
namespace {

TEST(ItemsSave, SpeechTextWithCommasPercentAndHangulSurvivesSaveAndReload) {
    localserver::Server server;
    e2e::TempDir dir{"items-save"};
    e2e::Phone phone(dir.path(), "http://in-process",
                     std::make_unique<fl::http::InProcessTransport>(fl::http::serve(server)));
    AppRoot& first = phone.start();
    ASSERT_TRUE(phone.runUntil([&] { return first.isIntroMcNum == 1; }));
    phone.tap("introMC.btn_next");
    phone.typeInto("introMC.txt_createname", "말풍선작가");
    phone.tap("introMC.btn_create");
    ASSERT_TRUE(phone.runToMainMenu());

    const std::string words = "안녕, 친구야! 100% 진짜, 정말이야";
    first.menuProc(2);
    menuclip2& ed = *first.menuMC2;
    ed.mcMakemainmenuProc(6);
    ed.mcMakeSubAreaOldYPos[6] = ed.contentsClip(6)->y();  // the area at rest under the tap
    ed.mcSubAreaDownTProc6(2);
    ed.mcSubAreaTProc6(2);
    const std::shared_ptr<fl::TextField> input = ed.mc_makestage()->textInput(1);
    input->setText("");
    phone.headless.stage().setFocus(input);
    phone.headless.typeText(words);
    ASSERT_EQ(input->text(), words);
    first.frameloMakeSaveNo = 1;
    first.messageMCOpen("framelomakesave");
    ASSERT_TRUE(phone.runUntil([&] { return first.messageMC->currentFrameLabel() == "framelomakesave"; }));
    first.messageMC->gotoAndStop("framelomakesaving");
    ASSERT_TRUE(phone.runUntil([&] { return first.messageMC->currentFrameLabel() == "framelomakesaveend"; }));

    AppRoot& again = phone.start();
    ASSERT_TRUE(phone.runToMainMenu());
    EXPECT_EQ(again.myFrameloDataSlot[0], "1");
    EXPECT_EQ(again.myFrameloData[1][1].text(1)[TextEntry::text], words);
    EXPECT_EQ(again.myFrameloData[1][1].text(1)[TextEntry::x], "245");
}

}  // namespace
}  // namespace framelo

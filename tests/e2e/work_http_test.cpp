// Framelo work over real HTTP against the stand-in server: a save that loses a page on the
// way, read back by the next start; the saved slot registered in the gallery, promoted; the
// slot deleted and the gallery entry deleted, each through its popup.

#include <atomic>

#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

using nlohmann::json;

// The page saves the server stored, counted from its log (written on the server's threads); a
// base of its own, so that it outlives the server.
struct PageSaves {
    std::atomic<int> pagesStored{0};
};

class WorkOverHttp : protected PageSaves, public SignedUpOverHttp {
protected:
    WorkOverHttp()
        : SignedUpOverHttp("일하는작가", "work-http", {.clock = {}, .log = [this](const std::string& line) {
              if (line.rfind("/Framelo/func_No4 ", 0) == 0 && line.find(" ok/") != std::string::npos) ++pagesStored;
          }}) {}

    // Opens the popup, waits for its state and presses a control of it.
    void openAndPress(const std::string& id, const std::string& control) {
        root().messageMCOpen(id);
        ASSERT_TRUE(phone->runUntil([&] { return state() == id; }));
        phone->tap("messageMC." + control);
    }
};

TEST_F(WorkOverHttp, SaveRegisterAndDeleteThroughThePopups) {
    // Two pages in the editor: a background and a character on page 1, a speech text with a
    // comma on page 2.
    root().tempFrameloBgDataSave(1, 3, 2, 0, 1);
    root().tempFrameloCharFrameDataSave(1, 1, 1, 4, 0);
    root().depthInfoArrayProc(1, depthChar, 1);
    root().tempCharViewNum[1] = 1;
    root().tempFrameloTextDataSave(2, 1, "안녕, 친구");
    root().tempFrameloTextPosDataSave(2, 1, 120.7, 88.2);
    root().tempTextViewNum[2] = 1;
    root().menuMC2->frameloPageNum = 2;
    root().frameloMakeSaveNo = 1;
    const PageData page1 = root().tempFramelo[1], page2 = root().tempFramelo[2];

    server.loseNext("/Framelo/func_No4");
    openAndPress("framelomakesave", "btn_yes2");
    ASSERT_TRUE(reaches("framelomakesaveend"));
    EXPECT_EQ(pagesStored, 3);  // page 2 of the lost sending, then both pages of the restart
    EXPECT_EQ(root().isDbDataSave, 0);
    root().messageMCClose();

    // The next start reads the slot back from the server.
    phone->start();
    ASSERT_TRUE(phone->runToMainMenu());
    ASSERT_EQ(root().myFrameloDataSlot[0], "2");
    EXPECT_EQ(pageStrings(root().myFrameloData[1][1]), pageStrings(page1));
    EXPECT_EQ(pageStrings(root().myFrameloData[1][2]), pageStrings(page2));
    EXPECT_EQ(root().myFrameloData[1][2].text(1)[TextEntry::text], "안녕, 친구");

    // The slot goes to the gallery, promoted.
    root().qlyGameCashNum = 5;
    root().menuMC3->myFrameloViewSlotNum = 1;
    root().menuMC3->myFrameloViewMaxPage = 2;
    root().frameloRegisterTypNum = 2;
    root().frameloRegisterNo = 1;
    root().frameloRegisterMaxPageNum = 2;
    openAndPress("myframeloregister", "btn_yes19");
    ASSERT_EQ(root().messageMC->currentFrame(), 31);
    phone->tap("messageMC.mc_adverbtn20");
    root().messageMC->field("txt_title20")->setText("첫 작품");
    phone->tap("messageMC.btn_yes20");
    ASSERT_TRUE(reaches("myframeloregisterend"));
    EXPECT_EQ(root().frameloGalleryRegisterAdverNum, 1);
    root().messageMCClose();

    const json own = ask("/Framelo/func_No16", {{"ud", uid()}});
    ASSERT_EQ(own["data"].size(), 1u);
    EXPECT_EQ(own["data"][0]["title"], "첫 작품");
    EXPECT_EQ(own["data"][0]["isAd"], 1);  // promoted
    const int sn = own["data"][0]["sn"].get<int>();
    const json entry = ask("/Framelo/func_No17", {{"sn", std::to_string(sn)}});
    ASSERT_EQ(entry["data"].size(), 2u);
    EXPECT_EQ(entry["data"][1]["TextData"], pageStrings(page2).TextData);

    // The slot is deleted.
    openAndPress("framelodelete", "btn_yes7");
    ASSERT_TRUE(reaches("framelodeletedone"));
    root().messageMCClose();
    EXPECT_EQ(root().myFrameloDataSlot[0], "0");
    const json account = ask("/Framelo/Load_Data", {{"ud", uid()}});
    EXPECT_EQ(account["info"][0]["myFrameloDataSlot"], "0,0,0,0,0");

    // And so is the gallery entry.
    root().frameloGalleryMyDataLoadSn = {sn};
    root().frameloGalleryMyDataLoadTitle = {"첫 작품"};
    root().frameloGalleryMyDataLoadAd = {2};
    root().frameloGalleryMyDataLoadLike = {0};
    root().dataFrameloGalleryMyFrameloNo = 1;
    root().dataFrameloGalleryMyFrameloSelectNum = sn;
    openAndPress("framelogallerymyframelodelete", "btn_yes23");
    ASSERT_TRUE(reaches("framelogallerymyframelodeletedone"));
    EXPECT_TRUE(root().frameloGalleryMyDataLoadSn.empty());
    EXPECT_TRUE(ask("/Framelo/func_No16", {{"ud", uid()}})["data"].empty());
}

}  // namespace
}  // namespace framelo::e2e

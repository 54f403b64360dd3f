// My comics and the shop over real HTTP against the stand-in server: a Framelo saved on the
// server is read back at start, paged through and deleted from its tile; a full set is bought
// with the server's pay, and a buy the server refuses grants nothing.

#include "app/messageclip.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "page/stage/StageClips.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

class MyComicsOverHttp : public SignedUpOverHttp {
protected:
    MyComicsOverHttp() : SignedUpOverHttp("슬롯작가", "mycomics-http") {}


    // Slot `slot` saved on the server with `pages` pages, each with a background.
    void saveOnServer(int slot, int pages) {
        for (int p = 1; p <= pages; ++p) {
            PageData page;
            page.BgNum = {std::to_string(p), "1", "0"};
            page.text(1)[TextEntry::text] = std::to_string(p) + "쪽, 안녕";
            page.text(1)[TextEntry::y] = "80";
            PageStrings strings;
            writePageStrings(page, strings);
            localserver::Form form{{"ud", uid()}, {"st", std::to_string(slot)}, {"pg", std::to_string(p)}};
            for (std::size_t i = 0; i < kPageStringVars.size(); ++i)
                form[std::string(kPageStringVars[i])] = strings.*(PageStrings::fields[i]);
            ASSERT_EQ(ask("/Framelo/func_No4", form)["result"], "ok");
        }
        std::vector<std::string> list(5, "0");
        list[static_cast<std::size_t>(slot - 1)] = std::to_string(pages);
        ASSERT_EQ(ask("/Framelo/func_No13", {{"ud", uid()}, {"ms", ShellUtil::arrayToStringProc(list)}, {"fa", ""}, {"ca", ""}})["message"],
                  "success");
    }
    // The app starts again and reads the account back; every tutorial has been seen.
    void restart() {
        phone->start();
        root().tutorialInfoArray = {"1", "1", "1", "1", "1"};
        ASSERT_TRUE(phone->runToMainMenu());
    }
};

TEST_F(MyComicsOverHttp, ASavedFrameloIsPagedThroughAndDeletedFromItsTile) {
    saveOnServer(2, 3);
    restart();
    ASSERT_EQ(root().myFrameloDataSlot[1], "3");
    root().menuProc(3);
    phone->tap("mc_myframelomenu1");
    phone->tap("mc_myframelodp2");
    auto page = [&] { return root().menuMC3->field("txt_page")->text(); };
    EXPECT_EQ(page(), "1 / 3");
    phone->tap("btn_myframeloviewnext");
    EXPECT_EQ(page(), "2 / 3");
    EXPECT_EQ(root().menuMC3->mc_mystage()->textInput(1)->text(), "2쪽, 안녕");

    phone->tap("mc_myframelomenu4");
    ASSERT_TRUE(reaches("framelodelete"));
    phone->tap("messageMC.btn_yes7");
    ASSERT_TRUE(reaches("framelodeletedone"));
    phone->tap("messageMC.btn_yes8");
    EXPECT_EQ(account()["myFrameloDataSlot"], "0,0,0,0,0");
    EXPECT_EQ(root().menuMC3->clip("mc_myframelodp2")->currentFrame(), 1);
}

TEST_F(MyComicsOverHttp, AFullSetIsBoughtWithTheServersPayAndARefusedBuyGrantsNothing) {
    ASSERT_EQ(ask("/Framelo/func_No1", {{"ud", uid()}, {"ig", "40"}})["result"], "ok");
    const int pay = account()["qlyGameCashNum"].get<int>();
    restart();
    ASSERT_EQ(root().qlyGameCashNum, pay);
    root().menuProc(4);
    const auto buy = [&](int set) {
        root().messageMCClose();
        phone->tap("btn_blank" + std::to_string(set));
        phone->tap("mc_itemviewclip2.btn_buy");
        ASSERT_TRUE(reaches("fullsetitembuy"));
        phone->tap("messageMC.btn_yes14");
    };
    buy(2);
    ASSERT_TRUE(reaches("fullsetitembuydone"));
    EXPECT_EQ(account()["fullSetItemInfoArray"].get<std::string>().substr(2, 1), "1");
    EXPECT_EQ(account()["qlyGameCashNum"], pay - 21);
    EXPECT_EQ(root().qlyGameCashNum, pay - 21);

    // The phone believes in more pay than the server holds: the server refuses and nothing is
    // granted, here or there.
    ASSERT_EQ(ask("/Framelo/func_No2", {{"ud", uid()}, {"ig", std::to_string(-(pay - 21))}})["result"], "ok");
    root().qlyGameCashNum = 100;
    buy(3);
    ASSERT_TRUE(reaches("payshortage"));
    EXPECT_EQ(root().fullSetItemInfoArray[2], "0");
    EXPECT_EQ(account()["fullSetItemInfoArray"].get<std::string>().substr(4, 1), "0");
    EXPECT_EQ(root().menuMC4->clip("mc_itemviewclip2")->clip("btn_buy")->currentFrame(), 1);
}

}  // namespace
}  // namespace framelo::e2e

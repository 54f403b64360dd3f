// Pay over real HTTP against the stand-in server: every request that takes or adds pay, uses
// a coupon up or adds a gallery entry acts once when its reply is lost after the server acted,
// also when every send loses it and the action is finished after the next start, and the phone
// shows the server's balance in whatever order the pay replies come; a set whose flags save is
// refused stays the writer's through the next start, paid once.

#include <chrono>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

#include "app/messageclip.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

class PayOverHttp : public SignedUpOverHttp {
protected:
    PayOverHttp() : SignedUpOverHttp("지갑작가", "pay-http") {}

    int serverPay() { return account()["qlyGameCashNum"].get<int>(); }
    // The writer gets n pay on the server, and the phone knows it.
    void fund(int n) {
        ASSERT_EQ(ask("/Framelo/func_No1", {{"ud", uid()}, {"ig", std::to_string(n)}})["result"], "ok");
        root().qlyGameCashNum = serverPay();
    }
    bool settled() { return phone->runUntil([&] { return root().requestsInFlight() == 0; }); }
    // Full set n bought in the shop, up to its last popup.
    void buyFullSet(int n) {
        if (root().isTutorialModeNum == 1) root().tutoMCClose();  // the first start's tutorial
        root().tutorialInfoArray = {"1", "1", "1", "1", "1"};
        root().menuProc(4);
        root().messageMCClose();
        phone->tap("btn_blank" + std::to_string(n));
        phone->tap("mc_itemviewclip2.btn_buy");
        ASSERT_TRUE(reaches("fullsetitembuy"));
        phone->tap("messageMC.btn_yes14");
    }
    // Gallery entries on the (fresh) server, with pages or without.
    int galleryEntries() {
        int n = 0;
        for (int sn = 1; sn <= 10; ++sn)
            if (ask("/Framelo/func_No17", {{"sn", std::to_string(sn)}})["message"] != "NotFound") ++n;
        return n;
    }
    // A slot's pages (slot 1's one page unless told) registered in the gallery, promoted,
    // through its popups up to the registration's send; each page's background tells its slot and
    // place.
    void registerPromotedSend(int slot = 1, int pages = 1) {
        for (int p = 1; p <= pages; ++p) {
            PageData page;
            page.BgNum = {"1", std::to_string(1 + p + 10 * (slot - 1)), "0"};
            root().myFrameloData[slot][p] = page;
        }
        root().myFrameloDataSlot[static_cast<std::size_t>(slot - 1)] = std::to_string(pages);
        root().menuMC3->myFrameloViewSlotNum = slot;
        root().menuMC3->myFrameloViewMaxPage = pages;
        root().frameloRegisterTypNum = 2;
        root().frameloRegisterNo = slot;
        root().frameloRegisterMaxPageNum = pages;
        root().messageMCOpen("myframeloregister");
        ASSERT_TRUE(reaches("myframeloregister"));
        phone->tap("messageMC.btn_yes19");
        phone->tap("messageMC.mc_adverbtn20");
        root().messageMC->field("txt_title20")->setText("한 번만");
        phone->tap("messageMC.btn_yes20");
    }
    void registerPromoted() {
        ASSERT_NO_FATAL_FAILURE(registerPromotedSend());
        ASSERT_TRUE(reaches("myframeloregisterend"));
    }
    // The app starts again on the same folder and server, up to the main menu with nothing in
    // flight.
    void restart() {
        phone->start();
        root().tutorialInfoArray = {"1", "1", "1", "1", "1"};
        ASSERT_TRUE(phone->runToMainMenu());
        ASSERT_TRUE(settled());
    }
    bool keeps() { return phone->record->has("keptActionArray"); }
};

enum class Action { setPurchase, famePurchase, payAddition, coupon, registration };

class LostReplyOverHttp : public PayOverHttp, public ::testing::WithParamInterface<std::tuple<Action, int>> {};

TEST_P(LostReplyOverHttp, ActsOnceAndThePhoneShowsTheServersBalance) {
    const auto [action, lost] = GetParam();
    fund(100);
    switch (action) {
    case Action::setPurchase: {
        server.loseReplyNext("/Framelo/func_No2", lost);
        buyFullSet(2);
        ASSERT_TRUE(reaches("fullsetitembuydone"));
        ASSERT_TRUE(settled());
        EXPECT_EQ(serverPay(), 100 - root().shopBuyItemPrice);
        EXPECT_EQ(account()["fullSetItemInfoArray"].get<std::string>().substr(2, 1), "1");
        break;
    }
    case Action::famePurchase: {
        const int fame = root().qlyGameExpNum;
        server.loseReplyNext("/Framelo/func_No2", lost);
        root().purchasePayProc(AppRoot::Purchase::fame, menuclip3::kFameBuyPrice, menuclip3::kFameBuyGain);
        ASSERT_TRUE(settled());
        EXPECT_EQ(serverPay(), 100 - menuclip3::kFameBuyPrice);
        EXPECT_EQ(root().qlyGameExpNum, fame + menuclip3::kFameBuyGain);
        break;
    }
    case Action::payAddition:
        server.loseReplyNext("/Framelo/func_No1", lost);
        root().payPlusProc(20);
        ASSERT_TRUE(settled());
        EXPECT_EQ(serverPay(), 120);
        break;
    case Action::coupon:
        server.loseReplyNext("/Framelo/func_No23", lost);
        root().nvQuilloryCouponCheck(root().myUid, "BONUS50", "Coupon Use");
        ASSERT_TRUE(settled());
        EXPECT_EQ(serverPay(), 150);  // the coupon's 50 pay, once
        break;
    case Action::registration:
        server.loseReplyNext("/Framelo/func_No5", lost);
        registerPromoted();
        ASSERT_TRUE(settled());
        EXPECT_EQ(galleryEntries(), 1);
        EXPECT_EQ(serverPay(), 100 - 5);
        break;
    }
    EXPECT_EQ(root().qlyGameCashNum, serverPay());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Action, int>>& info) {
    static const char* names[] = {"SetPurchase", "FamePurchase", "PayAddition", "Coupon", "Registration"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) + "Lost" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoLostReplies, LostReplyOverHttp,
                         ::testing::Combine(::testing::Values(Action::setPurchase, Action::famePurchase,
                                                              Action::payAddition, Action::coupon,
                                                              Action::registration),
                                            ::testing::Values(1, 2)),
                         caseName);

TEST_F(PayOverHttp, ASetWhoseFlagsSaveIsRefusedIsOwnedAfterTheNextStartAndPaidOnce) {
    fund(100);
    server.answerNext("/Framelo/func_No13", "error", "DB_Error");
    buyFullSet(2);
    ASSERT_TRUE(reaches("workfailed"));
    const int paid = 100 - root().shopBuyItemPrice;
    EXPECT_EQ(serverPay(), paid);
    EXPECT_EQ(account()["fullSetItemInfoArray"].get<std::string>().substr(2, 1), "0");

    phone->start();
    root().tutorialInfoArray = {"1", "1", "1", "1", "1"};
    ASSERT_TRUE(phone->runToMainMenu());
    ASSERT_TRUE(settled());
    EXPECT_EQ(account()["fullSetItemInfoArray"].get<std::string>().substr(2, 1), "1");
    EXPECT_EQ(root().fullSetItemInfoArray[1], "1");
    EXPECT_EQ(serverPay(), paid);
    EXPECT_EQ(root().qlyGameCashNum, paid);
    EXPECT_FALSE(phone->record->has("pendingFullSetItemArray"));  // acknowledged: nothing left to send
}

enum class Kept { setPurchase, payAddition, coupon, registration };
struct KeptCase {
    const char* name;
    Kept action;
    const char* lost;   // the path whose every send loses its reply
    bool pressedAgain;  // the writer presses the same button again before the restart
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptOverHttp : public PayOverHttp, public ::testing::WithParamInterface<KeptCase> {};

// Every send of the request loses its reply after the server acted: the connection error shows
// with the action kept, and the next start (or the writer's own retry) finishes it once.
TEST_P(KeptOverHttp, AnActionWhoseEverySendLostItsReplyIsDoneOnceAfterTheNextStart) {
    const KeptCase& c = GetParam();
    fund(100);
    server.loseReplyNext(c.lost, 4);
    auto act = [&] {
        switch (c.action) {
        case Kept::setPurchase: buyFullSet(2); break;
        case Kept::payAddition: root().payPlusProc(20); break;
        case Kept::coupon: root().nvQuilloryCouponCheck(root().myUid, "BONUS50", "Coupon Use"); break;
        case Kept::registration: registerPromotedSend(); break;
        }
    };
    act();
    const int price = root().shopBuyItemPrice;
    ASSERT_TRUE(reaches("connectionerror"));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(keeps());
    if (c.pressedAgain) {
        root().messageMCClose();
        act();
        if (c.action == Kept::setPurchase) {
            EXPECT_TRUE(reaches("fullsetitembuydone"));
        }
        if (c.action == Kept::registration) {
            EXPECT_TRUE(reaches("myframeloregisterend"));
        }
        ASSERT_TRUE(settled());
        EXPECT_FALSE(keeps());
    }
    ASSERT_NO_FATAL_FAILURE(restart());

    switch (c.action) {
    case Kept::setPurchase:
        EXPECT_EQ(serverPay(), 100 - price);
        EXPECT_EQ(account()["fullSetItemInfoArray"].get<std::string>().substr(2, 1), "1");
        EXPECT_EQ(root().fullSetItemInfoArray[1], "1");
        break;
    case Kept::payAddition: EXPECT_EQ(serverPay(), 120); break;
    case Kept::coupon:
        EXPECT_EQ(serverPay(), 150);  // the coupon's 50 pay, once
        EXPECT_EQ(ask("/Framelo/func_No23", {{"ud", uid()}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}})["message"],
                  "UseCounpon");
        break;
    case Kept::registration:
        EXPECT_EQ(galleryEntries(), 1);
        EXPECT_EQ(ask("/Framelo/func_No17", {{"sn", "1"}})["result"], "ok");  // with its page
        EXPECT_EQ(serverPay(), 100 - 5);
        break;
    }
    EXPECT_EQ(root().qlyGameCashNum, serverPay());
    EXPECT_FALSE(keeps());
}

INSTANTIATE_TEST_SUITE_P(EverySendLost, KeptOverHttp,
                         ::testing::Values(
                             KeptCase{"SetPurchase", Kept::setPurchase, "/Framelo/func_No2", false},
                             KeptCase{"SetPurchasePressedAgain", Kept::setPurchase, "/Framelo/func_No2", true},
                             KeptCase{"PayAddition", Kept::payAddition, "/Framelo/func_No1", false},
                             KeptCase{"Coupon", Kept::coupon, "/Framelo/func_No23", false},
                             KeptCase{"CouponPressedAgain", Kept::coupon, "/Framelo/func_No23", true},
                             KeptCase{"Registration", Kept::registration, "/Framelo/func_No5", false},
                             KeptCase{"RegistrationPressedAgain", Kept::registration, "/Framelo/func_No5", true},
                             KeptCase{"RegistrationPage", Kept::registration, "/Framelo/func_No6", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A registration of other pages under the same title and kind, pressed while one is kept, is
// an entry of its own: each entry holds only its own pages, and the kept one is finished after
// the next start.
TEST_F(PayOverHttp, ARegistrationOfOtherPagesUnderAKeptOnesTitleIsAnEntryOfItsOwn) {
    fund(100);
    server.loseReplyNext("/Framelo/func_No6", localserver::kEveryRequest);
    ASSERT_NO_FATAL_FAILURE(registerPromotedSend(1, 2));
    ASSERT_TRUE(reaches("connectionerror"));
    ASSERT_TRUE(settled());
    server.clearFaults();
    ASSERT_TRUE(keeps());
    root().messageMCClose();
    ASSERT_NO_FATAL_FAILURE(registerPromotedSend(2, 1));
    ASSERT_TRUE(reaches("myframeloregisterend"));
    ASSERT_TRUE(settled());
    ASSERT_NO_FATAL_FAILURE(restart());

    // The background of each entry's pages names the slot it came from.
    std::vector<std::vector<std::string>> entries;
    for (int sn = 1; sn <= 3; ++sn) {
        const auto entry = ask("/Framelo/func_No17", {{"sn", std::to_string(sn)}});
        if (entry["result"] != "ok") continue;
        std::vector<std::string> backgrounds;
        for (const auto& page : entry["data"]) backgrounds.push_back(page["BgNum"].get<std::string>());
        entries.push_back(backgrounds);
    }
    EXPECT_EQ(entries, (std::vector<std::vector<std::string>>{{"1,2,0", "1,3,0"}, {"1,12,0"}}));
    EXPECT_EQ(serverPay(), 100 - 2 * 5);
    EXPECT_EQ(root().qlyGameCashNum, serverPay());
    EXPECT_FALSE(keeps());
}

// Pay +20 and then pay -10, each one's first copy or reply lost, or both replies held and let
// go in either order: once both are answered the phone shows the server's balance.
TEST_F(PayOverHttp, ThePayShownIsTheServersInEveryOrderOfTwoPayReplies) {
    struct Order {
        const char* name;
        std::function<void(localserver::Server&)> fault;
        bool held;
        bool newestFirst;
    };
    const std::vector<Order> orders = {
        {"the +20's first copy never arrives, its resend answers last",
         [](localserver::Server& s) {
             s.loseNext("/Framelo/func_No1");
             s.delayNext("/Framelo/func_No1", std::chrono::milliseconds(300));
         },
         false, false},
        {"the +20's reply is lost after it acted",
         [](localserver::Server& s) { s.loseReplyNext("/Framelo/func_No1"); }, false, false},
        {"the -10's first copy never arrives", [](localserver::Server& s) { s.loseNext("/Framelo/func_No2"); },
         false, false},
        {"the -10's reply is lost after it acted",
         [](localserver::Server& s) { s.loseReplyNext("/Framelo/func_No2"); }, false, false},
        {"both held, the newer let go first", [](localserver::Server& s) { s.holdNext("", 2); }, true, true},
        {"both held, the older let go first", [](localserver::Server& s) { s.holdNext("", 2); }, true, false},
    };
    fund(100);
    int expected = 100;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        order.fault(server);
        root().payPlusProc(20);
        root().payMinusProc(10);
        expected += 10;
        if (order.held) {
            ASSERT_TRUE(phone->runUntil([&] { return server.heldCount() == 2; }));
            server.releaseAllHeld(order.newestFirst);
        }
        ASSERT_TRUE(settled());
        EXPECT_EQ(serverPay(), expected);
        EXPECT_EQ(root().qlyGameCashNum, expected);
    }
}

}  // namespace
}  // namespace framelo::e2e

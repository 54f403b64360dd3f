// Actions kept across a lost connection, and the pay counter that decides the balance shown,
// against a scripted server.

#include <chrono>
#include <functional>

#include "app/messageclip.hpp"
#include "tests/app/net_fixture.hpp"
#include "tests/app/net_request_key.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

constexpr const char* kPayPlus = "/Framelo/func_No1";
constexpr const char* kPayMinus = "/Framelo/func_No2";
constexpr const char* kCoupon = "/Framelo/func_No23";
constexpr const char* kKept = "keptActionArray";

json payOk(int cash, std::optional<int> seq) {
    json r = {{"result", "ok"}, {"message", "success"}, {"cash", cash}};
    if (seq) r["cashSeq"] = *seq;
    return r;
}

class KeptTest : public NetTest {
protected:
    void startToMain() {
        start();
        runToMain();
        ASSERT_EQ(root->gameMenuNum, 1);
    }
    void settle() {
        for (int i = 0; i < 20 && root->requestsInFlight() > 0; ++i) pump();
    }
    std::int64_t now() const {
        return std::chrono::duration_cast<std::chrono::seconds>(clock.now().time_since_epoch()).count();
    }
    // A kept action as the record holds it.
    static std::string entry(const std::string& path, json form, json at, json sequel = nullptr) {
        json e = {{"path", path}, {"form", std::move(form)}, {"at", std::move(at)}};
        if (!sequel.is_null()) e["sequel"] = std::move(sequel);
        return e.dump();
    }
    void keep(std::vector<std::string> entries) {
        record->setTexts(kKept, std::move(entries));
        ASSERT_TRUE(record->flush());
    }
};

constexpr const char* kKeyA = "0123456789abcdef0123456789abcdef";
constexpr const char* kKeyB = "fedcba9876543210fedcba9876543210";
constexpr const char* kKeyC = "00000000000000000000000000000001";

// Each reply comes after the one before it: without the counter all of them would show.
TEST_F(KeptTest, APayReplyShowsItsBalanceUnlessItsCounterIsOlderThanTheOneShown) {
    server.info = {{"qlyGameCashNum", 100}, {"cashSeq", 5}};
    startToMain();
    ASSERT_EQ(root->qlyGameCashNum, 100);
    struct Row {
        const char* name;
        json reply;
        int shown;
    };
    const Row rows[] = {
        {"older than the account load", payOk(70, 4), 100},
        {"the same counter", payOk(90, 5), 90},
        {"newer", payOk(80, 7), 80},
        {"between", payOk(85, 6), 80},
        {"a counter that is no number", {{"result", "ok"}, {"cash", 60}, {"cashSeq", "9"}}, 60},
        {"newer again", payOk(75, 8), 75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        script(kPayPlus, row.reply);
        root->payPlusProc(5);
        settle();
        EXPECT_EQ(root->qlyGameCashNum, row.shown);
    }
}

// The record holds, oldest first: one kept a week ago, a purchase, a coupon, and entries that
// cannot be read or belong to another account. Only the two that can go are sent, in order,
// with their own keys and forms.
TEST_F(KeptTest, KeptActionsGoAgainOldestFirstAndTheStaleAndDamagedAreDropped) {
    clock.set(fl::Clock::TimePoint{} + std::chrono::hours(24 * 400));
    const std::int64_t t = now();
    const std::int64_t day = 24 * 3600;
    keep({
        entry(kPayPlus, {{"ud", "7"}, {"ig", "20"}, {"rk", kKeyC}}, t - 7 * day),
        entry(kPayMinus, {{"ud", "7"}, {"ig", "-100"}, {"rk", kKeyA}}, t - 5 * day, {{"buy", 2}, {"item", 3}}),
        "{not json",
        entry("/Framelo/func_No13", {{"ud", "7"}, {"ms", ""}, {"fa", ""}, {"ca", ""}, {"rk", kKeyC}}, t),
        entry(kPayPlus, {{"ud", "7"}, {"rk", kKeyC}}, t),
        entry(kPayPlus, {{"ud", "7"}, {"ig", "20"}, {"rk", "short"}}, t),
        entry(kPayPlus, {{"ud", "7"}, {"ig", "20"}, {"rk", kKeyC}}, "yesterday"),
        entry(kPayPlus, {{"ud", "8"}, {"ig", "20"}, {"rk", kKeyC}}, t),
        entry(kCoupon, {{"ud", "7"}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}, {"rk", kKeyB}}, t),
    });
    script(kPayMinus, payOk(0, 3));
    script(kCoupon, {{"result", "error"}, {"message", "UseCounpon"}});
    testing::internal::CaptureStderr();
    startToMain();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("a kept /Framelo/func_No1 from 7 days ago is dropped unsent"), std::string::npos) << log;

    std::vector<std::string> kept;
    for (const auto& s : sent())
        if (s.path == kPayPlus || s.path == kPayMinus || s.path == kCoupon) kept.push_back(s.path);
    EXPECT_EQ(kept, (std::vector<std::string>{kPayMinus, kCoupon}));
    EXPECT_EQ(sentTo(kPayMinus).at(0), (fl::http::FormMap{{"ud", "7"}, {"ig", "-100"}, {"rk", kKeyA}}));
    EXPECT_EQ(sentTo(kCoupon).at(0),
              (fl::http::FormMap{{"ud", "7"}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}, {"rk", kKeyB}}));

    // Each reply does what the first would have; answered, the actions leave the record.
    settle();
    EXPECT_EQ(root->fullSetItemInfoArray[2], "1");
    EXPECT_EQ(root->qlyGameCashNum, 0);
    EXPECT_EQ(sentTo("/Framelo/func_No13").size(), 1u);
    EXPECT_EQ(root->isMessageNum, 0);  // a kept coupon's refusal shows nothing
    EXPECT_FALSE(record->has(kKept));
}

// An action given up is in the record before the popup shows; a login on the next start, even
// to the same account, starts the record afresh and sends none.
TEST_F(KeptTest, AGivenUpActionIsKeptWithItsKeyAndALoginClearsIt) {
    startToMain();
    transport->setOffline(true);
    root->nvQuilloryCouponCheck(7, "PAY1000", "Coupon Use");
    pump(6);
    ASSERT_EQ(root->isMessageFrame, "connectionerror");
    ASSERT_EQ(root->keptActionArray.size(), 1u);
    const json kept = json::parse(root->keptActionArray[0]);
    EXPECT_EQ(kept["path"], kCoupon);
    EXPECT_EQ(kept["form"]["cp"], "PAY1000");
    EXPECT_EQ(kept["form"]["rk"], sentTo(kCoupon).at(0).at("rk"));
    EXPECT_EQ(record->texts(kKept), root->keptActionArray);

    root->removeFromParent();
    transport->setOffline(false);
    startSignedOut();
    ASSERT_TRUE(introShown());
    toForm();
    typeInto("introMC.txt_uniquecode", "KEY-7");
    headless.tap("introMC.btn_code");
    runToMain();
    EXPECT_EQ(root->gameMenuNum, 1);
    EXPECT_EQ(root->myUid, 7);
    settle();
    EXPECT_EQ(sentTo(kCoupon).size(), 4u);  // the first run's send and resends only
    EXPECT_FALSE(record->has(kKept));
    EXPECT_TRUE(root->keptActionArray.empty());
}

// Pressing buy again for a set whose pay request is in flight, or the same coupon code again,
// sends nothing new: the one in flight answers.
TEST_F(KeptTest, TheWritersRetryOfAnActionInFlightSendsNothingNew) {
    startToMain();
    struct Row {
        const char* path;
        std::function<void(AppRoot&)> press;
        json reply;
    };
    const Row rows[] = {
        {kPayMinus, [](AppRoot& r) { r.purchasePayProc(AppRoot::Purchase::fullSet, 100, 4); }, payOk(0, 1)},
        {kCoupon, [](AppRoot& r) { r.nvQuilloryCouponCheck(7, "CHARSET13", "Coupon Use"); },
         {{"result", "ok"}, {"message", "success"}, {"cType", 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        script(row.path, row.reply);
        transport->setHold(true);
        row.press(*root);
        pump();
        row.press(*root);
        pump();
        EXPECT_EQ(sentTo(row.path).size(), 1u);
        transport->setHold(false);
        transport->releaseAll();
        settle();
    }
    EXPECT_EQ(root->fullSetItemInfoArray[3], "1");
    EXPECT_EQ(root->charSetItemInfoArray[12], "1");
    EXPECT_EQ(sentTo("/Framelo/func_No13").size(), 2u);  // one grant each
}

}  // namespace
}  // namespace framelo::test

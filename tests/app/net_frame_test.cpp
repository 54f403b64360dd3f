// The request frame: every family's path and variables, the shared retry rule and the
// arguments that each request keeps for its own resend.

#include <functional>
#include <set>

#include "tests/app/net_fixture.hpp"
#include "tests/app/net_request_key.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;
using Fate = fl::http::InProcessTransport::Fate;

constexpr const char* kPayPlus = "/Framelo/func_No1";
constexpr const char* kPayMinus = "/Framelo/func_No2";
constexpr const char* kMakeId = "/Framelo/Make_id";

// Each test begins from a signed-in main menu with no request pending, so the losses, replies and
// counts it sets up meet its own requests. The sent log already holds the start-up traffic, which
// is why tests count by path or relative to an earlier size.
class FrameTest : public NetTest {
protected:
    // Started and signed in, at the main menu, nothing in flight.
    void SetUp() override {
        start();
        runToMain();
        ASSERT_EQ(root->gameMenuNum, 1);
        // A request still pending here could take a loss meant for the test's first request. A
        // failed assertion in SetUp also keeps gtest from running the test body.
        ASSERT_EQ(root->requestsInFlight(), 0u);
    }
    // Both conditions are needed: a popup open on another frame is not the connection error.
    bool connectionErrorShown() const { return root->isMessageNum == 1 && root->isMessageFrame == "connectionerror"; }
    // Loses the requests whose variable `var` holds `value`, `times` times.
    void loseWhere(const std::string& var, const std::string& value, int times) {
        // The planner outlives this call and captures by value, so the count sits behind a shared
        // pointer; copies of the lambda then draw on the same remaining losses.
        auto left = std::make_shared<int>(times);
        transport->setPlanner([=](const fl::http::InProcessTransport::Seen& s) {
            // The planner sees requests of other families too, and many of those have no such
            // variable, so it looks the name up instead of assuming it is there.
            auto it = s.form.find(var);
            if (it != s.form.end() && it->second == value && *left > 0) {
                --*left;
                return fl::http::InProcessTransport::Plan{Fate::LoseRequest, 0};
            }
            return fl::http::InProcessTransport::Plan{};
        });
    }
};

TEST_F(FrameTest, EveryFamilySendsItsPathAndVariables) {
    PageStrings page{"char1,pet2", "1,2", "3,4", "5,6,0", "7", "8", "9", "10"};
    const fl::http::FormMap pageVars = {{"di", "char1,pet2"}, {"cf", "1,2"}, {"cd", "3,4"}, {"bn", "5,6,0"},
                                        {"pd", "7"}, {"ed", "8"}, {"td", "9"}, {"it", "10"}};
    // Takes the form by value, so the shared page variables stay unchanged and both page families
    // can add their own ids to them.
    auto withPage = [&](fl::http::FormMap form) {
        form.insert(pageVars.begin(), pageVars.end());
        return form;
    };
    struct Case {
        std::function<void(AppRoot&)> send;
        std::string path;
        fl::http::FormMap form;
    };
    // Values are what goes on the wire, not always what is passed in: a pay subtraction of 21
    // travels as "-21", and an empty slot text is still sent as an empty variable.
    const std::vector<Case> cases = {
        {[](AppRoot& r) { r.nvQuilloryMyKeyCheck("K 1"); }, "/Framelo/Chk_Key", {{"mk", "K 1"}}},
        {[](AppRoot& r) { r.introMC->nvQuilloryIDCheck("별빛"); }, "/Framelo/Chk_Uname", {{"un", "별빛"}}},
        {[](AppRoot& r) { r.introMC->nvQuilloryIDMake("별빛", "1234567"); }, kMakeId, {{"un", "별빛"}, {"fc", "1234567"}}},
        {[](AppRoot& r) { r.nvQuilloryDataLoad(7); }, "/Framelo/Load_Data", {{"ud", "7"}}},
        {[](AppRoot& r) { r.nvQuilloryPayPlus(7, 20); }, kPayPlus, {{"ud", "7"}, {"ig", "20"}}},
        {[](AppRoot& r) { r.nvQuilloryPayMinus(7, 21); }, kPayMinus, {{"ud", "7"}, {"ig", "-21"}}},
        {[](AppRoot& r) { r.nvQuilloryLevelExpPlus(7, 410, 3); }, "/Framelo/func_No12",
         {{"ud", "7"}, {"ep", "410"}, {"el", "3"}}},
        {[](AppRoot& r) { r.nvQuillorySlotAndItemSave(7, "3,0,0,0,0", "", "1,0"); }, "/Framelo/func_No13",
         {{"ud", "7"}, {"ms", "3,0,0,0,0"}, {"fa", ""}, {"ca", "1,0"}}},
        {[&](AppRoot& r) { r.nvQuilloryDataSave(7, 2, 3, page); }, "/Framelo/func_No4",
         withPage({{"ud", "7"}, {"st", "2"}, {"pg", "3"}})},
        {[](AppRoot& r) { r.nvQuilloryFrameloGalleryRegister(7, "첫 만화", 2); }, "/Framelo/func_No5",
         {{"ud", "7"}, {"ti", "첫 만화"}, {"ad", "2"}}},
        {[&](AppRoot& r) { r.nvQuilloryFrameloGalleryPageRegister(7, 55, 10, page); }, "/Framelo/func_No6",
         withPage({{"ud", "7"}, {"gn", "55"}, {"pg", "10"}})},
        {[](AppRoot& r) { r.nvQuilloryFrameloGalleryLoad(7, 1, 2); }, "/Framelo/func_No15",
         {{"ud", "7"}, {"ad", "1"}, {"or", "2"}}},
        {[](AppRoot& r) { r.nvQuilloryFrameloGalleryMyDataLoad(7); }, "/Framelo/func_No16", {{"ud", "7"}}},
        {[](AppRoot& r) { r.nvQuilloryFrameloGalleryDataInfoLoad(55); }, "/Framelo/func_No17", {{"sn", "55"}}},
        {[](AppRoot& r) { r.nvQuilloryFrameloGalleryDelete(7, 55); }, "/Framelo/func_No18", {{"ud", "7"}, {"sn", "55"}}},
        {[](AppRoot& r) { r.nvQuilloryFrameloGalleryLike(7, 56); }, "/Framelo/func_No19", {{"ud", "7"}, {"sn", "56"}}},
        {[](AppRoot& r) { r.nvQuilloryMyFrameloSlotDelete(7, 4); }, "/Framelo/func_No21", {{"ud", "7"}, {"sl", "4"}}},
        {[](AppRoot& r) { r.nvQuilloryRankDataLoad(2); }, "/Framelo/func_No22", {{"ty", "2"}}},
        {[](AppRoot& r) { r.nvQuilloryCouponCheck(7, "BONUS50", "Coupon Use"); }, "/Framelo/func_No23",
         {{"ud", "7"}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}},
    };
    // The families that act once however often they are resent add their request key.
    const std::set<std::string> keyed = {kPayPlus, kPayMinus, kMakeId, "/Framelo/func_No5", "/Framelo/func_No23"};
    // Ties the table to the number of families, so raising kFamilyCount without adding a row here
    // fails before anything is sent.
    ASSERT_EQ(cases.size(), kFamilyCount);
    for (const Case& c : cases) {
        // Nothing is pumped inside the loop, so no reply can trigger a further send and each call
        // must add exactly one entry. The size assertion also keeps back() from reading the
        // previous case's request.
        const std::size_t before = sent().size();
        c.send(*root);
        ASSERT_EQ(sent().size(), before + 1) << c.path;
        EXPECT_EQ(sent().back().path, c.path);
        const fl::http::FormMap& form = sent().back().form;
        // Keyed families must carry a valid key, which is then taken out because its value is not
        // known in advance. The others are compared whole, so a stray key on them fails.
        EXPECT_EQ(keyed.count(c.path) ? withoutKey(form) : form, c.form) << c.path;
    }
}

// The first send plus three resends make four. Each of the first three losses raises the count, 0
// to 3, and resends; the fourth finds it at 3 and opens the popup, leaving it there.
TEST_F(FrameTest, WithoutNetworkARequestGoesFourTimesThenTheConnectionErrorOpens) {
    transport->setOffline(true);
    root->nvQuilloryPayPlus(7, 10);
    pump(10);
    EXPECT_EQ(sentTo(kPayPlus).size(), 4u);
    EXPECT_EQ(root->dataConnectCheckNum, 3);
    EXPECT_TRUE(connectionErrorShown());
    EXPECT_EQ(root->requestsInFlight(), 0u);

    // At the limit any further loss, of any family, opens the popup again and resends nothing.
    root->messageMCClose();
    // Closing the popup does not reset the count, so it is still 3 and this load gets no resend of
    // its own.
    root->nvQuilloryRankDataLoad(1);
    pump(3);
    EXPECT_EQ(sentTo("/Framelo/func_No22").size(), 1u);
    EXPECT_TRUE(connectionErrorShown());
}

TEST_F(FrameTest, TwoLostRequestsShareTheLimit) {
    transport->setOffline(true);
    root->nvQuilloryPayPlus(7, 10);
    root->nvQuilloryPayMinus(7, 5);
    pump(10);
    // Two first sends plus three resends shared between them make 5; a separate limit for each
    // request would give 8. Only the sum is checked, so the split between the two paths is left
    // open.
    EXPECT_EQ(sentTo(kPayPlus).size() + sentTo(kPayMinus).size(), 2u + 3u);
    EXPECT_TRUE(connectionErrorShown());
}

TEST_F(FrameTest, AReplyThatParsesStartsAFreshRunButAnUnreadOneDoesNot) {
    // Two losses, then an error reply of another family: the count is back at 0.
    transport->loseNext(2);
    root->nvQuilloryPayPlus(7, 10);
    pump(2);
    EXPECT_EQ(root->dataConnectCheckNum, 2);
    script(kPayMinus, {{"result", "error"}, {"message", "CashLack"}});
    root->nvQuilloryPayMinus(7, 5);
    pump();
    EXPECT_EQ(root->dataConnectCheckNum, 0);
    pump(3);
    // The first send and one resend for each of the two losses.
    EXPECT_EQ(sentTo(kPayPlus).size(), 3u);

    // Bodies that are not a JSON object leave the count where it is.
    transport->loseNext(1);
    // The pay addition's first send is lost, taking the count from 0 to 1, and its resend gets
    // this body. The array for the other request is valid JSON but no object, so it does not reset
    // the count either. Both requests still end.
    scriptRaw(kPayPlus, 200, "<html>Bad Gateway</html>");
    scriptRaw(kPayMinus, 200, "[1,2]");
    root->nvQuilloryPayPlus(7, 10);
    root->nvQuilloryPayMinus(7, 5);
    pump(3);
    EXPECT_EQ(root->dataConnectCheckNum, 1);
    EXPECT_EQ(root->requestsInFlight(), 0u);

    // The account creation resets it only with a result "ok".
    script(kMakeId, {{"result", "error"}, {"message", "NotFound"}});
    root->introMC->nvQuilloryIDMake("NoName", "");
    pump(2);
    EXPECT_EQ(root->dataConnectCheckNum, 1);
    // The message is not a success, yet the count resets: for this family the result alone
    // decides.
    script(kMakeId, {{"result", "ok"}, {"message", "NotInputParameter"}});
    root->introMC->nvQuilloryIDMake("NoName", "");
    pump(2);
    EXPECT_EQ(root->dataConnectCheckNum, 0);
    EXPECT_FALSE(connectionErrorShown());
}

TEST_F(FrameTest, OtherStatusesAndIoErrorsChangeNothing) {
    transport->loseNext(1);
    root->nvQuilloryPayPlus(7, 10);
    pump();
    // Starting from 1 rather than 0 lets the later check catch both a reset and a further
    // increase.
    ASSERT_EQ(root->dataConnectCheckNum, 1);
    transport->setPlanner({});
    // The 503 meets the resend already on its way. More failures are queued than that one needs,
    // so a wrongly repeated request would fail as well and show up in the send count.
    transport->failNext(503, 5);
    pump(3);
    EXPECT_EQ(sentTo(kPayPlus).size(), 2u);
    EXPECT_EQ(root->dataConnectCheckNum, 1);
    EXPECT_EQ(root->requestsInFlight(), 0u);
}

TEST_F(FrameTest, EachRequestResendsItsOwnArguments) {
    // Two pay additions in flight; the first is lost twice: its resends carry its own amount.
    loseWhere("ig", "10", 2);
    root->nvQuilloryPayPlus(7, 10);
    root->nvQuilloryPayPlus(7, 20);
    pump(4);
    std::vector<std::string> amounts;
    for (const auto& f : sentTo(kPayPlus)) amounts.push_back(f.at("ig"));
    // Both first sends go out before any loss is noticed, hence 10, 20, and then the two resends
    // of 10.
    EXPECT_EQ(amounts, (std::vector<std::string>{"10", "20", "10", "10"}));
    // And its own request key: made once per request, never shared with the other.
    const auto plus = sentTo(kPayPlus);
    // Entries 0, 2 and 3 are the same request of 10, so they share a key; entry 1 is the request
    // of 20.
    EXPECT_EQ(plus[2].at("rk"), plus[0].at("rk"));
    EXPECT_EQ(plus[3].at("rk"), plus[0].at("rk"));
    EXPECT_NE(plus[1].at("rk"), plus[0].at("rk"));

    // The same for texts: two coupon checks, the second one lost.
    loseWhere("cp", "PAY1000", 1);
    root->nvQuilloryCouponCheck(7, "BONUS50", "Coupon Use");
    root->nvQuilloryCouponCheck(7, "PAY1000", "Coupon Use");
    pump(3);
    std::vector<std::string> codes;
    for (const auto& f : sentTo("/Framelo/func_No23")) codes.push_back(f.at("cp"));
    EXPECT_EQ(codes, (std::vector<std::string>{"BONUS50", "PAY1000", "PAY1000"}));
}

// The typed code differs from the key checked at start-up, so a resend that read the stored key
// would show the wrong value.
TEST_F(FrameTest, AKeyCheckResendsTheKeyThatWasLostNotTheStoredOne) {
    loseWhere("mk", "TYPED-CODE", 1);
    root->nvQuilloryMyKeyCheck("TYPED-CODE");
    pump(3);
    const auto checks = sentTo("/Framelo/Chk_Key");
    ASSERT_EQ(checks.size(), 3u);  // the start-up check, the lost one, its resend
    EXPECT_EQ(checks[2].at("mk"), "TYPED-CODE");
}

TEST_F(FrameTest, AnswersForARootThatIsGoneAreDropped) {
    transport->loseNext(1);
    root->nvQuilloryPayPlus(7, 10);
    root->nvQuilloryRankDataLoad(1);
    root->removeFromParent();
    // Drops the test's own reference after the root has left its parent, while one lost request
    // and one normal reply are still to be delivered.
    root.reset();
    pump(3);
    EXPECT_EQ(http->listening(), 0u);
    // One send and no resend: the loss arrives when no root is left to repeat it.
    EXPECT_EQ(transport->sentTo(kPayPlus), 1u);
}

}  // namespace
}  // namespace framelo::test

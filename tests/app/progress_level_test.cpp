// Pay, fame and the writer level: the level rule at every grade boundary, the level-up
// steps with their popups and pay, the report's kind kept per request, the pay replies, and
// the coupon replies with their rewards and refusal lines.

#include "platform/display/TextField.hpp"
#include "tests/app/net_request_key.hpp"
#include "tests/app/progress_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Each test starts on the main menu with the start-up chain given time to finish, so later reports
// and popups come from the test's own calls.
class LevelTest : public ProgressTest {
protected:
    void SetUp() override {
        beginAtMain();
        settle();
    }
    // Writes the two fields directly, so nothing is sent and the pair may disagree, as in fame 0
    // at level 5. Reports already sent stay in the list.
    void reset(int fame, int level) {
        p->qlyGameExpNum = fame;
        p->qlyGameLevelNum = level;
    }
    // "(none)" means no report in the whole test so far, not since the last reset(). A test that
    // expects silence after earlier reports has to compare counts instead.
    std::string lastReport() const {
        const auto all = fameReports();
        return all.empty() ? "(none)" : all.back();
    }
};

// Entry level - 1 of gradeExpArray is the fame at which that level begins, held as text. No loop
// turn runs here, so no reply or popup gets between the two gains; a report is on the list as soon
// as gameExpProc() returns.
TEST_F(LevelTest, EachGradeBoundaryBelongsToTheHigherLevel) {
    ASSERT_EQ(p->gradeExpArray.size(), 8u);
    for (int level = 2; level <= 8; ++level) {
        const int bound = std::stoi(p->gradeExpArray[static_cast<std::size_t>(level - 1)]);
        SCOPED_TRACE(bound);
        reset(0, level - 1);
        // Lands one short of the boundary: from fame 0 the gain of bound - 1 must keep the lower
        // level, and the gain of 1 below then hits the boundary exactly.
        p->gameExpProc(bound - 1);
        EXPECT_EQ(p->qlyGameLevelNum, level - 1);
        // The kind is 2 for a report that only carries fame and 1 for one that raises the level.
        EXPECT_EQ(p->dataExpLevelTypNum, 2);
        EXPECT_EQ(lastReport(), std::to_string(bound - 1) + "/" + std::to_string(level - 1));

        p->gameExpProc(1);
        EXPECT_EQ(p->qlyGameLevelNum, level);
        EXPECT_EQ(p->dataExpLevelTypNum, 1);
        EXPECT_EQ(lastReport(), std::to_string(bound) + "/" + std::to_string(level));
    }
}

TEST_F(LevelTest, TheLevelOnlyRisesAndNeverPastTheTop) {
    // A gain of 0 is a mere check: it reports only if it raises the level, so 150 at level 1 sends
    // "150/2" while 150 at level 2 sends nothing. A real gain is reported even at the top, as
    // 12500 + 5000 gives "17500/8". A stored level above its fame is kept: 0 + 10 at level 5 sends
    // "10/5".
    const struct {
        const char* name;
        int fame, level, gain;
        int levelAfter;
        std::string report;  // "(none)" when nothing is sent
    } rows[] = {
        {"a check with nothing to raise sends nothing", 150, 2, 0, 2, "(none)"},
        {"a check that reaches the next level", 150, 1, 0, 2, "150/2"},
        {"one step per call over two levels", 0, 1, 1000, 2, "1000/2"},
        {"at the top", 12500, 8, 5000, 8, "17500/8"},
        {"stored above the fame", 0, 5, 10, 5, "10/5"},
        {"stored top above the fame", 0, 8, 0, 8, "(none)"},
        {"one below 6500", 0, 5, 6499, 6, "6499/6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = sentTo(kFame).size();
        reset(row.fame, row.level);
        p->gameExpProc(row.gain);
        EXPECT_EQ(p->qlyGameExpNum, row.fame + row.gain);
        EXPECT_EQ(p->qlyGameLevelNum, row.levelAfter);
        // Earlier rows have left reports in the list, so lastReport() cannot show that this row
        // sent none; the unchanged count does.
        if (row.report == "(none)")
            EXPECT_EQ(sentTo(kFame).size(), before);
        else
            EXPECT_EQ(lastReport(), row.report);
    }
}

// One call raises one level, so the gain of 1000 first reports "1000/2". The fame then stays at
// 1000, and closing each level-up popup leads to the next report, until level 4 has nothing left
// to raise.
TEST_F(LevelTest, AGainOverThreeLevelsShowsOneLevelUpPerLevelWithItsPay) {
    cash = 0;
    reset(0, 1);
    p->gameExpProc(1000);
    // The pay lists are cumulative: no pay is asked for by the popup of level 2, one 10 by that of
    // level 3, and still the same single 10 by that of level 4.
    const struct {
        int level;
        Strings pay;
    } steps[] = {{2, {}}, {3, {"10"}}, {4, {"10"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        settle();
        ASSERT_EQ(state(), "writerlevelup");
        EXPECT_EQ(p->qlyGameLevelNum, step.level);
        // The two texts are neighbouring entries of the name array: at level 2 they are entries 1
        // and 2, counted from zero.
        EXPECT_EQ(popupText("txt_name11_1"), p->writerGradeNameArray[static_cast<std::size_t>(step.level - 1)]);
        EXPECT_EQ(popupText("txt_name11_2"), p->writerGradeNameArray[static_cast<std::size_t>(step.level)]);
        EXPECT_EQ(payAsked(), step.pay);
        // Levels 2 and 4 are closed with the button and level 3 with the back key, since both ways
        // must carry the climb on.
        if (step.level % 2 == 0)
            headless.tap("messageMC.btn_yes11");
        else
            headless.pressBack();
    }
    settle();
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(fameReports(), (Strings{"1000/2", "1000/3", "1000/4"}));
    // The balance comes from the reply: the fixture adds the 10 asked for to its own cash, set to
    // 0 at the start.
    EXPECT_EQ(p->qlyGameCashNum, 10);
}

// A level-up sent just before a fame-only report: its own reply still shows the popup.
TEST_F(LevelTest, EachReplyReadsTheKindOfItsOwnReport) {
    reset(90, 1);
    // 90 + 20 raises level 1 to 2, and the 5 after it is sent before any loop turn, so both
    // reports are under way together. The shared kind field already says 2 when the first reply
    // arrives; a reply that read it then would miss the level-up.
    p->gameExpProc(20);
    p->gameExpProc(5);
    EXPECT_EQ(p->dataExpLevelTypNum, 2);
    settle();
    EXPECT_EQ(state(), "writerlevelup");

    // A fame-only report's reply after a level-up's shows nothing more.
    p->messageMCClose();
    p->gameExpProc(5);
    settle();
    EXPECT_EQ(state(), "(closed)");
}

TEST_F(LevelTest, ARefusedReportLeavesTheLevelWithoutThePopup) {
    for (const char* code : {"NotMember", "NotInputParameter"}) {
        script(kFame, {{"result", "error"}, {"message", code}});
    }
    // An "ok" result is not enough for the popup: with a message other than "success" it stays
    // closed.
    script(kFame, {{"result", "ok"}, {"message", "later"}});
    // Three rounds use up the three scripted replies in order. A further round would get the
    // fixture's own success answer and open the popup.
    for (int i = 0; i < 3; ++i) {
        reset(150, 1);
        p->gameExpProc(0);
        settle();
        // The level was raised when the report was sent, and a refusal does not take it back.
        EXPECT_EQ(p->qlyGameLevelNum, 2);
        EXPECT_EQ(state(), "(closed)");
    }
}

TEST_F(LevelTest, PayRepliesSetTheBalanceOnlyWhenTheServerNamesOne) {
    const struct {
        const char* name;
        json reply;
        int balance;
    } rows[] = {
        {"ok", {{"result", "ok"}, {"message", "success"}, {"cash", 57}}, 57},
        {"ok as text", {{"result", "ok"}, {"message", "success"}, {"cash", "58"}}, 58},
        {"no balance", {{"result", "ok"}, {"message", "success"}}, 30},
        {"balance not a number", {{"result", "ok"}, {"cash", "lots"}}, 30},
        {"out of range", {{"result", "error"}, {"message", "NotValueScope"}, {"cash", 0}}, 30},
        {"not a member", {{"result", "error"}, {"message", "NotMember"}}, 30},
    };
    for (const bool minus : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (minus ? " minus" : " plus"));
            // Starting each row from 30 makes an untouched balance visible. Even the refusal that
            // carries a cash of 0 must leave it at 30.
            p->qlyGameCashNum = 30;
            script(minus ? kPayMinus : kPayPlus, row.reply);
            if (minus)
                p->payMinusProc(7);
            else
                p->payPlusProc(7);
            EXPECT_EQ(p->qlyGameCashNum, 30);  // pay is the server's: nothing before its answer
            settle();
            EXPECT_EQ(p->qlyGameCashNum, row.balance);
        }
    }
    EXPECT_EQ(withoutKey(sentTo(kPayPlus).back()), (fl::http::FormMap{{"ud", "7"}, {"ig", "7"}}));
    // payMinusProc() takes a positive amount and puts the sign into `ig`, so 7 is sent as "-7".
    EXPECT_EQ(withoutKey(sentTo(kPayMinus).back()), (fl::http::FormMap{{"ud", "7"}, {"ig", "-7"}}));
}

// Two pay requests in flight whose replies come back in either order: the balance shown is the
// newer request's, and the older reply that arrives last does not overwrite it.
TEST_F(LevelTest, AnOlderPayReplyNeverShowsItsBalanceOverANewerOne) {
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        p->qlyGameCashNum = 100;
        script(kPayMinus, {{"result", "ok"}, {"message", "success"}, {"cash", 90}});
        script(kPayMinus, {{"result", "ok"}, {"message", "success"}, {"cash", 80}});
        // Holding starts before the requests are sent. The pump then lets both reach the
        // transport, where they take the scripted replies in sending order: 90 for the older, 80
        // for the newer.
        transport->setHold(true);
        p->payMinusProc(10);
        p->payMinusProc(10);
        pump();
        const auto held = transport->held();
        ASSERT_EQ(held.size(), 2u);
        // Ending the hold does not let the two held replies go; each still needs its own
        // release().
        transport->setHold(false);
        transport->release(held[newestFirst ? 1 : 0]);
        pump();
        // Newest first shows 80 at once and the late 90 is dropped; oldest first shows 90 and then
        // 80.
        EXPECT_EQ(p->qlyGameCashNum, newestFirst ? 80 : 90);
        transport->release(held[newestFirst ? 0 : 1]);
        pump();
        EXPECT_EQ(p->qlyGameCashNum, 80);

        // A request sent after both sets the balance again.
        script(kPayPlus, {{"result", "ok"}, {"message", "success"}, {"cash", 85}});
        p->payPlusProc(5);
        settle();
        EXPECT_EQ(p->qlyGameCashNum, 85);
    }
}

class CouponTest : public LevelTest {
protected:
    // Needs the coupon popup open with Yes visible. The reply comes on a later loop turn, so a
    // test can still act before it.
    void sendCode(const std::string& code) {
        popup().field("txt_coupon")->setText(code);
        headless.tap("messageMC.btn_yes29");
    }
};

TEST_F(CouponTest, RefusalsShowTheirLineAndGiveYesBack) {
    arriveAt("coupon");
    // The popup stays open through all rows, so their order matters: the last three expect the
    // line that the fifth left behind.
    const struct {
        const char* message;
        std::string line;  // the line shown after the reply
    } rows[] = {
        {"UseCounpon", "이미 사용된 쿠폰입니다!"},
        {"NotFoundCoupon", "존재하지 않는 쿠폰번호입니다!"},
        {"UnableCoupon", "활성화 되지 않는 쿠폰입니다!"},
        {"ExistUseDailycoupon", "이미 사용된 쿠폰입니다!"},
        {"ExistUsecoupon", "이미 쿠폰아이템을 받았습니다!"},
        // These have no line of their own: the last one stays.
        {"MaxUseDailycoupon", "이미 쿠폰아이템을 받았습니다!"},
        {"NotInputParameter", "이미 쿠폰아이템을 받았습니다!"},
        {"Unheard", "이미 쿠폰아이템을 받았습니다!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        script(kCoupon, {{"result", "error"}, {"message", row.message}});
        // The blanks around the code are there to be trimmed: the form checked below carries
        // "CODE1".
        sendCode(" CODE1 ");
        // Yes is hidden from the tap until the refusal arrives.
        EXPECT_FALSE(popup().find("btn_yes29")->visible());
        settle();
        EXPECT_EQ(state(), "coupon");
        EXPECT_EQ(popupText("txt_error29"), row.line);
        EXPECT_TRUE(popup().find("btn_yes29")->visible());
    }
    EXPECT_EQ(withoutKey(sentTo(kCoupon).back()), (fl::http::FormMap{{"ud", "7"}, {"cp", "CODE1"}, {"lg", "Coupon Use"}}));
    EXPECT_TRUE(payAsked().empty());

    // Any other result keeps Yes hidden; No still closes.
    script(kCoupon, {{"result", "busy"}, {"message", "UseCounpon"}});
    // The message is one that has a line under "error", so it is the result, not the message, that
    // decides whether Yes returns.
    sendCode("CODE2");
    settle();
    EXPECT_FALSE(popup().find("btn_yes29")->visible());
    headless.tap("messageMC.btn_no29");
    EXPECT_EQ(state(), "(closed)");
}

TEST_F(CouponTest, AnAcceptedCouponShowsItsRewardAndGrantsIt) {
    const struct {
        int type;
        Strings pay;
        // The set number counts from 1 and its flag sits one lower: type 3 gives set 13, which is
        // entry 12 of charSetItemInfoArray.
        int charSet;  // 0 none
    } rows[] = {{1, {"200"}, 0}, {2, {"200"}, 0}, {3, {}, 13}, {4, {"50"}, 0},
                {5, {}, 14},     {6, {"1000"}, 0}, {7, {}, 15}, {8, {"50"}, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const Strings payBefore = payAsked();
        arriveAt("coupon");
        script(kCoupon, {{"result", "ok"}, {"message", "success"}, {"cType", row.type}});
        sendCode("GIFT");
        settle();
        ASSERT_EQ(state(), "couponreceivedone");
        EXPECT_EQ(popup().clip("mc_couponitemclip")->currentFrame(), row.type);
        Strings pay = payAsked();
        // payAsked() covers the whole test, with plus requests ahead of minus ones. Cutting off
        // the old length leaves this row's pay only while no minus request is among them.
        pay.erase(pay.begin(), pay.begin() + static_cast<std::ptrdiff_t>(payBefore.size()));
        EXPECT_EQ(pay, row.pay);
        if (row.charSet) {
            EXPECT_EQ(p->charSetItemInfoArray[static_cast<std::size_t>(row.charSet - 1)], "1");
        }
        headless.tap("messageMC.btn_yes30");
        EXPECT_EQ(state(), "(closed)");
    }
}

TEST_F(CouponTest, ALateAnswerIsGrantedWithoutTakingOverAnotherPopup) {
    // Closed before the answer: the reward still comes, no popup opens.
    arriveAt("coupon");
    // This reply has no message, and the reward is still granted: for a coupon the "ok" result is
    // enough, unlike for a fame report.
    script(kCoupon, {{"result", "ok"}, {"cType", 6}});
    sendCode("LATE");
    headless.pressBack();
    settle();
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(payAsked(), Strings{"1000"});

    // Another popup up meanwhile stays as it is, also for a refusal.
    for (const json& reply : {json{{"result", "ok"}, {"cType", 4}}, json{{"result", "error"}, {"message", "UseCounpon"}}}) {
        arriveAt("coupon");
        script(kCoupon, reply);
        sendCode("LATE");
        // The reply arrives while this second popup is opening, so the coupon popup that sent the
        // code is no longer the one shown.
        arriveAt("event");
        settle();
        EXPECT_EQ(state(), "event");
    }
    // Type 4 added the 50; the refusal added nothing.
    EXPECT_EQ(payAsked(), (Strings{"1000", "50"}));

    // A reward type the app does not know grants nothing and shows no picture.
    arriveAt("coupon");
    script(kCoupon, {{"result", "ok"}, {"cType", 9}});
    sendCode("ODD");
    settle();
    EXPECT_EQ(state(), "couponreceivedone");
    EXPECT_FALSE(popup().find("mc_couponitemclip")->visible());
    EXPECT_EQ(payAsked().size(), 2u);
}

}  // namespace
}  // namespace framelo::test

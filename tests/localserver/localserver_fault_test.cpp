// Injected faults: lost requests and replies, late and held replies, replies out of order, forced codes; the log.
#include <vector>

#include "tests/localserver/Fixture.hpp"

namespace framelo::localserver::test {
namespace {

// Tests of the faults that can be queued on a server, and of its log. A test queues a fault for a
// path, with a count where it needs more than one, then sends requests through handle, which
// returns the reply, or submit, which passes it to a callback. A later plain request shows whether
// the server had acted and whether the fault is used up. Each test has its own server, so no fault
// outlives its test.
const std::string kKeyCheck = "/Framelo/Chk_Key";
const std::string kNameCheck = "/Framelo/Chk_Uname";
const std::string kCreate = "/Framelo/Make_id";
const std::string kLoad = "/Framelo/Load_Data";
const std::string kPayPlus = "/Framelo/func_No1";

// For delivered replies only: a lost one has an empty body, on which the parse throws.
std::string message(const Reply& r) { return Json::parse(r.body).value("message", ""); }

TEST(Faults, ALostRequestChangesNothingAndCountsDown) {
  Server s(testOptions());
  // Two requests are lost, and the third identical one below must succeed, which shows that the
  // count ran out.
  s.loseNext(kCreate, 2);
  const Form create = {{"un", "작가A"}, {"fc", ""}};
  for (int i = 0; i < 2; ++i) {
    const Reply r = s.handle(kCreate, create);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.empty());
  }
  EXPECT_EQ(call(s, "Chk_Uname", {{"un", "작가A"}}).value("result", ""), "ok");  // never created
  EXPECT_EQ(message(s.handle(kCreate, create)), "success");
}

TEST(Faults, PathsAreMatchedExactlyOrAllAtOnce) {
  Server s(testOptions());
  // kEveryRequest is not used up by the five requests that follow; the fault stays until
  // clearFaults.
  s.loseNext(kNameCheck, kEveryRequest);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.handle(kNameCheck, {{"un", "x"}}).status, 0);
  EXPECT_EQ(s.handle(kKeyCheck, {{"mk", "x"}}).status, 200);
  s.clearFaults();
  EXPECT_EQ(s.handle(kNameCheck, {{"un", "x"}}).status, 200);

  // The empty path matches every family, and the count is shared between them: the name check and
  // the first key check use up the two, so the second key check is answered.
  s.loseNext("", 2);  // no network: any family
  EXPECT_EQ(s.handle("/Framelo/nowhere", {}).status, 404);  // not a request family: the fault stays
  EXPECT_EQ(s.handle(kNameCheck, {{"un", "x"}}).status, 0);
  EXPECT_EQ(s.handle(kKeyCheck, {{"mk", "x"}}).status, 0);
  EXPECT_EQ(s.handle(kKeyCheck, {{"mk", "x"}}).status, 200);
}

TEST(Faults, ALostReplyAfterTheServerActedMeetsTheChangedStateOnResend) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Queued after the sign-up, for one request. Unlike with loseNext, the coupon is really used
  // before the reply is dropped, so sending it again answers as for a used one.
  s.loseReplyNext("/Framelo/func_No23");
  const Form coupon = {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}};
  EXPECT_EQ(s.handle("/Framelo/func_No23", coupon).status, 0);
  EXPECT_EQ(message(s.handle("/Framelo/func_No23", coupon)), "UseCounpon");
}

TEST(Faults, ALateReplyCarriesItsDelayOnce) {
  Server s(testOptions());
  s.delayNext(kNameCheck, std::chrono::milliseconds(750));
  const Reply late = s.handle(kNameCheck, {{"un", "x"}});
  EXPECT_EQ(late.delay, std::chrono::milliseconds(750));
  EXPECT_EQ(message(late), "success");
  // The delay belonged to a single reply; the next one is back to zero.
  EXPECT_EQ(s.handle(kNameCheck, {{"un", "x"}}).delay, std::chrono::milliseconds(0));
}

TEST(Faults, HeldRepliesWaitForReleaseInAnyOrder) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  s.holdNext(kPayPlus, 3);
  // The callbacks write here by reference, so it has to live until the last held reply is
  // released.
  std::vector<long long> delivered;
  for (const char* n : {"1", "10", "100"}) {
    s.submit(kPayPlus, {{"ud", a.uid}, {"ig", n}},
             [&](Reply r) { delivered.push_back(Json::parse(r.body).value("cash", -1LL)); });
  }
  EXPECT_TRUE(delivered.empty());
  ASSERT_EQ(s.heldCount(), 3u);
  EXPECT_EQ(s.heldPath(0), kPayPlus);
  // An index past the last held reply gives an empty path rather than an error.
  EXPECT_EQ(s.heldPath(3), "");
  // The server acted on arrival: the balance is already there.
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["info"][0]["qlyGameCashNum"], 111);

  // The balances were fixed on arrival as 1, 11 and 111. Index 1 delivers 11 and leaves 1 and 111,
  // which newest first gives 111 and then 1.
  EXPECT_TRUE(s.releaseHeld(1));
  EXPECT_EQ(delivered, std::vector<long long>{11});
  s.releaseAllHeld(/*newestFirst=*/true);
  EXPECT_EQ(delivered, (std::vector<long long>{11, 111, 1}));
  // Nothing is held any more, and the return value says so.
  EXPECT_FALSE(s.releaseHeld());

  // Without a hold fault, submit delivers at once.
  s.submit(kPayPlus, {{"ud", a.uid}, {"ig", "1"}}, [&](Reply r) { delivered.push_back(r.status); });
  EXPECT_EQ(delivered.back(), 200);
}

TEST(Faults, HandleLeavesHoldFaultsForSubmit) {
  Server s(testOptions());
  s.holdNext(kNameCheck);
  EXPECT_EQ(s.handle(kNameCheck, {{"un", "x"}}).status, 200);
  int replies = 0;
  // The hold is still there because handle did not use it up, so this request is the one that
  // waits.
  s.submit(kNameCheck, {{"un", "x"}}, [&](Reply) { ++replies; });
  EXPECT_EQ(replies, 0);
  s.releaseAllHeld();
  EXPECT_EQ(replies, 1);
}

TEST(Faults, AForcedAnswerReplacesTheReplyAndChangesNothing) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  s.answerNext(kPayPlus, "error", "NotValueScope");
  // The last argument adds fields to the forced reply. The value 9 differs from the 4 that the
  // real coupon gives below, so the two answers cannot be confused.
  s.answerNext("/Framelo/func_No23", "ok", "success", 1, Json{{"cType", 9}});
  // Compares the whole object: a forced answer carries result and message and nothing else unless
  // fields were given.
  EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5"}}), Json::parse(R"({"result":"error","message":"NotValueScope"})"));
  EXPECT_EQ(call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}})["cType"], 9);
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["info"][0]["qlyGameCashNum"], 0);
  // Succeeds with the real type, so the forced success before it did not use the coupon.
  EXPECT_EQ(call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}).value("cType", 0), 4);
}

TEST(Faults, FaultsApplyInTheOrderTheyWereAdded) {
  Server s(testOptions());
  s.loseNext(kNameCheck);
  s.answerNext(kNameCheck, "Exist", "Exist_Uname");
  // One request uses one fault: the first is lost, the second gets the forced answer, and the
  // third finds the queue empty.
  EXPECT_EQ(s.handle(kNameCheck, {{"un", "x"}}).status, 0);
  EXPECT_EQ(call(s, "Chk_Uname", {{"un", "x"}}).value("result", ""), "Exist");
  EXPECT_EQ(call(s, "Chk_Uname", {{"un", "x"}}).value("result", ""), "ok");
}

TEST(Log, NamesTheUidAndNeverAKeyOrAForm) {
  std::vector<std::string> lines;
  Options o = testOptions();
  // The lines are collected by reference; the vector is declared before the server and so outlives
  // it.
  o.log = [&](const std::string& line) { lines.push_back(line); };
  Server s(o);
  const Account a = signUp(s, "비밀작가");
  call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}});
  call(s, "Chk_Key", {{"mk", "WRONGKEY"}});
  // Without this, the loop below would pass on an empty log.
  ASSERT_FALSE(lines.empty());
  bool namedUid = false;
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(a.key), std::string::npos) << line;
    EXPECT_EQ(line.find("WRONGKEY"), std::string::npos) << line;
    EXPECT_EQ(line.find("비밀작가"), std::string::npos) << line;
    EXPECT_EQ(line.find("BONUS50"), std::string::npos) << line;
    // One line with the uid is enough, as a request such as the name check has no uid to show.
    namedUid = namedUid || line.find("uid=" + a.uid) != std::string::npos;
  }
  EXPECT_TRUE(namedUid);

  // A path is the sender's text: its control bytes reach the log escaped.
  lines.clear();
  // The line feed becomes \x0A, the escape byte \x1B and the delete byte \x7F, each as visible
  // text, so one request stays one log line.
  s.handle("/Framelo/x\n2024-01-01 forged line\x1b[2J\x7f", {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "/Framelo/x\\x0A2024-01-01 forged line\\x1B[2J\\x7F uid=- unknown path");
}

}  // namespace
}  // namespace framelo::localserver::test

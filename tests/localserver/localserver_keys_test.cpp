// Request keys: a pay change, coupon check or registration sent again with its key is answered
// with its first answer and acts once; keys are per account, last a day, and are optional.
#include <filesystem>
#include <functional>
#include <memory>

#include "localserver/Database.hpp"
#include "localserver/Service.hpp"
#include "tests/localserver/Fixture.hpp"

namespace framelo::localserver::test {
namespace {

// Takes the form by value, so the caller's copy stays without a key and can be sent again under
// another one.
Form keyed(Form form, const std::string& key) {
  form["rk"] = key;
  return form;
}

// Reads pay back through Load_Data instead of from the reply under test, so a replayed reply can't
// hide a second change. A missing field gives -1, which can't pass for an empty balance.
long long pay(Server& s, const Account& a) {
  return call(s, "Load_Data", {{"ud", a.uid}})["info"][0].value("qlyGameCashNum", -1LL);
}

// A server whose clock the test moves.
struct MovingClock {
  // Held by shared pointer because options() copies the pointer into the clock lambda: a server
  // already built then sees every later change to *now.
  std::shared_ptr<std::chrono::system_clock::time_point> now =
      std::make_shared<std::chrono::system_clock::time_point>(fixedNow());
  Options options() const {
    Options o = testOptions();
    o.clock = [now = now] { return *now; };
    return o;
  }
};

TEST(RequestKeys, ARepeatedKeyGetsTheFirstAnswerAndActsOnce) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Starting pay well above the two spends of 21 below, so neither of them ends in CashLack.
  call(s, "func_No1", {{"ud", a.uid}, {"ig", "500"}});
  const struct {
    const char* path;
    Form form;
    long long payChange;  // each time the request acts
  } cases[] = {
      {"func_No1", {{"ud", a.uid}, {"ig", "30"}}, 30},
      {"func_No2", {{"ud", a.uid}, {"ig", "-21"}}, -21},
      {"func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}, 0},
      {"func_No5", {{"ud", a.uid}, {"ti", "작품"}, {"ad", "2"}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const long long before = pay(s, a);
    // The path is part of the key, so no case meets a key that another case has used.
    const Json first = call(s, c.path, keyed(c.form, std::string("first-") + c.path));
    ASSERT_EQ(first.value("result", ""), "ok") << first.dump();
    // Compares whole replies, cash and sn included; the second resend shows that a replay doesn't
    // use the key up.
    for (int resend = 0; resend < 2; ++resend)
      EXPECT_EQ(call(s, c.path, keyed(c.form, std::string("first-") + c.path)), first);
    // Three sends, one change: for func_No1 500 becomes 530, not 590.
    EXPECT_EQ(pay(s, a), before + c.payChange);

    // A new key is a new action.
    const Json next = call(s, c.path, keyed(c.form, std::string("next-") + c.path));
    EXPECT_EQ(pay(s, a), before + 2 * c.payChange);
    // An "ok" here would mean the old answer was replayed; the new key makes the server check the
    // coupon again and find it used.
    if (std::string(c.path) == "func_No23") { EXPECT_EQ(next.value("message", ""), "UseCounpon"); }
    // The next sn in line proves that the two resends registered no entries in between.
    if (std::string(c.path) == "func_No5") { EXPECT_EQ(next.value("sn", 0LL), first.value("sn", 0LL) + 1); }
  }
}

TEST(RequestKeys, RefusalsAreKeptButBadInputIsNot) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // The account has no pay yet, so the refusal is what gets stored under k1.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}, {"rk", "k1"}}).value("message", ""), "CashLack");
  call(s, "func_No1", {{"ud", a.uid}, {"ig", "40"}});
  // Pay of 40 would now cover the 10, but k1 still returns its stored refusal and nothing is
  // taken.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}, {"rk", "k1"}}).value("message", ""), "CashLack");
  EXPECT_EQ(pay(s, a), 40);

  // A value that isn't a number leaves k2 unused, so the corrected request below can carry the
  // same key and act: 40 - 10 = 30.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "ten"}, {"rk", "k2"}}).value("message", ""),
            "InvalidParameter");
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}, {"rk", "k2"}}).value("cash", 0LL), 30);
}

TEST(RequestKeys, WithoutAKeyEveryRequestActsAndAnUnusableKeyIsRefused) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // A missing key and an empty one count the same: two forms, each sent twice, add 4 * 5 = 20.
  for (const Form& form : {Form{{"ud", a.uid}, {"ig", "5"}}, Form{{"ud", a.uid}, {"ig", "5"}, {"rk", ""}}}) {
    call(s, "func_No1", form);
    call(s, "func_No1", form);
  }
  EXPECT_EQ(pay(s, a), 20);

  // One key is a character over the 64 allowed, the other holds a control character; both are
  // refused before any pay is added.
  for (const std::string& bad : {std::string(65, 'a'), std::string("a\nb")}) {
    EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5"}, {"rk", bad}}).value("message", ""),
              "InvalidParameter");
  }
  EXPECT_EQ(pay(s, a), 20);
  // Exactly 64 characters is still accepted, so pay goes from 20 to 25.
  EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5"}, {"rk", std::string(64, 'a')}}).value("cash", 0LL), 25);

  // Families that need no key ignore one.
  const Form fame = {{"ud", a.uid}, {"ep", "10"}, {"el", "1"}, {"rk", "k"}};
  EXPECT_EQ(call(s, "func_No12", fame).value("message", ""), "success");
  EXPECT_EQ(call(s, "func_No12", fame).value("message", ""), "success");
}

TEST(RequestKeys, KeysBelongToTheirAccountAndAreKeptForADay) {
  MovingClock clock;
  Server s(clock.options());
  const Account a = signUp(s, "작가A");
  const Account b = signUp(s, "작가B");
  // Each call sends the same key "k", so only the account and the clock decide whether it acts.
  const auto plus = [&](const Account& who) { return call(s, "func_No1", {{"ud", who.uid}, {"ig", "10"}, {"rk", "k"}}); };
  plus(a);
  plus(b);
  EXPECT_EQ(pay(s, b), 10);  // the same key of another account is another action

  *clock.now += std::chrono::hours(24) - std::chrono::seconds(1);
  // One second short of 24 hours the key still holds, so this is a replay and pay stays at 10.
  plus(a);
  EXPECT_EQ(pay(s, a), 10);
  *clock.now += std::chrono::seconds(1);
  // At exactly 24 hours the key has lapsed and the same request acts again: 10 + 10 = 20.
  EXPECT_EQ(plus(a).value("cash", 0LL), 20);
}

TEST(RequestKeys, ADatabaseOfTheFirstSchemaGainsTheKeys) {
  std::filesystem::path path = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "localserver-keys-v1.db";
  std::filesystem::create_directories(path.parent_path());
  // Clears what an earlier run left, so the first server below creates the file anew.
  for (const char* suffix : {"", "-journal"}) std::filesystem::remove(path.string() + suffix);
  Account a;
  {
    // The inner scope closes this server before the file is opened directly below.
    Server s(testOptions(path.string()));
    a = signUp(s, "작가A");
  }
  {
    Database db(path.string());
    // Dropping the table and setting the version back to 1 puts the file in the state of the first
    // schema, account included, so the next server has to add the table on opening.
    db.execScript("DROP TABLE request_keys;");
    db.setUserVersion(1);
  }
  Server s(testOptions(path.string()));
  const Form plus = {{"ud", a.uid}, {"ig", "10"}, {"rk", "k"}};
  call(s, "func_No1", plus);
  // A cash of 10 and not 20 shows that the added table both stores the key and finds it again.
  EXPECT_EQ(call(s, "func_No1", plus).value("cash", 0LL), 10);
  EXPECT_EQ(pay(s, a), 10);
}

}  // namespace
}  // namespace framelo::localserver::test

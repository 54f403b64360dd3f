// Request keys: a pay change, coupon check or registration sent again with its key is answered
// with its first answer and acts once; keys are bound to their account, family and form, last a
// week, and are optional.
#include <filesystem>
#include <functional>
#include <memory>

#include "localserver/Database.hpp"
#include "localserver/Service.hpp"
#include "tests/localserver/Fixture.hpp"

namespace framelo::localserver::test {
namespace {

// The form is taken by value, so a table's form can be keyed twice, as "first-" and then "next-",
// without the first key staying in it. An rk already in the form is replaced.
Form keyed(Form form, const std::string& key) {
  form["rk"] = key;
  return form;
}

// Reads the balance back through Load_Data without a key, so looking at the pay neither uses nor
// keeps one. The fallback of -1 keeps a missing field from passing as an empty balance.
long long pay(Server& s, const Account& a) {
  return call(s, "Load_Data", {{"ud", a.uid}})["info"][0].value("qlyGameCashNum", -1LL);
}

// A server whose clock the test moves.
struct MovingClock {
  // Shared, because the clock function holds a copy of this pointer: moving *now moves the time
  // for a server that is already running.
  std::shared_ptr<std::chrono::system_clock::time_point> now =
      std::make_shared<std::chrono::system_clock::time_point>(fixedNow());
  Options options() const {
    Options o = testOptions();
    // Captures the pointer and not the MovingClock, so the function stays valid in copies of the
    // options and after this object is gone.
    o.clock = [now = now] { return *now; };
    return o;
  }
};

TEST(RequestKeys, ARepeatedKeyGetsTheFirstAnswerAndActsOnce) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Enough pay for both subtractions below. The balance runs 500, 530, 560 through func_No1, then
  // 539, 518 through func_No2, and stays at 518 for the coupon and the registration.
  call(s, "func_No1", {{"ud", a.uid}, {"ig", "500"}});
  const struct {
    const char* path;
    Form form;
    // Zero for the coupon and the registration: their second action shows in the reply instead,
    // which the checks at the end of the loop look at.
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
    // The path is part of the key because one account's key cannot serve two families; a plain
    // "first" would be refused from the second case on.
    const Json first = call(s, c.path, keyed(c.form, std::string("first-") + c.path));
    ASSERT_EQ(first.value("result", ""), "ok") << first.dump();
    // The whole reply is compared, so a resend must also bring back the first cash or sn and not a
    // freshly computed one.
    for (int resend = 0; resend < 2; ++resend)
      EXPECT_EQ(call(s, c.path, keyed(c.form, std::string("first-") + c.path)), first);
    EXPECT_EQ(pay(s, a), before + c.payChange);

    // A new key is a new action.
    const Json next = call(s, c.path, keyed(c.form, std::string("next-") + c.path));
    // Two actions in all, one for each key; the two resends add nothing. For func_No2 from 560
    // that is 560 - 2 * 21 = 518.
    EXPECT_EQ(pay(s, a), before + 2 * c.payChange);
    // The coupon acts once per account whatever the key, so a new key gets the refusal for a used
    // coupon, while a resend of the first key still got the success.
    if (std::string(c.path) == "func_No23") { EXPECT_EQ(next.value("message", ""), "UseCounpon"); }
    // The next number follows the first directly, which also shows that the resends in between
    // used up no gallery number.
    if (std::string(c.path) == "func_No5") { EXPECT_EQ(next.value("sn", 0LL), first.value("sn", 0LL) + 1); }
  }
}

TEST(RequestKeys, RefusalsAreKeptButBadInputIsNot) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // The account is new and has no pay, so subtracting 10 is refused, and that refusal becomes the
  // answer of k1.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}, {"rk", "k1"}}).value("message", ""), "CashLack");
  call(s, "func_No1", {{"ud", a.uid}, {"ig", "40"}});
  // With 40 in the account the subtraction would now succeed; the kept refusal is what answers,
  // and the balance stays at 40.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}, {"rk", "k1"}}).value("message", ""), "CashLack");
  EXPECT_EQ(pay(s, a), 40);

  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "ten"}, {"rk", "k2"}}).value("message", ""),
            "InvalidParameter");
  // The malformed amount left k2 free, so the corrected form may use it although its content
  // differs: 40 - 10 = 30.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}, {"rk", "k2"}}).value("cash", 0LL), 30);
}

TEST(RequestKeys, WithoutAKeyEveryRequestActsAndAnUnusableKeyIsRefused) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // An empty rk counts as no key. Two forms sent twice at 5 each give the 20 checked below.
  for (const Form& form : {Form{{"ud", a.uid}, {"ig", "5"}}, Form{{"ud", a.uid}, {"ig", "5"}, {"rk", ""}}}) {
    call(s, "func_No1", form);
    call(s, "func_No1", form);
  }
  EXPECT_EQ(pay(s, a), 20);

  // One character past the longest accepted key, and a short key with a control character in it.
  // Both are refused before any pay changes.
  for (const std::string& bad : {std::string(65, 'a'), std::string("a\nb")}) {
    EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5"}, {"rk", bad}}).value("message", ""),
              "InvalidParameter");
  }
  EXPECT_EQ(pay(s, a), 20);
  // Exactly 64 characters is still accepted, and the request acts: 20 + 5 = 25.
  EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5"}, {"rk", std::string(64, 'a')}}).value("cash", 0LL), 25);

  // Families that need no key ignore one.
  const Form fame = {{"ud", a.uid}, {"ep", "10"}, {"el", "1"}, {"rk", "k"}};
  EXPECT_EQ(call(s, "func_No12", fame).value("message", ""), "success");
  EXPECT_EQ(call(s, "func_No12", fame).value("message", ""), "success");
}

// The rows kept in a database file.
long long keptKeys(const std::string& path) {
  // Opens the file on a connection of its own, so it can count rows while a server still has the
  // same database open.
  Database db(path);
  Statement st = db.prepare("SELECT COUNT(*) FROM request_keys");
  return st.step() ? st.integer(0) : -1;
}

// Gives a path with no database at it, whatever an earlier run or an earlier round of a loop left
// there. The journal has to go too: SQLite could otherwise try to roll a leftover one back into
// the new file.
std::string freshDb(const char* name) {
  const std::filesystem::path path = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / name;
  std::filesystem::create_directories(path.parent_path());
  for (const char* suffix : {"", "-journal"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

TEST(RequestKeys, AKeyReusedForAnotherRequestIsRefusedAndDoesNothing) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  call(s, "func_No1", {{"ud", a.uid}, {"ig", "500"}});
  // Binds k to func_No2 with exactly this form. Each reuse below differs in its family or its form
  // and must leave the balance at 400.
  const Json first = call(s, "func_No2", {{"ud", a.uid}, {"ig", "-100"}, {"rk", "k"}});
  ASSERT_EQ(first.value("cash", 0LL), 400);
  const struct {
    const char* what;
    const char* path;
    Form form;
  } reuses[] = {
      {"another amount", "func_No2", {{"ud", a.uid}, {"ig", "-1"}, {"rk", "k"}}},
      {"another family", "func_No1", {{"ud", a.uid}, {"ig", "100"}, {"rk", "k"}}},
      {"a registration", "func_No5", {{"ud", a.uid}, {"ti", "작품"}, {"ad", "1"}, {"rk", "k"}}},
      {"a coupon", "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}, {"rk", "k"}}},
      {"a variable more", "func_No2", {{"ud", a.uid}, {"ig", "-100"}, {"x", "1"}, {"rk", "k"}}},
  };
  for (const auto& r : reuses) {
    SCOPED_TRACE(r.what);
    const Json reply = call(s, r.path, r.form);
    EXPECT_EQ(reply.value("result", ""), "error");
    EXPECT_EQ(reply.value("message", ""), "InvalidParameter");
  }
  EXPECT_EQ(pay(s, a), 400);
  // The refused registration left no gallery entry behind.
  EXPECT_TRUE(call(s, "func_No16", {{"ud", a.uid}})["data"].empty());
  EXPECT_EQ(call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}).value("message", ""),
            "success");  // the coupon was never used up
  // The same request in another order of variables is the same request.
  EXPECT_EQ(call(s, "func_No2", {{"ig", "-100"}, {"rk", "k"}, {"ud", a.uid}}), first);
}

TEST(RequestKeys, RequestsRefusedBeforeActingKeepNoKey) {
  // A file, since the rows are counted through a second connection, which could not see a :memory:
  // database.
  const std::string path = freshDb("localserver-keys-refused.db");
  {
    Server s(testOptions(path));
    const Account a = signUp(s, "작가A");
    // Fifteen keyed requests for a uid that has no account. If any of them kept its key, the count
    // at the end would be above 1.
    for (const char* key : {"k1", "k2", "k3", "k4", "k5"}) {
      EXPECT_EQ(call(s, "func_No1", {{"ud", "123"}, {"ig", "5"}, {"rk", key}}).value("message", ""), "NotMember");
      EXPECT_EQ(call(s, "func_No23", {{"ud", "123"}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}, {"rk", key}})
                    .value("message", ""),
                "NotMember");
      EXPECT_EQ(call(s, "func_No5", {{"ud", "123"}, {"ti", "작품"}, {"ad", "1"}, {"rk", key}}).value("message", ""),
                "NotMember");
    }
    EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5000"}, {"rk", "big"}}).value("message", ""),
              "NotValueScope");
    // An amount out of range left "big" unused, so the same key works with a valid amount. This is
    // the one row the count finds.
    EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "5"}, {"rk", "big"}}).value("cash", 0LL), 5);
  }
  EXPECT_EQ(keptKeys(path), 1);
}

TEST(RequestKeys, AnswersAreKeptForAWeekAndExpiredOnesPruned) {
  const std::string path = freshDb("localserver-keys-week.db");
  MovingClock clock;
  Options options = clock.options();
  options.dbPath = path;
  Account a, b;
  {
    Server s(options);
    a = signUp(s, "작가A");
    b = signUp(s, "작가B");
    const auto plus = [&](const Account& who) {
      return call(s, "func_No1", {{"ud", who.uid}, {"ig", "10"}, {"rk", "k"}});
    };
    plus(a);
    plus(b);
    EXPECT_EQ(pay(s, b), 10);  // the same key of another account is another action

    *clock.now += std::chrono::hours(7 * 24) - std::chrono::seconds(1);
    // One second short of a week the key still answers, so the pay stays at 10.
    plus(a);
    EXPECT_EQ(pay(s, a), 10);
    call(s, "func_No1", {{"ud", a.uid}, {"ig", "1"}, {"rk", "later"}});
    *clock.now += std::chrono::seconds(1);
    // At exactly a week the answer has expired, so the same key acts anew: 10, plus 1 under
    // "later", plus 10 gives 21. Its row now carries the new time.
    EXPECT_EQ(plus(a).value("cash", 0LL), 21);

    // An hour on, any request prunes what has expired meanwhile: b's row, not a's two newer ones.
    *clock.now += std::chrono::hours(1);
    call(s, "Chk_Uname", {{"un", "x"}});
    // Left are a's "later", an hour and a second old, and a's renewed "k", an hour old.
    EXPECT_EQ(keptKeys(path), 2);
  }
  // A start prunes too.
  *clock.now += std::chrono::hours(7 * 24);
  // Both remaining rows are now more than a week old. No request is made before the count, so the
  // pruning is the constructor's own work.
  Server again(options);
  EXPECT_EQ(keptKeys(path), 0);
}

TEST(RequestKeys, PayRepliesCountThePayChangesAndARepeatKeepsItsCount) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const auto seq = [&] { return call(s, "Load_Data", {{"ud", a.uid}})["info"][0].value("cashSeq", -1LL); };
  EXPECT_EQ(seq(), 0);
  const Json plus = call(s, "func_No1", {{"ud", a.uid}, {"ig", "20"}, {"rk", "p"}});
  // Compares the text, so the order of the fields counts as well as their values.
  EXPECT_EQ(plus.dump(), R"({"result":"ok","message":"success","cash":20,"cashSeq":1})");
  const Json minus = call(s, "func_No2", {{"ud", a.uid}, {"ig", "-10"}});
  EXPECT_EQ(minus.value("cashSeq", 0LL), 2);
  // Refusals change no pay and count nothing.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-100"}}).value("message", ""), "CashLack");
  // An amount of zero is refused as out of range, not taken as a change that adds nothing.
  EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "0"}}).value("message", ""), "NotValueScope");
  EXPECT_EQ(seq(), 2);
  // The repeat is the first answer, its older count too; the account's own count goes on.
  EXPECT_EQ(s.handle("/Framelo/func_No1", {{"ud", a.uid}, {"ig", "20"}, {"rk", "p"}}).body, plus.dump());
  EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "1"}}).value("cashSeq", 0LL), 3);
  const Account b = signUp(s, "작가B");
  EXPECT_EQ(call(s, "func_No1", {{"ud", b.uid}, {"ig", "1"}}).value("cashSeq", 0LL), 1);  // per account
}

TEST(RequestKeys, ASignUpSentAgainWithItsKeyIsTheOneAccount) {
  Server s(testOptions());
  const Account referrer = signUp(s, "추천인");
  // Both names go through the same steps with keys of their own, against one referrer, which gives
  // the two entries counted after the loop.
  for (const char* name : {"작가A", "NoName"}) {
    SCOPED_TRACE(name);
    const Form form = {{"un", name}, {"fc", referrer.referral}, {"rk", std::string("signup-") + name}};
    const Json first = call(s, "Make_id", form);
    ASSERT_EQ(first.value("message", ""), "success") << first.dump();
    EXPECT_EQ(first.value("f_name", ""), "추천인");
    // The equal reply includes mykey, so a resend hands out the same account's key and not that of
    // a second account.
    for (int resend = 0; resend < 2; ++resend) EXPECT_EQ(call(s, "Make_id", form), first);
    const Json uid = call(s, "Chk_Key", {{"mk", first.value("mykey", "")}});
    EXPECT_EQ(uid.value("message", ""), "success");

    // The key with another name or referrer is refused and makes nothing.
    Form other = form;
    other["un"] = "작가C";
    EXPECT_EQ(call(s, "Make_id", other).value("message", ""), "InvalidParameter");
    // The name from the refused request is still free. The second round relies on this too, as it
    // tries the same name again.
    EXPECT_EQ(call(s, "Chk_Uname", {{"un", "작가C"}}).value("message", ""), "success");
    other = form;
    other["fc"] = "";
    EXPECT_EQ(call(s, "Make_id", other).value("message", ""), "InvalidParameter");
  }
  // The referrer was named twice: once for each account made, never for a resend.
  EXPECT_EQ(call(s, "Load_Data", {{"ud", referrer.uid}})["recom"].size(), 2u);

  // A refused sign-up makes nothing and keeps nothing: the writer may try another name with the same key.
  const Form taken = {{"un", "작가A"}, {"fc", ""}, {"rk", "retry"}};
  // Unlike a CashLack refusal, this one is not kept under its key, so the next line can use
  // "retry" with a different form.
  EXPECT_EQ(call(s, "Make_id", taken).value("message", ""), "Exist_Uname");
  EXPECT_EQ(call(s, "Make_id", {{"un", "작가D"}, {"fc", ""}, {"rk", "retry"}}).value("message", ""), "success");
}

TEST(RequestKeys, OlderDatabasesMigrateWhole) {
  struct Case {
    const char* what;
    int version;
    // Has to undo what the later versions added, as the upgrade adds it again when the server
    // starts.
    const char* downgrade;  // turns a current database into one of that version
  };
  const Case cases[] = {
      {"the first schema", 1, "DROP TABLE request_keys; ALTER TABLE accounts DROP COLUMN pay_seq;"},
      {"keys bound to the account only", 2,
       "ALTER TABLE request_keys DROP COLUMN family; ALTER TABLE request_keys DROP COLUMN form_digest; "
       "ALTER TABLE accounts DROP COLUMN pay_seq;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = freshDb("localserver-keys-migrate.db");
    Account a;
    std::string sn;
    {
      // The block closes the server before the file is altered underneath it.
      Server s(testOptions(path));
      a = signUp(s, "작가A");
      call(s, "func_No1", {{"ud", a.uid}, {"ig", "300"}});
      sn = registerEntry(s, a, "작품", 1);
      call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}});
    }
    {
      Database db(path);
      db.execScript("DELETE FROM request_keys;");
      db.execScript(c.downgrade);
      if (c.version == 2) {
        // A pay subtraction answered under the old schema, whose resend arrives after the upgrade.
        Statement st = db.prepare("INSERT INTO request_keys (uid, request_key, answer, made_at) VALUES (?, ?, ?, ?)");
        // The kept answer says 250 while the account still holds 300. A subtraction carried out
        // now would also answer 250, so the balance check after the resend is what tells a replay
        // from a second action.
        st.bind(1, std::stoll(a.uid)).bind(2, std::string("old")).bind(3, std::string(R"({"result":"ok","message":"success","cash":250})"));
        // Stamped with the time the server's clock will show, so the pruning at start does not
        // take the row for an expired one.
        st.bind(4, std::chrono::duration_cast<std::chrono::seconds>(fixedNow().time_since_epoch()).count());
        st.run();
      }
      // The stored version has to match the altered tables, because it tells the next start which
      // upgrade steps are still due.
      db.setUserVersion(c.version);
    }
    Server s(testOptions(path));
    EXPECT_EQ(pay(s, a), 300);
    EXPECT_EQ(call(s, "func_No16", {{"ud", a.uid}})["data"][0].value("sn", 0LL), std::stoll(sn));
    EXPECT_EQ(call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}).value("message", ""),
              "UseCounpon");
    if (c.version == 2) {
      // The old row has no family or form recorded, yet it must still answer its resend after the
      // upgrade.
      EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-50"}, {"rk", "old"}}).value("cash", 0LL), 250);
      EXPECT_EQ(pay(s, a), 300);
    }
    // Pay changes made before the counter are not counted; the ones after are.
    EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["info"][0].value("cashSeq", -1LL), 0);
    const Form plus = {{"ud", a.uid}, {"ig", "10"}, {"rk", "k"}};
    call(s, "func_No1", plus);
    // The repeat returns the first answer, so 300 + 10 = 310 and a count of 1 show that the
    // upgraded table keeps new keys and that the counter starts from zero.
    const Json again = call(s, "func_No1", plus);
    EXPECT_EQ(again.value("cash", 0LL), 310);
    EXPECT_EQ(again.value("cashSeq", 0LL), 1);
    EXPECT_EQ(pay(s, a), 310);
  }
}

}  // namespace
}  // namespace framelo::localserver::test

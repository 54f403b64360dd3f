// What the server keeps: accounts, slots, owned sets, the gallery, reports, rankings, coupons, and a restart.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "localserver/Database.hpp"
#include "localserver/Service.hpp"
#include "tests/localserver/Fixture.hpp"

namespace framelo::localserver::test {
namespace {

// A tiny shape test: in `shape`, 'K' is a key symbol, '#' a digit and anything else itself.
bool shaped(const std::string& text, const std::string& shape) {
  // I, O, 0 and 1 are not key symbols, so a key holding one of them fails the shape.
  static const std::string kKeySymbols = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  // The sizes must match first, because the loop uses positions in the text to index the shape.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool ok = shape[i] == 'K'   ? kKeySymbols.find(c) != std::string::npos
                    : shape[i] == '#' ? (c >= '0' && c <= '9')
                                      : c == shape[i];
    if (!ok) return false;
  }
  return true;
}

// Returns the five page counts as the server stores them, slot 1 first. A missing field gives an
// empty text, which equals no real list.
std::string slotList(Server& s, const Account& a) {
  return call(s, "Load_Data", {{"ud", a.uid}})["info"][0].value("myFrameloDataSlot", "");
}

TEST(Accounts, ANewAccountStartsEmptyWithRandomKeyAndIds) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const Account b = signUp(s, "NoName");
  EXPECT_TRUE(shaped(a.key, std::string(20, 'K'))) << a.key;
  // The id is compared as a number further down, where a leading zero would be lost, so the first
  // digit must not be 0.
  EXPECT_TRUE(shaped(a.uid, "#########") && a.uid[0] != '0') << a.uid;
  EXPECT_TRUE(shaped(a.referral, "#######") && a.referral[0] != '0') << a.referral;
  EXPECT_NE(a.key, b.key);
  EXPECT_NE(a.uid, b.uid);
  EXPECT_NE(a.uid, a.referral);

  const Json load = call(s, "Load_Data", {{"ud", b.uid}});
  const Json& info = load["info"][0];
  // The reply carries uid as a number while forms send it as text, hence the conversion.
  EXPECT_EQ(info["uid"].get<long long>(), std::stoll(b.uid));
  EXPECT_EQ(info["qlyGameIdInfoString"], b.key);
  EXPECT_EQ(info["qlyGameUserName"], "NoName");
  EXPECT_EQ(info["qlyGameCashNum"], 0);
  EXPECT_EQ(info["qlyGameLevelNum"], 1);
  EXPECT_EQ(info["qlyGameExpNum"], 0);
  EXPECT_EQ(info["bestFrameloLikeNum"], 0);
  // One flag for each of the 20 sets; a new account owns none.
  EXPECT_EQ(info["fullSetItemInfoArray"], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(info["charSetItemInfoArray"], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(info["myFrameloDataSlot"], "0,0,0,0,0");
  EXPECT_EQ(load["gameVersion"], "1.0.6");
  EXPECT_EQ(load["recom"], Json::array());
  EXPECT_EQ(load["like"], Json::array());
  // An unused slot is still present as an empty array, not left out or null.
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(load["data"]["slot" + std::to_string(slot)], Json::array());
}

TEST(Accounts, CurrentTimeGivesTheServersDayAtTheCharactersTheAppReads) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const std::string t = call(s, "Load_Data", {{"ud", a.uid}}).value("currentTime", "");
  // Has to stop the test on failure: the substr calls below throw if the text is too short to hold
  // their positions.
  ASSERT_TRUE(shaped(t, "####-##-## ##:##:##")) << t;
  const std::time_t now = std::chrono::system_clock::to_time_t(fixedNow());
  std::tm tm{};
  // Turns the test's fixed time into local time, as the server is expected to do, so the check
  // doesn't depend on the machine's time zone.
  localtime_r(&now, &tm);
  char day[16];
  std::strftime(day, sizeof day, "%Y%m%d", &tm);
  // Joins characters 0-3, 5-6 and 8-9, skipping the dashes: "2024-03-09 ..." would give
  // "20240309".
  EXPECT_EQ(t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2), day);
}

TEST(Accounts, TheVersionNamedIsASetting) {
  Options o = testOptions();
  o.gameVersion = "1.0.7";
  Server s(o);
  const Account a = signUp(s, "작가A");
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["gameVersion"], "1.0.7");
  // The setting can change while the server runs and applies from the next load. An empty version
  // is passed on as it is, with no default put in its place.
  s.setGameVersion("");
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["gameVersion"], "");
}

TEST(Accounts, ReferralsAndLikesAreReportedOnce) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // A load before anyone has used the code; having nothing to report must not stop later referrals
  // from being reported.
  call(s, "Load_Data", {{"ud", a.uid}});
  // The reply names the account whose referral code was given, or has an empty name if the code
  // was empty.
  const Json made = call(s, "Make_id", {{"un", "작가B"}, {"fc", a.referral}});
  EXPECT_EQ(made["f_name"], "작가A");
  EXPECT_EQ(call(s, "Make_id", {{"un", "작가C"}, {"fc", ""}})["f_name"], "");
  const Account c = signUp(s, "작가D", a.referral);

  const std::string sn = registerEntry(s, a, "A의 작품", 1);
  call(s, "func_No19", {{"ud", c.uid}, {"sn", sn}});

  // Lists the two writers who gave the code, in the order they joined. 작가C gave none and is left
  // out.
  const Json first = call(s, "Load_Data", {{"ud", a.uid}});
  EXPECT_EQ(first["recom"], Json::parse(R"([{"wname":"작가B"},{"wname":"작가D"}])"));
  EXPECT_EQ(first["like"], Json::parse(R"([{"wname":"작가D"}])"));
  // Unlike the two lists, this is a stored value, so loading doesn't clear it.
  EXPECT_EQ(first["info"][0]["bestFrameloLikeNum"], 1);
  // Loading is what marks referrals and likes as reported, so Load_Data is not a plain read: an
  // extra call before the check above would have emptied both lists.
  const Json second = call(s, "Load_Data", {{"ud", a.uid}});
  EXPECT_EQ(second["recom"], Json::array());
  EXPECT_EQ(second["like"], Json::array());
}

TEST(Accounts, PayFameAndLevel) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  EXPECT_EQ(call(s, "func_No1", {{"ud", a.uid}, {"ig", "200"}})["cash"], 200);
  // Spending is sent as a negative amount: 200 - 21 = 179.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-21"}})["cash"], 179);
  // One more than the 179 left, which tests the edge of the limit. The refusal takes nothing, as
  // the load below still shows 179.
  EXPECT_EQ(call(s, "func_No2", {{"ud", a.uid}, {"ig", "-180"}}).value("message", ""), "CashLack");
  // The app sends totals, not increases: after this, fame is exactly 1000 and the level 2.
  EXPECT_EQ(call(s, "func_No12", {{"ud", a.uid}, {"ep", "1000"}, {"el", "2"}}).value("message", ""), "success");
  const Json info = call(s, "Load_Data", {{"ud", a.uid}})["info"][0];
  EXPECT_EQ(info["qlyGameCashNum"], 179);
  EXPECT_EQ(info["qlyGameExpNum"], 1000);
  EXPECT_EQ(info["qlyGameLevelNum"], 2);

  // An older report that arrives late lowers neither.
  EXPECT_EQ(call(s, "func_No12", {{"ud", a.uid}, {"ep", "990"}, {"el", "1"}}).value("message", ""), "success");
  const Json after = call(s, "Load_Data", {{"ud", a.uid}})["info"][0];
  // Each value keeps the higher of the stored and the sent one: 990 against 1000, and 1 against 2.
  EXPECT_EQ(after["qlyGameExpNum"], 1000);
  EXPECT_EQ(after["qlyGameLevelNum"], 2);
}

TEST(Slots, PagesComeBackAsTheExactTextsSavedInPageOrder) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Escaped speech texts, Korean, an empty stacking list and a leading comma are all opaque.
  const std::vector<Form> pages = {
      {{"di", ""}, {"td", "100%25 맞아%2C 정말,10,20,1.0,1.0,0,2,1,텍스트를 입력해 주세요!,0,0,0,0,0,0,0"}},
      {{"di", ",char1,pet1"}, {"td", "a,b"}},
      {{"it", "3,100,100,1.5,1.5,-12.5,2"}},
  };
  // The pages go out in reverse order, and the slot list before them, as replies may be counted in any order.
  EXPECT_EQ(call(s, "func_No13", {{"ud", a.uid}, {"ms", "0,3,0,0,0"}, {"fa", ""}, {"ca", ""}}).value("message", ""),
            "success");
  for (int p = 3; p >= 1; --p) {
    // The server must place each page by its pg, since they arrive as 3, 2, 1. pageForm fills in
    // the fields that a case doesn't name.
    const Json r = call(s, "func_No4", pageForm({{"ud", a.uid}, {"st", "2"}, {"pg", std::to_string(p)}}, pages[p - 1]));
    EXPECT_EQ(r.value("result", ""), "ok");
  }
  const Json data = call(s, "Load_Data", {{"ud", a.uid}})["data"];
  // Stops here if a page is missing, since the loop below indexes three rows.
  ASSERT_EQ(data["slot2"].size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    // Built from the same overrides as the page that was sent, so fields a case leaves out are
    // compared with the same defaults.
    const Form expected = pageForm({}, pages[p - 1]);
    const Json& got = data["slot2"][p - 1];
    // Replies use other field names than requests: what went in as di comes back as DepthInfo, and
    // so on down this list.
    EXPECT_EQ(got["DepthInfo"], expected.at("di"));
    EXPECT_EQ(got["CharFrameData"], expected.at("cf"));
    EXPECT_EQ(got["CharPosData"], expected.at("cd"));
    EXPECT_EQ(got["BgNum"], expected.at("bn"));
    EXPECT_EQ(got["PetData"], expected.at("pd"));
    EXPECT_EQ(got["EffectData"], expected.at("ed"));
    EXPECT_EQ(got["TextData"], expected.at("td"));
    EXPECT_EQ(got["ImageTextData"], expected.at("it"));
  }
  EXPECT_EQ(data["slot1"], Json::array());

  // A shorter save over it: only the counted pages are served.
  call(s, "func_No13", {{"ud", a.uid}, {"ms", "0,1,0,0,0"}, {"fa", ""}, {"ca", ""}});
  // The count in the slot list decides what is served: with a count of 1, pages 2 and 3 saved
  // earlier no longer appear.
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["data"]["slot2"].size(), 1u);
}

// The position in the array is the only page number the app gets, so a gap must end the list.
TEST(Slots, AMissingPageEndsTheListRatherThanShiftingLaterPages) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Promises three pages, but only 1 and 3 are sent. Serving both would make page 3 look like page
  // 2, so just page 1 comes back.
  call(s, "func_No13", {{"ud", a.uid}, {"ms", "3,0,0,0,0"}, {"fa", ""}, {"ca", ""}});
  call(s, "func_No4", pageForm({{"ud", a.uid}, {"st", "1"}, {"pg", "1"}}));
  call(s, "func_No4", pageForm({{"ud", a.uid}, {"st", "1"}, {"pg", "3"}}));
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["data"]["slot1"].size(), 1u);
}

TEST(Slots, SlotDeletionEmptiesTheSlotAndItsCount) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  call(s, "func_No13", {{"ud", a.uid}, {"ms", "2,4,0,0,0"}, {"fa", ""}, {"ca", ""}});
  for (int p = 1; p <= 2; ++p) call(s, "func_No4", pageForm({{"ud", a.uid}, {"st", "1"}, {"pg", std::to_string(p)}}));
  // Slot 2 counts four pages but holds one; it is there to show that deleting slot 1 leaves its
  // neighbour's count and page alone.
  call(s, "func_No4", pageForm({{"ud", a.uid}, {"st", "2"}, {"pg", "1"}}));
  EXPECT_EQ(call(s, "func_No21", {{"ud", a.uid}, {"sl", "1"}}).value("result", ""), "ok");
  // Only the first count drops to zero: "2,4,0,0,0" becomes "0,4,0,0,0".
  EXPECT_EQ(slotList(s, a), "0,4,0,0,0");
  const Json data = call(s, "Load_Data", {{"ud", a.uid}})["data"];
  EXPECT_EQ(data["slot1"], Json::array());
  EXPECT_EQ(data["slot2"].size(), 1u);
  // A later save into the slot starts from nothing.
  call(s, "func_No13", {{"ud", a.uid}, {"ms", "2,4,0,0,0"}, {"fa", ""}, {"ca", ""}});
  // The count is 2 again, yet nothing comes back, so the deletion removed the pages themselves and
  // didn't merely hide them behind a zero count.
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["data"]["slot1"], Json::array());
}

TEST(Slots, OwnedSetsOnlyGrowAndEmptyTextsKeepWhatIsStored) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Each call below fills one of the three lists and leaves the others empty, so an empty text
  // that overwrote stored data would show up at the end.
  call(s, "func_No13", {{"ud", a.uid}, {"ms", "1,0,0,0,0"}, {"fa", ""}, {"ca", ""}});
  call(s, "func_No13", {{"ud", a.uid}, {"ms", ""}, {"fa", "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}, {"ca", ""}});
  // A stale list from the app that lacks set 4 but adds set 5 must not take set 4 away.
  call(s, "func_No13", {{"ud", a.uid}, {"ms", ""}, {"fa", "0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}, {"ca", ""}});
  call(s, "func_No13", {{"ud", a.uid}, {"ms", ""}, {"fa", ""}, {"ca", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0"}});
  const Json info = call(s, "Load_Data", {{"ud", a.uid}})["info"][0];
  // The stored list is the union of the two sent: place 4 from the first and place 5 from the
  // second, giving "0,0,0,1,1,...".
  EXPECT_EQ(info["fullSetItemInfoArray"], "0,0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(info["charSetItemInfoArray"], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0");
  // Still the list from the first call, although three later calls sent an empty ms.
  EXPECT_EQ(info["myFrameloDataSlot"], "1,0,0,0,0");
}

// Collects one field from each row, in row order, as text. Strings are taken bare because dump()
// would put quotes around them; numbers go through dump(), so 1 becomes "1".
std::vector<std::string> column(const Json& rows, const char* key) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r[key].is_string() ? r[key].get<std::string>() : r[key].dump());
  return out;
}

TEST(Gallery, ListsOrdersLikesAndDeletion) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const Account b = signUp(s, "작가B");
  const Account c = signUp(s, "작가C");
  // The last two arguments are the list the entry goes to (1 plain, 2 promoted) and the number of
  // pages sent for it.
  const std::string plain1 = registerEntry(s, a, "첫째", 1, 2);
  const std::string promoted = registerEntry(s, a, "광고", 2);
  const std::string plain2 = registerEntry(s, b, "둘째", 1);
  registerEntry(s, b, "미완성", 1, 0);  // never got a page: not listed
  // The likes end as two for plain1, one for promoted and none for plain2, so ordering by likes
  // differs from ordering by age.
  call(s, "func_No19", {{"ud", b.uid}, {"sn", plain1}});
  call(s, "func_No19", {{"ud", c.uid}, {"sn", plain1}});
  call(s, "func_No19", {{"ud", c.uid}, {"sn", promoted}});

  // Fetches a list as seen by one account: ad picks the plain or the promoted entries, and order
  // is 1 for newest or 2 for most liked.
  const auto list = [&](const Account& w, const char* ad, const char* order) {
    return call(s, "func_No15", {{"ud", w.uid}, {"ad", ad}, {"or", order}})["data"];
  };
  // The two kinds never share a list here: the promoted entry is alone in its own and absent from
  // the plain one below.
  EXPECT_EQ(column(list(c, "2", "1"), "sn"), std::vector<std::string>{promoted});
  EXPECT_EQ(column(list(c, "1", "1"), "sn"), (std::vector<std::string>{plain2, plain1}));  // newest first
  EXPECT_EQ(column(list(c, "1", "2"), "sn"), (std::vector<std::string>{plain1, plain2}));  // most liked first
  const Json rows = list(b, "1", "2");
  EXPECT_EQ(rows[0]["title"], "첫째");
  EXPECT_EQ(rows[0]["wname"], "작가A");
  EXPECT_EQ(rows[0]["like_Cnt"], 2);
  // Mylike depends on who asks: 작가B liked the first entry but not the second, which is B's own.
  EXPECT_EQ(rows[0]["Mylike"], 1);
  EXPECT_EQ(rows[1]["Mylike"], 0);

  // A writer's own list holds plain and promoted entries together, newest first, and names its
  // fields isAd and like.
  const Json own = call(s, "func_No16", {{"ud", a.uid}})["data"];
  EXPECT_EQ(column(own, "sn"), (std::vector<std::string>{promoted, plain1}));
  // The kind is reported as a flag here: an entry registered with ad 2 shows 1, one with ad 1
  // shows 0.
  EXPECT_EQ(column(own, "isAd"), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(column(own, "like"), (std::vector<std::string>{"1", "2"}));

  const Json entry = call(s, "func_No17", {{"sn", plain1}});
  // Both pages registered for plain1 must be there before the second is read.
  ASSERT_EQ(entry["data"].size(), 2u);
  EXPECT_EQ(entry["data"][1]["TextData"], pageForm({}).at("td"));

  EXPECT_EQ(call(s, "func_No18", {{"ud", a.uid}, {"sn", plain1}}).value("result", ""), "ok");
  // The deleted entry leaves the shared list and, in the next check, its writer's own list; other
  // entries stay where they were.
  EXPECT_EQ(column(list(c, "1", "1"), "sn"), std::vector<std::string>{plain2});
  EXPECT_EQ(column(call(s, "func_No16", {{"ud", a.uid}})["data"], "sn"), std::vector<std::string>{promoted});
  // The best like count is the writer's record; it outlives the entry.
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["info"][0]["bestFrameloLikeNum"], 2);
}

TEST(Gallery, ListsStopAtTheRowsTheScreenHas) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  // Registers one entry more than a list may hold, so a missing limit shows as one row too many in
  // either list.
  for (int i = 0; i < kListRows + 1; ++i) registerEntry(s, a, std::to_string(i), 1);
  EXPECT_EQ(call(s, "func_No15", {{"ud", a.uid}, {"ad", "1"}, {"or", "1"}})["data"].size(), std::size_t(kListRows));
  EXPECT_EQ(call(s, "func_No16", {{"ud", a.uid}})["data"].size(), std::size_t(kListRows));
}

TEST(Gallery, APageRegisteredAgainReplacesTheEarlierCopy) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const std::string sn = registerEntry(s, a, "t", 1);
  // registerEntry has already sent page 1 of this entry. Sending that page number again must
  // overwrite it: one row remains, with the new BgNum, where appending would give two.
  call(s, "func_No6", pageForm({{"ud", a.uid}, {"gn", sn}, {"pg", "1"}}, {{"bn", "9,9,1"}}));
  const Json data = call(s, "func_No17", {{"sn", sn}})["data"];
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0]["BgNum"], "9,9,1");
}

TEST(Rankings, FameAndBestLikesInOrderWithValuesAsText) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const Account b = signUp(s, "작가B");
  signUp(s, "작가C");  // no fame: not ranked
  // A is given less fame than B, so the expected order is the reverse of the order of signing up.
  call(s, "func_No12", {{"ud", a.uid}, {"ep", "150"}, {"el", "2"}});
  call(s, "func_No12", {{"ud", b.uid}, {"ep", "400"}, {"el", "3"}});
  const std::string sn = registerEntry(s, a, "t", 1);
  call(s, "func_No19", {{"ud", b.uid}, {"sn", sn}});

  // Compares the whole reply, which also checks that values are texts such as "400" and that 작가C,
  // with no fame, is left out.
  EXPECT_EQ(call(s, "func_No22", {{"ty", "1"}})["data"],
            Json::parse(R"([{"wname":"작가B","value":"400"},{"wname":"작가A","value":"150"}])"));
  // Type 2 ranks by best like count; only 작가A has had a like, so the accounts with none don't
  // appear.
  EXPECT_EQ(call(s, "func_No22", {{"ty", "2"}})["data"], Json::parse(R"([{"wname":"작가A","value":"1"}])"));
}

TEST(Rankings, StopAtThePlacesTheScreenShows) {
  Server s(testOptions());
  // Two writers more than there are places, each with one more fame than the last, so the two
  // lowest must drop out.
  for (int i = 0; i < kRankingRows + 2; ++i) {
    const Account w = signUp(s, std::to_string(i));
    call(s, "func_No12", {{"ud", w.uid}, {"ep", std::to_string(10 + i)}, {"el", "1"}});
  }
  const Json data = call(s, "func_No22", {{"ty", "1"}})["data"];
  ASSERT_EQ(data.size(), std::size_t(kRankingRows));
  // The last writer has i = kRankingRows + 1 and so the most fame; finding it first shows that
  // rows are sorted before the list is cut.
  EXPECT_EQ(data[0]["value"], std::to_string(10 + kRankingRows + 1));
}

TEST(Coupons, EachSeededCodeGivesItsTypeOncePerAccount) {
  Server s(testOptions());
  const Account a = signUp(s, "작가A");
  const Account b = signUp(s, "작가B");
  // Pairs each code with the cType the app is told, so changing a seeded coupon means changing
  // this table too.
  const std::pair<const char*, int> seeded[] = {{"FRAMELO200", 1}, {"WELCOME200", 2}, {"CHARSET13", 3},
                                                {"BONUS50", 4},    {"CHARSET14", 5},  {"PAY1000", 6},
                                                {"CHARSET15", 7},  {"EXTRA50", 8}};
  for (const auto& [code, type] : seeded) {
    const Json r = call(s, "func_No23", {{"ud", a.uid}, {"cp", code}, {"lg", "Coupon Use"}});
    EXPECT_EQ(r.value("result", ""), "ok") << code;
    EXPECT_EQ(r.value("cType", 0), type) << code;
    // Sent again without a request key, so this is a new attempt and not a replay, and it must be
    // refused.
    EXPECT_EQ(call(s, "func_No23", {{"ud", a.uid}, {"cp", code}, {"lg", "Coupon Use"}}).value("message", ""),
              "UseCounpon");
  }
  // PAY1000 has already been used by A; B can still use it because uses are recorded per account.
  EXPECT_EQ(call(s, "func_No23", {{"ud", b.uid}, {"cp", "PAY1000"}, {"lg", "Coupon Use"}}).value("cType", 0), 6);
  // The server records the use only; the app asks for the reward itself.
  EXPECT_EQ(call(s, "Load_Data", {{"ud", a.uid}})["info"][0]["qlyGameCashNum"], 0);
}

// Returns a path in the test output folder where no database exists yet. The side files must go as
// well, since SQLite could apply an old journal to a new database of the same name. Removing a
// file that isn't there is not an error.
std::filesystem::path freshDbPath(const char* name) {
  std::filesystem::path dir = FRAMELO_TEST_OUT_DIR;
  std::filesystem::create_directories(dir);
  std::filesystem::path p = dir / name;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(p.string() + suffix);
  return p;
}

TEST(Persistence, EverythingSurvivesARestartWithAFileDatabase) {
  const auto path = freshDbPath("localserver-restart.db");
  // Declared outside the block because the second server is asked about the same accounts and the
  // same entry.
  Account a, b;
  std::string sn;
  std::string firstLoad;
  {
    // Lives only in this block, so the database is closed before its mode is checked and the
    // second server opens it.
    Server s(testOptions(path.string()));
    a = signUp(s, "작가A");
    b = signUp(s, "작가B", a.referral);
    call(s, "func_No1", {{"ud", a.uid}, {"ig", "50"}});
    call(s, "func_No12", {{"ud", a.uid}, {"ep", "120"}, {"el", "2"}});
    call(s, "func_No13", {{"ud", a.uid}, {"ms", "0,0,1,0,0"}, {"fa", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                          {"ca", ""}});
    call(s, "func_No4", pageForm({{"ud", a.uid}, {"st", "3"}, {"pg", "1"}}, {{"td", "x%2Cy"}}));
    sn = registerEntry(s, a, "작품", 2);
    call(s, "func_No19", {{"ud", b.uid}, {"sn", sn}});
    call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}});
    // Taken last, after every change, so it describes the final state. It also uses up the pending
    // referral and like reports, which is why recom is expected to be empty after the restart and
    // only info and data are compared.
    firstLoad = call(s, "Load_Data", {{"ud", a.uid}}).dump();
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits; 0600 means that only the owner can read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the database holds account keys";

  Server s(testOptions(path.string()));
  const Json again = call(s, "Load_Data", {{"ud", a.uid}});
  Json expected = Json::parse(firstLoad);
  EXPECT_EQ(again["info"], expected["info"]);
  EXPECT_EQ(again["data"], expected["data"]);
  EXPECT_EQ(again["data"]["slot3"][0]["TextData"], "x%2Cy");
  EXPECT_EQ(again["recom"], Json::array());  // reported before the restart
  // The key still leads to the same account, which is how the app signs in again after a restart.
  EXPECT_EQ(call(s, "Chk_Key", {{"mk", a.key}})["uid"].get<long long>(), std::stoll(a.uid));
  EXPECT_EQ(call(s, "func_No23", {{"ud", a.uid}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}).value("message", ""),
            "UseCounpon");
  // The like itself was stored, not just its count, so a second one from the same account is
  // refused and the count below stays at 1.
  EXPECT_EQ(call(s, "func_No19", {{"ud", b.uid}, {"sn", sn}}).value("message", ""), "Exist");
  EXPECT_EQ(call(s, "func_No15", {{"ud", b.uid}, {"ad", "2"}, {"or", "1"}})["data"][0]["like_Cnt"], 1);
  // The name is still taken, so nobody can sign up under it after the restart.
  EXPECT_EQ(call(s, "Chk_Uname", {{"un", "작가B"}}).value("result", ""), "Exist");
}

TEST(Persistence, ADatabaseFileMadeWithAWiderModeIsMadePrivateOnOpen) {
  const auto path = freshDbPath("localserver-mode.db");
  { Server s(testOptions(path.string())); }
  // Lets group and others read the file. The assert keeps the test from passing merely because the
  // mode was never widened.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  // Opening an existing file must set the mode too, not only creating one.
  Server s(testOptions(path.string()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Persistence, ADatabaseFromANewerSchemaIsRefusedUntouched) {
  const auto path = freshDbPath("localserver-newer.db");
  { Server s(testOptions(path.string())); }
  {
    Database db(path.string());
    // A version far above the server's own stands for a file written by a later schema.
    db.setUserVersion(99);
  }
  // The constructor itself must throw, so no server ever runs on a schema it doesn't know.
  EXPECT_THROW(Server(testOptions(path.string())), std::runtime_error);
  Database db(path.string());
  // Opened directly, since a server would refuse the file; the version still being 99 shows that
  // the refused start didn't write its own over it.
  EXPECT_EQ(db.userVersion(), 99);
}

}  // namespace
}  // namespace framelo::localserver::test

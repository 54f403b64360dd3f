// Every request family against a small world of two writers: each reply code, and that a refusal changes nothing.
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/localserver/Fixture.hpp"

namespace framelo::localserver::test {
namespace {

// Table-driven checks of the request families, run against a small world that is rebuilt for each
// row. A Case lists steps to run first, one checked request, and the result and message its reply
// must carry. The steps and the request go through World::send, which swaps marks such as "{a}"
// for the uids, keys and entry numbers of that world, and then through the fixture's call to the
// server. The parameterised test dumps the visible state before the request and, unless the
// message is "success", dumps it again and demands the same text. Setup steps must run before that
// baseline is taken. A last test covers the paths themselves, known and unknown.
struct Step {
  // Without the "/Framelo/" prefix, which the fixture's call puts in front.
  std::string path;
  Form form;
};

// One row of the table. The form values of the steps and of the request may hold marks, which
// World::send fills in just before sending, because uids and entry numbers exist only once a World
// has been built.
struct Case {
  // Becomes part of the test's name through caseName, so two rows must still differ after their
  // punctuation and blanks have turned into underscores.
  std::string name;
  std::vector<Step> before;  // run first; "{sn}" in the checked request is the last `sn` they returned
  // The one request whose reply is compared, and the one that the before and after snapshots
  // enclose.
  Step request;
  std::string result;
  // Compared exactly, and it also picks the state check: a row with another text than "success"
  // must leave the snapshots equal, even where result is "ok".
  std::string message;
};

// Neither 0xFF nor 0xFE can occur in valid UTF-8, so this text fails decoding at its first byte.
const std::string kNotUtf8 = "\xff\xfe";
// Each of these Hangul syllables takes 3 bytes in UTF-8, so the text is 17 characters in 51 bytes.
// The row "name at the limit" cuts it with substr(0, 16 * 3), which keeps 48 bytes: 16 whole
// characters and no split one.
const std::string kSeventeen = "가나다라마바사아자차카타파하가나다";  // one character over the name limit

// Writer A (100 pay, one plain entry) and writer B (named A as referrer, one plain entry).
class World {
 public:
  // The order matters: A must exist before B, whose sign-up passes A's referral number, and both
  // must exist before their entries are registered. The work is done in the body rather than the
  // initialiser list, so every member is already constructed when the first request goes out.
  World() : server(testOptions()) {
    a = signUp(server, "작가A");
    b = signUp(server, "작가B", a.referral);
    // Leaves A at the edge that the subtraction rows sit around: taking 100 is accepted, taking
    // 101 must answer CashLack.
    call(server, "func_No1", {{"ud", a.uid}, {"ig", "100"}});
    // Both entries are of kind 1 and get page 1 only. One page is enough for func_No17 to load
    // them, where an entry with no page answers NotExistScene, and it leaves page 2 free for the
    // "register page" row.
    snA = registerEntry(server, a, "A의 작품", 1);
    snB = registerEntry(server, b, "B의 작품", 1);
    // Hand over the referral once, so that later loads are pure reads.
    call(server, "Load_Data", {{"ud", a.uid}});
    call(server, "Load_Data", {{"ud", b.uid}});
  }

  // Replaces every mark in the text with this world's value and returns the result; text without
  // marks comes back unchanged. For example, with A's uid 57, "{a}" becomes "57", and " {refA} "
  // keeps its blanks around the number.
  std::string fill(std::string text, const std::string& lastSn) const {
    // Built on each call because lastSn differs between calls. The closing brace is part of a
    // mark, so "{sn}" does not match inside "{snA}". "{none}" stands for the uid 1, which the rows
    // expect to belong to no account.
    const std::map<std::string, std::string> slots = {
        {"{a}", a.uid}, {"{b}", b.uid}, {"{keyA}", a.key}, {"{refA}", a.referral},
        {"{snA}", snA}, {"{snB}", snB}, {"{sn}", lastSn}, {"{none}", "1"}};
    for (const auto& [mark, value] : slots) {
      // Continues behind the inserted value, not at its start, so a value that held its own mark
      // could not make the loop run forever. An empty lastSn simply removes "{sn}" from the text.
      for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
      }
    }
    return text;
  }

  // Sends one step with its marks filled in. Only form values are filled, not the path or the
  // variable names. The fixture's call expects HTTP status 200 here, also for refusals, since a
  // family reports those in the JSON body.
  Json send(const Step& step, const std::string& lastSn = "") {
    Form form;
    // Filled into a new form, so the shared table row keeps its marks for the next world.
    for (const auto& [k, v] : step.form) form[k] = fill(v, lastSn);
    return call(server, step.path, form);
  }

  // Everything the server holds for the two writers, as the app can see it.
  std::string snapshot() {
    // The replies are joined as text, so two snapshots are equal only if each reply has the same
    // values in the same key order. The fixed clock keeps the passing of time from making a
    // difference. Every request used here must be a pure read by the time the result is compared,
    // otherwise the snapshot itself would alter what the next one sees.
    std::string out;
    for (const Account* w : {&a, &b}) {
      out += call(server, "Load_Data", {{"ud", w->uid}}).dump();
      out += call(server, "func_No16", {{"ud", w->uid}}).dump();
      // Both gallery kinds are listed, so an entry wrongly added to either one shows up in the
      // text.
      for (const char* ad : {"1", "2"}) {
        out += call(server, "func_No15", {{"ud", w->uid}, {"ad", ad}, {"or", "1"}}).dump();
      }
    }
    // A deleted entry answers NotFound instead of its pages. That reply is added to the text like
    // any other, so rows whose steps delete an entry can still be compared.
    for (const std::string* sn : {&snA, &snB}) out += call(server, "func_No17", {{"sn", *sn}}).dump();
    for (const char* ty : {"1", "2"}) out += call(server, "func_No22", {{"ty", ty}}).dump();
    return out;
  }

  // Owned by the World and backed by the fixture's ":memory:" path, so no row sees accounts or
  // entries that another row made.
  Server server;
  Account a, b;
  std::string snA, snB;
};

// A short form for the table. The base wins over the default page strings, because pageForm adds
// those with emplace, which keeps an existing key; the second argument then overwrites both. So
// {{"di", ""}} as strings sends an empty "di" rather than the default one.
Form page(Form base, const Form& strings = {}) { return pageForm(std::move(base), strings); }

// The rows use kNotUtf8, kSeventeen and page, and this vector is filled during static
// initialisation. The two strings must therefore stay defined above it in this file, as
// initialisation follows the order of definition. Limits are tested in pairs where possible: 16
// and 17 characters for a name, -100 and -101 for a subtraction. A refusal does not always mean
// the result "error": the slot list rows expect "ok" together with messages such as
// InvalidParameter. A new row needs no other code, only a name of its own.
const std::vector<Case> kCases = {
    // Key check
    {"key known", {}, {"Chk_Key", {{"mk", "{keyA}"}}}, "Exist", "success"},
    {"key unknown", {}, {"Chk_Key", {{"mk", "AAAAAAAAAAAAAAAAAAAA"}}}, "error", "MemberNotFound"},
    {"key missing", {}, {"Chk_Key", {}}, "error", "NotInputParameter"},
    {"key empty", {}, {"Chk_Key", {{"mk", ""}}}, "error", "NotInputParameter"},
    {"key not UTF-8", {}, {"Chk_Key", {{"mk", kNotUtf8}}}, "error", "InvalidParameter"},
    {"key oversized", {}, {"Chk_Key", {{"mk", std::string(65, 'A')}}}, "error", "InvalidParameter"},
    // Name check
    {"name free", {}, {"Chk_Uname", {{"un", "새작가"}}}, "ok", "success"},
    {"name taken", {}, {"Chk_Uname", {{"un", "작가A"}}}, "Exist", "Exist_Uname"},
    {"name NoName is the nameless mark", {}, {"Chk_Uname", {{"un", "NoName"}}}, "Exist", "Exist_Uname"},
    {"name at the limit", {}, {"Chk_Uname", {{"un", kSeventeen.substr(0, 16 * 3)}}}, "ok", "success"},
    {"name too long", {}, {"Chk_Uname", {{"un", kSeventeen}}}, "error", "InvalidParameter"},
    {"name with a control", {}, {"Chk_Uname", {{"un", "a\nb"}}}, "error", "InvalidParameter"},
    {"name of blanks", {}, {"Chk_Uname", {{"un", "   "}}}, "error", "InvalidParameter"},
    {"name not UTF-8", {}, {"Chk_Uname", {{"un", kNotUtf8}}}, "error", "InvalidParameter"},
    {"name missing", {}, {"Chk_Uname", {}}, "error", "NotInputParameter"},
    // Account creation
    {"create named", {}, {"Make_id", {{"un", "새작가"}, {"fc", ""}}}, "ok", "success"},
    {"create nameless twice",
     {{"Make_id", {{"un", "NoName"}, {"fc", ""}}}},
     {"Make_id", {{"un", "NoName"}, {"fc", ""}}},
     "ok",
     "success"},
    {"create with referrer", {}, {"Make_id", {{"un", "새작가"}, {"fc", " {refA} "}}}, "ok", "success"},
    {"create taken name", {}, {"Make_id", {{"un", "작가B"}, {"fc", ""}}}, "error", "Exist_Uname"},
    {"create unknown referrer", {}, {"Make_id", {{"un", "새작가"}, {"fc", "12"}}}, "error", "NotFound_Recom"},
    {"create referrer not a number", {}, {"Make_id", {{"un", "새작가"}, {"fc", "abc"}}}, "error", "NotFound_Recom"},
    {"create name too long", {}, {"Make_id", {{"un", kSeventeen}, {"fc", ""}}}, "error", "InvalidParameter"},
    {"create without fc", {}, {"Make_id", {{"un", "새작가"}}}, "error", "NotInputParameter"},
    {"create without un", {}, {"Make_id", {{"fc", ""}}}, "error", "NotInputParameter"},
    // Account load
    {"load", {}, {"Load_Data", {{"ud", "{a}"}}}, "ok", "success"},
    {"load unknown uid", {}, {"Load_Data", {{"ud", "{none}"}}}, "error", "NotMember"},
    {"load uid not a number", {}, {"Load_Data", {{"ud", "12x"}}}, "error", "InvalidParameter"},
    {"load uid missing", {}, {"Load_Data", {}}, "error", "NotInputParameter"},
    // Pay addition
    {"pay plus", {}, {"func_No1", {{"ud", "{a}"}, {"ig", "5"}}}, "ok", "success"},
    {"pay plus zero", {}, {"func_No1", {{"ud", "{a}"}, {"ig", "0"}}}, "error", "NotValueScope"},
    {"pay plus negative", {}, {"func_No1", {{"ud", "{a}"}, {"ig", "-5"}}}, "error", "NotValueScope"},
    {"pay plus above a grant", {}, {"func_No1", {{"ud", "{a}"}, {"ig", "1001"}}}, "error", "NotValueScope"},
    {"pay plus not a number", {}, {"func_No1", {{"ud", "{a}"}, {"ig", "1.5"}}}, "error", "InvalidParameter"},
    {"pay plus unknown uid", {}, {"func_No1", {{"ud", "{none}"}, {"ig", "5"}}}, "error", "NotMember"},
    {"pay plus missing amount", {}, {"func_No1", {{"ud", "{a}"}}}, "error", "NotInputParameter"},
    // Pay subtraction
    {"pay minus", {}, {"func_No2", {{"ud", "{a}"}, {"ig", "-100"}}}, "ok", "success"},
    {"pay minus too much", {}, {"func_No2", {{"ud", "{a}"}, {"ig", "-101"}}}, "error", "CashLack"},
    {"pay minus positive", {}, {"func_No2", {{"ud", "{a}"}, {"ig", "10"}}}, "error", "NotValueScope"},
    {"pay minus unknown uid", {}, {"func_No2", {{"ud", "{none}"}, {"ig", "-1"}}}, "error", "NotMember"},
    {"pay minus missing amount", {}, {"func_No2", {{"ud", "{a}"}, {"ig", ""}}}, "error", "NotInputParameter"},
    // Fame and level
    {"fame report", {}, {"func_No12", {{"ud", "{a}"}, {"ep", "150"}, {"el", "2"}}}, "ok", "success"},
    {"fame level 9", {}, {"func_No12", {{"ud", "{a}"}, {"ep", "150"}, {"el", "9"}}}, "error", "InvalidParameter"},
    {"fame negative", {}, {"func_No12", {{"ud", "{a}"}, {"ep", "-1"}, {"el", "1"}}}, "error", "InvalidParameter"},
    {"fame unknown uid", {}, {"func_No12", {{"ud", "{none}"}, {"ep", "1"}, {"el", "1"}}}, "error", "NotMember"},
    {"fame missing level", {}, {"func_No12", {{"ud", "{a}"}, {"ep", "1"}}}, "error", "NotInputParameter"},
    // Slot list and owned sets
    {"slot list", {}, {"func_No13", {{"ud", "{a}"}, {"ms", "3,0,0,0,0"}, {"fa", ""}, {"ca", ""}}}, "ok", "success"},
    {"slot list all empty", {}, {"func_No13", {{"ud", "{a}"}, {"ms", ""}, {"fa", ""}, {"ca", ""}}}, "ok",
     "EmptySaveData"},
    {"slot count 11", {}, {"func_No13", {{"ud", "{a}"}, {"ms", "11,0,0,0,0"}, {"fa", ""}, {"ca", ""}}}, "ok",
     "InvalidParameter"},
    {"slot list of 3", {}, {"func_No13", {{"ud", "{a}"}, {"ms", "1,2,3"}, {"fa", ""}, {"ca", ""}}}, "ok",
     "InvalidParameter"},
    {"flags of 19", {}, {"func_No13", {{"ud", "{a}"}, {"ms", ""}, {"fa", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                                      {"ca", ""}}}, "ok", "InvalidParameter"},
    {"flag 2", {}, {"func_No13", {{"ud", "{a}"}, {"ms", ""}, {"fa", ""},
                                 {"ca", "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}}}, "ok", "InvalidParameter"},
    {"slot list without ca", {}, {"func_No13", {{"ud", "{a}"}, {"ms", "1,0,0,0,0"}, {"fa", ""}}}, "ok",
     "NotInputParameter"},
    {"slot list unknown uid", {}, {"func_No13", {{"ud", "{none}"}, {"ms", "1,0,0,0,0"}, {"fa", ""}, {"ca", ""}}},
     "error", "NotMember"},
    // Page save
    {"page save", {}, {"func_No4", page({{"ud", "{a}"}, {"st", "1"}, {"pg", "1"}})}, "ok", "success"},
    {"page save empty stacking list", {}, {"func_No4", page({{"ud", "{a}"}, {"st", "5"}, {"pg", "10"}}, {{"di", ""}})},
     "ok", "success"},
    {"page save slot 0", {}, {"func_No4", page({{"ud", "{a}"}, {"st", "0"}, {"pg", "1"}})}, "error",
     "InvalidParameter"},
    {"page save slot 6", {}, {"func_No4", page({{"ud", "{a}"}, {"st", "6"}, {"pg", "1"}})}, "error",
     "InvalidParameter"},
    {"page save page 11", {}, {"func_No4", page({{"ud", "{a}"}, {"st", "1"}, {"pg", "11"}})}, "error",
     "InvalidParameter"},
    {"page save oversized text", {},
     {"func_No4", page({{"ud", "{a}"}, {"st", "1"}, {"pg", "1"}}, {{"td", std::string(16385, 'x')}})}, "error",
     "InvalidParameter"},
    {"page save not UTF-8", {}, {"func_No4", page({{"ud", "{a}"}, {"st", "1"}, {"pg", "1"}}, {{"td", kNotUtf8}})},
     "error", "InvalidParameter"},
    {"page save without it", {},
     {"func_No4", [] { Form f = pageForm({{"ud", "{a}"}, {"st", "1"}, {"pg", "1"}}); f.erase("it"); return f; }()},
     "error", "NotInputParameter"},
    {"page save unknown uid", {}, {"func_No4", page({{"ud", "{none}"}, {"st", "1"}, {"pg", "1"}})}, "error",
     "NotMember"},
    // Gallery registration
    {"register plain", {}, {"func_No5", {{"ud", "{a}"}, {"ti", "재미있는 프라멜로"}, {"ad", "1"}}}, "ok", "success"},
    {"register promoted", {}, {"func_No5", {{"ud", "{a}"}, {"ti", "폭소만발"}, {"ad", "2"}}}, "ok", "success"},
    {"register kind 3", {}, {"func_No5", {{"ud", "{a}"}, {"ti", "폭소만발"}, {"ad", "3"}}}, "error",
     "InvalidParameter"},
    {"register title too long", {}, {"func_No5", {{"ud", "{a}"}, {"ti", std::string(31, 't')}, {"ad", "1"}}},
     "error", "InvalidParameter"},
    {"register without title", {}, {"func_No5", {{"ud", "{a}"}, {"ad", "1"}}}, "error", "NotInputParameter"},
    {"register unknown uid", {}, {"func_No5", {{"ud", "{none}"}, {"ti", "t"}, {"ad", "1"}}}, "error", "NotMember"},
    // Gallery page registration
    {"register page", {}, {"func_No6", page({{"ud", "{a}"}, {"gn", "{snA}"}, {"pg", "2"}})}, "ok", "success"},
    {"register page of another's entry", {}, {"func_No6", page({{"ud", "{a}"}, {"gn", "{snB}"}, {"pg", "2"}})},
     "error", "Not_Uid"},
    {"register page of no entry", {}, {"func_No6", page({{"ud", "{a}"}, {"gn", "999999"}, {"pg", "1"}})}, "error",
     "NotFound"},
    {"register page 11", {}, {"func_No6", page({{"ud", "{a}"}, {"gn", "{snA}"}, {"pg", "11"}})}, "error",
     "InvalidParameter"},
    {"register page without gn", {}, {"func_No6", page({{"ud", "{a}"}, {"pg", "1"}})}, "error",
     "NotInputParameter"},
    // Gallery lists
    {"list promoted", {}, {"func_No15", {{"ud", "{a}"}, {"ad", "2"}, {"or", "1"}}}, "ok", "success"},
    {"list general by likes", {}, {"func_No15", {{"ud", "{a}"}, {"ad", "1"}, {"or", "2"}}}, "ok", "success"},
    {"list kind 3", {}, {"func_No15", {{"ud", "{a}"}, {"ad", "3"}, {"or", "1"}}}, "error", "InvalidParameter"},
    {"list without order", {}, {"func_No15", {{"ud", "{a}"}, {"ad", "1"}}}, "error", "NotInputParameter"},
    {"list unknown uid", {}, {"func_No15", {{"ud", "{none}"}, {"ad", "1"}, {"or", "1"}}}, "error", "NotMember"},
    {"own list", {}, {"func_No16", {{"ud", "{a}"}}}, "ok", "success"},
    {"own list unknown uid", {}, {"func_No16", {{"ud", "{none}"}}}, "error", "NotMember"},
    {"own list without uid", {}, {"func_No16", {}}, "error", "NotInputParameter"},
    // Gallery entry load
    {"entry", {}, {"func_No17", {{"sn", "{snB}"}}}, "ok", "success"},
    {"entry unknown", {}, {"func_No17", {{"sn", "999999"}}}, "error", "NotFound"},
    {"entry deleted", {{"func_No18", {{"ud", "{b}"}, {"sn", "{snB}"}}}}, {"func_No17", {{"sn", "{snB}"}}}, "error",
     "NotFound"},
    {"entry without pages",
     {{"func_No5", {{"ud", "{a}"}, {"ti", "빈 작품"}, {"ad", "1"}}}},
     {"func_No17", {{"sn", "{sn}"}}},
     "error",
     "NotExistScene"},
    {"entry number not a number", {}, {"func_No17", {{"sn", "x"}}}, "error", "InvalidParameter"},
    {"entry without number", {}, {"func_No17", {}}, "error", "NotInputParameter"},
    // Gallery deletion
    {"delete own", {}, {"func_No18", {{"ud", "{a}"}, {"sn", "{snA}"}}}, "ok", "success"},
    {"delete again", {{"func_No18", {{"ud", "{a}"}, {"sn", "{snA}"}}}}, {"func_No18", {{"ud", "{a}"}, {"sn", "{snA}"}}},
     "ok", "success"},
    {"delete another's", {}, {"func_No18", {{"ud", "{a}"}, {"sn", "{snB}"}}}, "error", "Not_Uid"},
    {"delete unknown entry", {}, {"func_No18", {{"ud", "{a}"}, {"sn", "999999"}}}, "error", "NotFound"},
    {"delete unknown uid", {}, {"func_No18", {{"ud", "{none}"}, {"sn", "{snA}"}}}, "error", "Not_Uid"},
    {"delete without number", {}, {"func_No18", {{"ud", "{a}"}}}, "error", "NotInputParameter"},
    // Likes
    {"like", {}, {"func_No19", {{"ud", "{a}"}, {"sn", "{snB}"}}}, "ok", "success"},
    {"like twice", {{"func_No19", {{"ud", "{a}"}, {"sn", "{snB}"}}}}, {"func_No19", {{"ud", "{a}"}, {"sn", "{snB}"}}},
     "error", "Exist"},
    {"like own", {}, {"func_No19", {{"ud", "{a}"}, {"sn", "{snA}"}}}, "error", "SameUid"},
    {"like unknown entry", {}, {"func_No19", {{"ud", "{a}"}, {"sn", "999999"}}}, "error", "NotFound"},
    {"like deleted entry", {{"func_No18", {{"ud", "{b}"}, {"sn", "{snB}"}}}},
     {"func_No19", {{"ud", "{a}"}, {"sn", "{snB}"}}}, "error", "NotFound"},
    {"like unknown uid", {}, {"func_No19", {{"ud", "{none}"}, {"sn", "{snB}"}}}, "error", "NotMember"},
    {"like without number", {}, {"func_No19", {{"ud", "{a}"}}}, "error", "NotInputParameter"},
    // Slot deletion
    {"slot delete", {{"func_No4", page({{"ud", "{a}"}, {"st", "2"}, {"pg", "1"}})}},
     {"func_No21", {{"ud", "{a}"}, {"sl", "2"}}}, "ok", "success"},
    {"slot delete of an empty slot", {}, {"func_No21", {{"ud", "{a}"}, {"sl", "3"}}}, "ok", "success"},
    {"slot delete slot 6", {}, {"func_No21", {{"ud", "{a}"}, {"sl", "6"}}}, "error", "InvalidParameter"},
    {"slot delete slot 0", {}, {"func_No21", {{"ud", "{a}"}, {"sl", "0"}}}, "error", "InvalidParameter"},
    {"slot delete unknown uid", {}, {"func_No21", {{"ud", "{none}"}, {"sl", "1"}}}, "error", "Not_Uid"},
    {"slot delete without slot", {}, {"func_No21", {{"ud", "{a}"}}}, "error", "NotInputParameter"},
    // Rankings
    {"ranking 1", {}, {"func_No22", {{"ty", "1"}}}, "ok", "success"},
    {"ranking 2", {}, {"func_No22", {{"ty", "2"}}}, "ok", "success"},
    {"ranking 3", {}, {"func_No22", {{"ty", "3"}}}, "error", "InvalidParameter"},
    {"ranking without type", {}, {"func_No22", {}}, "error", "NotInputParameter"},
    // Coupons
    {"coupon", {}, {"func_No23", {{"ud", "{a}"}, {"cp", "FRAMELO200"}, {"lg", "Coupon Use"}}}, "ok", "success"},
    {"coupon typed loosely", {}, {"func_No23", {{"ud", "{a}"}, {"cp", " framelo200 "}, {"lg", "Coupon Use"}}}, "ok",
     "success"},
    {"coupon unknown", {}, {"func_No23", {{"ud", "{a}"}, {"cp", "NOSUCHCODE"}, {"lg", "Coupon Use"}}}, "error",
     "NotFoundCoupon"},
    {"coupon inactive", {}, {"func_No23", {{"ud", "{a}"}, {"cp", "SPRING2019"}, {"lg", "Coupon Use"}}}, "error",
     "UnableCoupon"},
    {"coupon used", {{"func_No23", {{"ud", "{a}"}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}}},
     {"func_No23", {{"ud", "{a}"}, {"cp", "BONUS50"}, {"lg", "Coupon Use"}}}, "error", "UseCounpon"},
    {"coupon set already owned",
     {{"func_No13", {{"ud", "{a}"}, {"ms", ""}, {"fa", ""}, {"ca", "0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0"}}}},
     {"func_No23", {{"ud", "{a}"}, {"cp", "CHARSET13"}, {"lg", "Coupon Use"}}}, "error", "ExistUsecoupon"},
    {"coupon of blanks", {}, {"func_No23", {{"ud", "{a}"}, {"cp", "   "}, {"lg", "Coupon Use"}}}, "error",
     "NotInputParameter"},
    {"coupon too long", {}, {"func_No23", {{"ud", "{a}"}, {"cp", std::string(33, 'A')}, {"lg", "Coupon Use"}}},
     "error", "InvalidParameter"},
    {"coupon without use text", {}, {"func_No23", {{"ud", "{a}"}, {"cp", "FRAMELO200"}}}, "error",
     "NotInputParameter"},
    {"coupon unknown uid", {}, {"func_No23", {{"ud", "{none}"}, {"cp", "FRAMELO200"}, {"lg", "Coupon Use"}}},
     "error", "NotMember"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; the world is built inside the test body.
class Families : public ::testing::TestWithParam<Case> {};

// Runs in a fixed order: build the world, run the steps, settle and record the state, send the
// request, compare the reply, and for a refusal compare the state again.
TEST_P(Families, AnswersWithTheFamilysCode) {
  const Case& c = GetParam();
  // A new server with new accounts for each row, so rows can delete entries or spend coupons and
  // still run in any order or alone.
  World world;
  std::string lastSn;
  // The results of these steps are not asserted beyond the HTTP status. A step that is refused
  // shows up later, as a wrong answer to the checked request.
  for (const Step& step : c.before) {
    const Json r = world.send(step);
    // Later replies overwrite earlier ones. In "entry without pages", func_No5 returns the new
    // entry's number here, and the checked func_No17 receives it through "{sn}".
    if (r.contains("sn")) lastSn = std::to_string(r["sn"].get<long long>());
  }
  world.snapshot();  // the first load hands over what the steps left to report
  // Taken after the steps and right before the request, so a difference found later can come only
  // from the request itself.
  const std::string before = world.snapshot();
  const Json reply = world.send(c.request, lastSn);
  // The fallback "?" turns a missing field into an ordinary mismatch that prints the reply,
  // because no row expects that text.
  EXPECT_EQ(reply.value("result", "?"), c.result) << reply.dump();
  EXPECT_EQ(reply.value("message", "?"), c.message) << reply.dump();
  // Decided by the message and not by the result. The row "slot count 11" answers "ok" with
  // InvalidParameter and still has to leave everything as it was. For a success only the reply is
  // compared here, not what it changed.
  if (c.message != "success") {
    EXPECT_EQ(world.snapshot(), before) << "a refused request changed what is stored";
  }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and requires the
// names to be unique. "key not UTF-8" becomes "key_not_UTF_8".
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string out;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold for bytes above 0x7F.
  for (char ch : info.param.name) out.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return out;
}

// The tests are listed as, for example, Table/Families.AnswersWithTheFamilysCode/key_known, which
// is the form a test filter has to use.
INSTANTIATE_TEST_SUITE_P(Table, Families, ::testing::ValuesIn(kCases), caseName);

// Paths have to match exactly, and a known path has to answer in the protocol even when its form
// is empty.
TEST(FamiliesPaths, UnknownPathsAre404AndEveryIndexedPathIsKnown) {
  Server server(testOptions());
  // A gap in the numbering: func_No1, func_No2 and func_No4 are served, func_No3 is not.
  EXPECT_EQ(server.handle("/Framelo/func_No3", {}).status, 404);
  // The path is compared as sent. Resolving the ".." would give the known key check, and the test
  // demands a 404 instead.
  EXPECT_EQ(server.handle("/Framelo/../Framelo/Chk_Key", {}).status, 404);
  // Differs from a known path in the case of one letter.
  EXPECT_EQ(server.handle("/framelo/Chk_Key", {}).status, 404);
  // Nineteen families, listed by hand. A family added to the server is not covered by this loop
  // until its path is added here.
  for (const char* p : {"Chk_Key", "Chk_Uname", "Make_id", "Load_Data", "func_No1", "func_No2", "func_No12",
                        "func_No13", "func_No4", "func_No5", "func_No6", "func_No15", "func_No16", "func_No17",
                        "func_No18", "func_No19", "func_No21", "func_No22", "func_No23"}) {
    // knowsPath is static and must agree with what handle serves, so each path is asked for both
    // ways.
    EXPECT_TRUE(Server::knowsPath(std::string("/Framelo/") + p)) << p;
    // An empty form is refused with a reply, never a crash.
    const Reply r = server.handle(std::string("/Framelo/") + p, {});
    // Status 200 tells a refused form on a known path from a 404 for an unknown one.
    EXPECT_EQ(r.status, 200) << p;
    // This parse throws on a body that is not JSON, which fails the test as well.
    EXPECT_TRUE(Json::parse(r.body).contains("message")) << p;
  }
}

}  // namespace
}  // namespace framelo::localserver::test

/*
 * Answers form requests by running one handler per path against the database and building a JSON
 * reply. serve finds the path in the kFamilies table, wraps the form in a Request and calls the
 * family's handler, going through serveKeyed where the family honours request keys. Handlers read
 * and check their input first, throwing BadInput when it is unusable, and then query or change the
 * store. Business refusals come back as ordinary replies, while exceptions are turned into the
 * family's own codes in serve. The handlers share db_ and clock_, and Request carries the uid for
 * the log and the flag that decides whether an answer is kept.
 */
#include "localserver/Service.hpp"

#include <array>
#include <ctime>
#include <initializer_list>
#include <vector>

#include "localserver/Random.hpp"
#include "localserver/Schema.hpp"

namespace framelo::localserver {

namespace {

// Reply codes for input that cannot be used.
constexpr const char* kMissing = "NotInputParameter";   // a variable absent or empty
constexpr const char* kInvalid = "InvalidParameter";    // present, but malformed, out of range, too long or not UTF-8

// Thrown by the form readers and caught in serve, which pairs the message with the family's
// badInputResult. It is not a std::exception, so neither the store-failure handler in serve nor
// the DbError handler in pageSave can take it. It holds a bare pointer, so message must outlive
// the throw, as the two constants above do.
struct BadInput {
  const char* message;
};

Json answer(const char* result, const char* message) {
  Json j = Json::object();
  j["result"] = result;
  j["message"] = message;
  return j;
}

Json ok() { return answer("ok", "success"); }
Json error(const char* message) { return answer("error", message); }

// Limits for one text variable. The defaults ask for a non-empty value within kMaxShortBytes.
// allowEmpty accepts an empty value but not an absent variable: field still throws for that.
struct TextRule {
  std::size_t maxBytes = kMaxShortBytes;
  std::size_t maxChars = 0;  // 0: no limit beyond maxBytes
  bool allowEmpty = false;
  bool noControl = false;
};

// Returns a reference into the form, so it is good only as long as the form lives. An absent
// variable throws even with allowEmpty, which keeps "sent empty" and "not sent" apart.
const std::string& field(const Form& form, const char* name, bool allowEmpty) {
  const auto it = form.find(name);
  if (it == form.end() || (!allowEmpty && it->second.empty())) throw BadInput{kMissing};
  return it->second;
}

// The size and UTF-8 checks come before codePoints, so characters are counted only in text already
// known to be well formed and within the byte limit. Bytes and characters are limited separately
// because one character can take up to four bytes.
std::string text(const Form& form, const char* name, TextRule rule) {
  const std::string& v = field(form, name, rule.allowEmpty);
  if (v.size() > rule.maxBytes || !isUtf8(v)) throw BadInput{kInvalid};
  if (rule.maxChars != 0 && codePoints(v) > rule.maxChars) throw BadInput{kInvalid};
  if (rule.noControl && hasControl(v)) throw BadInput{kInvalid};
  return v;
}

// Both bounds are inclusive. With the range 1 to 5, "5" passes, "6" and "x" give InvalidParameter,
// and an empty value gives NotInputParameter from field.
std::int64_t number(const Form& form, const char* name, std::int64_t min, std::int64_t max) {
  const auto n = parseDecimal(field(form, name, false));
  if (!n || *n < min || *n > max) throw BadInput{kInvalid};
  return *n;
}

// A writer name: 1 to kMaxNameChars characters, no control characters, not blanks only.
std::string writerName(const Form& form) {
  // Trimming serves only the test for a name of nothing but blanks. The name itself is returned as
  // sent, including any blanks around it.
  std::string name = text(form, "un", {.maxBytes = kMaxShortBytes, .maxChars = kMaxNameChars, .noControl = true});
  if (trimBlanks(name).empty()) throw BadInput{kInvalid};
  return name;
}

// These two arrays run in step with each other and with the columns di, cf, cd, bn, pd, ed, td, it
// in every page statement below. A change of order in one place has to be made in all of them, or
// strings land under the wrong key.
constexpr const char* kPageVars[8] = {"di", "cf", "cd", "bn", "pd", "ed", "td", "it"};
constexpr const char* kPageKeys[8] = {"DepthInfo",  "CharFrameData", "CharPosData", "BgNum",
                                      "PetData",    "EffectData",    "TextData",    "ImageTextData"};

// The eight page strings, taken as the opaque texts they are.
std::array<std::string, 8> pageStrings(const Form& form) {
  std::array<std::string, 8> out;
  for (int i = 0; i < 8; ++i) {
    // allowEmpty lets a page leave a part blank, yet all eight variables must be sent: a missing
    // one refuses the whole page rather than storing it in part.
    out[i] = text(form, kPageVars[i], {.maxBytes = kMaxPageStringBytes, .allowEmpty = true});
  }
  return out;
}

// Keeps empty parts, so the result always has one more element than there are commas: "1,,0" gives
// three parts and an empty string gives one empty part. The list checks below depend on this to
// reject a stray or trailing comma.
std::vector<std::string> splitCommas(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = s.find(',', start);
    out.emplace_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

std::string joinCommas(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back(',');
    out += parts[i];
  }
  return out;
}

// The slot list: five page counts "0" to "10".
bool isSlotList(std::string_view s) {
  const auto parts = splitCommas(s);
  if (parts.size() != 5) return false;
  for (const auto& p : parts) {
    const auto n = parseDecimal(p);
    // Turning the number back into text admits only the plain spelling, so "07" fails because 7
    // prints as "7". Stored lists therefore have a single form for each count.
    if (!n || *n < 0 || *n > 10 || std::to_string(*n) != p) return false;
  }
  return true;
}

// Owned-set flags: twenty "0" or "1".
bool isFlagList(std::string_view s) {
  const auto parts = splitCommas(s);
  if (parts.size() != 20) return false;
  for (const auto& p : parts) {
    if (p != "0" && p != "1") return false;
  }
  return true;
}

// Owned sets are never taken away: a flag list from the app can only add to what is stored.
std::string mergeFlags(const std::string& stored, const std::string& incoming) {
  // Expects incoming to have passed isFlagList, since b is read up to index 19 unchecked. The
  // stored list is padded with "0" instead, so a shorter one still works. Stored "1,0,0" with
  // incoming "0,1,0" in the first three places gives "1,1,0": a "0" from the app changes nothing.
  auto a = splitCommas(stored);
  const auto b = splitCommas(incoming);
  a.resize(20, "0");
  for (std::size_t i = 0; i < 20; ++i) {
    if (b[i] == "1") a[i].assign(1, '1');
  }
  return joinCommas(a);
}

// Reads the page count of a slot numbered from 1: for "3,0,10,0,1", slot 3 gives 10. A slot
// outside the list, or a part that is not a number from 0 to 10, counts as 0, so a damaged list
// shows no pages instead of failing the load.
int slotCount(const std::string& slotList, int slot) {
  const auto parts = splitCommas(slotList);
  if (slot < 1 || static_cast<std::size_t>(slot) > parts.size()) return 0;
  const auto n = parseDecimal(parts[slot - 1]);
  return n && *n >= 0 && *n <= 10 ? static_cast<int>(*n) : 0;
}

// A code as a writer types it: blanks around it dropped, small Latin letters made capitals.
std::string typedCode(std::string_view typed) {
  std::string code(trimBlanks(typed));
  for (char& ch : code) {
    // Only ASCII letters change. The bytes of a multi-byte UTF-8 character all lie above this
    // range, so such characters pass through whole.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return code;
}

// Reply rows from a statement's result, one key per column in column order.
struct Column {
  const char* key;
  bool isText;
};

// Columns are matched to the SELECT by position alone, so the list a caller passes must follow the
// order of the selected columns, and isText must suit each of them. No rows gives an empty array,
// not null.
Json rowsOf(Statement& st, std::initializer_list<Column> columns) {
  Json rows = Json::array();
  while (st.step()) {
    Json row = Json::object();
    int i = 0;
    for (const Column& c : columns) {
      if (c.isText) {
        row[c.key] = st.text(i);
      } else {
        row[c.key] = st.integer(i);
      }
      ++i;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

Json okWithData(Json data) {
  Json j = ok();
  j["data"] = std::move(data);
  return j;
}

}  // namespace

// Lives for one call of serve and refers to the caller's form without copying it. uid stays 0
// until a handler learns the account, and serve copies it to the outcome even when the request
// fails.
struct Service::Request {
  const Form& form;
  std::int64_t uid = 0;
  bool keep = true;  // false: refused before acting, so its request key is not kept

  // A refusal that depends on nothing but the request (no such account, an amount out of range):
  // a key resent with it may yet act once the request is put right.
  Json refuse(const char* message) {
    // Matters only under serveKeyed, which returns such an answer without storing it. A plain
    // error() keeps the flag set, so a refusal such as CashLack is stored and a resend with the
    // same key gets CashLack again, even if the balance has grown since.
    keep = false;
    return error(message);
  }

  // The user id `ud`; also names the account in the log.
  std::int64_t userId() {
    uid = number(form, "ud", 1, INT64_MAX / 2);
    return uid;
  }
};

// Who a request key belongs to: the account `ud`, or, for the sign-up, no account yet.
enum class Keyed { No, ByAccount, BeforeAccount };

// One row of the dispatch table: the path, the handler, and the words this family uses for
// failures the handler does not answer itself.
struct Service::Family {
  const char* path;
  Json (Service::*serve)(Request&);
  const char* badInputResult;  // this family's result for unusable input
  const char* storeFailure;    // this family's message when the database fails
  Keyed keyed = Keyed::No;     // answers a repeated request key with its first answer
};

// Both knows and serve search this table, so a new request needs just a row here and its handler.
// The failure texts are part of the replies and differ by family. slotAndItemSave answers even
// unusable input with result "ok", so there only the message tells the cases apart.
const Service::Family Service::kFamilies[] = {
    {"/Framelo/Chk_Key", &Service::checkKey, "error", "DB_Error"},
    {"/Framelo/Chk_Uname", &Service::checkName, "error", "DB_Error"},
    {"/Framelo/Make_id", &Service::makeAccount, "error", "Not_create1", Keyed::BeforeAccount},
    {"/Framelo/Load_Data", &Service::loadAccount, "error", "DB_Error"},
    {"/Framelo/func_No1", &Service::payPlus, "error", "DB_Error", Keyed::ByAccount},
    {"/Framelo/func_No2", &Service::payMinus, "error", "DB_Error", Keyed::ByAccount},
    {"/Framelo/func_No12", &Service::fameAndLevel, "error", "DB_Error"},
    {"/Framelo/func_No13", &Service::slotAndItemSave, "ok", "DB_Error"},
    {"/Framelo/func_No4", &Service::pageSave, "error", "Slot_Update_error"},
    {"/Framelo/func_No5", &Service::galleryRegister, "error", "Erro_Network", Keyed::ByAccount},
    {"/Framelo/func_No6", &Service::galleryPageRegister, "error", "Erro_Network"},
    {"/Framelo/func_No15", &Service::galleryList, "error", "Erro_Network"},
    {"/Framelo/func_No16", &Service::galleryOwnList, "error", "Erro_Network"},
    {"/Framelo/func_No17", &Service::galleryEntry, "error", "DB_Error"},
    {"/Framelo/func_No18", &Service::galleryDelete, "error", "DB_Error"},
    {"/Framelo/func_No19", &Service::galleryLike, "error", "DB_Error"},
    {"/Framelo/func_No21", &Service::slotDelete, "error", "DB_Error"},
    {"/Framelo/func_No22", &Service::ranking, "error", "DB_Error"},
    {"/Framelo/func_No23", &Service::coupon, "error", "DB_Error", Keyed::ByAccount},
};

// The order matters: the clock must be set before pruneKeys asks for the time, and migrate must
// have brought the tables up to date before pruneKeys deletes from one. An exception from any step
// leaves no Service behind.
Service::Service(const std::string& dbPath, Clock clock, std::string gameVersion)
    : db_(dbPath), clock_(std::move(clock)), gameVersion_(std::move(gameVersion)) {
  if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
  migrate(db_);
  pruneKeys();
}

bool Service::knows(std::string_view path) {
  for (const auto& f : kFamilies) {
    if (path == f.path) return true;
  }
  return false;
}

// Returns nullopt only for an unknown path. For a known one, bad input and store failures become
// replies, so the caller does not have to catch them.
std::optional<Service::Outcome> Service::serve(const std::string& path, const Form& form) {
  for (const auto& f : kFamilies) {
    if (path != f.path) continue;
    Request rq{form};
    Outcome out;
    try {
      // Pruning rides on ordinary requests, at most once per kPruneSeconds while it succeeds. It
      // stands inside the try, so a failure here is answered like any other store failure, and
      // nextPrune_ stays unchanged so that the next request tries again.
      if (nowSeconds() >= nextPrune_) pruneKeys();
      out.body = f.keyed != Keyed::No ? serveKeyed(f, rq) : (this->*f.serve)(rq);
    } catch (const BadInput& bad) {
      out.body = answer(f.badInputResult, bad.message);
    } catch (const std::exception&) {
      // A failing store (disk full, locked file) answers with the family's failure code; nothing half-done stays.
      out.body = error(f.storeFailure);
    }
    // Set after the handlers, so a request that failed late is still logged under the account it
    // named.
    out.uid = rq.uid;
    return out;
  }
  return std::nullopt;
}

namespace {

// What the request asks, whatever order its variables came in: each name and value but the key's own.
std::string formDigest(const Form& form) {
  // The length before each name and value keeps different forms from running together: a=bc
  // becomes "1:a2:bc", while ab=c becomes "2:ab1:c". Without the lengths both would read "abc" and
  // share a digest.
  std::string all;
  for (const auto& [name, value] : form) {
    if (name == "rk") continue;
    all += std::to_string(name.size()) + ':' + name + std::to_string(value.size()) + ':' + value;
  }
  return sha256Hex(all);
}

}  // namespace

// The family acts and its answer is kept in one transaction, so a failure keeps neither and a
// resend acts then. A key already kept for another request is refused, as payment services
// refuse a key reused with other parameters.
Json Service::serveKeyed(const Family& family, Request& rq) {
  const auto sent = rq.form.find("rk");
  // A request without a key, or with an empty one, is served directly and nothing is remembered,
  // so sending it twice acts twice.
  if (sent == rq.form.end() || sent->second.empty()) return (this->*family.serve)(rq);
  const std::string key = text(rq.form, "rk", {.maxBytes = kMaxRequestKeyBytes, .noControl = true});
  // Sign-up keys are filed under owner 0, which no account can have because userId accepts nothing
  // below 1. Keys are looked up per owner, so two accounts may use the same key without meeting
  // each other's answers.
  const std::int64_t owner = family.keyed == Keyed::ByAccount ? rq.userId() : 0;
  const std::string digest = formDigest(rq.form);
  // Taken once, so the lookup and the stored row use the same moment however long the handler
  // runs.
  const std::int64_t now = nowSeconds();
  // Opened before the lookup so that the check, the handler's changes and the kept answer stand or
  // fall together. Handlers with a transaction of their own, such as makeAccount, open it inside
  // this one when a key is sent.
  Transaction tx(db_);
  Statement seen = db_.prepare(
      "SELECT family, form_digest, answer FROM request_keys WHERE uid = ? AND request_key = ? AND made_at > ?");
  // A row counts while made_at is later than now - kRequestKeySeconds; pruneKeys deletes from
  // exactly that bound downwards. The two conditions must stay opposites, or pruning could remove
  // a key that is still honoured.
  seen.bind(1, owner).bind(2, key).bind(3, now - kRequestKeySeconds);
  if (seen.step()) {
    // A row kept before keys were bound to their requests names no family; its key alone matches.
    const std::string keptFamily = seen.text(0);
    if (!keptFamily.empty() && (keptFamily != family.path || seen.text(1) != digest)) throw BadInput{kInvalid};
    // A repeat ends here with the stored answer, and the handler does not run again. This is what
    // keeps a resent payment from being booked twice.
    return Json::parse(seen.text(2));
  }
  Json body = (this->*family.serve)(rq);
  // Leaves without committing, which suits a refusal: the handler has changed nothing and the key
  // stays free for another try.
  if (!rq.keep) return body;
  // An expired row not yet pruned gives way.
  Statement keep = db_.prepare(
      "INSERT OR REPLACE INTO request_keys (uid, request_key, family, form_digest, answer, made_at) "
      "VALUES (?, ?, ?, ?, ?, ?)");
  keep.bind(1, owner).bind(2, key).bind(3, family.path).bind(4, digest).bind(5, body.dump()).bind(6, now);
  keep.run();
  tx.commit();
  return body;
}

// Also sets the time of the next run, counted from now and not from the previous due time, so a
// long idle spell leads to one pruning and not to several in a row.
void Service::pruneKeys() {
  const std::int64_t now = nowSeconds();
  Statement expired = db_.prepare("DELETE FROM request_keys WHERE made_at <= ?");
  expired.bind(1, now - kRequestKeySeconds);
  expired.run();
  nextPrune_ = now + kPruneSeconds;
}

// ---- helpers -------------------------------------------------------------

bool Service::accountExists(std::int64_t uid) {
  Statement st = db_.prepare("SELECT 1 FROM accounts WHERE uid = ?");
  st.bind(1, uid);
  return st.step();
}

std::int64_t Service::nowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch()).count();
}

// Local time of the machine, unlike nowSeconds, which counts from the epoch and is what the tables
// store. This text is only for the reply to an account load.
std::string Service::nowText() const {
  const std::time_t t = std::chrono::system_clock::to_time_t(clock_());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Draws from low to high until existsSql finds no row; that statement must take the candidate as
// its only parameter. After 64 collisions it gives up with DbError, which serve turns into the
// family's failure reply, so a crowded range cannot loop forever.
std::int64_t Service::uniqueRandom(std::string_view existsSql, std::uint64_t low, std::uint64_t high) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    const auto candidate = static_cast<std::int64_t>(secureRandomBetween(low, high));
    Statement st = db_.prepare(existsSql);
    st.bind(1, candidate);
    if (!st.step()) return candidate;
  }
  throw DbError("no free number left");
}

// Works like uniqueRandom, but for the text key. The result is free only at the moment of the
// check, so the caller inserts it within the same transaction.
std::string Service::uniqueKey() {
  for (int attempt = 0; attempt < 64; ++attempt) {
    std::string key = newAccountKey();
    Statement st = db_.prepare("SELECT 1 FROM accounts WHERE account_key = ?");
    st.bind(1, key);
    if (!st.step()) return key;
  }
  throw DbError("no free account key");
}

// Page records from rows (page, di, cf, cd, bn, pd, ed, td, it) in page order. A missing page ends the run,
// so no page ever takes another's place.
Json Service::pageRecords(Statement& st) {
  Json pages = Json::array();
  std::int64_t expected = 1;
  while (st.step()) {
    // Stored pages 1, 2 and 4 give records for 1 and 2 only, because the reply carries no page
    // numbers and page 4 would be taken for page 3. If page 1 is missing the result is empty. The
    // statement must sort by page, or the run would end too early.
    if (st.integer(0) != expected) break;
    Json page = Json::object();
    for (int i = 0; i < 8; ++i) page[kPageKeys[i]] = st.text(1 + i);
    pages.push_back(std::move(page));
    ++expected;
  }
  return pages;
}

// ---- sign-up and login ----------------------------------------------------

Json Service::checkKey(Request& rq) {
  const std::string typed = text(rq.form, "mk", {.maxBytes = 64});
  // A typed code may carry blanks or small letters; keys are upper case.
  const std::string key = typedCode(typed);
  Statement st = db_.prepare("SELECT uid FROM accounts WHERE account_key = ?");
  st.bind(1, key);
  if (!st.step()) return error("MemberNotFound");
  // The form names no account here, so the uid for the log comes from the row that was found.
  rq.uid = st.integer(0);
  Json j = answer("Exist", "success");
  j["uid"] = rq.uid;
  return j;
}

Json Service::checkName(Request& rq) {
  const std::string name = writerName(rq.form);
  // Reported as taken without a query, because makeAccount treats this name as "no name" and lets
  // any number of accounts carry it.
  if (name == "NoName") return answer("Exist", "Exist_Uname");  // the mark of a nameless account
  Statement st = db_.prepare("SELECT 1 FROM accounts WHERE name = ?");
  st.bind(1, name);
  if (st.step()) return answer("Exist", "Exist_Uname");
  return ok();
}

Json Service::makeAccount(Request& rq) {
  const std::string un = text(rq.form, "un", {.maxChars = kMaxNameChars});
  const std::string name = un == "NoName" ? un : writerName(rq.form);
  const std::string fcText = text(rq.form, "fc", {.maxBytes = 64, .allowEmpty = true});
  // A view into fcText, which therefore has to stay alive as long as fc is used. Blanks alone
  // count as no referral code.
  const std::string_view fc = trimBlanks(fcText);

  Transaction tx(db_);
  if (name != "NoName") {
    Statement st = db_.prepare("SELECT 1 FROM accounts WHERE name = ?");
    st.bind(1, name);
    // Nothing is made on a refusal: a resend with the key checks again.
    if (st.step()) return rq.refuse("Exist_Uname");
  }
  // Zero means no referrer. It cannot clash with a real one, since user ids are drawn from
  // 100,000,000 upwards.
  std::int64_t referrerUid = 0;
  std::string referrerName;
  if (!fc.empty()) {
    const auto number = parseDecimal(fc);
    // Text that is no positive number gets the same refusal as a number nobody has: to the writer,
    // both are an unknown referral code. The sign-up stops here and does not go on without the
    // referrer.
    if (!number || *number <= 0) return rq.refuse("NotFound_Recom");
    Statement st = db_.prepare("SELECT uid, name FROM accounts WHERE referral_number = ?");
    st.bind(1, *number);
    if (!st.step()) return rq.refuse("NotFound_Recom");
    referrerUid = st.integer(0);
    referrerName = st.text(1);
  }

  // User ids are random so that one cannot be guessed from another: every request names its account by it.
  const std::int64_t uid = uniqueRandom("SELECT 1 FROM accounts WHERE uid = ?", 100'000'000, 999'999'999);
  const std::int64_t referral =
      uniqueRandom("SELECT 1 FROM accounts WHERE referral_number = ?", 1'000'000, 9'999'999);
  const std::string key = uniqueKey();
  {
    Statement st = db_.prepare(
        "INSERT INTO accounts (uid, account_key, name, referral_number, created_at) VALUES (?, ?, ?, ?, ?)");
    st.bind(1, uid).bind(2, key).bind(3, name).bind(4, referral).bind(5, nowSeconds());
    st.run();
  }
  if (referrerUid != 0) {
    Statement st = db_.prepare("INSERT INTO referrals (uid, referrer_uid) VALUES (?, ?)");
    st.bind(1, uid).bind(2, referrerUid);
    st.run();
  }
  // The account and its referral row are committed together, so a failure between the two inserts
  // leaves neither. The uid goes to the log only after this point.
  tx.commit();
  rq.uid = uid;
  Json j = ok();
  j["mykey"] = key;
  j["f_name"] = referrerName;
  return j;
}

// ---- account load -----------------------------------------------------------

Json Service::loadAccount(Request& rq) {
  const std::int64_t uid = rq.userId();
  Statement acc = db_.prepare(
      "SELECT account_key, name, referral_number, pay, level, best_like, fame, full_sets, char_sets, slot_list, "
      "pay_seq FROM accounts WHERE uid = ?");
  acc.bind(1, uid);
  if (!acc.step()) return error("NotMember");

  Json info = Json::object();
  info["uid"] = uid;
  info["qlyGameIdInfoString"] = acc.text(0);
  info["qlyGameUserName"] = acc.text(1);
  info["referralNumber"] = acc.integer(2);
  info["qlyGameCashNum"] = acc.integer(3);
  // pay_seq was selected last, hence column 10 in the middle of the others. Inserting a column
  // into the SELECT shifts all the indexes after it.
  info["cashSeq"] = acc.integer(10);
  info["qlyGameLevelNum"] = acc.integer(4);
  info["bestFrameloLikeNum"] = acc.integer(5);
  info["qlyGameExpNum"] = acc.integer(6);
  info["fullSetItemInfoArray"] = acc.text(7);
  info["charSetItemInfoArray"] = acc.text(8);
  const std::string slotList = acc.text(9);
  info["myFrameloDataSlot"] = slotList;

  // Referrals and likes are reported once: this load hands them over and marks them reported.
  Transaction tx(db_);
  Json recom = Json::array();
  {
    Statement st = db_.prepare(
        "SELECT a.name FROM referrals r JOIN accounts a ON a.uid = r.uid "
        "WHERE r.referrer_uid = ? AND r.reported = 0 ORDER BY r.id");
    st.bind(1, uid);
    while (st.step()) recom.push_back(Json{{"wname", st.text(0)}});
    // Runs only after the loop above has read every row, with the same condition, so it marks just
    // the referrals this reply contains. The likes below follow the same pattern.
    Statement mark = db_.prepare("UPDATE referrals SET reported = 1 WHERE referrer_uid = ? AND reported = 0");
    mark.bind(1, uid);
    mark.run();
  }
  Json like = Json::array();
  {
    Statement st = db_.prepare(
        "SELECT a.name FROM likes l JOIN gallery g ON g.sn = l.sn JOIN accounts a ON a.uid = l.uid "
        "WHERE g.uid = ? AND l.reported = 0 ORDER BY l.created_at, l.rowid");
    st.bind(1, uid);
    while (st.step()) like.push_back(Json{{"wname", st.text(0)}});
    Statement mark = db_.prepare(
        "UPDATE likes SET reported = 1 WHERE reported = 0 AND sn IN (SELECT sn FROM gallery WHERE uid = ?)");
    mark.bind(1, uid);
    mark.run();
  }
  Json data = Json::object();
  for (int slot = 1; slot <= 5; ++slot) {
    Statement st = db_.prepare(
        "SELECT page, di, cf, cd, bn, pd, ed, td, it FROM slot_pages "
        "WHERE uid = ? AND slot = ? AND page <= ? ORDER BY page");
    // The slot list decides how many stored pages count. With "2,0,0,0,0", slot 1 gives pages 1
    // and 2 even if a page 3 is stored, and the other four slots give empty arrays. All five slot
    // keys are present in any case.
    st.bind(1, uid).bind(2, slot).bind(3, slotCount(slotList, slot));
    data["slot" + std::to_string(slot)] = pageRecords(st);
  }
  // Committed only once the pages have been read. If reading them fails, the marks are undone and
  // the next load reports the same referrals and likes again.
  tx.commit();

  Json j = ok();
  j["currentTime"] = nowText();
  j["gameVersion"] = gameVersion_;
  j["info"] = Json::array({info});
  j["recom"] = recom;
  j["like"] = like;
  j["data"] = data;
  return j;
}

// ---- pay, fame and level ----------------------------------------------------

Json Service::payPlus(Request& rq) { return changePay(rq, true); }

Json Service::payMinus(Request& rq) { return changePay(rq, false); }

Json Service::changePay(Request& rq, bool adding) {
  const std::int64_t uid = rq.userId();
  const auto n = parseDecimal(field(rq.form, "ig", false));
  if (!n) throw BadInput{kInvalid};
  // An addition comes positive and at most one grant; a subtraction comes negative.
  const bool inScope = adding ? (*n >= 1 && *n <= kMaxPayPlus) : (*n <= -1 && *n >= -kMaxPay);
  if (!inScope) return rq.refuse("NotValueScope");
  if (!accountExists(uid)) return rq.refuse("NotMember");
  // One statement tests the limit and changes the balance, so no other change can come between.
  // With pay 30 and an amount of -50 the sum is -20, outside 0 to kMaxPay, so no row is updated.
  Statement st = db_.prepare(
      "UPDATE accounts SET pay = pay + ?, pay_seq = pay_seq + 1 WHERE uid = ? AND pay + ? BETWEEN 0 AND ? "
      "RETURNING pay, pay_seq");
  st.bind(1, *n).bind(2, uid).bind(3, *n).bind(4, kMaxPay);
  // The account is known to exist by now, so no row means the limit: above kMaxPay when adding,
  // below zero when subtracting.
  if (!st.step()) return error(adding ? "NotValueScope" : "CashLack");
  Json j = ok();
  j["cash"] = st.integer(0);
  // pay_seq rises by one with each accepted change, so of two replies the one with the higher
  // number holds the later balance. Both values must be read before run moves the statement off
  // its row.
  j["cashSeq"] = st.integer(1);
  st.run();
  return j;
}

Json Service::fameAndLevel(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t fame = number(rq.form, "ep", 0, INT32_MAX);
  // Reading both numbers before the update means that one bad value refuses the whole report: a
  // good fame does not go in beside a bad level.
  const std::int64_t level = number(rq.form, "el", 1, 8);
  if (!accountExists(uid)) return error("NotMember");
  // Reports can arrive out of order; fame and level only ever rise, so a late one lowers nothing.
  Statement st = db_.prepare("UPDATE accounts SET fame = MAX(fame, ?), level = MAX(level, ?) WHERE uid = ?");
  st.bind(1, fame).bind(2, level).bind(3, uid);
  st.run();
  return ok();
}

// ---- saving -------------------------------------------------------------------

Json Service::slotAndItemSave(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::string ms = text(rq.form, "ms", {.maxBytes = 64, .allowEmpty = true});
  const std::string fa = text(rq.form, "fa", {.maxBytes = 64, .allowEmpty = true});
  const std::string ca = text(rq.form, "ca", {.maxBytes = 64, .allowEmpty = true});
  if ((!ms.empty() && !isSlotList(ms)) || (!fa.empty() && !isFlagList(fa)) || (!ca.empty() && !isFlagList(ca))) {
    throw BadInput{kInvalid};
  }
  if (!accountExists(uid)) return error("NotMember");
  if (ms.empty() && fa.empty() && ca.empty()) return answer("ok", "EmptySaveData");

  Transaction tx(db_);
  Statement cur = db_.prepare("SELECT slot_list, full_sets, char_sets FROM accounts WHERE uid = ?");
  cur.bind(1, uid);
  cur.step();
  // The slot list is replaced, while the two flag lists are merged. Lowering a count here deletes
  // no pages: the rows stay in slot_pages, and loadAccount just stops reading them until the count
  // rises again.
  const std::string slots = ms.empty() ? cur.text(0) : ms;
  const std::string full = fa.empty() ? cur.text(1) : mergeFlags(cur.text(1), fa);
  const std::string chars = ca.empty() ? cur.text(2) : mergeFlags(cur.text(2), ca);
  Statement st = db_.prepare("UPDATE accounts SET slot_list = ?, full_sets = ?, char_sets = ? WHERE uid = ?");
  st.bind(1, slots).bind(2, full).bind(3, chars).bind(4, uid);
  st.run();
  tx.commit();
  return ok();
}

// Stores the strings of one page but leaves the slot list alone. A new page shows up in a load
// only when slotAndItemSave has raised the slot's count far enough to include it.
Json Service::pageSave(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t slot = number(rq.form, "st", 1, 5);
  const std::int64_t page = number(rq.form, "pg", 1, 10);
  const auto strings = pageStrings(rq.form);
  if (!accountExists(uid)) return error("NotMember");

  Statement exists = db_.prepare("SELECT 1 FROM slot_pages WHERE uid = ? AND slot = ? AND page = ?");
  exists.bind(1, uid).bind(2, slot).bind(3, page);
  // Picks both the statement and the failure message, so that a failed write tells the app whether
  // the page was new. A failure in the lookup above has no such answer and falls to serve.
  const bool update = exists.step();
  try {
    Statement st = db_.prepare(
        update ? "UPDATE slot_pages SET di = ?, cf = ?, cd = ?, bn = ?, pd = ?, ed = ?, td = ?, it = ? "
                 "WHERE uid = ? AND slot = ? AND page = ?"
               : "INSERT INTO slot_pages (di, cf, cd, bn, pd, ed, td, it, uid, slot, page) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Both statements put the eight strings first and uid, slot and page last, which is why one
    // set of binds fits either.
    for (int i = 0; i < 8; ++i) st.bind(1 + i, strings[i]);
    st.bind(9, uid).bind(10, slot).bind(11, page);
    st.run();
  } catch (const DbError&) {
    return error(update ? "Slot_Update_error" : "Slot_Insert_error");
  }
  return ok();
}

// ---- gallery ----------------------------------------------------------------

Json Service::galleryRegister(Request& rq) {
  // Creates the entry without pages and returns its sn, which the app then sends as "gn" with each
  // page. Both lists skip entries that have no page, so a registration broken off at this point
  // stays out of sight.
  const std::int64_t uid = rq.userId();
  const std::string title =
      text(rq.form, "ti", {.maxBytes = kMaxShortBytes, .maxChars = kMaxTitleChars, .noControl = true});
  if (trimBlanks(title).empty()) throw BadInput{kInvalid};
  const std::int64_t kind = number(rq.form, "ad", 1, 2);
  if (!accountExists(uid)) return rq.refuse("NotMember");
  Statement st = db_.prepare("INSERT INTO gallery (uid, title, promoted, created_at) VALUES (?, ?, ?, ?)");
  st.bind(1, uid).bind(2, title).bind(3, kind == 2 ? 1 : 0).bind(4, nowSeconds());
  st.run();
  Json j = ok();
  // Has to be read before another insert on this connection. serveKeyed stores its own row only
  // after this method returns.
  j["sn"] = db_.lastInsertId();
  return j;
}

Json Service::galleryPageRegister(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t sn = number(rq.form, "gn", 1, INT64_MAX / 2);
  const std::int64_t page = number(rq.form, "pg", 1, 10);
  const auto strings = pageStrings(rq.form);
  if (!accountExists(uid)) return error("NotMember");
  Statement entry = db_.prepare("SELECT uid FROM gallery WHERE sn = ? AND deleted = 0");
  entry.bind(1, sn);
  if (!entry.step()) return error("NotFound");
  // Checked after NotFound, so an entry that is deleted or does not exist gives NotFound whoever
  // asks.
  if (entry.integer(0) != uid) return error("Not_Uid");
  // A restarted page batch sends pages again: the later copy replaces the earlier.
  Statement st = db_.prepare(
      "INSERT INTO gallery_pages (sn, page, di, cf, cd, bn, pd, ed, td, it) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT (sn, page) DO UPDATE SET di = excluded.di, cf = excluded.cf, cd = excluded.cd, "
      "bn = excluded.bn, pd = excluded.pd, ed = excluded.ed, td = excluded.td, it = excluded.it");
  st.bind(1, sn).bind(2, page);
  // sn and page take parameters 1 and 2, so the strings begin at 3.
  for (int i = 0; i < 8; ++i) st.bind(3 + i, strings[i]);
  st.run();
  return ok();
}

Json Service::galleryList(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t ad = number(rq.form, "ad", 1, 2);
  const std::int64_t order = number(rq.form, "or", 1, 2);
  if (!accountExists(uid)) return error("NotMember");
  // Order 1 is the newest first, order 2 the most liked first; both apply to either list.
  static const std::string kList =
      "SELECT g.sn, g.title, a.name, g.likes, EXISTS (SELECT 1 FROM likes l WHERE l.sn = g.sn AND l.uid = ?) "
      "FROM gallery g JOIN accounts a ON a.uid = g.uid "
      "WHERE g.deleted = 0 AND g.promoted = ? AND EXISTS (SELECT 1 FROM gallery_pages p WHERE p.sn = g.sn) ";
  // The constant pieces are joined once and then reused. sn breaks ties between equal like counts,
  // so the order stays the same from one request to the next.
  static const std::string kNewest = kList + "ORDER BY g.sn DESC LIMIT ?";
  static const std::string kMostLiked = kList + "ORDER BY g.likes DESC, g.sn DESC LIMIT ?";
  Statement st = db_.prepare(order == 2 ? kMostLiked : kNewest);
  // The first parameter belongs to the inner EXISTS in the column list, which becomes Mylike: 1
  // when this account has liked the entry, otherwise 0. The app's kind 1 or 2 becomes promoted 0
  // or 1.
  st.bind(1, uid).bind(2, ad == 2 ? 1 : 0).bind(3, kListRows);
  return okWithData(
      rowsOf(st, {{"sn", false}, {"title", true}, {"wname", true}, {"like_Cnt", false}, {"Mylike", false}}));
}

Json Service::galleryOwnList(Request& rq) {
  const std::int64_t uid = rq.userId();
  if (!accountExists(uid)) return error("NotMember");
  Statement st = db_.prepare(
      "SELECT g.sn, g.title, g.promoted, g.likes FROM gallery g "
      "WHERE g.uid = ? AND g.deleted = 0 AND EXISTS (SELECT 1 FROM gallery_pages p WHERE p.sn = g.sn) "
      "ORDER BY g.sn DESC LIMIT ?");
  st.bind(1, uid).bind(2, kListRows);
  // isAd carries the stored 0 or 1, not the 1 or 2 that "ad" uses in requests. Unlike galleryList,
  // this list holds both kinds.
  return okWithData(rowsOf(st, {{"sn", false}, {"title", true}, {"isAd", false}, {"like", false}}));
}

// Takes no user id, so anyone may open an entry and the log shows uid 0 for it.
Json Service::galleryEntry(Request& rq) {
  const std::int64_t sn = number(rq.form, "sn", 1, INT64_MAX / 2);
  Statement entry = db_.prepare("SELECT 1 FROM gallery WHERE sn = ? AND deleted = 0");
  entry.bind(1, sn);
  if (!entry.step()) return error("NotFound");
  Statement st = db_.prepare(
      "SELECT page, di, cf, cd, bn, pd, ed, td, it FROM gallery_pages WHERE sn = ? ORDER BY page");
  st.bind(1, sn);
  Json pages = pageRecords(st);
  // Also the answer when page 1 has not arrived but later ones have, since pageRecords stops at
  // the first gap.
  if (pages.empty()) return error("NotExistScene");
  return okWithData(std::move(pages));
}

Json Service::galleryDelete(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t sn = number(rq.form, "sn", 1, INT64_MAX / 2);
  if (!accountExists(uid)) return error("Not_Uid");
  Statement entry = db_.prepare("SELECT uid, deleted FROM gallery WHERE sn = ?");
  entry.bind(1, sn);
  if (!entry.step()) return error("NotFound");
  if (entry.integer(0) != uid) return error("Not_Uid");
  // Deleting again (a resend after a lost reply) finds it gone and agrees.
  if (entry.integer(1) != 0) return ok();
  // The gallery row stays, marked deleted, so that a repeated request still finds its owner and
  // gets "ok". Likes go with the entry, including any not yet reported to the owner, while the
  // owner's best_like keeps its value.
  Transaction tx(db_);
  for (const char* sql : {"DELETE FROM likes WHERE sn = ?", "DELETE FROM gallery_pages WHERE sn = ?",
                          "UPDATE gallery SET deleted = 1 WHERE sn = ?"}) {
    Statement st = db_.prepare(sql);
    st.bind(1, sn);
    st.run();
  }
  tx.commit();
  return ok();
}

Json Service::galleryLike(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t sn = number(rq.form, "sn", 1, INT64_MAX / 2);
  if (!accountExists(uid)) return error("NotMember");
  Statement entry = db_.prepare("SELECT uid FROM gallery WHERE sn = ? AND deleted = 0");
  entry.bind(1, sn);
  if (!entry.step()) return error("NotFound");
  const std::int64_t owner = entry.integer(0);
  if (owner == uid) return error("SameUid");
  Statement liked = db_.prepare("SELECT 1 FROM likes WHERE sn = ? AND uid = ?");
  liked.bind(1, sn).bind(2, uid);
  // A second like is refused before anything is written, so the counter in gallery stays in step
  // with the rows in likes.
  if (liked.step()) return error("Exist");

  Transaction tx(db_);
  Statement add = db_.prepare("INSERT INTO likes (sn, uid, created_at) VALUES (?, ?, ?)");
  add.bind(1, sn).bind(2, uid).bind(3, nowSeconds());
  add.run();
  Statement count = db_.prepare("UPDATE gallery SET likes = likes + 1 WHERE sn = ? RETURNING likes");
  count.bind(1, sn);
  count.step();
  // The new count has to be taken while the statement stands on its row. If it is 5 and the
  // owner's best_like is 7, the update below keeps 7; at 8 it would raise it to 8.
  const std::int64_t likes = count.integer(0);
  count.run();
  Statement best = db_.prepare("UPDATE accounts SET best_like = MAX(best_like, ?) WHERE uid = ?");
  best.bind(1, likes).bind(2, owner);
  best.run();
  tx.commit();
  return ok();
}

// ---- slot deletion, rankings, coupons ----------------------------------------

Json Service::slotDelete(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::int64_t slot = number(rq.form, "sl", 1, 5);
  Statement acc = db_.prepare("SELECT slot_list FROM accounts WHERE uid = ?");
  acc.bind(1, uid);
  if (!acc.step()) return error("Not_Uid");
  auto counts = splitCommas(acc.text(0));
  // Padding to five parts makes the index below valid even for a short stored list. With
  // "3,2,0,0,0" and slot 2 the result is "3,0,0,0,0".
  counts.resize(5, "0");
  counts[slot - 1] = "0";

  // Deleting an empty slot succeeds as well: the slot is empty afterwards either way.
  Transaction tx(db_);
  Statement del = db_.prepare("DELETE FROM slot_pages WHERE uid = ? AND slot = ?");
  del.bind(1, uid).bind(2, slot);
  del.run();
  Statement upd = db_.prepare("UPDATE accounts SET slot_list = ? WHERE uid = ?");
  upd.bind(1, joinCommas(counts)).bind(2, uid);
  upd.run();
  tx.commit();
  return ok();
}

Json Service::ranking(Request& rq) {
  const std::int64_t type = number(rq.form, "ty", 1, 2);
  // Type 1 ranks writers by fame, type 2 by the best like count of their gallery entries.
  static constexpr const char* kByFame =
      "SELECT name, CAST(fame AS TEXT) FROM accounts WHERE fame > 0 ORDER BY fame DESC, created_at, uid LIMIT ?";
  // The value is cast to text because the reply carries it as a string, which rowsOf reads with
  // isText set. Ties go to the higher fame, then to the older account, then to the lower uid, so
  // equal scores keep a fixed order.
  static constexpr const char* kByLikes =
      "SELECT name, CAST(best_like AS TEXT) FROM accounts WHERE best_like > 0 "
      "ORDER BY best_like DESC, fame DESC, created_at, uid LIMIT ?";
  Statement st = db_.prepare(type == 1 ? kByFame : kByLikes);
  st.bind(1, kRankingRows);
  return okWithData(rowsOf(st, {{"wname", true}, {"value", true}}));
}

Json Service::coupon(Request& rq) {
  const std::int64_t uid = rq.userId();
  const std::string typed = text(rq.form, "cp", {.maxBytes = kMaxShortBytes, .noControl = true});
  // Called only for its checks: the variable must be present, non-empty and valid, but its value
  // is not used.
  text(rq.form, "lg", {.maxBytes = kMaxShortBytes});
  const std::string code = typedCode(typed);
  if (code.empty()) throw BadInput{kMissing};
  // Length is judged after trimming, so blanks typed around a code do not count against the limit.
  if (codePoints(code) > kMaxCouponChars) throw BadInput{kInvalid};
  Statement acc = db_.prepare("SELECT char_sets FROM accounts WHERE uid = ?");
  acc.bind(1, uid);
  if (!acc.step()) return rq.refuse("NotMember");
  const auto ownedChars = splitCommas(acc.text(0));

  Statement c = db_.prepare("SELECT ctype, active FROM coupons WHERE code = ?");
  c.bind(1, code);
  if (!c.step()) return error("NotFoundCoupon");
  const std::int64_t ctype = c.integer(0);
  // The checks run from the coupon to the writer: unknown, switched off, already used by this
  // account, set already owned. The first that applies is the answer, and with a request key it is
  // kept for a resend.
  if (c.integer(1) == 0) return error("UnableCoupon");
  Statement used = db_.prepare("SELECT 1 FROM coupon_uses WHERE code = ? AND uid = ?");
  used.bind(1, code).bind(2, uid);
  if (used.step()) return error("UseCounpon");
  // Types 3, 5 and 7 give character sets 13, 14 and 15; a set already owned is not given twice.
  const int set = ctype == 3 ? 13 : ctype == 5 ? 14 : ctype == 7 ? 15 : 0;
  // Sets are numbered from 1, so type 5 means set 14, held at index 13. A stored list too short to
  // reach that place counts as not owning the set, and the other types skip this test.
  if (set != 0 && ownedChars.size() >= static_cast<std::size_t>(set) && ownedChars[set - 1] == "1") {
    return error("ExistUsecoupon");
  }
  // Only the use is recorded here. The method does not touch char_sets; the app learns the type
  // from cType in the reply.
  Statement use = db_.prepare("INSERT INTO coupon_uses (code, uid, used_at) VALUES (?, ?, ?)");
  use.bind(1, code).bind(2, uid).bind(3, nowSeconds());
  use.run();
  Json j = ok();
  j["cType"] = ctype;
  return j;
}

}  // namespace framelo::localserver

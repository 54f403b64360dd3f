#pragma once
// The request families of the maker's server, over one SQLite database. Not thread-safe: Server serialises calls.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "localserver/Database.hpp"
#include "localserver/Text.hpp"

namespace framelo::localserver {

using Json = nlohmann::ordered_json;
using Clock = std::function<std::chrono::system_clock::time_point()>;

// Limits on what a request may carry. Longer values are refused, never cut.
inline constexpr std::size_t kMaxNameChars = 16;         // writer name, in characters
inline constexpr std::size_t kMaxTitleChars = 30;        // gallery title, in characters
inline constexpr std::size_t kMaxCouponChars = 32;       // coupon code
inline constexpr std::size_t kMaxPageStringBytes = 16384;  // each of the eight page strings
inline constexpr std::size_t kMaxShortBytes = 256;       // keys, flag lists, the coupon's use text
inline constexpr std::int64_t kMaxPay = 1'000'000'000;   // highest balance an account can hold
inline constexpr std::int64_t kMaxPayPlus = 1000;        // highest single grant (the largest coupon)
inline constexpr int kListRows = 45;                     // rows of a gallery list
inline constexpr int kRankingRows = 22;                  // places of a ranking
inline constexpr std::size_t kMaxRequestKeyBytes = 64;   // the request key `rk`
// How long a key's answer is kept: longer than the app resends an unfinished action (6 days).
inline constexpr std::int64_t kRequestKeySeconds = 7 * 24 * 60 * 60;
inline constexpr std::int64_t kPruneSeconds = 60 * 60;   // expired keys are removed at least this often

class Service {
 public:
  Service(const std::string& dbPath, Clock clock, std::string gameVersion);

  struct Outcome {
    Json body;
    std::int64_t uid = 0;  // the account the request concerned, for the log; 0 when none is known
  };

  static bool knows(std::string_view path);
  // The reply to one request; nullopt for a path that is not a request family.
  std::optional<Outcome> serve(const std::string& path, const Form& form);

  void setGameVersion(std::string version) { gameVersion_ = std::move(version); }

  struct Request;

 private:
  Json checkKey(Request& rq);
  Json checkName(Request& rq);
  Json makeAccount(Request& rq);
  Json loadAccount(Request& rq);
  Json payPlus(Request& rq);
  Json payMinus(Request& rq);
  Json changePay(Request& rq, bool adding);
  Json fameAndLevel(Request& rq);
  Json slotAndItemSave(Request& rq);
  Json pageSave(Request& rq);
  Json galleryRegister(Request& rq);
  Json galleryPageRegister(Request& rq);
  Json galleryList(Request& rq);
  Json galleryOwnList(Request& rq);
  Json galleryEntry(Request& rq);
  Json galleryDelete(Request& rq);
  Json galleryLike(Request& rq);
  Json slotDelete(Request& rq);
  Json ranking(Request& rq);
  Json coupon(Request& rq);

  struct Family;
  // A family that takes a request key, answered once per (account, key).
  Json serveKeyed(const Family& family, Request& rq);
  // Removes the answers older than kRequestKeySeconds, in a statement of its own.
  void pruneKeys();
  bool accountExists(std::int64_t uid);
  Json pageRecords(Statement& st);
  std::int64_t uniqueRandom(std::string_view existsSql, std::uint64_t low, std::uint64_t high);
  std::string uniqueKey();
  std::int64_t nowSeconds() const;
  std::string nowText() const;

  static const Family kFamilies[];

  Database db_;
  Clock clock_;
  std::string gameVersion_;
  std::int64_t nextPrune_ = 0;
};

}  // namespace framelo::localserver

#pragma once
// The stand-in for the maker's server: path + decoded form -> JSON reply, with faults that tests can inject.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "localserver/Text.hpp"

namespace framelo::localserver {

struct Reply {
  int status = 200;  // 0: the connection was lost and nothing came back; 404: no such request family
  std::string body;  // one JSON object (empty with status 0)
  std::chrono::milliseconds delay{0};  // deliver this much later (the transport waits)
};

struct Options {
  std::string dbPath = ":memory:";  // a file keeps the state across runs
  std::string gameVersion = "1.0.6";  // the version the account load names
  std::function<std::chrono::system_clock::time_point()> clock;  // empty: the system clock
  std::function<void(const std::string&)> log;  // one line per request; names the uid, never a key or a form
};

// For the fault calls: apply to every matching request until clearFaults().
inline constexpr int kEveryRequest = 0;

class Server {
 public:
  // Opens (or creates) the database and brings its schema up to date; throws std::runtime_error when it cannot.
  explicit Server(Options options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  static bool knowsPath(const std::string& path);

  // Answers one request at once. Thread-safe. Hold faults are left for submit().
  Reply handle(const std::string& path, const Form& form);

  // Answers one request through deliver: at once, or at release when a hold fault takes it.
  // deliver runs on the caller's thread (or the releasing thread), never under the server's lock.
  using Deliver = std::function<void(Reply)>;
  void submit(const std::string& path, const Form& form, Deliver deliver);

  void setGameVersion(std::string version);

  // ---- fault injection --------------------------------------------------------
  // Each fault takes the next `times` requests to `path` ("" = any path; kEveryRequest = all until cleared).
  // Faults are matched in the order they were added; one fault per request.

  // Status 0; the request never reaches the server, so nothing changes.
  void loseNext(const std::string& path, int times = 1);
  // The server acts on the request, then its reply is lost (status 0): a resend meets the changed state.
  void loseReplyNext(const std::string& path, int times = 1);
  // The server acts at once; the reply carries `delay` for the transport to wait.
  void delayNext(const std::string& path, std::chrono::milliseconds delay, int times = 1);
  // The server acts at once; submit() keeps the reply until it is released (any order: answers out of order).
  void holdNext(const std::string& path, int times = 1);
  // Answers with this result and message (plus the extra keys) instead; nothing changes.
  void answerNext(const std::string& path, std::string result, std::string message, int times = 1,
                  nlohmann::ordered_json extra = nlohmann::ordered_json::object());
  void clearFaults();

  std::size_t heldCount() const;
  std::string heldPath(std::size_t index) const;  // 0 = the oldest held reply; "" when out of range
  // Delivers held reply `index` (0 = the oldest). False when there is none.
  bool releaseHeld(std::size_t index = 0);
  // Delivers every held reply, oldest first or newest first.
  void releaseAllHeld(bool newestFirst = false);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace framelo::localserver

/*
 * Puts one lock and a list of injected faults in front of the Service. A request first takes at
 * most one matching fault, then process() either answers from the fault or lets the Service act,
 * and the reply goes back to the caller, to a callback, or into the queue of held replies. The
 * service, the faults and the held replies share a single mutex, so requests are served one at a
 * time; callbacks run after it is released.
 */
#include "localserver/Server.hpp"

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "localserver/Service.hpp"
#include "localserver/Text.hpp"

namespace framelo::localserver {

namespace {

enum class FaultKind { Lose, LoseReply, Delay, Hold, Answer };

struct Fault {
  FaultKind kind;
  std::string path;
  int remaining;  // kEveryRequest: unlimited
  std::chrono::milliseconds delay{0};
  Json answer{};

  // A negative count is taken as one request, while 0 stays 0 and means no limit.
  Fault(FaultKind k, std::string p, int times, std::chrono::milliseconds d = {}, Json a = {})
      : kind(k), path(std::move(p)), remaining(times < 0 ? 1 : times), delay(d), answer(std::move(a)) {}
};

struct Held {
  std::string path;
  Reply reply;
  Server::Deliver deliver;
};

// Invalid UTF-8 inside a string is written as the replacement character; the default handler would
// throw from dump() instead.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

struct Server::Impl {
  explicit Impl(const Options& o) : service(o.dbPath, o.clock, o.gameVersion), log(o.log) {}

  mutable std::mutex mutex;
  Service service;
  std::function<void(const std::string&)> log;
  std::vector<Fault> faults;
  std::deque<Held> held;

  void add(Fault f) {
    std::lock_guard lock(mutex);
    faults.push_back(std::move(f));
  }

  // The first fault for this path, used up by one; hold faults only where a reply can wait.
  std::optional<Fault> take(const std::string& path, bool canHold) {
    if (!Service::knows(path)) return std::nullopt;
    for (auto it = faults.begin(); it != faults.end(); ++it) {
      if (!it->path.empty() && it->path != path) continue;
      // Skipped without being counted down, so the fault waits for a later submit() and the search
      // goes on to the next match.
      if (it->kind == FaultKind::Hold && !canHold) continue;
      // Copied before the countdown, since erase() destroys the element. With remaining 2, the
      // first match leaves 1 and the second reaches 0 and removes the fault.
      Fault f = *it;
      if (it->remaining != kEveryRequest && --it->remaining == 0) faults.erase(it);
      return f;
    }
    return std::nullopt;
  }

  void note(const std::string& path, std::int64_t uid, const std::string& what) {
    if (!log) return;
    // A path is the sender's text: no control byte of it reaches the log as it came.
    log(escapeControls(path + " uid=" + (uid != 0 ? std::to_string(uid) : std::string("-")) + " " + what));
  }

  // Runs under the lock.
  Reply process(const std::string& path, const Form& form, const std::optional<Fault>& fault) {
    if (!Service::knows(path)) {
      note(path, 0, "unknown path");
      return {404, dump(Json{{"result", "error"}, {"message", "NotFound"}})};
    }
    // Lose and Answer return before the service is called, so the database stays as it was;
    // LoseReply and Delay are applied after it has acted. Hold has no branch here because submit()
    // handles it.
    if (fault && fault->kind == FaultKind::Lose) {
      note(path, 0, "lost (fault)");
      return {0, {}};
    }
    if (fault && fault->kind == FaultKind::Answer) {
      note(path, 0, "answered by fault " + dump(fault->answer));
      return {200, dump(fault->answer)};
    }
    auto outcome = service.serve(path, form);
    const Json& body = outcome->body;
    note(path, outcome->uid,
         body.value("result", std::string()) + "/" + body.value("message", std::string()));
    Reply reply{200, dump(body)};
    if (fault && fault->kind == FaultKind::LoseReply) {
      note(path, outcome->uid, "reply lost (fault)");
      return {0, {}};
    }
    if (fault && fault->kind == FaultKind::Delay) reply.delay = fault->delay;
    return reply;
  }
};

Server::Server(Options options) : impl_(std::make_unique<Impl>(options)) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it. Replies still held
// are dropped without a call to deliver.
Server::~Server() = default;

bool Server::knowsPath(const std::string& path) { return Service::knows(path); }

Reply Server::handle(const std::string& path, const Form& form) {
  std::lock_guard lock(impl_->mutex);
  return impl_->process(path, form, impl_->take(path, false));
}

void Server::submit(const std::string& path, const Form& form, Deliver deliver) {
  Reply reply;
  {
    std::lock_guard lock(impl_->mutex);
    const auto fault = impl_->take(path, true);
    reply = impl_->process(path, form, fault);
    if (fault && fault->kind == FaultKind::Hold) {
      impl_->held.push_back({path, std::move(reply), std::move(deliver)});
      return;
    }
  }
  // Called after the lock's block has ended: the mutex is not recursive, so a deliver that calls
  // back into this Server would otherwise lock it twice.
  if (deliver) deliver(std::move(reply));
}

void Server::setGameVersion(std::string version) {
  std::lock_guard lock(impl_->mutex);
  impl_->service.setGameVersion(std::move(version));
}

void Server::loseNext(const std::string& path, int times) { impl_->add(Fault(FaultKind::Lose, path, times)); }

void Server::loseReplyNext(const std::string& path, int times) {
  impl_->add(Fault(FaultKind::LoseReply, path, times));
}

void Server::delayNext(const std::string& path, std::chrono::milliseconds delay, int times) {
  impl_->add(Fault(FaultKind::Delay, path, times, delay));
}

void Server::holdNext(const std::string& path, int times) { impl_->add(Fault(FaultKind::Hold, path, times)); }

void Server::answerNext(const std::string& path, std::string result, std::string message, int times,
                        nlohmann::ordered_json extra) {
  Json body = Json::object();
  body["result"] = std::move(result);
  body["message"] = std::move(message);
  // An extra key named result or message replaces the value set above; anything but an object is
  // ignored.
  if (extra.is_object()) {
    for (auto& [key, value] : extra.items()) body[key] = value;
  }
  impl_->add(Fault(FaultKind::Answer, path, times, {}, std::move(body)));
}

void Server::clearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

std::size_t Server::heldCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->held.size();
}

std::string Server::heldPath(std::size_t index) const {
  std::lock_guard lock(impl_->mutex);
  return index < impl_->held.size() ? impl_->held[index].path : std::string();
}

bool Server::releaseHeld(std::size_t index) {
  Held h;
  {
    std::lock_guard lock(impl_->mutex);
    if (index >= impl_->held.size()) return false;
    h = std::move(impl_->held[index]);
    // Later replies move down by one, so the old index 1 is index 0 for the next call.
    impl_->held.erase(impl_->held.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (h.deliver) h.deliver(std::move(h.reply));
  return true;
}

void Server::releaseAllHeld(bool newestFirst) {
  std::deque<Held> all;
  {
    std::lock_guard lock(impl_->mutex);
    // Taking the whole queue at once means a reply that gets held during these deliveries waits
    // for another release.
    all.swap(impl_->held);
  }
  if (newestFirst) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (it->deliver) it->deliver(std::move(it->reply));
    }
  } else {
    for (auto& h : all) {
      if (h.deliver) h.deliver(std::move(h.reply));
    }
  }
}

}  // namespace framelo::localserver

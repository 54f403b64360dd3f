#include "localserver/HttpFront.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <microhttpd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "localserver/Server.hpp"

namespace framelo::localserver {

namespace {

constexpr const char* kJson = "application/json";
// A body too large or broken off: the protocol's answer for a value that cannot be used.
constexpr const char* kUnusableBody = R"({"result":"error","message":"InvalidParameter"})";
constexpr const char* kRefused = R"({"result":"error","message":"Forbidden"})";

bool equalsNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    if (lower(*a) != lower(*b)) return false;
  }
  return *a == *b;
}

bool startsWithNoCase(const char* text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  return std::strlen(text) >= n && equalsNoCase(std::string(text, n).c_str(), prefix);
}

// One request's head as the library parsed it: what the front checks before it reads a body byte.
struct Head {
  std::size_t bytes = 0;  // request line and header lines, as sent less their line ends
  int lengths = 0;        // Content-Length headers
  bool plainLength = true;  // every one of them one decimal number, all the same
  std::optional<std::uint64_t> length;
  bool coded = false;    // a Transfer-Encoding
  bool chunked = true;   // and every one of them "chunked"
  bool controls = false;  // a control byte in a header's value (a tab is a blank)
  int hosts = 0;
  std::string host;
  bool origin = false;  // an Origin header, an empty one too
  bool form = false;    // Content-Type application/x-www-form-urlencoded

  static Head of(MHD_Connection* c, const char* method, const char* url) {
    Head h;
    h.bytes = std::strlen(method) + std::strlen(url) + std::strlen(" HTTP/1.1");
    MHD_get_connection_values(c, static_cast<MHD_ValueKind>(MHD_HEADER_KIND | MHD_GET_ARGUMENT_KIND), &Head::add,
                              &h);
    return h;
  }

  static MHD_Result add(void* cls, MHD_ValueKind kind, const char* name, const char* value) {
    Head& h = *static_cast<Head*>(cls);
    if (!value) value = "";
    h.bytes += std::strlen(name) + std::strlen(value) + 2;  // ": " of a header, "?" or "&" and "=" of the query
    if (kind != MHD_HEADER_KIND) return MHD_YES;
    for (const char* p = value; *p; ++p) {
      if ((static_cast<unsigned char>(*p) < 0x20 && *p != '\t') || *p == 0x7F) h.controls = true;
    }
    if (equalsNoCase(name, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
      ++h.lengths;
      std::uint64_t n = 0;
      bool digits = *value != '\0';
      for (const char* p = value; *p && digits; ++p) {
        if (*p < '0' || *p > '9' || n > (UINT64_MAX - 9) / 10) digits = false;
        else n = n * 10 + static_cast<std::uint64_t>(*p - '0');
      }
      if (!digits || (h.length && *h.length != n)) h.plainLength = false;
      h.length = n;
    } else if (equalsNoCase(name, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
      h.coded = true;
      h.chunked = h.chunked && equalsNoCase(value, "chunked");
    } else if (equalsNoCase(name, MHD_HTTP_HEADER_HOST)) {
      ++h.hosts;
      h.host = value;
    } else if (equalsNoCase(name, "Origin")) {
      h.origin = true;
    } else if (equalsNoCase(name, MHD_HTTP_HEADER_CONTENT_TYPE)) {
      h.form = startsWithNoCase(value, "application/x-www-form-urlencoded");
    }
    return MHD_YES;
  }
};

// A refused request's client may still be sending its body, and a socket closed with bytes unread
// resets the connection, which can make the client lose the answer before it reads it. Such a
// socket is kept here once its answer is out, its sending side shut, and what still comes is read
// and dropped until the client closes, is quiet for a while, or a few seconds have passed.
class Linger {
 public:
  Linger() : thread_([this] { run(); }) {}
  ~Linger() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (const Entry& e : entries_) ::close(e.fd);
  }

  void add(int fd) {
    ::shutdown(fd, SHUT_WR);
    const auto now = std::chrono::steady_clock::now();
    {
      std::lock_guard lock(mutex_);
      // These descriptors are outside the library's connection limit: bounded here.
      if (entries_.size() >= static_cast<std::size_t>(HttpFront::kMaxLingering)) {
        ::close(fd);
        return;
      }
      entries_.push_back({fd, now + kQuiet, now + kMost});
    }
    wake_.notify_all();
  }

 private:
  static constexpr std::chrono::milliseconds kQuiet{500};
  static constexpr std::chrono::milliseconds kMost{5000};

  struct Entry {
    int fd;
    std::chrono::steady_clock::time_point quietUntil, until;
  };

  void run() {
    std::vector<pollfd> polls;
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (entries_.empty()) {
        wake_.wait(lock);
        continue;
      }
      polls.clear();
      for (const Entry& e : entries_) polls.push_back({e.fd, POLLIN, 0});
      lock.unlock();
      ::poll(polls.data(), polls.size(), 50);
      lock.lock();
      // Entries only grow while unlocked, so the first polls.size() are the ones polled.
      const auto now = std::chrono::steady_clock::now();
      for (std::size_t i = polls.size(); i-- > 0;) {
        Entry& e = entries_[i];
        bool over = now >= e.until || now >= e.quietUntil;
        if (polls[i].revents != 0) {
          char sink[16384];
          const ssize_t n = ::recv(e.fd, sink, sizeof sink, MSG_DONTWAIT);
          if (n > 0) {
            e.quietUntil = now + kQuiet;
          } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            over = true;
          }
        }
        if (over) {
          ::close(e.fd);
          entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Entry> entries_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace

// One request from its head to its answer. Shared with the server's delivery, which can come on
// another thread (a released hold) after the library has suspended the connection.
struct Exchange {
  MHD_Connection* connection;
  std::string path;
  bool form = false;
  std::string body;
  bool over = false;  // the body passed kMaxBody; the rest is read and dropped
  std::uint64_t dropped = 0;
  bool submitted = false;
  bool given = false;     // its reply is handed to the library
  bool answered = false;  // and the request is over
  bool suspended = false;
  bool ended = false;  // the library has finished with the connection
  std::optional<Reply> reply;
  std::optional<std::chrono::steady_clock::time_point> due;  // a delayed reply's time
};

struct HttpFront::Impl {
  explicit Impl(Server& s) : server(s) {}

  Server& server;
  MHD_Daemon* daemon = nullptr;
  int port = 0;

  // Guards the exchanges' delivery state and the timers.
  std::mutex mutex;
  std::condition_variable wake;
  std::multimap<std::chrono::steady_clock::time_point, std::shared_ptr<Exchange>> timers;
  std::thread timerThread;
  bool stopping = false;
  // Set when stop() begins: a request that comes on an open connection meanwhile is answered at
  // once, since the library cannot be stopped while a connection is suspended.
  bool winding = false;
  std::set<MHD_Connection*> closing;  // answered with Connection: close
  Linger linger;
  int unanswered = 0;  // submitted exchanges whose request is not yet over

  MHD_Result respond(MHD_Connection* c, unsigned status, const std::string& body, bool close,
                     const char* allow = nullptr) {
    MHD_Response* r =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, kJson);
    // The library ends the connection after a reply that says so; nothing after a refused
    // request is read.
    if (close) {
      MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
      std::lock_guard lock(mutex);
      closing.insert(c);
    }
    if (allow) MHD_add_response_header(r, MHD_HTTP_HEADER_ALLOW, allow);
    const MHD_Result queued = MHD_queue_response(c, status, r);
    MHD_destroy_response(r);
    return queued;
  }

  // A lost connection: the status line goes out, then the connection closes before the promised body.
  static MHD_Result lose(MHD_Connection* c) {
    MHD_Response* r = MHD_create_response_from_callback(
        1, 1, [](void*, std::uint64_t, char*, std::size_t) -> ssize_t { return MHD_CONTENT_READER_END_WITH_ERROR; },
        nullptr, nullptr);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, kJson);
    const MHD_Result queued = MHD_queue_response(c, MHD_HTTP_OK, r);
    MHD_destroy_response(r);
    return queued;
  }

  // A web page open in a browser on this machine can reach loopback too: only a request named
  // for this server itself, and none that a page sends (those carry an Origin), is served.
  bool trusted(const Head& h) const {
    if (h.origin || h.hosts != 1) return false;
    const std::string portText = std::to_string(port);
    const auto named = [&](std::string_view name) {
      return h.host.size() == name.size() + 1 + portText.size() && h.host.starts_with(name) &&
             h.host[name.size()] == ':' && h.host.ends_with(portText);
    };
    return named(kAddress) || named("localhost");
  }

  // The head alone decides: nullopt to go on and read the body, or the refusal sent.
  std::optional<MHD_Result> checkHead(MHD_Connection* c, const Head& h, const char* method, const char* url) {
    // RFC 9112 6.1, 6.3: a length that is not one plain number, or one beside a transfer coding,
    // leaves the body's end in doubt.
    if (h.bytes > kMaxHead) return respond(c, MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE, kUnusableBody, true);
    if (!h.plainLength || (h.coded && h.lengths > 0) || h.controls) {
      return respond(c, MHD_HTTP_BAD_REQUEST, kUnusableBody, true);
    }
    if (h.coded && !h.chunked) return respond(c, MHD_HTTP_NOT_IMPLEMENTED, kUnusableBody, true);
    if (!trusted(h)) return respond(c, MHD_HTTP_FORBIDDEN, kRefused, true);
    if (!Server::knowsPath(url)) {
      return respond(c, MHD_HTTP_NOT_FOUND, R"({"result":"error","message":"NotFound"})",
                     h.length.value_or(0) > 0 || h.coded);
    }
    if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0) {
      return respond(c, MHD_HTTP_METHOD_NOT_ALLOWED, R"({"result":"error","message":"OnlyPost"})",
                     h.length.value_or(0) > 0 || h.coded, "POST");
    }
    // Refused from the header, before a byte of a body that would only be thrown away.
    if (h.length && *h.length > kMaxBody) return respond(c, MHD_HTTP_CONTENT_TOO_LARGE, kUnusableBody, true);
    return std::nullopt;
  }

  MHD_Result request(MHD_Connection* c, const char* url, const char* method, const char* data, std::size_t* size,
                     void** context) {
    if (!*context) {
      const Head h = Head::of(c, method, url);
      if (auto refused = checkHead(c, h, method, url)) return *refused;
      auto ex = std::make_shared<Exchange>();
      ex->connection = c;
      ex->path = url;
      ex->form = h.form;
      *context = new std::shared_ptr<Exchange>(std::move(ex));
      return MHD_YES;
    }
    const std::shared_ptr<Exchange> ex = *static_cast<std::shared_ptr<Exchange>*>(*context);
    if (*size > 0) {
      if (!ex->over && ex->body.size() + *size > kMaxBody) {
        ex->over = true;
        ex->body.clear();
        ex->body.shrink_to_fit();
      }
      if (ex->over) {
        // A chunked body over the limit is read to its end to answer it; one that goes on far past
        // the limit is cut off without an answer.
        ex->dropped += *size;
        if (ex->dropped > kMaxDroppedBody) return MHD_NO;
      } else {
        ex->body.append(data, *size);
      }
      *size = 0;
      return MHD_YES;
    }
    if (ex->over) return respond(c, MHD_HTTP_CONTENT_TOO_LARGE, kUnusableBody, true);
    if (!ex->submitted) {
      {
        std::lock_guard lock(mutex);
        ex->submitted = true;
        ++unanswered;
      }
      // Only a form body counts: a query string is not part of the protocol.
      const Form form = ex->form ? decodeForm(ex->body) : Form{};
      ex->body.clear();
      server.submit(ex->path, form, [this, weak = std::weak_ptr<Exchange>(ex)](Reply reply) {
        if (auto held = weak.lock()) arrive(held, std::move(reply));
      });
    }
    std::unique_lock lock(mutex);
    // Called again after its reply was given: the library is shutting down and took none.
    if (ex->given) return MHD_NO;
    if (winding && !ex->reply) {
      // Held after stop() released the held replies: released now. Should another thread be
      // delivering it already, it resumes the connection as always, and stop() waits for that.
      lock.unlock();
      server.releaseAllHeld();
      lock.lock();
    }
    if (ex->reply && (winding || !ex->due || std::chrono::steady_clock::now() >= *ex->due)) {
      Reply reply = std::move(*ex->reply);
      ex->reply.reset();
      ex->given = true;
      lock.unlock();
      return reply.status == 0 ? lose(c) : respond(c, static_cast<unsigned>(reply.status), reply.body, false);
    }
    // Held or delayed: the connection waits without holding a thread of the library. Whoever
    // resumes it sees `suspended` only once it is.
    ex->suspended = true;
    MHD_suspend_connection(c);
    if (ex->reply) addTimer(ex);
    return MHD_YES;
  }

  // Called with the lock held.
  void answer(Exchange& ex) {
    if (ex.answered || !ex.submitted) return;
    ex.answered = true;
    if (--unanswered == 0) wake.notify_all();
  }

  void addTimer(const std::shared_ptr<Exchange>& ex) {
    timers.emplace(*ex->due, ex);
    wake.notify_all();
  }

  // A reply from the server, on the request's own thread or on the one that released a hold.
  void arrive(const std::shared_ptr<Exchange>& ex, Reply reply) {
    std::unique_lock lock(mutex);
    if (ex->ended) return;
    if (reply.delay.count() > 0) ex->due = std::chrono::steady_clock::now() + reply.delay;
    ex->reply = std::move(reply);
    if (!ex->suspended) return;  // the request's own thread answers, or suspends and sets the timer
    if (ex->due && !winding) {
      addTimer(ex);
    } else {
      resumeLocked(ex, lock);
    }
  }

  // Called with the lock held; lets it go.
  void resumeLocked(const std::shared_ptr<Exchange>& ex, std::unique_lock<std::mutex>& lock) {
    if (!ex->suspended || ex->ended) return;
    ex->suspended = false;
    MHD_Connection* c = ex->connection;
    lock.unlock();
    MHD_resume_connection(c);
  }

  void runTimers() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (timers.empty()) {
        wake.wait(lock);
        continue;
      }
      const auto due = timers.begin()->first;
      if (std::chrono::steady_clock::now() < due) {
        wake.wait_until(lock, due);
        continue;
      }
      const std::shared_ptr<Exchange> ex = timers.begin()->second;
      timers.erase(timers.begin());
      resumeLocked(ex, lock);
      if (!lock.owns_lock()) lock.lock();
    }
  }

  // Every delayed reply due now, for stop().
  void flushTimers() {
    std::unique_lock lock(mutex);
    while (!timers.empty()) {
      std::shared_ptr<Exchange> ex = timers.begin()->second;
      timers.erase(timers.begin());
      ex->due.reset();
      resumeLocked(ex, lock);
      if (!lock.owns_lock()) lock.lock();
    }
  }

  void completed(MHD_Connection* c, void** context, MHD_RequestTerminationCode how) {
    {
      std::lock_guard lock(mutex);
      if (closing.erase(c) != 0 && how != MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN) {
        // The library closes its descriptor; this one keeps the socket while the client finishes.
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        const int fd = info ? ::fcntl(info->connect_fd, F_DUPFD_CLOEXEC, 0) : -1;
        if (fd >= 0) linger.add(fd);
      }
    }
    if (!*context) return;
    auto* ex = static_cast<std::shared_ptr<Exchange>*>(*context);
    {
      std::lock_guard lock(mutex);
      (*ex)->ended = true;
      answer(**ex);
    }
    delete ex;
    *context = nullptr;
  }
};

HttpFront::HttpFront(Server& server) : impl_(std::make_unique<Impl>(server)) {}

HttpFront::~HttpFront() { stop(); }

bool HttpFront::start(int port) {
  if (impl_->daemon || port < 0 || port > 65535) return false;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Address reuse keeps a restart quick; no port reuse, which would let a second server share the
  // port and take some of the app's requests.
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, kAddress, &a.sin_addr);
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1024) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    return false;
  }
  impl_->port = ntohs(a.sin_port);

  Impl* impl = impl_.get();
  const MHD_AccessHandlerCallback handler = [](void* cls, MHD_Connection* c, const char* url, const char* method,
                                               const char*, const char* data, std::size_t* size,
                                               void** context) {
    return static_cast<Impl*>(cls)->request(c, url, method, data, size, context);
  };
  const MHD_RequestCompletedCallback done = [](void* cls, MHD_Connection* c, void** context,
                                               MHD_RequestTerminationCode how) {
    static_cast<Impl*>(cls)->completed(c, context, how);
  };
  impl_->stopping = false;
  impl_->winding = false;
  impl_->daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, handler, impl,
      MHD_OPTION_LISTEN_SOCKET, fd,                                         //
      MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(kThreads),         //
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(kMaxConnections),  //
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(kIdleSeconds),   //
      // The head is kept in the connection's memory, so this bounds it; kMaxHead is checked exactly.
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<std::size_t>(kMaxHead + kMaxHead / 4),  //
      MHD_OPTION_STRICT_FOR_CLIENT, 1,                                      //
      MHD_OPTION_NOTIFY_COMPLETED, done, impl,                              //
      MHD_OPTION_END);
  if (!impl_->daemon) {
    ::close(fd);
    return false;
  }
  impl_->timerThread = std::thread([impl] { impl->runTimers(); });
  return true;
}

int HttpFront::port() const { return impl_->port; }

void HttpFront::stop() {
  if (!impl_->daemon) return;
  // No new connection meanwhile; the ones open get their held and delayed replies.
  const int fd = MHD_quiesce_daemon(impl_->daemon);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->winding = true;
  }
  impl_->server.releaseAllHeld();
  impl_->flushTimers();
  {
    // The released replies go out before the connections are closed.
    std::unique_lock lock(impl_->mutex);
    impl_->wake.wait_for(lock, std::chrono::seconds(2), [this] { return impl_->unanswered == 0; });
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->timerThread.join();
  MHD_stop_daemon(impl_->daemon);
  impl_->daemon = nullptr;
  if (fd >= 0) ::close(fd);
}

}  // namespace framelo::localserver

#include "localserver/HttpFront.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <future>
#include <thread>

#include <httplib.h>

#include "localserver/Server.hpp"

namespace framelo::localserver {

namespace {

bool isFormBody(const httplib::Request& req) {
  std::string type = req.get_header_value("Content-Type");
  for (char& ch : type) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

// A body too large or broken off: the protocol's answer for a value that cannot be used.
constexpr const char* kUnusableBody = R"({"result":"error","message":"InvalidParameter"})";
constexpr const char* kRefused = R"({"result":"error","message":"Forbidden"})";

// Ends the connection once the answer is out. The library keeps a connection open whatever the
// reply's headers say, so without this the unread rest of a refused body would be read as
// requests of their own; a provider that fails after its last byte makes it close.
void answerAndClose(httplib::Response& res, int status, const char* body) {
  res.status = status;
  res.set_header("Connection", "close");
  const std::string text = body;
  res.set_content_provider(text.size(), "application/json",
                           [text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                             sink.write(text.data() + offset, text.size() - offset);
                             return false;
                           });
}

// One connection's bytes for the library, which keeps the head of each request (its request line
// and header lines) as it is read: the library drops a header line with no value, and an empty
// Origin must be refused like any other.
class Connection final : public httplib::Stream {
 public:
  Connection(int sock, int readMs, int writeMs) : sock_(sock), readMs_(readMs), writeMs_(writeMs) {}

  bool is_readable() const override { return have_ < got_ || ready(POLLIN, readMs_); }
  bool is_writable() const override { return ready(POLLOUT, writeMs_); }

  ssize_t read(char* ptr, std::size_t size) override {
    if (have_ == got_) {
      if (!ready(POLLIN, readMs_)) return -1;
      ssize_t n;
      do n = ::recv(sock_, buf_, sizeof buf_, 0);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return n;
      have_ = 0, got_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, got_ - have_);
    std::copy_n(buf_ + have_, n, ptr);
    have_ += n;
    if (head_.size() < kMaxHead) head_.append(ptr, std::min(n, kMaxHead - head_.size()));
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
  socket_t socket() const override { return sock_; }

  // Waits for the next request's first byte, giving up when `stopping` says so or after `idleMs`.
  template <class Stopping>
  bool awaitRequest(int idleMs, Stopping stopping) {
    for (int waited = 0; waited < idleMs && !stopping(); waited += kSliceMs) {
      if (have_ < got_ || ready(POLLIN, kSliceMs)) return true;
    }
    return false;
  }
  void beginRequest() { head_.clear(); }

  // Reads and drops what the client still sends, until it stops for `idleMs` or `mostMs` have passed.
  template <class Stopping>
  void drain(int idleMs, int mostMs, Stopping stopping) {
    char sink[16384];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(mostMs);
    while (std::chrono::steady_clock::now() < until && !stopping() && ready(POLLIN, idleMs)) {
      if (::recv(sock_, sink, sizeof sink, 0) <= 0) return;
    }
  }

  // Called once the library has read the head: an Origin line it dropped for its empty value is put
  // back, as is one in a head too long to have been kept whole.
  void restoreOrigin(httplib::Request& req) const {
    if (!req.has_header("Origin") && (head_.size() >= kMaxHead || headHasOrigin())) req.headers.emplace("Origin", "");
  }

 private:
  static constexpr std::size_t kMaxHead = 64 * 1024;
  static constexpr int kSliceMs = 50;

  bool ready(short events, int ms) const {
    pollfd p{sock_, events, 0};
    int n;
    do n = ::poll(&p, 1, ms);
    while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & (events | POLLHUP)) != 0;
  }

  bool headHasOrigin() const {
    std::size_t line = head_.find('\n');  // past the request line
    while (line != std::string::npos) {
      const std::size_t start = line + 1, end = head_.find('\n', start);
      const std::size_t colon = head_.find(':', start);
      if (colon != std::string::npos && (end == std::string::npos || colon < end) && colon - start == 6) {
        std::string name = head_.substr(start, 6);
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name == "origin") return true;
      }
      line = end;
    }
    return false;
  }

  template <class Query>
  void address(Query query, std::string& ip, int& port) const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    char text[INET_ADDRSTRLEN] = "";
    if (query(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET) {
      ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
      port = ntohs(a.sin_port);
    }
    ip = text;
  }

  int sock_;
  int readMs_, writeMs_;
  char buf_[4096];
  std::size_t have_ = 0, got_ = 0;
  std::string head_;
};

// The library's server with each connection read through a Connection.
class FrontServer final : public httplib::Server {
 private:
  bool process_and_close_socket(socket_t sock) override {
    Connection conn(sock, static_cast<int>(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                    static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
    bool ret = false;
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    for (std::size_t left = keep_alive_max_count_;
         left > 0 && conn.awaitRequest(static_cast<int>(keep_alive_timeout_sec_ * 1000), stopping); --left) {
      bool closed = false;
      conn.beginRequest();
      ret = process_request(conn, left == 1, closed, [&conn](httplib::Request& req) { conn.restoreOrigin(req); });
      if (!ret || closed) break;
    }
    ::shutdown(sock, SHUT_WR);
    // A client may still be sending the body of a refused request; closing with it unread would
    // reset the connection before the client reads the answer. A silent one is let go soon.
    if (!ret) conn.drain(500, 5000, stopping);
    ::close(sock);
    return ret;
  }
};

}  // namespace

struct HttpFront::Impl {
  explicit Impl(Server& s) : server(s) {}

  Server& server;
  FrontServer http;
  std::thread thread;
  std::atomic<bool> ended{false};
  int port = 0;

  // A web page open in a browser on this machine can reach loopback too: only a request named
  // for this server itself, and none that a page sends (those carry an Origin), is served.
  bool trusted(const httplib::Request& req) const {
    if (req.has_header("Origin")) return false;
    const std::string host = req.get_header_value("Host");
    const std::string suffix = ":" + std::to_string(port);
    return host == kAddress + suffix || host == "localhost" + suffix;
  }

  // The body is read here rather than by the library, whose own limit for form bodies is far
  // below what a page save needs; past kMaxBody the reading stops.
  void post(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    if (!req.is_multipart_form_data()) {
      // A length over the limit is refused from the header, before a worker waits for a body it
      // would only throw away.
      if (promisesTooMuch(req)) return tooLarge(res);
      bool over = false;
      const bool read = reader([&](const char* data, std::size_t n) {
        if (body.size() + n > kMaxBody) {
          over = true;
          return false;
        }
        body.append(data, n);
        return true;
      });
      if (over || res.status == 413) return tooLarge(res);
      if (!read) return answerAndClose(res, 400, kUnusableBody);
    }
    // Only a form body counts: a query string is not part of the protocol.
    const Form form = isFormBody(req) ? decodeForm(body) : Form{};
    auto promise = std::make_shared<std::promise<Reply>>();
    auto future = promise->get_future();
    server.submit(req.path, form, [promise](Reply r) { promise->set_value(std::move(r)); });
    Reply reply = future.get();  // waits while a hold fault keeps the reply
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    if (reply.status == 0) {
      // A lost connection: the status line goes out, then the connection closes before the promised body.
      res.status = 200;
      res.set_content_provider(
          1, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
  }

  static bool promisesTooMuch(const httplib::Request& req) {
    if (!req.has_header("Content-Length")) return false;
    const std::string text = req.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    return ec == std::errc::result_out_of_range || (ec == std::errc() && length > kMaxBody);
  }

  static void tooLarge(httplib::Response& res) { answerAndClose(res, 413, kUnusableBody); }

  void other(const httplib::Request& req, httplib::Response& res) {
    if (Server::knowsPath(req.path)) {
      res.status = 405;
      res.set_header("Allow", "POST");
      res.set_content(R"({"result":"error","message":"OnlyPost"})", "application/json");
    } else {
      res.status = 404;
      res.set_content(R"({"result":"error","message":"NotFound"})", "application/json");
    }
  }
};

HttpFront::HttpFront(Server& server) : impl_(std::make_unique<Impl>(server)) {
  auto& http = impl_->http;
  Impl* impl = impl_.get();
  // The library's default also sets SO_REUSEPORT, which would let a second server share the port and take
  // some of the app's requests; address reuse alone keeps a restart quick without that.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http.set_payload_max_length(kMaxBody);
  http.set_pre_routing_handler([impl](const httplib::Request& req, httplib::Response& res) {
    if (impl->trusted(req)) return httplib::Server::HandlerResponse::Unhandled;
    answerAndClose(res, 403, kRefused);
    return httplib::Server::HandlerResponse::Handled;
  });
  // A body over the limit that the library refuses before any handler runs gets the protocol's
  // error too, not a bare status.
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (res.status != 413 || !res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Impl::tooLarge(res);
    return httplib::Server::HandlerResponse::Handled;
  }));
  http.set_read_timeout(10, 0);
  http.set_write_timeout(10, 0);
  http.Post(".*", [impl](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    impl->post(req, res, reader);
  });
  const auto other = [impl](const httplib::Request& req, httplib::Response& res) { impl->other(req, res); };
  http.Get(".*", other);
  http.Put(".*", other);
  http.Delete(".*", other);
  http.Patch(".*", other);
  http.Options(".*", other);
}

HttpFront::~HttpFront() { stop(); }

bool HttpFront::start(int port) {
  if (impl_->thread.joinable()) return false;
  auto& http = impl_->http;
  if (port == 0) {
    const int bound = http.bind_to_any_port(kAddress);
    if (bound <= 0) return false;
    impl_->port = bound;
  } else {
    if (port < 0 || port > 65535 || !http.bind_to_port(kAddress, port)) return false;
    impl_->port = port;
  }
  auto& ended = impl_->ended;
  ended = false;
  impl_->thread = std::thread([&http, &ended] {
    http.listen_after_bind();
    ended = true;
  });
  // stop() only reaches a server that has begun listening.
  while (!http.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!http.is_running()) {
    impl_->thread.join();
    return false;
  }
  return true;
}

int HttpFront::port() const { return impl_->port; }

void HttpFront::stop() {
  impl_->server.releaseAllHeld();
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace framelo::localserver

#include "localserver/HttpFront.hpp"

#include <atomic>
#include <future>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>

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

}  // namespace

struct HttpFront::Impl {
  explicit Impl(Server& s) : server(s) {}

  Server& server;
  httplib::Server http;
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
      bool tooLarge = false;
      const bool read = reader([&](const char* data, std::size_t n) {
        if (body.size() + n > kMaxBody) {
          tooLarge = true;
          return false;
        }
        body.append(data, n);
        return true;
      });
      if (tooLarge || res.status == 413) {
        res.status = 413;
        res.set_content(kUnusableBody, "application/json");
        return;
      }
      if (!read) {
        res.status = 400;
        res.set_header("Connection", "close");
        res.set_content(kUnusableBody, "application/json");
        return;
      }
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
    res.status = 403;
    res.set_header("Connection", "close");
    res.set_content(kRefused, "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });
  // A body over the limit that the library refuses before any handler runs gets the protocol's
  // error too, not a bare status.
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (res.status != 413 || !res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    res.set_content(kUnusableBody, "application/json");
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

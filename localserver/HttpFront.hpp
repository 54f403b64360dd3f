#pragma once
// Serves a Server over HTTP on the loopback address only.
#include <memory>
#include <string>

namespace framelo::localserver {

class Server;

class HttpFront {
 public:
  explicit HttpFront(Server& server);
  ~HttpFront();  // stops
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds 127.0.0.1:port (0: any free port) and serves on a thread of its own. False when the port cannot be bound.
  bool start(int port);
  int port() const;
  // Releases held replies, then stops serving and joins the thread. Safe to call twice.
  void stop();

  static constexpr const char* kAddress = "127.0.0.1";
  static constexpr std::size_t kMaxBody = 1 << 20;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace framelo::localserver

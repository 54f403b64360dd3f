#pragma once
// Serves a Server over HTTP on the loopback address only.
#include <cstddef>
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

  // The front's limits. A request past one is refused and its connection ended.
  static constexpr const char* kAddress = "127.0.0.1";
  static constexpr std::size_t kMaxHead = 64 * 1024;  // request line and header lines
  static constexpr std::size_t kMaxBody = 1 << 20;
  // A chunked body over kMaxBody is read to its end for its 413; past this the connection is cut.
  static constexpr std::size_t kMaxDroppedBody = 16 * kMaxBody;
  static constexpr int kIdleSeconds = 10;  // a connection that sends nothing this long is closed
  // Room for 200 clients at once, next to hundreds of idle or slow ones.
  static constexpr int kMaxConnections = 1000;
  // Refused sockets kept reading and dropping what their clients still send (beside the
  // connections); past this many the next one is closed at once.
  static constexpr int kMaxLingering = 64;
  static constexpr int kThreads = 4;  // the library's polling threads

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace framelo::localserver

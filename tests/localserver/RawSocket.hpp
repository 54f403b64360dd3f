#pragma once
// Raw bytes to a server on loopback, for requests that an HTTP client will not make.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace framelo::localserver::test {

struct RawReply {
  std::string bytes;
  bool closed = false;  // the server ended the connection
  bool sentAll = false;  // every byte of the request went out
  std::chrono::milliseconds took{0};  // until it ended, or until the wait was over
};

// A connected socket to 127.0.0.1:port, -1 when there is none.
inline int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Sends the request and reads what comes back until the server closes or waitMs pass. A sender
// thread writes while this reads, so a large request cannot stall against an unread reply.
inline RawReply sendRaw(int port, const std::string& request, int waitMs = 5000) {
  RawReply out;
  const int fd = connectTo(port);
  if (fd < 0) return out;
  const auto start = std::chrono::steady_clock::now();
  std::atomic<bool> sending{true};
  std::thread sender([fd, &request, &out, &sending] {
    std::size_t sent = 0;
    while (sent < request.size()) {
      const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    out.sentAll = sent == request.size();
    sending = false;
  });
  const auto until = start + std::chrono::milliseconds(waitMs);
  char buf[65536];
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) {
      out.closed = true;
      break;
    }
    out.bytes.append(buf, static_cast<std::size_t>(n));
  }
  out.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // The server may end only its sending side: let the rest of the request go out, within the wait,
  // before this side cuts it off, so that sentAll tells what the server did.
  while (sending && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::shutdown(fd, SHUT_RDWR);
  sender.join();
  ::close(fd);
  return out;
}

inline std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A whole form request for a family, named for the server at `port`.
inline std::string formRequest(int port, const std::string& path, const std::string& body,
                               const std::string& headers = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n" + headers + "\r\n" + body;
}

}  // namespace framelo::localserver::test

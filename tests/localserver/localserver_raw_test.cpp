// The server's own program over raw sockets: requests no HTTP client would send, refused with the
// connection ended and nothing after them run; idle, slow and flooding connections hold up no one.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <vector>

#include "localserver/HttpFront.hpp"
#include "tests/localserver/Fixture.hpp"
#include "tests/localserver/RawSocket.hpp"
#include "tests/road/ServerProcess.hpp"

namespace framelo::localserver::test {
namespace {

using namespace std::chrono_literals;

class RawFront : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.log(); }

  int port() const { return server.port(); }

  // One request on a connection of its own; the reply's JSON object, empty when none came.
  Json ask(const std::string& path, const std::string& body) {
    const RawReply r = sendRaw(port(), formRequest(port(), path, body, "Connection: close\r\n"));
    const std::size_t headEnd = r.bytes.find("\r\n\r\n");
    Json reply = headEnd == std::string::npos ? Json() : Json::parse(r.bytes.substr(headEnd + 4), nullptr, false);
    return reply.is_object() ? reply : Json::object();
  }

  bool nameIsFree(const std::string& name) {
    return ask("/Framelo/Chk_Uname", "un=" + name).value("message", "") == "success";
  }

  // Resident memory of the server's process, in KiB.
  long residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(server.pid()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
  }

  // A fresh database for each test.
  static std::filesystem::path freshDir() {
    const auto dir = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "localserver-raw" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    return dir;
  }

  framelo::road::ServerProcess server{freshDir()};
};

TEST_F(RawFront, ARefusedRequestEndsItsConnectionAndNothingAfterItRuns) {
  struct Case {
    const char* what;
    const char* status;  // how the reply begins
    // The request, with `inner` (a whole request of its own) where its body or the next request would be.
    std::function<std::string(int port, const std::string& inner)> request;
  };
  const auto head = [](int port, const std::string& lines, const std::string& target = "/Framelo/Chk_Uname") {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\n" + lines + "\r\n";
  };
  const auto asBody = [](const std::string& inner) {
    return "Content-Length: " + std::to_string(inner.size()) + "\r\n";
  };
  const std::string page = "Origin: http://page.example\r\n";
  const Case cases[] = {
      {"a page's request line over 8 KiB", "HTTP/1.1 403",
       [&](int p, const std::string& in) {
         return head(p, page + asBody(in), "/Framelo/Chk_Uname?pad=" + std::string(9000, 'a')) + in;
       }},
      {"a page's header line over 8 KiB", "HTTP/1.1 403",
       [&](int p, const std::string& in) {
         return head(p, page + "X-Pad: " + std::string(9000, 'a') + "\r\n" + asBody(in)) + in;
       }},
      {"a head over 64 KiB", "HTTP/1.1 4",
       [&](int p, const std::string& in) {
         std::string lines;
         for (int i = 0; i < 70; ++i) lines += "X-Pad" + std::to_string(i) + ": " + std::string(1000, 'a') + "\r\n";
         return head(p, lines + asBody(in)) + in;
       }},
      {"an empty Origin", "HTTP/1.1 403", [&](int p, const std::string& in) { return head(p, "Origin:\r\n" + asBody(in)) + in; }},
      {"another Host", "HTTP/1.1 403",
       [&](int, const std::string& in) {
         return "POST /Framelo/Chk_Uname HTTP/1.1\r\nHost: page.example\r\n" + asBody(in) + "\r\n" + in;
       }},
      {"a negative length", "HTTP/1.1 400",
       [&](int p, const std::string& in) { return head(p, "Content-Length: -5\r\n") + in; }},
      {"a length that is no number", "HTTP/1.1 400",
       [&](int p, const std::string& in) { return head(p, "Content-Length: abc\r\n") + in; }},
      {"a signed length", "HTTP/1.1 400",
       [&](int p, const std::string& in) { return head(p, "Content-Length: +5\r\n") + "un=x&" + in; }},
      {"a length listed twice", "HTTP/1.1 400",
       [&](int p, const std::string& in) { return head(p, "Content-Length: 5, 5\r\n") + "un=x&" + in; }},
      {"two lengths that differ", "HTTP/1.1 400",
       [&](int p, const std::string& in) {
         return head(p, "Content-Length: 5\r\nContent-Length: " + std::to_string(5 + in.size()) + "\r\n") + "un=x&" + in;
       }},
      {"chunked with a length", "HTTP/1.1 400",
       [&](int p, const std::string& in) {
         return head(p, "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n") + "4\r\nun=x\r\n0\r\n\r\n" + in;
       }},
      {"a transfer coding it cannot read", "HTTP/1.1 501",
       [&](int p, const std::string& in) { return head(p, "Transfer-Encoding: gzip\r\n") + in; }},
      {"a control byte in a header", "HTTP/1.1 400",
       [&](int p, const std::string& in) { return head(p, "X-Note: a\x01z\r\n" + asBody(in)) + in; }},
      {"a length over the limit", "HTTP/1.1 413",
       [&](int p, const std::string& in) {
         return head(p, "Content-Length: " + std::to_string(HttpFront::kMaxBody + 1) + "\r\n") + in;
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "inner" + std::to_string(++n);
    const std::string inner = formRequest(port(), "/Framelo/Make_id", "un=" + name + "&fc=");
    const RawReply r = sendRaw(port(), c.request(port(), inner), 5000);
    EXPECT_EQ(r.bytes.rfind(c.status, 0), 0u) << r.bytes.substr(0, 300);
    EXPECT_EQ(r.bytes.find("HTTP/1.1 200"), std::string::npos) << r.bytes.substr(0, 600);
    EXPECT_TRUE(r.closed);
    EXPECT_LT(r.took, 2s);  // at once, not after a read timeout
    EXPECT_TRUE(nameIsFree(name)) << "the inner request ran";
  }
}

TEST_F(RawFront, ANormalRequestIsAnsweredAtOnceBesideIdleAndSlowConnections) {
  std::vector<int> idle;
  for (int i = 0; i < 500; ++i) {
    const int fd = connectTo(port());
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  const auto opened = std::chrono::steady_clock::now();
  // Slow senders: a byte of a head every two seconds each.
  std::atomic<bool> done{false};
  std::vector<std::thread> slow;
  for (int i = 0; i < 16; ++i) {
    slow.emplace_back([&] {
      const int fd = connectTo(port());
      const std::string request = formRequest(port(), "/Framelo/Chk_Uname", "un=x");
      for (std::size_t at = 0; fd >= 0 && !done && at < request.size(); ++at) {
        if (::send(fd, request.data() + at, 1, MSG_NOSIGNAL) != 1) break;
        for (int wait = 0; wait < 40 && !done; ++wait) std::this_thread::sleep_for(50ms);
      }
      if (fd >= 0) ::close(fd);
    });
  }
  std::this_thread::sleep_for(300ms);
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ask("/Framelo/Chk_Uname", "un=x").value("message", ""), "success");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
  // A connection that sends nothing is let go after the idle time.
  pollfd p{idle.front(), POLLIN, 0};
  const auto left = std::chrono::seconds(HttpFront::kIdleSeconds + 3) - (std::chrono::steady_clock::now() - opened);
  const int waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
  char byte;
  EXPECT_TRUE(::poll(&p, 1, std::max(waitMs, 0)) == 1 && ::recv(idle.front(), &byte, 1, 0) == 0)
      << "an idle connection is still open";
  EXPECT_GE(std::chrono::steady_clock::now() - opened, std::chrono::seconds(HttpFront::kIdleSeconds - 1));
  done = true;
  for (auto& t : slow) t.join();
  for (int fd : idle) ::close(fd);
}

TEST_F(RawFront, AHeaderFloodIsRefusedWithinBoundedMemory) {
  ASSERT_EQ(ask("/Framelo/Chk_Uname", "un=x").value("message", ""), "success");
  const long before = residentKiB();
  ASSERT_GT(before, 0);
  constexpr std::size_t kFlood = 20 << 20;
  std::vector<std::thread> floods;
  std::atomic<std::size_t> mostSent{0};
  for (int i = 0; i < 8; ++i) {
    floods.emplace_back([&] {
      const int fd = connectTo(port());
      if (fd < 0) return;
      const std::string start = "POST /Framelo/Chk_Uname HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port()) + "\r\n";
      const std::string line = "X-Flood: " + std::string(8000, 'a') + "\r\n";
      std::size_t sent = ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0 ? start.size() : kFlood;
      timeval wait{2, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
      while (sent < kFlood) {
        const ssize_t n = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      std::size_t seen = mostSent;
      while (sent > seen && !mostSent.compare_exchange_weak(seen, sent)) {
      }
      ::close(fd);
    });
  }
  for (auto& t : floods) t.join();
  std::this_thread::sleep_for(200ms);
  EXPECT_LT(mostSent.load(), kFlood) << "a flood was read whole";
  EXPECT_LT(residentKiB() - before, 10 * 1024);
  EXPECT_EQ(ask("/Framelo/Chk_Uname", "un=x").value("message", ""), "success");
}

TEST(RawFrontFiles, TheDatabaseStillWritesBesideManyConnectionsAndRefusedOnes) {
  // The program started with the common soft limit of descriptors, scaled down; it has room for
  // its connections, the refused sockets it still drains, and its database's files.
  constexpr unsigned kStartLimit = 256;
  const rlim_t needed = HttpFront::kMaxConnections + HttpFront::kMaxLingering + 64;
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  if (files.rlim_max != RLIM_INFINITY && files.rlim_max < needed) GTEST_SKIP() << "the hard limit is too low";
  constexpr int kRounds = 5;
  const rlim_t ours = kStartLimit + kRounds * HttpFront::kMaxLingering + 64;
  if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < ours) GTEST_SKIP() << "this test's own limit is too low";
  const auto dir = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "localserver-raw" / "files";
  std::filesystem::remove_all(dir);
  framelo::road::ServerProcess server(dir, kStartLimit);
  ASSERT_TRUE(server.ok()) << server.log();
  std::vector<int> open;
  for (unsigned i = 0; i < kStartLimit - 30; ++i) {
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    open.push_back(fd);
  }
  // Refused requests whose clients stay silent and open: each socket lingers for a while.
  const std::string refused = "POST /Framelo/Chk_Uname HTTP/1.1\r\nHost: page.example\r\nContent-Length: 4\r\n\r\nun=x";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < HttpFront::kMaxLingering; ++i) {
      const int fd = connectTo(server.port());
      ASSERT_GE(fd, 0);
      ::send(fd, refused.data(), refused.size(), MSG_NOSIGNAL);
      open.push_back(fd);
    }
    const std::string signUp = "un=writer" + std::to_string(round) + "&fc=";
    const RawReply r =
        sendRaw(server.port(), formRequest(server.port(), "/Framelo/Make_id", signUp, "Connection: close\r\n"));
    EXPECT_NE(r.bytes.find(R"("message":"success")"), std::string::npos) << r.bytes.substr(0, 300);
  }
  for (int fd : open) ::close(fd);
}

}  // namespace
}  // namespace framelo::localserver::test

// The HTTP front on loopback: form bodies in, JSON out, 404 and 405, a lost connection, a held reply.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include <httplib.h>

#include "localserver/HttpFront.hpp"
#include "tests/localserver/Fixture.hpp"
#include "tests/localserver/RawSocket.hpp"

namespace framelo::localserver::test {
namespace {

// Tests the HTTP front over real loopback sockets. The fixture starts a front on a free port
// before each test, with an in-process server behind it that the tests also reach directly to
// queue faults and release held replies. Ordinary requests go through the httplib client.
// Malformed, oversized or pipelined ones are written by sendRaw, which collects whatever bytes
// come back and notes whether the connection was closed. The last test manages its own fronts,
// because it stops one and starts others on the same port.
class Http : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, which front.port() then reports, so test runs side
  // by side do not collide. A fatal failure here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(front.start(0)); }

  // Declared before the front, which is built from a reference to it. Members are destroyed in
  // reverse order, so the front goes first and does not outlive its server.
  Server server{testOptions()};
  HttpFront front{server};
};

// The timeouts of 5 seconds to connect and 10 to read turn a front that hangs into a failed test
// instead of a stuck run.
httplib::Client clientFor(const HttpFront& f) {
  httplib::Client c(HttpFront::kAddress, f.port());
  c.set_connection_timeout(5, 0);
  c.set_read_timeout(10, 0);
  return c;
}

RawReply sendRaw(const HttpFront& f, const std::string& request, int waitMs = 5000) {
  return test::sendRaw(f.port(), request, waitMs);
}

// Returns the request up to and including the blank line that ends the header. The extra headers
// must each end in "\r\n", and the caller appends the body.
std::string rawPost(const HttpFront& f, const std::string& headers) {
  return "POST /Framelo/Chk_Uname HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(f.port()) +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\n" + headers + "\r\n";
}

TEST_F(Http, SignUpAndLoadOverRealHttp) {
  auto c = clientFor(front);
  // "작가A" percent-encoded, as the app's transport sends it.
  auto made = c.Post("/Framelo/Make_id", "un=%EC%9E%91%EA%B0%80A&fc=", "application/x-www-form-urlencoded");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->status, 200);
  EXPECT_EQ(made->get_header_value("Content-Type"), "application/json");
  const std::string key = Json::parse(made->body).value("mykey", "");

  auto checked = c.Post("/Framelo/Chk_Key", "mk=" + key, "application/x-www-form-urlencoded");
  ASSERT_TRUE(checked);
  const std::string uid = std::to_string(Json::parse(checked->body).value("uid", 0LL));

  // A speech text escaped by the page writer ("%25", "%2C") travels encoded once more and is kept as it was.
  const std::string save = "ud=" + uid + "&st=1&pg=1&di=&cf=0&cd=0&bn=0%2C0%2C0&pd=0&ed=0&it=0" +
                           "&td=100%2525+%EB%A7%9E%EC%95%84%252C%2C10";
  // Sent as a ready-made string, so the escapes reach the front exactly as written above, with no
  // second encoding by the library.
  auto saved = c.Post("/Framelo/func_No4", save, "application/x-www-form-urlencoded");
  ASSERT_TRUE(saved);
  EXPECT_EQ(Json::parse(saved->body).value("result", ""), "ok");
  // Gives slot 1 a count of 1, in line with the one page just saved.
  c.Post("/Framelo/func_No13", "ud=" + uid + "&ms=1%2C0%2C0%2C0%2C0&fa=&ca=", "application/x-www-form-urlencoded");

  httplib::Params params{{"ud", uid}};
  auto loaded = c.Post("/Framelo/Load_Data", params);  // httplib encodes the form itself
  ASSERT_TRUE(loaded);
  const Json load = Json::parse(loaded->body);
  EXPECT_EQ(load["info"][0]["qlyGameUserName"], "작가A");
  // Decoded exactly once: "%2525" becomes "%25", "+" a blank, "%252C" becomes "%2C", and the plain
  // "%2C" a comma. A second decoding would turn the kept "%2C" into a comma and add a field to the
  // text.
  EXPECT_EQ(load["data"]["slot1"][0]["TextData"], "100%25 맞아%2C,10");
  EXPECT_EQ(load["data"]["slot1"][0]["BgNum"], "0,0,0");
}

TEST_F(Http, UnknownPathsAre404AndOnlyPostIsServed) {
  auto c = clientFor(front);
  auto unknown = c.Post("/Framelo/func_No3", "a=b", "application/x-www-form-urlencoded");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  auto get = c.Get("/Framelo/Load_Data");
  ASSERT_TRUE(get);
  // A known path with the wrong method gives 405, while an unknown one gives 404 whatever the
  // method, as the next check shows.
  EXPECT_EQ(get->status, 405);
  EXPECT_EQ(c.Get("/")->status, 404);
  // Variables in the query string are not the form.
  auto query = c.Post("/Framelo/Chk_Uname?un=x", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(query);
  // The variable un stands only in the URL and the body is empty, so the family must answer as if
  // un were missing.
  EXPECT_EQ(Json::parse(query->body).value("message", ""), "NotInputParameter");
}

TEST_F(Http, FormBodiesAreReadUpToTheLimitAndALargerOneGetsTheProtocolsError) {
  auto c = clientFor(front);
  // The "pad" variable is filler that brings the body to an exact size; the name check itself
  // needs only "un".
  const std::string head = "un=%EC%9E%91%EA%B0%80&pad=";
  struct Case {
    const char* what;
    std::size_t size;
    int status;
    const char* result;
  };
  // The sizes count the whole body in bytes. A body of exactly kMaxBody is still accepted, and one
  // byte more is refused.
  const Case cases[] = {
      {"past the library's own form limit", 8193, 200, "ok"},
      {"just under the limit", HttpFront::kMaxBody - 1, 200, "ok"},
      {"at the limit", HttpFront::kMaxBody, 200, "ok"},
      {"just over the limit", HttpFront::kMaxBody + 1, 413, "error"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The subtraction is unsigned, so a size in the table must not be smaller than the head.
    const std::string body = head + std::string(k.size - head.size(), 'a');
    ASSERT_EQ(body.size(), k.size);
    // A new client for each size, so a connection closed after a refusal cannot affect the next
    // case.
    auto r = clientFor(front).Post("/Framelo/Chk_Uname", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status);
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
    const Json reply = Json::parse(r->body, nullptr, false);
    EXPECT_EQ(reply.value("result", ""), k.result);
    // The refusal comes from the front and still has to carry the protocol's JSON, not a bare HTTP
    // error.
    if (k.status == 413) { EXPECT_EQ(reply.value("message", ""), "InvalidParameter"); }
  }

  // A page save with every page string at its longest fits well within the limit.
  auto made = c.Post("/Framelo/Make_id", "un=%EC%9E%91%EA%B0%80B&fc=", "application/x-www-form-urlencoded");
  ASSERT_TRUE(made);
  auto checked = c.Post("/Framelo/Chk_Key", "mk=" + Json::parse(made->body).value("mykey", ""),
                        "application/x-www-form-urlencoded");
  ASSERT_TRUE(checked);
  httplib::Params page{{"ud", std::to_string(Json::parse(checked->body).value("uid", 0LL))}, {"st", "1"}, {"pg", "1"}};
  // 16384 is the longest page string used; the family table expects 16385 to be refused. The
  // library encodes a comma as "%2C", so the eight strings alone take 8 * 16384 * 3 = 393216 bytes
  // on the wire.
  for (const char* var : {"di", "cf", "cd", "bn", "pd", "ed", "td", "it"}) page.emplace(var, std::string(16384, ','));
  auto saved = c.Post("/Framelo/func_No4", page);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  EXPECT_EQ(Json::parse(saved->body).value("result", ""), "ok");
}

TEST_F(Http, ABodyOverTheLimitIsRefusedAndTheConnectionClosed) {
  // A chunked body over the limit whose rest reads as requests of their own, were it read on.
  const std::string inner = "GET /Framelo/Load_Data HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(front.port()) +
                            "\r\n\r\n";
  std::string rest;
  while (rest.size() < 256 * 1024) rest += inner;
  auto chunk = [](const std::string& data) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
  };
  const std::string chunked = rawPost(front, "Transfer-Encoding: chunked\r\n") +
                              chunk("un=x&pad=" + std::string(HttpFront::kMaxBody, 'a')) + chunk(rest) + "0\r\n\r\n";
  const RawReply big = sendRaw(front, chunked);
  EXPECT_TRUE(big.closed);
  EXPECT_EQ(big.bytes.rfind("HTTP/1.1 413", 0), 0u) << big.bytes.substr(0, 200);
  EXPECT_EQ(countOf(big.bytes, "HTTP/1.1 "), 1u) << "the body's rest was served as requests: " << big.bytes.substr(0, 500);
  EXPECT_NE(big.bytes.find("Connection: close"), std::string::npos);
  EXPECT_NE(big.bytes.find("InvalidParameter"), std::string::npos);

  // A length over the limit is refused from the header alone: no byte of the body is ever sent, and
  // the answer comes well before the server's own read timeout would give up on it.
  const RawReply promised =
      sendRaw(front, rawPost(front, "Content-Length: " + std::to_string(HttpFront::kMaxBody + 1) + "\r\n"), 5000);
  EXPECT_TRUE(promised.closed);
  EXPECT_EQ(promised.bytes.rfind("HTTP/1.1 413", 0), 0u) << promised.bytes;
  EXPECT_NE(promised.bytes.find("Connection: close"), std::string::npos);
  EXPECT_NE(promised.bytes.find("InvalidParameter"), std::string::npos);

  // A client that sends such a body all the same can send it whole and read the answer: the
  // connection is not reset under it.
  for (int i = 0; i < 3; ++i) {
    const std::string body = "un=x&pad=" + std::string(4 * HttpFront::kMaxBody, 'a');
    const RawReply sent = sendRaw(front, rawPost(front, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body);
    EXPECT_TRUE(sent.sentAll);
    EXPECT_TRUE(sent.closed);
    EXPECT_EQ(sent.bytes.rfind("HTTP/1.1 413", 0), 0u) << sent.bytes;
  }
}

TEST_F(Http, RequestsNamedForAnotherHostOrSentByAWebPageAreRefused) {
  const std::string port = std::to_string(front.port());
  struct Case {
    const char* what;
    httplib::Headers headers;
    bool served;
  };
  // Host has to name the loopback address or localhost together with the front's own port. An
  // Origin header is refused whatever it holds, even when it names the front itself.
  const Case cases[] = {
      {"its own address", {}, true},
      {"localhost with its port", {{"Host", "localhost:" + port}}, true},
      {"another host", {{"Host", "evil.example:" + port}}, false},
      {"another host without a port", {{"Host", "evil.example"}}, false},
      {"its address without the port", {{"Host", "127.0.0.1"}}, false},
      {"another port", {{"Host", "127.0.0.1:1"}}, false},
      {"a web page's request", {{"Origin", "http://evil.example"}}, false},
      {"a page served from loopback", {{"Origin", "http://127.0.0.1:" + port}}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The first row passes no headers, so the library fills in Host from the address and port it
    // connects to.
    auto r = clientFor(front).Post("/Framelo/Chk_Uname", k.headers, "un=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.served ? 200 : 403);
    EXPECT_EQ(Json::parse(r->body, nullptr, false).value("result", ""), k.served ? "ok" : "error");
  }
  // An Origin with no value is still a page's request; the library's client would not send one.
  // The refused request's body, and what follows it, is never read as a request.
  const std::string next = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\n\r\n";
  // No value, a blank and a tab, the last with a lower-case name: header names do not depend on
  // case, and an empty value must not pass for a missing header.
  for (const char* origin : {"Origin:\r\n", "Origin: \r\n", "origin:\t\r\n"}) {
    SCOPED_TRACE(origin);
    // The body "un=x" is the announced 4 bytes, so a complete second request follows it. A front
    // that kept the connection open would answer that one too.
    const RawReply r = sendRaw(front, rawPost(front, std::string(origin) + "Content-Length: 4\r\n") + "un=x" + next);
    EXPECT_EQ(r.bytes.rfind("HTTP/1.1 403", 0), 0u) << r.bytes;
    EXPECT_NE(r.bytes.find("Forbidden"), std::string::npos);
    EXPECT_EQ(countOf(r.bytes, "HTTP/1.1 "), 1u) << r.bytes;
    EXPECT_TRUE(r.closed);
  }
  // The same raw request without an Origin is served, so the refusals above come from that header
  // and not from the way the bytes are sent. "Connection: close" lets sendRaw return at once
  // instead of waiting out its time.
  const RawReply plain = sendRaw(front, rawPost(front, "Content-Length: 4\r\nConnection: close\r\n") + "un=x");
  EXPECT_EQ(plain.bytes.rfind("HTTP/1.1 200", 0), 0u) << plain.bytes;

  // A refused request changes nothing: the name it would have taken stays free.
  const std::string name = "un=%EC%B9%A8%EC%9E%85%EC%9E%90";
  auto made = clientFor(front).Post("/Framelo/Make_id", {{"Origin", "http://evil.example"}}, name + "&fc=",
                                    "application/x-www-form-urlencoded");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->status, 403);
  // The same name, now without an Origin: "ok" means that no account took it.
  auto free = clientFor(front).Post("/Framelo/Chk_Uname", name, "application/x-www-form-urlencoded");
  ASSERT_TRUE(free);
  EXPECT_EQ(Json::parse(free->body).value("result", ""), "ok");
}

TEST_F(Http, RefusedSocketsStillDrainingAreBounded) {
  // Clients that send a refused request and stay open and silent: the front keeps their sockets
  // a while, in descriptors outside its connection limit, and no more than kMaxLingering of them.
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{});
  };
  const auto before = openFiles();
  const std::string refused = "POST /Framelo/Chk_Uname HTTP/1.1\r\nHost: page.example\r\nContent-Length: 4\r\n\r\nun=x";
  constexpr int kClients = 3 * HttpFront::kMaxLingering;
  std::vector<int> clients;
  for (int i = 0; i < kClients; ++i) {
    const int fd = connectTo(front.port());
    ASSERT_GE(fd, 0);
    ::send(fd, refused.data(), refused.size(), MSG_NOSIGNAL);
    clients.push_back(fd);
  }
  // Every refusal is out once every client has read its answer's end.
  for (int fd : clients) {
    pollfd p{fd, POLLIN, 0};
    char buf[4096];
    while (::poll(&p, 1, 2000) == 1 && ::recv(fd, buf, sizeof buf, 0) > 0) {
    }
  }
  // The library closes its own descriptor of each soon after; a draining socket stays far longer.
  const auto draining = [&] { return openFiles() - before - kClients; };
  for (int wait = 0; wait < 15 && draining() > HttpFront::kMaxLingering; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_LE(draining(), HttpFront::kMaxLingering);
  for (int fd : clients) ::close(fd);
}

TEST_F(Http, ALostConnectionGivesTheClientNoReply) {
  auto c = clientFor(front);
  server.loseNext("/Framelo/Chk_Uname");
  // The lost request reaches the client as a failed call with no response at all, not as an HTTP
  // error status.
  EXPECT_FALSE(c.Post("/Framelo/Chk_Uname", "un=x", "application/x-www-form-urlencoded"));
  // The fault was for one request, so the same client gets through on its next try.
  auto next = c.Post("/Framelo/Chk_Uname", "un=x", "application/x-www-form-urlencoded");
  ASSERT_TRUE(next);
  EXPECT_EQ(Json::parse(next->body).value("result", ""), "ok");
}

TEST_F(Http, ALostReplyIsAStatusLineWithoutItsPromisedBody) {
  server.loseReplyNext("/Framelo/Chk_Uname");
  const RawReply r = sendRaw(front, formRequest(front.port(), "/Framelo/Chk_Uname", "un=x"));
  EXPECT_TRUE(r.closed);
  EXPECT_EQ(r.bytes.rfind("HTTP/1.1 200", 0), 0u) << r.bytes;
  EXPECT_NE(r.bytes.find("Content-Length: 1\r\n"), std::string::npos) << r.bytes;
  const std::size_t headEnd = r.bytes.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos);
  EXPECT_EQ(r.bytes.size(), headEnd + 4) << "a body came: " << r.bytes;
}

TEST_F(Http, ALateReplyWaitsWithoutHoldingUpOthers) {
  server.delayNext("/Framelo/Chk_Key", std::chrono::milliseconds(600));
  const auto start = std::chrono::steady_clock::now();
  auto late = std::async(std::launch::async, [this] {
    auto r = clientFor(front).Post("/Framelo/Chk_Key", "mk=x", "application/x-www-form-urlencoded");
    return r ? r->body : std::string("no reply");
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the late request reaches the server
  // Many more requests than the library has threads are answered while the late one waits.
  for (int i = 0; i < 3 * HttpFront::kThreads; ++i) {
    auto r = clientFor(front).Post("/Framelo/Chk_Uname", "un=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(Json::parse(r->body).value("result", ""), "ok");
  }
  EXPECT_EQ(late.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  EXPECT_EQ(Json::parse(late.get(), nullptr, false).value("message", ""), "MemberNotFound");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
}

TEST_F(Http, AHeldReplyArrivesWhenReleased) {
  server.holdNext("/Framelo/Chk_Uname");
  // std::launch::async is required. A deferred task would not start before get, and the loop below
  // would wait for a held request that never comes.
  auto pending = std::async(std::launch::async, [this] {
    auto c = clientFor(front);
    auto r = c.Post("/Framelo/Chk_Uname", "un=x", "application/x-www-form-urlencoded");
    return r ? r->body : std::string("no reply");
  });
  while (server.heldCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The request has reached the server, but the client must still be waiting, so no part of the
  // reply went out early.
  EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  server.releaseHeld();
  EXPECT_EQ(Json::parse(pending.get()).value("result", ""), "ok");
}

TEST(HttpStop, ARequestHeldWhileStoppingIsAnsweredAndTheStopReturns) {
  // Every request is held. The client sends its next request on the same connection as soon as
  // the stop's release answers the first, so that it is held while the front is stopping.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    Server server(testOptions());
    server.holdNext("/Framelo/Chk_Uname", kEveryRequest);
    HttpFront front(server);
    ASSERT_TRUE(front.start(0));
    const std::string request = formRequest(front.port(), "/Framelo/Chk_Uname", "un=x");
    const int fd = connectTo(front.port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    while (server.heldCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread stopper([&] { front.stop(); });
    std::string got;
    char buf[4096];
    bool sentAgain = false;
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) {
      got.append(buf, static_cast<std::size_t>(n));
      if (!sentAgain && got.find("success") != std::string::npos) {
        sentAgain = true;
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
      }
    }
    stopper.join();  // the library refuses to stop with a connection waiting, and ends the program
    ::close(fd);
    EXPECT_EQ(got.rfind("HTTP/1.1 200", 0), 0u) << got;
    EXPECT_TRUE(sentAgain);
    EXPECT_EQ(server.heldCount(), 0u);
  }
}

TEST(HttpStop, StopReleasesHeldRepliesFreesThePortAndAPortIsNeverShared) {
  Server server(testOptions());
  HttpFront front(server);
  ASSERT_TRUE(front.start(0));
  const int port = front.port();
  EXPECT_GT(port, 0);
  server.holdNext("/Framelo/Chk_Uname");
  auto pending = std::async(std::launch::async, [port] {
    httplib::Client c(HttpFront::kAddress, port);
    return static_cast<bool>(c.Post("/Framelo/Chk_Uname", "un=x", "application/x-www-form-urlencoded"));
  });
  while (server.heldCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  front.stop();
  EXPECT_TRUE(pending.get()) << "the released reply did not go out before the stop";
  HttpFront again(server);
  EXPECT_TRUE(again.start(port));
  // A second server on a port in use is refused rather than sharing it.
  HttpFront rival(server);
  EXPECT_FALSE(rival.start(port));
}

}  // namespace
}  // namespace framelo::localserver::test

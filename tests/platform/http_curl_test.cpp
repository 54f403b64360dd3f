// The libcurl transport against a real server on loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/http/Client.hpp"
#include "platform/http/CurlTransport.hpp"

using namespace fl::http;
using namespace std::chrono_literals;

namespace {

struct Outcome {
    // Stays -1 unless a status arrives, which keeps a refused send apart from 0, a request sent
    // without an answer.
    int status = -1;
    std::string body;
    bool complete = false;
    bool ioError = false;
    bool done() const { return complete || ioError; }
};

// Runs a real HTTP server on a thread of its own for one test. The constructor returns once the
// server is running, so a request can follow at once; the destructor ends waiting handlers, stops
// the server and joins the thread, in that order.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Post("/Framelo/echo", [](const httplib::Request& rq, httplib::Response& rs) {
            std::string body = rq.get_header_value("Content-Type") + "|";
            // The params are a map sorted by name, so td is echoed before ud whatever their order
            // in the request.
            for (const auto& [k, v] : rq.params) body += k + "=" + v + ";";
            rs.set_content(body, "text/plain");
        });
        // Holds its answer back until the server is being torn down, so the client's own time
        // limit must end the request.
        server_.Post("/Framelo/slow", [this](const httplib::Request&, httplib::Response& rs) {
            while (!stopping_) std::this_thread::sleep_for(5ms);
            rs.set_content("late", "text/plain");
        });
        server_.Post("/Framelo/broken", [](const httplib::Request&, httplib::Response& rs) {
            rs.status = 500;
            rs.set_content("<html>error</html>", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        // Set before the stop: a slow handler still looping would keep the server's thread from
        // ending and join() from returning.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// A port on which nothing listens: bound once, then released.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one, which getsockname then reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The handlers keep a reference to the outcome, so it must stay in place until the request has
// ended or been removed.
Listener record(Outcome& o) {
    return Listener{[&o](int s) { o.status = s; },
                    [&o](const std::string& b) {
                        o.body = b;
                        o.complete = true;
                    },
                    [&o](const std::string&) { o.ioError = true; }};
}

// Turns the loop until every outcome is in (a bound for a broken build, not a speed check).
void pollUntilDone(Client& client, const std::vector<Outcome*>& all) {
    // Longer than the default 10 s limit of makeClient, so a transfer that times out still reports
    // before this. On expiry the function just returns, and the caller's expectations fail on the
    // unfinished outcomes.
    auto deadline = std::chrono::steady_clock::now() + 20s;
    auto finished = [&] {
        for (const Outcome* o : all)
            if (!o->done()) return false;
        return true;
    };
    while (!finished() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
}

Client makeClient(const std::string& base, std::chrono::milliseconds total = 10s) {
    return Client(base, std::make_unique<CurlTransport>(2000ms, total));
}

}  // namespace

TEST(HttpCurl, PostsTheFormAndDeliversTheBody) {
    LoopbackServer server;
    // The base ends in a slash and the path starts with one; they must be joined with a single
    // slash, as a doubled one would miss the route.
    Client client = makeClient(server.base() + "/");
    // Sized at once: the listeners and the list of pointers hold addresses into the vector, and
    // growing it would move the elements.
    std::vector<Outcome> outcomes(4);
    std::vector<Outcome*> all;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        // The value holds a space, &, = and a comma, so it comes back whole only if it was encoded
        // for the form; the number ties a reply to its request.
        client.post("/Framelo/echo", {{"ud", std::to_string(i)}, {"td", "말풍선 a&b=1,2"}}, record(outcomes[i]));
        all.push_back(&outcomes[i]);
    }
    EXPECT_EQ(client.transport().active(), 4u);  // all in flight at once
    pollUntilDone(client, all);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].status, 200);
        EXPECT_TRUE(outcomes[i].complete);
        EXPECT_EQ(outcomes[i].body,
                  "application/x-www-form-urlencoded|td=말풍선 a&b=1,2;ud=" + std::to_string(i) + ";");
    }
}

TEST(HttpCurl, NoAnswerIsStatusZeroAndARefusedSendHasNoStatus) {
    LoopbackServer server;
    struct Case {
        const char* what;
        std::string base;
        std::string path;
        std::chrono::milliseconds total;
        int status;  // 0: sent, no answer; -1: refused before it left, no status at all
    };
    const std::vector<Case> cases = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort()), "/Framelo/echo", 10s, 0},
        {"timed out", server.base(), "/Framelo/slow", 200ms, 0},
        {"not a web address", "gopher://127.0.0.1", "/Framelo/echo", 10s, -1},
        {"plain http off this machine", "http://192.0.2.1", "/Framelo/echo", 10s, -1},
        {"no address", "", "/Framelo/echo", 10s, -1},
    };
    for (const Case& c : cases) {
        Client client = makeClient(c.base, c.total);
        Outcome o;
        client.post(c.path, {{"ud", "1"}}, record(o));
        pollUntilDone(client, {&o});
        EXPECT_EQ(o.status, c.status) << c.what;
        EXPECT_TRUE(o.ioError) << c.what;
        EXPECT_FALSE(o.complete) << c.what;
    }
}

TEST(HttpCurl, PlainHttpOnlyToThisMachine) {
    const struct {
        const char* url;
        bool allowed;
    } rows[] = {
        {"https://maker.example/Framelo", true},
        {"https://127.0.0.1:18406", true},
        {"http://127.0.0.1:18406", true},
        {"http://127.255.10.2", true},
        {"http://localhost:8080", true},
        {"http://[::1]:18406", true},
        {"http://127.evil.example", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://localhost.evil.example", false},
        {"http://evil-localhost", false},
        {"http://128.0.0.1", false},
        {"http://192.0.2.1", false},
        {"http://[::ffff:127.0.0.1]", false},
        {"http://127.0.0.1@evil.example", false},
        {"ftp://127.0.0.1", false},
        {"", false},
    };
    for (const auto& row : rows) EXPECT_EQ(addressAllowed(row.url), row.allowed) << row.url;
}

// A certificate that nobody vouches for, made for this test alone.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago to an hour ahead, so the dates are not what makes the client
        // refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Issuer and subject are the same, and the certificate is signed with its own key. Signing
        // comes last because the signature covers the fields set above.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(HttpCurl, UntrustedCertificateIsNoAnswer) {
    SelfSigned id;
    httplib::SSLServer server(id.cert, id.key);
    bool reached = false;
    server.Post("/Framelo/Chk_Key", [&](const httplib::Request&, httplib::Response& rs) {
        reached = true;
        rs.set_content("{}", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    Client client = makeClient("https://127.0.0.1:" + std::to_string(port));
    Outcome o;
    client.post("/Framelo/Chk_Key", {{"mk", "account-key"}}, record(o));
    pollUntilDone(client, {&o});
    // Stop and join come before the checks, so no handler can still be writing reached, a plain
    // bool, while it is read.
    server.stop();
    thread.join();
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.ioError);
    EXPECT_FALSE(reached);  // the key never left on an unchecked connection
}

TEST(HttpCurl, ErrorStatusReachesTheStatusHandlerOnly) {
    LoopbackServer server;
    Client client = makeClient(server.base());
    Outcome broken, missing;
    // The 500 carries a body, which must not reach the complete handler; the other path has no
    // route, so the server itself answers 404.
    client.post("/Framelo/broken", {}, record(broken));
    client.post("/Framelo/func_No99", {}, record(missing));
    pollUntilDone(client, {&broken, &missing});
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(broken.ioError && missing.ioError);
    EXPECT_FALSE(broken.complete || missing.complete);
}

TEST(HttpCurl, RemovedRequestIsDroppedWhenItEnds) {
    LoopbackServer server;
    Client client = makeClient(server.base());
    Outcome dropped, kept;
    RequestId id = client.post("/Framelo/echo", {{"ud", "1"}}, record(dropped));
    client.post("/Framelo/echo", {{"ud", "2"}}, record(kept));
    client.remove(id);
    // Waits for the kept request alone, as the removed one reports nothing. The loop after it runs
    // until no transfer is active, so the dropped one has ended before the checks.
    pollUntilDone(client, {&kept});
    while (client.transport().active() > 0) client.poll();
    EXPECT_EQ(dropped.status, -1);
    EXPECT_FALSE(dropped.done());
    EXPECT_TRUE(kept.complete);
}

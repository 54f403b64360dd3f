// The request frame over the in-process transport: callback order, delays, holds, losses,
// and listeners removed while their reply is on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/Client.hpp"
#include "platform/http/InProcessTransport.hpp"

using namespace fl::http;

namespace {

// Feeds a Client from a small server function instead of a network. The tests compare two logs:
// calls shows what reached the server and events what the listeners heard, so a request lost on
// the way out can be told from one whose reply was lost.
struct HttpInProcess : ::testing::Test {
    std::vector<std::string> calls;  // what the server saw, as "path?name=value"
    InProcessTransport* transport = nullptr;
    std::unique_ptr<Client> client;
    std::vector<std::string> events;  // what the app heard

    void SetUp() override {
        auto t = std::make_unique<InProcessTransport>([this](const std::string& path, const FormMap& form) {
            std::string seen = path;
            for (const auto& [k, v] : form) seen += "?" + k + "=" + v;
            calls.push_back(seen);
            if (path == "/Framelo/missing") return Reply{404, "not here"};
            // The reply repeats n, so an event shows which request it answers.
            return Reply{200, "{\"result\":\"ok\",\"n\":\"" + (form.count("n") ? form.at("n") : "") + "\"}"};
        });
        // Taken before the move: the client owns the transport from then on, and the tests steer
        // it through this pointer while the client lives.
        transport = t.get();
        client = std::make_unique<Client>("http://server.test/", std::move(t));
    }

    Listener listen(const std::string& tag) {
        return Listener{
            [this, tag](int status) { events.push_back(tag + " status " + std::to_string(status)); },
            [this, tag](const std::string& body) { events.push_back(tag + " complete " + body); },
            [this, tag](const std::string&) { events.push_back(tag + " ioerror"); },
        };
    }

    RequestId send(const std::string& tag, const std::string& path = "/Framelo/func_No4") {
        return client->post(path, {{"n", tag}}, listen(tag));
    }
};

}  // namespace

TEST(HttpForm, EncodesEveryValueAndDecodesItBack) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    const std::vector<Case> cases = {
        {"abc-._~09", "abc-._~09"},
        {"a b", "a%20b"},
        {"1,2,0", "1%2C2%2C0"},
        {"a&b=c+d%", "a%26b%3Dc%2Bd%25"},
        {"텍스트", "%ED%85%8D%EC%8A%A4%ED%8A%B8"},
        {"", ""},
        {std::string("a\0b\n", 4), "a%00b%0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.value), c.encoded) << c.value;
        // The value travels through a whole form, so an unescaped & or = in it would split the
        // field and fail the comparison.
        FormMap back = decodeForm(encodeForm({{"k", c.value}}));
        EXPECT_EQ(back.at("k"), c.value) << c.value;
    }
    // Fields keep the order given: ud stays before ti, though ti sorts first.
    EXPECT_EQ(encodeForm({{"ud", "7"}, {"ti", "제목 1"}}), "ud=7&ti=%EC%A0%9C%EB%AA%A9%201");
    // What browsers and other clients send is read as well; a broken escape is kept as written.
    FormMap loose = decodeForm("a=x+y&b=%4&c&&d=%zz");
    EXPECT_EQ(loose.at("a"), "x y");
    // %4 has one hex digit and %zz none, so both stay as text; c has no = and reads as empty.
    EXPECT_EQ(loose.at("b"), "%4");
    EXPECT_EQ(loose.at("c"), "");
    EXPECT_EQ(loose.at("d"), "%zz");
}

TEST_F(HttpInProcess, DeliversStatusThenBodyOnlyFromPoll) {
    send("a");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(calls.empty());  // the request reaches the server on the next turn
    client->poll();
    ASSERT_EQ(calls, std::vector<std::string>{"/Framelo/func_No4?n=a"});
    EXPECT_EQ(events, (std::vector<std::string>{"a status 200", "a complete {\"result\":\"ok\",\"n\":\"a\"}"}));
    EXPECT_EQ(client->listening(), 0u);
    EXPECT_EQ(transport->sentTo("/Framelo/func_No4"), 1u);
}

TEST_F(HttpInProcess, FailuresReportStatusThenIoError) {
    transport->loseNext();
    send("lost");
    send("gone", "/Framelo/missing");
    client->poll();
    EXPECT_EQ(calls, std::vector<std::string>{"/Framelo/missing?n=gone"});  // the lost one never arrived
    EXPECT_EQ(events, (std::vector<std::string>{"lost status 0", "lost ioerror", "gone status 404", "gone ioerror"}));

    events.clear();
    transport->failNext(503);
    send("busy");
    client->poll();
    EXPECT_EQ(events, (std::vector<std::string>{"busy status 503", "busy ioerror"}));

    // Refused before it left: no status at all, only the I/O error.
    events.clear();
    calls.clear();
    transport->refuseNext();
    send("refused");
    client->poll();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"refused ioerror"}));
}

TEST_F(HttpInProcess, LostReplyStillReachedTheServer) {
    // The planner chooses a request's fate. Here the app hears the same as for a request lost on
    // the way out, status 0 and an I/O error, but the server has handled it: status 0 does not
    // tell whether the request took effect.
    transport->setPlanner([](const InProcessTransport::Seen&) {
        return InProcessTransport::Plan{InProcessTransport::Fate::LoseReply, 0};
    });
    send("pay");
    client->poll();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"pay status 0", "pay ioerror"}));
}

TEST_F(HttpInProcess, DelaysCountLoopTurns) {
    // Two extra turns: polls 1 and 2 deliver nothing, and poll 3 brings status and body.
    transport->setDelay(2);
    send("slow");
    client->poll();
    client->poll();
    EXPECT_TRUE(events.empty());
    client->poll();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(HttpInProcess, HeldRepliesArriveInTheOrderReleased) {
    transport->setHold(true);
    RequestId a = send("a");
    RequestId b = send("b");
    RequestId c = send("c");
    client->poll();
    EXPECT_EQ(calls.size(), 3u);  // the server has answered all three, in sending order
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(transport->held(), (std::vector<RequestId>{a, b, c}));

    // c is released before a and is heard before it. The loss of b comes out ahead of both, though
    // it was asked for after the release of c.
    transport->release(c);
    transport->lose(b);
    transport->release(a);
    client->poll();
    EXPECT_EQ(events, (std::vector<std::string>{"b status 0", "b ioerror", "c status 200",
                                                "c complete {\"result\":\"ok\",\"n\":\"c\"}", "a status 200",
                                                "a complete {\"result\":\"ok\",\"n\":\"a\"}"}));
    EXPECT_TRUE(transport->held().empty());
}

TEST_F(HttpInProcess, RemovedListenerDropsTheLateReply) {
    transport->setHold(true);
    RequestId a = send("a");
    send("b");
    client->poll();
    // The server has already answered a, so just the listener is left to take away; the reply to b
    // must still arrive.
    client->remove(a);
    transport->releaseAll();
    client->poll();
    EXPECT_EQ(events, (std::vector<std::string>{"b status 200", "b complete {\"result\":\"ok\",\"n\":\"b\"}"}));
}

TEST_F(HttpInProcess, HandlersMayRemoveAndSendFromInsideCallbacks) {
    // The status handler reads this by reference. It runs inside poll(), by which time post() has
    // returned the id.
    RequestId first = 0;
    first = client->post("/Framelo/func_No1", {{"n", "1"}},
                         Listener{[&](int) {
                                      events.push_back("status");
                                      client->remove(first);  // detached before its completion
                                      send("resend");
                                  },
                                  [&](const std::string&) { events.push_back("complete"); }, {}});
    client->poll();
    EXPECT_EQ(events, std::vector<std::string>{"status"});  // the resend waits for the next turn
    client->poll();
    // One status from the first request, then status and body of the resend; the first request's
    // completion is missing although its reply was a 200.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], "resend status 200");
}

TEST(HttpServe, PlugsAServerCoreIn) {
    // Shows what serve() works with: a handle(path, form) whose result has a status, a body and a
    // delay.
    struct Core {
        struct Out {
            int status;
            std::string body;
            std::chrono::milliseconds delay;
        };
        Out handle(const std::string& path, const std::map<std::string, std::string>& form) {
            if (form.at("mk") == "lost") return {0, "", std::chrono::milliseconds(0)};
            return {201, path + ":" + form.at("mk"), std::chrono::milliseconds(form.at("mk") == "slow" ? 100 : 0)};
        }
    } core;
    Client client("http://x", std::make_unique<InProcessTransport>(serve(core)));
    std::vector<std::string> heard;
    // There is no slash at the end of the base or the start of the path, so the client adds it:
    // the core sees /Framelo/Chk_Key.
    for (const char* key : {"slow", "k&1", "lost"})
        client.post("Framelo/Chk_Key", {{"mk", key}},
                    Listener{[&](int s) { heard.push_back(std::to_string(s)); },
                             [&](const std::string& b) { heard.push_back(b); }, {}});
    client.poll();
    // The slow reply is not due yet, so the two sent later overtake it. "k&1" comes back whole,
    // and "lost" leaves just its 0, as its I/O error handler is empty.
    EXPECT_EQ(heard, (std::vector<std::string>{"201", "/Framelo/Chk_Key:k&1", "0"}));
    heard.clear();
    client.poll();
    client.poll();  // 100 ms is three frames
    EXPECT_TRUE(heard.empty());
    // Poll 1 handed the request over, polls 2 and 3 were waiting time, and the delay of three
    // turns ends on poll 4.
    client.poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"201", "/Framelo/Chk_Key:slow"}));
}

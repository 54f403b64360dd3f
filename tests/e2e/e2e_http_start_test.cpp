// The app's start over real HTTP against the stand-in server on a loopback port: a new writer
// signs up, the next start goes straight in, and another phone logs in with the account code.

#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "net/introclip.hpp"
#include "platform/http/CurlTransport.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

std::unique_ptr<fl::http::Transport> network() {
    return std::make_unique<fl::http::CurlTransport>(std::chrono::seconds(5), std::chrono::seconds(10));
}

TEST(HttpStart, ANewWriterSignsUpAndEveryLaterStartGoesStraightToTheMainMenu) {
    localserver::Server server;
    localserver::HttpFront front(server);
    ASSERT_TRUE(front.start(0));
    const std::string base = "http://127.0.0.1:" + std::to_string(front.port());

    TempDir first("http-first"), second("http-second");
    std::string key;
    {
        Phone phone(first.path(), base, network());
        AppRoot& root = phone.start();
        ASSERT_TRUE(phone.runUntil([&] { return root.isIntroMcNum == 1; }));
        phone.tap("introMC.btn_next");
        phone.runUntil([&] { return root.introMC->onForm(); });
        phone.typeInto("introMC.txt_createname", "이어달리기");
        phone.tap("introMC.btn_create");
        ASSERT_TRUE(phone.runToMainMenu());
        EXPECT_EQ(root.qlyGameUserName, "이어달리기");
        EXPECT_EQ(root.isIntroMcNum, 0);
        key = phone.keys->read().value_or("");
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(root.qlyGameIdInfoString, key);

        // The next start checks the stored key and goes on without the popup.
        AppRoot& again = phone.start();
        ASSERT_TRUE(phone.runToMainMenu());
        EXPECT_EQ(again.qlyGameUserName, "이어달리기");
        EXPECT_EQ(again.isIntroMcNum, 0);
    }
    {
        // Another phone takes the account over with its code.
        Phone phone(second.path(), base, network());
        AppRoot& root = phone.start();
        ASSERT_TRUE(phone.runUntil([&] { return root.isIntroMcNum == 1; }));
        phone.tap("introMC.btn_next");
        phone.runUntil([&] { return root.introMC->onForm(); });
        phone.typeInto("introMC.txt_uniquecode", key);
        phone.tap("introMC.btn_code");
        ASSERT_TRUE(phone.runToMainMenu());
        EXPECT_EQ(root.qlyGameUserName, "이어달리기");
        EXPECT_EQ(phone.keys->read().value_or(""), key);
    }
    front.stop();
}

}  // namespace
}  // namespace framelo::e2e

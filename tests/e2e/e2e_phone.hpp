#pragma once
// One phone running the whole app headless against the stand-in server: its own data folder
// (local record and account key), its own stage and services, and the root on its stage.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "tests/support/TestPhone.hpp"

namespace framelo::e2e {

// The art, strict, loaded once for the whole program.
void loadArt();

class Phone : public test::TestPhone {
public:
    // A phone whose data lives in dir (kept across restarts) and whose requests go through
    // the transport to the server at `base`.
    Phone(const std::filesystem::path& dir, std::string base, std::unique_ptr<fl::http::Transport> transport);
    ~Phone();

    // The app starts (again): a new root, the phone's stored record and key as they are.
    AppRoot& start();
    bool runToMainMenu() { return runUntil([this] { return root->gameMenuNum == 1; }); }

    // The sign-up popup's controls.
    void tap(const std::string& path) { headless.tap(path); }
    // Replaces the field's text with what the writer types.
    void typeInto(const std::string& path, const std::string& text);
    std::string popupText(const std::string& field) const;

    std::shared_ptr<AppRoot> root;
};

// A new writer, signed up by name over real HTTP against the stand-in server listening on
// this loopback port, standing at the main menu; null when the start did not get there.
std::unique_ptr<Phone> signedUpOverHttp(const std::filesystem::path& dir, int port, const std::string& name);

// A fresh folder below the tests' output folder, removed with the object.
class TempDir : public test::TempDir {
public:
    explicit TempDir(const std::string& name) : test::TempDir("e2e", name) {}
};

// A test with a new writer signed up over HTTP, standing at the main menu, and the stand-in
// server it talks to beside it.
class SignedUpOverHttp : public ::testing::Test {
protected:
    SignedUpOverHttp(std::string writer, const std::string& folder, localserver::Options options = {})
        : server(std::move(options)), dir(folder), writer_(std::move(writer)) {}
    void SetUp() override {
        ASSERT_TRUE(front.start(0));
        phone = signedUpOverHttp(dir.path(), front.port(), writer_);
        ASSERT_TRUE(phone);
    }
    // The phone's open connections go first, so that the server does not wait them out.
    void TearDown() override {
        phone.reset();
        front.stop();
    }

    AppRoot& root() { return *phone->root; }
    std::string state() { return root().isMessageNum == 1 ? root().messageMC->currentFrameLabel() : "(closed)"; }
    bool reaches(const std::string& label) { return phone->runUntil([&] { return state() == label; }); }
    // Asks the server directly, past the app.
    nlohmann::json ask(const std::string& path, const localserver::Form& form) {
        return nlohmann::json::parse(server.handle(path, form).body);
    }
    std::string uid() { return std::to_string(root().myUid); }
    // The writer's profile as the server's account load gives it.
    nlohmann::json account() { return ask("/Framelo/Load_Data", {{"ud", uid()}})["info"][0]; }

    localserver::Server server;
    localserver::HttpFront front{server};
    TempDir dir;
    std::unique_ptr<Phone> phone;

private:
    std::string writer_;
};

}  // namespace framelo::e2e

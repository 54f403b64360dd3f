#pragma once
// A whole root on a stage with test services: an in-process server that answers the start-up
// requests from a small table, a temporary data folder, a recording sound sink, strict art.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/art/Library.hpp"
#include "platform/device/Device.hpp"
#include "platform/display/Stage.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/http/Client.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"
#include "tests/support/TestPhone.hpp"

namespace framelo::test {

// The root with the stages of other concerns traced, so that their order can be read back.
class TracedRoot : public AppRoot {
public:
    using AppRoot::AppRoot;

    std::vector<std::string> trace;
    bool entryOpensTutorial = false;  // the main menu's entry opens tutorial 1

    void currentDateCheck() override { trace.push_back("currentDateCheck"); }
    void isInitCheck() override { trace.push_back("isInitCheck"); }
    void adVerCheck() override { trace.push_back("adVerCheck"); }

protected:
    void menuMCEntry(int n) override {
        const bool shown = menuMC(n)->parent() == mc_menuloadclip().get() && mc_menuloadclip()->numChildren() == 1;
        trace.push_back("entry" + std::to_string(n) + (shown && gameMenuNum == n ? "" : " (not shown)"));
        AppRoot::menuMCEntry(n);
        if (n == 1 && entryOpensTutorial) tutoMCOpen(1);
    }
};

// The maker's server as far as the start-up needs it.
struct StartupServer {
    std::map<std::string, int> accounts;  // key -> uid
    std::string gameVersion = "1.0.6";
    std::string currentTime = "2026-03-14 09:26:53";
    nlohmann::json info = nlohmann::json::object();  // extra profile fields
    nlohmann::json data = nlohmann::json::object();  // slot pages
    int recom = 0, like = 0;

    fl::http::Reply answer(const std::string& path, const fl::http::FormMap& form) const;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // Makes the root and puts it on the stage: the first two start-up stages run at once.
    TracedRoot& start();
    // n passes of the loop: replies delivered, then one frame.
    void pump(int turns = 1) { headless.tick(turns); }
    // Until the root reaches "main" (at most `turns`).
    void runToMain(int turns = 60);

    const std::vector<fl::http::InProcessTransport::Seen>& sent() const { return transport->sent(); }

private:
    TempDir home_{"app-shell", ""};
    std::unique_ptr<TestPhone> makePhone();

protected:
    std::filesystem::path dir = home_.path();
    StartupServer server;
    fl::http::InProcessTransport* transport = nullptr;
    std::unique_ptr<TestPhone> phone_ = makePhone();
    TestPhone& phone = *phone_;
    fl::Settings& settings = phone.settings;
    fl::Headless& headless = phone.headless;
    fl::Stage& stage = phone.stage;
    fl::ManualClock& clock = phone.clock;
    std::unique_ptr<fl::http::Client>& http = phone.http;
    std::unique_ptr<fl::store::Record>& record = phone.record;
    std::unique_ptr<fl::store::ProtectedStorage>& keys = phone.keys;
    fl::sound::RecordingSounds& sound = phone.sound;
    std::unique_ptr<fl::ads::AdNetwork>& ads = phone.ads;
    std::unique_ptr<fl::photos::PhotoLibrary>& photos = phone.photos;
    fl::device::Device& device = phone.device;
    std::shared_ptr<TracedRoot> root;
};

}  // namespace framelo::test

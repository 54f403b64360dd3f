#pragma once
// One phone for every test that builds a whole root: the platform services a root needs, a
// headless stage, and a data and photo folder of its own. The fixtures and the end-to-end
// tests hold one and expose its members under their own names.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/device/Device.hpp"
#include "platform/display/Stage.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/http/Client.hpp"
#include "platform/http/Transport.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"

namespace framelo::test {

// The art, strict, loaded once for the whole program.
void loadTestArt();

// A fresh folder below the tests' output folder (area/name-pid-serial), removed with the object.
class TempDir {
public:
    TempDir(const std::string& area, const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& sub) const { return path_ / sub; }

private:
    std::filesystem::path path_;
};

// Which services the phone's main loop polls on each pass. A fixture that delivers some of
// them itself, at moments of its own choosing, leaves those out.
struct PhonePumps {
    bool http = true;
    bool ads = true;
    bool photos = true;
};

class TestPhone {
public:
    // Requests go through the transport to `base`; the local record and the account key live
    // in dataDir, exported pictures in photoDir. Both folders are the caller's and are kept
    // across restarts of the app.
    TestPhone(std::filesystem::path dataDir, std::filesystem::path photoDir, std::string base,
              std::unique_ptr<fl::http::Transport> transport, PhonePumps pumps = {},
              fl::Clock::TimePoint start = fl::Clock::TimePoint{});
    ~TestPhone();
    TestPhone(const TestPhone&) = delete;
    TestPhone& operator=(const TestPhone&) = delete;

    // What a root is made from, as the phone holds it now.
    AppServices services();
    // A new root of the class on the stage (the first two start-up stages run at once).
    template <class Root = AppRoot>
    std::shared_ptr<Root> makeRoot() {
        auto r = fl::create<Root>(services());
        headless.stage().root().addChild(r);
        return r;
    }
    // The app ends as a closed app does: its root taken off the stage, its record written
    // out and read again from the data folder by the next root.
    void closeApp(std::shared_ptr<AppRoot>& root);

    // Passes of the main loop until done() holds or the wall time runs out; false on time out.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

    fl::Settings settings;
    fl::Headless headless;
    fl::Stage& stage = headless.stage();
    fl::ManualClock clock;
    std::unique_ptr<fl::http::Client> http;
    std::unique_ptr<fl::store::Record> record;
    std::unique_ptr<fl::store::ProtectedStorage> keys;
    fl::sound::RecordingSounds sound;
    std::unique_ptr<fl::ads::AdNetwork> ads;
    std::unique_ptr<fl::photos::PhotoLibrary> photos;
    fl::device::Device device{[](const std::vector<std::string>&) { return true; }};
};

}  // namespace framelo::test

#pragma once
// One phone running the whole app headless against the stand-in server: its own data folder
// (local record and account key), its own stage and services, and the root on its stage.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppRoot.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/device/Device.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/http/Client.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"

namespace framelo::e2e {

// The art, strict, loaded once for the whole program.
void loadArt();

class Phone {
public:
    // A phone whose data lives in dir (kept across restarts) and whose requests go through
    // the transport to the server at `base`.
    Phone(const std::filesystem::path& dir, std::string base, std::unique_ptr<fl::http::Transport> transport);
    ~Phone();

    // The app starts (again): a new root, the phone's stored record and key as they are.
    AppRoot& start();
    // Passes of the main loop until done() holds or the time runs out; false on time out.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
    bool runToMainMenu() { return runUntil([this] { return root->gameMenuNum == 1; }); }

    // The sign-up popup's controls.
    void tap(const std::string& path) { headless.tap(path); }
    // Replaces the field's text with what the writer types.
    void typeInto(const std::string& path, const std::string& text);
    std::string popupText(const std::string& field) const;

    fl::Settings settings;
    fl::Headless headless;
    fl::ManualClock clock;
    std::unique_ptr<fl::http::Client> http;
    std::unique_ptr<fl::store::Record> record;
    std::unique_ptr<fl::store::ProtectedStorage> keys;
    fl::sound::RecordingSounds sound;
    std::unique_ptr<fl::ads::AdNetwork> ads;
    std::unique_ptr<fl::photos::PhotoLibrary> photos;
    fl::device::Device device{[](const std::vector<std::string>&) { return true; }};
    std::shared_ptr<AppRoot> root;
};

// A fresh folder below the tests' output folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& sub) const { return path_ / sub; }

private:
    std::filesystem::path path_;
};

}  // namespace framelo::e2e

/*
 * Sets up the services a root needs in one object, so that an app can be started, closed and
 * started again over the same folders. The constructor fills the settings before it builds the
 * services that read them, then adds the chosen polls to the headless loop. Each tick in
 * runUntil() drives that loop until the caller's condition holds.
 */
#include "tests/support/TestPhone.hpp"

#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "app/ArtSetup.hpp"
#include "app/LocalRecord.hpp"

namespace framelo::test {

void loadTestArt() { loadAppArt(appArtDir(), /*strict=*/true); }

TempDir::TempDir(const std::string& area, const std::string& name) {
    // The process id keeps test programs running side by side apart, and the serial separates
    // folders within one program, as in name-4321-0 and name-4321-1.
    static std::atomic<int> serial{0};
    path_ = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / area /
            ((name.empty() ? std::string() : name + "-") + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload with an error code reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestPhone::TestPhone(std::filesystem::path dataDir, std::filesystem::path photoDir, std::string base,
                     std::unique_ptr<fl::http::Transport> transport, PhonePumps pumps, fl::Clock::TimePoint start)
    : clock(start) {
    loadTestArt();
    settings.serverBase = std::move(base);
    settings.dataDir = dataDir.string();
    settings.photoDir = photoDir.string();
    http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(transport));
    record = std::make_unique<fl::store::Record>(settings.dataDir, LocalRecord::recordName);
    keys = std::make_unique<fl::store::ProtectedStorage>(settings.dataDir, "account.key");
    ads = std::make_unique<fl::ads::AdNetwork>(settings, nullptr);
    photos = std::make_unique<fl::photos::PhotoLibrary>(settings, nullptr);
    // The polls read the members through this at each pass, so the phone must stay where it was
    // built.
    if (pumps.http) headless.loop().addPump([this] { http->poll(); });
    if (pumps.ads) headless.loop().addPump([this] { ads->poll(); });
    if (pumps.photos) headless.loop().addPump([this] { photos->poll(); });
}

TestPhone::~TestPhone() = default;

AppServices TestPhone::services() {
    return AppServices{settings, headless.stage(), *http, *record, *keys, sound, *ads, *photos, device, clock};
}

void TestPhone::closeApp(std::shared_ptr<AppRoot>& root) {
    if (!root) return;
    record->flush();
    root->removeFromParent();
    root.reset();
    record = std::make_unique<fl::store::Record>(settings.dataDir, LocalRecord::recordName);
}

bool TestPhone::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The limit is wall time, independent of the manual clock the app sees.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        headless.tick();
        // Replies over the network come in their own time; the in-process server's at once.
        if (http->transport().active() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace framelo::test

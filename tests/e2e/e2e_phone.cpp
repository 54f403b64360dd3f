#include "tests/e2e/e2e_phone.hpp"

#include <unistd.h>

#include <atomic>
#include <thread>

#include "app/ArtSetup.hpp"
#include "app/LocalRecord.hpp"
#include "net/introclip.hpp"
#include "platform/display/TextField.hpp"

namespace framelo::e2e {

void loadArt() { loadAppArt(appArtDir(), /*strict=*/true); }

TempDir::TempDir(const std::string& name) {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "e2e" /
            (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Phone::Phone(const std::filesystem::path& dir, std::string base, std::unique_ptr<fl::http::Transport> transport) {
    loadArt();
    settings.serverBase = std::move(base);
    settings.dataDir = dir.string();
    settings.photoDir = (dir / "photos").string();
    http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(transport));
    record = std::make_unique<fl::store::Record>(settings.dataDir, LocalRecord::recordName);
    keys = std::make_unique<fl::store::ProtectedStorage>(settings.dataDir, "account.key");
    ads = std::make_unique<fl::ads::AdNetwork>(settings, nullptr);
    photos = std::make_unique<fl::photos::PhotoLibrary>(settings, nullptr);
    headless.loop().addPump([this] {
        http->poll();
        ads->poll();
        photos->poll();
    });
}

Phone::~Phone() {
    if (root) root->removeFromParent();
    root.reset();
}

AppRoot& Phone::start() {
    if (root) {
        record->flush();
        root->removeFromParent();
        root.reset();
        record = std::make_unique<fl::store::Record>(settings.dataDir, LocalRecord::recordName);
    }
    AppServices services{settings, headless.stage(), *http, *record, *keys, sound, *ads, *photos, device, clock};
    root = fl::create<AppRoot>(std::move(services));
    headless.stage().root().addChild(root);
    return *root;
}

bool Phone::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        headless.tick();
        // Replies over the network come in their own time; the in-process server's at once.
        if (http->transport().active() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void Phone::typeInto(const std::string& path, const std::string& text) {
    if (auto* f = headless.find(path)->asTextField()) f->setText("");
    headless.tap(path);
    headless.typeText(text);
}

std::string Phone::popupText(const std::string& field) const { return root->introMC->field(field)->text(); }

}  // namespace framelo::e2e

#include "tests/app/ShellFixture.hpp"

#include <atomic>
#include <cstdlib>

#include "app/ArtSetup.hpp"

namespace framelo::test {

using nlohmann::json;

fl::http::Reply StartupServer::answer(const std::string& path, const fl::http::FormMap& form) const {
    auto var = [&](const char* k) {
        auto it = form.find(k);
        return it == form.end() ? std::string() : it->second;
    };
    if (path == "/Framelo/Chk_Key") {
        auto it = accounts.find(var("mk"));
        if (it == accounts.end()) return {200, R"({"result":"error","message":"MemberNotFound"})"};
        return {200, json{{"result", "Exist"}, {"message", "success"}, {"uid", it->second}}.dump()};
    }
    if (path == "/Framelo/Load_Data") {
        for (const auto& [key, uid] : accounts) {
            if (std::to_string(uid) != var("ud")) continue;
            json profile = {{"uid", uid}, {"qlyGameIdInfoString", key}, {"qlyGameUserName", "작가"},
                            {"referralNumber", 0}, {"qlyGameCashNum", 0}, {"qlyGameLevelNum", 1},
                            {"bestFrameloLikeNum", 0}, {"qlyGameExpNum", 0}, {"fullSetItemInfoArray", ""},
                            {"charSetItemInfoArray", ""}, {"myFrameloDataSlot", "0,0,0,0,0"}};
            profile.update(info);
            json r = {{"result", "ok"}, {"message", "success"}, {"currentTime", currentTime},
                      {"gameVersion", gameVersion}, {"info", json::array({profile})},
                      {"recom", json::array()}, {"like", json::array()}, {"data", data}};
            for (int i = 0; i < recom; ++i) r["recom"].push_back({{"wname", "a"}});
            for (int i = 0; i < like; ++i) r["like"].push_back({{"wname", "b"}});
            return {200, r.dump()};
        }
        return {200, R"({"result":"error","message":"NotMember"})"};
    }
    return {404, ""};
}

namespace {
void loadArt() { loadAppArt(appArtDir(), /*strict=*/true); }
}  // namespace

ShellTest::ShellTest() {
    loadArt();
    static std::atomic<int> serial{0};
    dir = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "app-shell" /
          (std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    settings.serverBase = "http://in-process";
    settings.dataDir = dir.string();
    auto t = std::make_unique<fl::http::InProcessTransport>(
        [this](const std::string& path, const fl::http::FormMap& form) { return server.answer(path, form); });
    transport = t.get();
    http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(t));
    record = std::make_unique<fl::store::Record>(dir.string(), LocalRecord::recordName);
    keys = std::make_unique<fl::store::ProtectedStorage>(dir.string(), "account.key");
    ads = std::make_unique<fl::ads::AdNetwork>(settings, nullptr);
    photos = std::make_unique<fl::photos::PhotoLibrary>(settings, nullptr);
    headless.loop().addPump([this] { http->poll(); });
}

ShellTest::~ShellTest() {
    if (root) root->removeFromParent();
    root.reset();
    std::filesystem::remove_all(dir);
}

TracedRoot& ShellTest::start() {
    AppServices services{settings, stage, *http, *record, *keys, sound, *ads, *photos, device, clock};
    root = fl::create<TracedRoot>(std::move(services));
    stage.root().addChild(root);
    return *root;
}

void ShellTest::runToMain(int turns) {
    for (int i = 0; i < turns && root->currentFrame() != 3; ++i) pump();
}

}  // namespace framelo::test

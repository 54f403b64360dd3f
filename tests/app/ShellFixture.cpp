/*
 * Answers the start-up requests from tables in memory and builds the phone and root that send
 * them. Chk_Key turns an account key into a uid, and Load_Data then finds the profile by that uid.
 * Requests reach the server through the transport made in makePhone, and replies arrive as the
 * loop is pumped, so a test fills the server's fields before it pumps. start() must come before
 * runToMain().
 */
#include "tests/app/ShellFixture.hpp"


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
            // The test's own fields replace or extend the defaults: with qlyGameLevelNum 5 in info
            // the reply carries 5, not 1.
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

std::unique_ptr<TestPhone> ShellTest::makePhone() {
    auto t = std::make_unique<fl::http::InProcessTransport>(
        [this](const std::string& path, const fl::http::FormMap& form) { return server.answer(path, form); });
    // The plain pointer is taken before the move empties t; sent() reads through it while the
    // phone owns the transport.
    transport = t.get();
    // Adverts and the photo library are delivered by the tests that use them.
    return std::make_unique<TestPhone>(dir, dir / "photos", "http://in-process", std::move(t),
                                       PhonePumps{.http = true, .ads = false, .photos = false});
}

ShellTest::ShellTest() = default;

ShellTest::~ShellTest() {
    if (root) root->removeFromParent();
    root.reset();
}

TracedRoot& ShellTest::start() {
    root = phone.makeRoot<TracedRoot>();
    return *root;
}

// Frame 3 ends the wait early. Running out of turns is not reported here.
void ShellTest::runToMain(int turns) {
    for (int i = 0; i < turns && root->currentFrame() != 3; ++i) pump();
}

}  // namespace framelo::test

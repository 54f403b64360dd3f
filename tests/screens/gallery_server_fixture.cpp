/*
 * Runs the app against a server object in the same process and sets up other writers' data by
 * calling that object directly. The constructor routes the app's HTTP client to stand; SetUp makes
 * an account there, stores its key and runs the app to the main menu. The helpers go through
 * ask(), past the app's client, so what they change reaches the app only when it next asks the
 * server.
 */
#include "tests/screens/gallery_server_fixture.hpp"

#include "page/PageStrings.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "tests/page/export_fixture.hpp"

namespace framelo::test {

using nlohmann::json;

StandInServerTest::StandInServerTest() {
    settings.photoDir = (dir / "photos").string();
    photos = std::make_unique<fl::photos::PhotoLibrary>(settings, nullptr);
    photos->setStatus(fl::photos::Authorization::Authorized);
    auto t = std::make_unique<fl::http::InProcessTransport>(fl::http::serve(stand));
    // Taken before the move below, after which the client owns the transport and t is null.
    transport = t.get();
    http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(t));
}

void StandInServerTest::SetUp() {
    const json made = ask("/Framelo/Make_id", {{"un", "작가"}, {"fc", ""}});
    const std::string key = made.value("mykey", "");
    ASSERT_FALSE(key.empty()) << made.dump();
    // The key has to be stored before start() for the app to come up signed in as this account.
    ASSERT_TRUE(keys->write(key));
    myUid = ask("/Framelo/Chk_Key", {{"mk", key}}).value("uid", 0);
    start();
    runToMain();
    ASSERT_EQ(root->gameMenuNum, 1);
    for (auto& seen : root->tutorialInfoArray) seen = "1";
    if (root->isTutorialModeNum == 1) root->tutoMCClose();
}

json StandInServerTest::ask(const std::string& path, const localserver::Form& form) {
    return json::parse(stand.handle(path, form).body);
}

int StandInServerTest::writer(const std::string& name) {
    // The new key is only traded for a uid and not written to keys, so the app stays signed in as
    // its own account.
    const std::string key = ask("/Framelo/Make_id", {{"un", name}, {"fc", ""}}).value("mykey", "");
    return ask("/Framelo/Chk_Key", {{"mk", key}}).value("uid", 0);
}

int StandInServerTest::entry(int uid, const std::string& title, bool promoted, int pages, int variant) {
    const std::string ud = std::to_string(uid);
    const int sn = ask("/Framelo/func_No5", {{"ud", ud}, {"ti", title}, {"ad", promoted ? "2" : "1"}}).value("sn", 0);
    for (int p = 1; p <= pages; ++p) {
        // Page p is dressed page variant + p: variant 3 with 2 pages sends dressed pages 4 and 5.
        const PageStrings s = pageStrings(exporttest::dressedPage(variant + p));
        localserver::Form form = {{"ud", ud}, {"gn", std::to_string(sn)}, {"pg", std::to_string(p)}};
        for (std::size_t k = 0; k < PageStrings::fields.size(); ++k)
            form[std::string(kPageStringVars[k])] = s.*PageStrings::fields[k];
        EXPECT_EQ(ask("/Framelo/func_No6", form).value("result", ""), "ok");
    }
    return sn;
}

void StandInServerTest::like(int uid, int sn) {
    ask("/Framelo/func_No19", {{"ud", std::to_string(uid)}, {"sn", std::to_string(sn)}});
}

void StandInServerTest::fame(int uid, int points, int level) {
    ask("/Framelo/func_No12", {{"ud", std::to_string(uid)}, {"ep", std::to_string(points)}, {"el", std::to_string(level)}});
}

void StandInServerTest::shot(const std::string& name) {
    const std::filesystem::path out = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "screens";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(headless.screenshot((out / (name + ".png")).string()));
}

}  // namespace framelo::test

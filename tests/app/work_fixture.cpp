/*
 * Runs the root on an in-process server for account 7 and gives tests control over when each reply
 * arrives. Requests go to answer(), which takes scripted replies first, then plain successes for
 * the saving paths, then the general test server. SetUp() brings the root to the main menu and
 * adds named clips that the screens lack. Tests pick a request with sentTo() and pass it to
 * deliver() or lose().
 */
#include "tests/app/work_fixture.hpp"

#include "editor/menuclip2.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip7.hpp"

namespace framelo::test {

using nlohmann::json;

namespace {

void standIns(fl::DisplayObject& screen, std::initializer_list<const char*> names) {
    auto& lib = fl::art::Library::instance();
    // The library is shared by the whole process, so the symbol is added once and later tests find
    // it there.
    if (!lib.find("testWorkStandIn")) {
        fl::art::Symbol s;
        s.name = "testWorkStandIn";
        s.frameCount = 2;
        lib.add(s);
    }
    for (const char* n : names) {
        // A child the screen already has is kept, so a name is never doubled.
        if (screen.find(n)) continue;
        auto c = fl::create<fl::Clip>("testWorkStandIn");
        c->setName(n);
        screen.addChild(c);
    }
}

}  // namespace

WorkTest::WorkTest() {
    auto t = std::make_unique<fl::http::InProcessTransport>(
        [this](const std::string& path, const fl::http::FormMap& form) { return answer(path, form); });
    // The raw pointer is taken before the move, because the client owns the transport from then
    // on.
    transport = t.get();
    http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(t));
    // The stored key and the account list must agree: SetUp() checks that the start-up ends as
    // user 7.
    server.accounts = {{"KEY-7", 7}};
    EXPECT_TRUE(keys->write("KEY-7"));
}

void WorkTest::SetUp() {
    AppServices services{settings, stage, *http, *record, *keys, sound, *ads, *photos, device, clock};
    auto made = fl::create<TracedRoot>(std::move(services));
    root = made;
    w = made.get();
    stage.root().addChild(root);
    runToMain();
    ASSERT_EQ(w->gameMenuNum, 1);
    ASSERT_EQ(w->myUid, 7);
    standIns(*w->menuMC2, {"mc_makemainmenu9", "mc_makemainmenu11"});
    standIns(*w->menuMC3, {"mc_myframelomenu5"});
    standIns(*w->menuMC7, {"mc_submenu7"});
}

fl::http::Reply WorkTest::answer(const std::string& path, const fl::http::FormMap& form) {
    if (auto it = scripted.find(path); it != scripted.end() && !it->second.empty()) {
        fl::http::Reply r = it->second.front();
        it->second.pop_front();
        return r;
    }
    const json ok = {{"result", "ok"}, {"message", "success"}};
    if (path == kDataSave || path == kPageRegister || path == kSlotAndItem || path == kGalleryDelete ||
        path == kSlotDelete)
        return {200, ok.dump()};
    // The number goes up with each registration, so two works never share one.
    if (path == kRegister) return {200, json{{"result", "ok"}, {"message", "success"}, {"sn", nextGalleryNumber++}}.dump()};
    if (path == kRanking) return {200, json{{"result", "ok"}, {"message", "success"}, {"data", json::array()}}.dump()};
    return server.answer(path, form);
}

std::vector<fl::http::InProcessTransport::Seen> WorkTest::sentTo(const std::string& path) const {
    std::vector<fl::http::InProcessTransport::Seen> out;
    for (const auto& s : sent())
        if (s.path == path) out.push_back(s);
    return out;
}

// The request must be held by the transport, or release() fails. The assertion then leaves only
// this helper, and the calling test goes on.
void WorkTest::deliver(const fl::http::InProcessTransport::Seen& request) {
    pump();  // a request reaches the server one turn after it was sent
    ASSERT_TRUE(transport->release(request.id)) << request.path;
    pump();
}

void WorkTest::lose(const fl::http::InProcessTransport::Seen& request) {
    pump();
    ASSERT_TRUE(transport->lose(request.id)) << request.path;
    pump();
}

void WorkTest::arriveAt(const std::string& id) {
    w->messageMCOpen(id);
    pump(PopupEntryEffectClip::kLastFrame - 1);
}

// The seed goes into the background, body, pet and text, so pages can be told apart: seed 4 gives
// pet frame "304". DepthInfo names the same three objects that are filled below.
PageData filledPage(int seed) {
    PageData p;
    const std::string n = std::to_string(seed);
    p.DepthInfo = {"char1", "pet1", "text1"};
    p.BgNum = {"2", n, "1"};
    p.charLook(1)[CharLook::bodyNum] = n;
    p.charPos(1)[CharPos::x] = "100";
    p.pet(1)[PetEffectEntry::frameCode] = "30" + n;
    p.text(1)[TextEntry::text] = "말풍선 " + n;
    p.text(1)[TextEntry::y] = "40";
    return p;
}

}  // namespace framelo::test

/*
 * Turns a writer's gestures into headless input on the current phone and records what the screen
 * shows. Input, waits and screenshots go through phone(), which follows active_; newPhone() and
 * startApp() move active_ to the phone they are given or make. The popup helpers pick root when
 * active_ is the writer's phone and root2 otherwise, so the phone in use and the app looked at
 * stay paired.
 */
#include "tests/road/road_fixture.hpp"

#include <filesystem>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/http/CurlTransport.hpp"

namespace framelo::road {

namespace {
std::string outDir() { return std::string(FRAMELO_TEST_OUT_DIR) + "/road"; }
}  // namespace

RoadFixture::RoadFixture() {
    // A person pages through the newest road only.
    std::filesystem::remove_all(outDir());
    std::filesystem::create_directories(outDir());
}

// Runs before the members are destroyed, so both roots leave their stages while the phones still
// exist.
RoadFixture::~RoadFixture() {
    if (root) root->removeFromParent();
    if (root2) root2->removeFromParent();
    root.reset();
    root2.reset();
}

std::unique_ptr<test::TestPhone> RoadFixture::newPhone(const std::string& name) {
    auto phone = std::make_unique<test::TestPhone>(
        run / name / "data", run / name / "photos", server.base(),
        std::make_unique<fl::http::CurlTransport>(std::chrono::seconds(5), std::chrono::seconds(10)));
    // The writer allows the photo library when the export asks.
    phone->photos->setStatus(fl::photos::Authorization::Authorized);
    // Only a borrowed pointer: the caller owns the phone and must keep it alive while it is the
    // current one.
    active_ = phone.get();
    return phone;
}

void RoadFixture::startApp(test::TestPhone& p, std::shared_ptr<AppRoot>& r) {
    p.closeApp(r);
    r = p.makeRoot();
    active_ = &p;
}

// A timeout is a non-fatal failure, so the caller has to check the result to stop. Waiting for
// "the main menu" in vain leaves a picture named "timeout-the-main-menu" after its number.
bool RoadFixture::waitFor(const std::function<bool()>& done, const std::string& what, std::chrono::milliseconds limit) {
    if (phone().runUntil(done, limit)) return true;
    ADD_FAILURE() << "waited in vain for " << what;
    std::string file = what;
    for (char& c : file)
        if (c == ' ') c = '-';
    shot("timeout-" + file);
    return false;
}

void RoadFixture::tap(const std::string& path) {
    phone().headless.tap(path);
    phone().headless.tick();
}

fl::Rect RoadFixture::boundsOf(const std::string& path) {
    auto object = phone().headless.find(path);
    if (!object) throw std::runtime_error("no object " + path + " on the stage");
    return object->getBounds(&phone().stage.root());
}

void RoadFixture::drag(const std::string& path, fl::Point to) {
    const fl::Point from = phone().headless.pointOn(path);
    auto& h = phone().headless;
    h.pressAt(from.x, from.y);
    h.tick();
    // A finger moves in steps, not in one jump.
    for (int i = 1; i <= 6; ++i) {
        // From x 60 to x 300 the steps are 100, 140, 180, 220, 260 and 300; the last one lands on
        // the target, where the finger then lifts.
        h.moveTo(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
        h.tick();
    }
    h.releaseAt(to.x, to.y);
    h.tick();
}

void RoadFixture::typeHangul(const std::string& field, const std::string& text) {
    auto& h = phone().headless;
    h.tap(field);
    if (auto* f = h.find(field)->asTextField(); f && !f->text().empty()) {
        // The writer clears what is there with the erase key, from the end.
        h.key(fl::Key::End);
        std::size_t characters = 0;
        // Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "한a" has four
        // bytes but needs two presses of the erase key.
        for (unsigned char c : f->text()) characters += (c & 0xC0) != 0x80;
        for (std::size_t i = 0; i < characters; ++i) h.key(fl::Key::Backspace);
    }
    // The input method shows a syllable in the making before it commits the words.
    h.compose("ㅎ");
    h.compose("하");
    // The empty composition clears the unfinished syllable, so only the text typed next is
    // entered.
    h.compose("");
    h.typeText(text);
    h.tick();
}

void RoadFixture::shot(const std::string& name) {
    char number[16];
    // Counts up before printing, so the first picture starts with "01-" and the files sort in the
    // order they were taken.
    std::snprintf(number, sizeof number, "%02d-", ++shots_);
    phone().headless.tick();
    EXPECT_TRUE(phone().headless.screenshot(outDir() + "/" + number + name + ".png")) << name;
}

void RoadFixture::tapPopupOk() {
    AppRoot& r = *(active_ == writer.get() ? root : root2);
    std::vector<std::string> touchable;
    for (const auto& child : r.messageMC->children()) {
        const std::string& name = child->name();
        // rfind() from position 0 tests for a prefix: names without "btn_" are passed over, and so
        // are those starting with "btn_no".
        if (name.rfind("btn_", 0) != 0 || name.rfind("btn_no", 0) == 0) continue;
        // pointOn() throws when it finds no point to press, which leaves that button out of the
        // list.
        try {
            phone().headless.pointOn("messageMC." + name);
            touchable.push_back(name);
        } catch (const std::exception&) {
        }
    }
    // Ends only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(touchable.size(), 1u) << "the state " << popupState(r) << " shows " << touchable.size() << " buttons";
    tap("messageMC." + touchable.front());
}

bool RoadFixture::waitForPopup(const std::string& state) {
    AppRoot& r = *(active_ == writer.get() ? root : root2);
    return waitFor([&] { return popupState(r) == state; }, "the popup " + state);
}

std::string RoadFixture::popupState(AppRoot& r) {
    // The frame label counts only while isMessageNum is 1; otherwise a label left from an earlier
    // popup could satisfy waitForPopup().
    return r.isMessageNum == 1 ? r.messageMC->currentFrameLabel() : "(closed)";
}

}  // namespace framelo::road

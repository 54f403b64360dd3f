/*
 * Builds a root on the test stage, closes its intro, marks the tutorials as seen and adds plain
 * clips for controls the screens lack. A test calls begin() first, because the other helpers go
 * through the raw pointer it sets, which is valid only while the root lives.
 */
#include "tests/app/PopupFixture.hpp"

#include "editor/menuclip2.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip7.hpp"

namespace framelo::test {

namespace {

// A two-frame button or panel standing in for another screen's own art.
std::shared_ptr<fl::Clip> standIn(const std::string& name) {
    // The library is one shared instance, so the symbol is added on the first call and reused
    // afterwards.
    auto& lib = fl::art::Library::instance();
    if (!lib.find("testStandInControl")) {
        fl::art::Symbol s;
        s.name = "testStandInControl";
        s.frameCount = 2;
        lib.add(s);
    }
    auto c = fl::create<fl::Clip>("testStandInControl");
    c->setName(name);
    return c;
}

// A name that the screen already resolves is skipped, so real art is never doubled or covered.
void ensure(fl::DisplayObject& screen, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!screen.find(n)) screen.addChild(standIn(n));
}

}  // namespace

PopupTest::PopupTest() {
    settings.linkChannel = "https://example.com/channel";
    settings.linkEvent = "https://example.com/event";
    settings.linkStore = "https://example.com/store";
    // Nothing is launched: the last argument is recorded and success reported, so argv must not be
    // empty.
    device = fl::device::Device([this](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
}

PopupRoot& PopupTest::begin() {
    AppServices services{settings, stage, *http, *record, *keys, sound, *ads, *photos, device, clock};
    auto made = fl::create<PopupRoot>(std::move(services));
    root = made;
    r = made.get();
    stage.root().addChild(root);
    r->introMCClose();
    r->tutorialInfoArray = {"1", "1", "1", "1", "1"};  // every tutorial seen: no screen entry opens one
    ensure(*r->menuMC2, {"mc_makemainmenu7", "mc_makemainmenu8", "mc_makemainmenu9", "mc_makemainmenu10",
                         "mc_makemainmenu11", "mc_framelopageaddbtnclip", "mc_framelopageresetbtnclip",
                         "mc_framelosavebtnclip"});
    ensure(*r->menuMC3, {"mc_myframelomenu5", "mc_myframelomenu6"});
    ensure(*r->menuMC7, {"mc_submenu7", "mc_menuclip"});
    // Comes last, to drop whatever the setup above left there.
    sound.clear();
    return *r;
}

void PopupTest::arriveAt(const std::string& id) {
    r->messageMCOpen(id);
    pump(PopupEntryEffectClip::kLastFrame - 1);
}

// "(none)" tells a missing field from an empty one.
std::string PopupTest::text(const std::string& name) {
    auto f = popup().field(name);
    return f ? f->text() : "(none)";
}

std::shared_ptr<fl::Clip> PopupTest::screenClip(int screen, const std::string& name) {
    return r->menuMC(screen)->clip(name);
}

}  // namespace framelo::test

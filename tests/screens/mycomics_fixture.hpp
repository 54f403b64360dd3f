#pragma once
// My comics and the shop on a signed-in root: tutorials seen, photo-library access granted
// into a temporary folder, and saved slots that show something on every layer.

#include <filesystem>
#include <string>

#include "page/PageData.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "tests/app/work_fixture.hpp"

namespace framelo::test {

// A page of a saved Framelo: a background, a dressed character, a pet, a speech text and an
// image text, varied by `n`.
inline PageData comicPage(int n) {
    PageData p;
    const std::string k = std::to_string(n);
    p.BgNum = {std::to_string(1 + n % 5), "2", "0"};
    auto look = p.charLook(1);
    const char* parts[] = {"2", "3", "4", "1", "2", "5", "0", "3", "6", "2", "0", "0", "0"};
    for (std::size_t i = 0; i < look.size(); ++i) look[i] = parts[i];
    look[CharLook::bodyNum] = std::to_string(1 + n % 4);
    auto pos = p.charPos(1);
    pos[CharPos::x] = std::to_string(150 + 20 * n);
    pos[CharPos::y] = "300";
    pos[CharPos::scaleX] = pos[CharPos::scaleY] = "1.1";
    auto pet = p.pet(1);
    pet[PetEffectEntry::frameCode] = "10" + std::to_string(1 + n % 3);
    pet[PetEffectEntry::x] = "380";
    pet[PetEffectEntry::y] = "400";
    pet[PetEffectEntry::scaleX] = pet[PetEffectEntry::scaleY] = "1";
    auto text = p.text(1);
    text[TextEntry::text] = k + "쪽: 오늘은 정말 신나는 날!";
    text[TextEntry::x] = "250";
    text[TextEntry::y] = "90";
    text[TextEntry::scaleX] = text[TextEntry::scaleY] = "1";
    text[TextEntry::colorNum] = "1";
    text[TextEntry::textTypNum] = "1";
    auto it = p.imageText(1);
    it[ImageTextEntry::imageTextFrameNum] = std::to_string(n);
    it[ImageTextEntry::x] = "380";
    it[ImageTextEntry::y] = "250";
    it[ImageTextEntry::scaleX] = it[ImageTextEntry::scaleY] = "1";
    it[ImageTextEntry::colorNum] = "2";
    p.DepthInfo = {"char1", "pet1", "text1", "imagetext1"};
    return p;
}

class ScreensTest : public WorkTest {
protected:
    ScreensTest() {
        settings.photoDir = (dir / "photos").string();
        photos = std::make_unique<fl::photos::PhotoLibrary>(settings, nullptr);
        photos->setStatus(fl::photos::Authorization::Authorized);
        headless.loop().addPump([this] { photos->poll(); });
    }
    void SetUp() override {
        WorkTest::SetUp();
        w->tutorialInfoArray = {"1", "1", "1", "1", "1"};
        if (w->isTutorialModeNum == 1) w->tutoMCClose();  // the main menu's first visit opened tutorial 1
    }

    // Slot s holds pages 1..pages.
    void saveSlot(int s, int pages) {
        w->myFrameloDataSlot[static_cast<std::size_t>(s - 1)] = std::to_string(pages);
        for (int p = 1; p <= pages; ++p) w->myFrameloData[s][p] = comicPage(p + s);
    }

    menuclip3& mc() { return *w->menuMC3; }
    menuclip4& shop() { return *w->menuMC4; }
    bool shown(const std::string& path) {
        auto o = headless.find(path);
        for (auto* p = o.get(); p; p = p->parent())
            if (!p->visible()) return false;
        return true;
    }
    std::string text(const std::string& path) {
        auto f = std::dynamic_pointer_cast<fl::TextField>(headless.find(path));
        return f ? f->text() : "(no field)";
    }
    void settle(int turns = 4) { pump(turns); }
    void screenshot(const std::string& name) {
        std::filesystem::create_directories(std::string(FRAMELO_TEST_OUT_DIR) + "/screens");
        ASSERT_TRUE(headless.screenshot(std::string(FRAMELO_TEST_OUT_DIR) + "/screens/" + name));
    }
};

}  // namespace framelo::test

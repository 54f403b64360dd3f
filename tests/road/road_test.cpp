// The whole road as a writer drives it, from the first start to the quit dialog: sign-up and
// the first tutorial, a two-page Framelo made and saved, the app started again, the Framelo
// exported from my comics and shared in the gallery, liked from a second account, and the
// back key from every screen. Only input events reach the app; the server is its own program.

#include <filesystem>
#include <vector>

#include "app/AppRoot.hpp"
#include "app/LoadingClip.hpp"
#include "app/gameendclip.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "page/export/ExportPicture.hpp"
#include "page/render/PageDraw.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/render/Bitmap.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip5.hpp"
#include "screens/menuclip7.hpp"
#include "net/introclip.hpp"
#include "platform/display/TextField.hpp"
#include "screens/tutoclip.hpp"
#include "tests/road/road_fixture.hpp"

namespace framelo::road {
namespace {

constexpr const char* kWriterName = "한별작가";
constexpr const char* kReaderName = "달빛독자";
// The screenshots' names for the two writers.
std::string who(const std::string& name) {
    return name == kWriterName ? "writer" : name == kReaderName ? "reader" : name;
}
constexpr const char* kTitle = "비 오는 날, 눈 오는 날";

// What the writer puts on each page: palette items by their button numbers.
struct PageChoice {
    int background, weather;                 // weather: tool 2 rain, tool 3 snow
    std::vector<std::pair<int, int>> parts;  // character: (category tab, item)
    std::pair<int, int> pet, effect;         // (category tab, item)
    int balloon, imageText;
    const char* words;
};
// Page 1 takes each palette's first category as the palette opens on it.
const PageChoice kPages[] = {
    {3, 2, {{2, 2}, {3, 4}, {4, 3}}, {1, 2}, {1, 3}, 1, 5, "소풍, 가자!"},
    {7, 3, {{2, 5}, {3, 2}, {5, 4}}, {2, 3}, {2, 6}, 2, 9, "눈이 와요"},
};

class WholeRoad : public RoadFixture {
protected:
    // First start: the welcome page, the sign-up form with a Korean name, the loading clip,
    // tutorial 1 step by step, and the main menu.
    void firstStart(const std::string& name, const std::string& referral = "") {
        AppRoot& r = app();
        ASSERT_TRUE(waitFor([&] { return r.isIntroMcNum == 1; }, "the welcome page"));
        settle();
        shot(who(name) + "-welcome");
        tap("introMC.btn_next");
        ASSERT_TRUE(r.introMC->onForm());
        typeHangul("introMC.txt_createname", name);
        if (!referral.empty()) typeHangul("introMC.txt_referrer", referral);
        shot(who(name) + "-signup-form");
        tap("introMC.btn_create");
        ASSERT_TRUE(waitFor([&] { return r.currentFrame() == 2 && r.mc_loading()->currentFrame() > 1; },
                            "the loading clip"));
        phone().headless.tick(8);
        shot(who(name) + "-loading");
        ASSERT_TRUE(waitFor([&] { return r.gameMenuNum == 1; }, "the main menu"));
        EXPECT_EQ(r.qlyGameUserName, name);
    }

    // Every step of the tutorial on the screen, on its first next button.
    void tutorialThrough(const std::string& name) {
        AppRoot& r = app();
        ASSERT_TRUE(waitFor([&] { return r.isTutorialModeNum == 1; }, "tutorial 1"));
        int steps = 0;
        while (r.isTutorialModeNum == 1) {
            const tutoclip::Step* step = tutoclip::stepAt(r.tutoMC->currentFrame());
            ASSERT_NE(step, nullptr) << r.tutoMC->currentFrame();
            settle(3);
            if (steps % 12 == 0) shot(who(name) + "-tutorial-step" + std::to_string(steps + 1));
            ASSERT_LT(++steps, 100);
            tap("tutoMC." + step->buttons.front());
        }
        settle();
        shot(who(name) + "-tutorial-done");
        EXPECT_EQ(r.tutorialInfoArray[0], "1");
    }

    // The popups that greet a start (referrals, likes), each answered with its OK.
    void answerGreetings(const std::string& name) {
        for (int k = 0; k < 6; ++k) {
            if (!phone().runUntil([&] { return app().isMessageNum == 1; }, std::chrono::milliseconds(1500))) return;
            settle(20);
            shot(name + "-greeting-" + popupState(app()));
            ASSERT_NO_FATAL_FAILURE(tapPopupOk());
            settle(3);
        }
    }

    // A tutorial that a screen opens on its first visit, run through; none, nothing.
    void anyTutorialThrough(const std::string& name) {
        settle(3);
        if (app().isTutorialModeNum == 1) { ASSERT_NO_FATAL_FAILURE(tutorialThrough(name)); }
    }

    // From the main menu at rest, through the animation of one of its buttons, to screen n.
    void openFromMenu(const std::string& button, int screen) {
        AppRoot& r = app();
        ASSERT_TRUE(waitFor([&] { return r.gameMenuNum == 1; }, "the main menu"));
        // While the menu's entry still plays a press does nothing: the writer presses again.
        for (int attempt = 0; attempt < 10 && r.gameMenuNum != screen; ++attempt) {
            tap(button);
            phone().runUntil([&] { return r.gameMenuNum == screen; }, std::chrono::seconds(3));
        }
        ASSERT_EQ(r.gameMenuNum, screen) << button;
        settle();
    }

    // A row of the gallery's list by its title, or 0.
    int galleryRowTitled(const std::string& title) {
        for (int r = 1; r <= 20; ++r) {
            auto row = app().menuMC7->clip("mc_framelogalleryclip")->getChildByName("mc_dp" + std::to_string(r));
            if (!row) break;
            auto field = row->asClip() ? row->asClip()->getChildByName("txt_title") : nullptr;
            if (field && field->asTextField() && field->asTextField()->text() == title && row->visible()) return r;
        }
        return 0;
    }
    // Opens a row of the gallery's list at the middle of its band.
    void openGalleryRow(int r) {
        const fl::Rect band = boundsOf("menuMC7.mc_framelogalleryclip.mc_dp" + std::to_string(r));
        phone().headless.pressAt(band.x + band.w / 2, band.y + band.h / 2);
        phone().headless.releaseAt(band.x + band.w / 2, band.y + band.h / 2);
        // Its pages come from the server.
        ASSERT_TRUE(waitFor([&] { return app().frameloGalleryPageNum == 2; }, "the gallery viewer's two pages"));
        settle();
    }
    // The gallery's tab k, pressed again while its list is still on its way, until the row
    // titled `title` shows; its number, or 0.
    int galleryTabUntil(int k, const std::string& title) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            tap("menuMC7.mc_submenu" + std::to_string(k));
            if (phone().runUntil([&] { return galleryRowTitled(title) > 0; }, std::chrono::seconds(3))) break;
        }
        settle();
        return galleryRowTitled(title);
    }
    std::string likeCount() { return app().menuMC7->mc_menuclip()->field("txt_like")->text(); }

    // The pages as the export draws them, made afresh from the records alone.
    static fl::Bitmap drawnFromRecords(const std::vector<PageData>& pages) {
        auto clip = fl::create<ImageSaveStageClip>();
        for (int p = 1; p <= static_cast<int>(pages.size()); ++p) {
            MakeStageClip& page = *clip->page(p);
            PageDrawChoices choices;
            choices.imageTexts = PageData::kImageTexts;
            choices.textTint = [&](int k, double c) { solidTint(*drawKindObject(page, 6, k), c); };
            choices.imageTextTint = [&](int k, double c) { solidTint(*drawKindObject(page, 7, k), c); };
            pageDraw(page, pages[static_cast<std::size_t>(p - 1)], choices);
        }
        exportPagesSet(*clip, static_cast<int>(pages.size()),
                       [&](int p) -> const std::vector<std::string>& { return pages[static_cast<std::size_t>(p - 1)].DepthInfo; });
        return exportCapture(*clip, static_cast<int>(pages.size()), nullptr);
    }

    // The page shown in the editor dressed as the choice says, through the palettes' tabs,
    // tools and items.
    void dressPage(const PageChoice& c, int page) {
        const std::string p = "page" + std::to_string(page);
        tap("menuMC2.mc_makemainmenu2");
        tap("mc_contentsclip2.btn_blank" + std::to_string(c.background));
        tap("mc_contentsclip2.btn_blankt" + std::to_string(c.weather));
        settle();
        shot(p + "-background");

        tap("menuMC2.mc_makemainmenu3");
        tap("mc_contentsclip3.btn_blankt2");
        for (auto [tab, item] : c.parts) {
            tap("mc_make_submenu3.mc_submenu" + std::to_string(tab));
            tap("mc_contentsclip3.btn_blank" + std::to_string(item));
        }
        settle();
        shot(p + "-character");

        tap("menuMC2.mc_makemainmenu4");
        settle();
        shot(p + "-pets");
        tap("mc_make_submenu4.mc_submenu" + std::to_string(c.pet.first));
        tap("mc_contentsclip4.btn_blank" + std::to_string(c.pet.second));
        drag("mc_makestage.mc_pet1", {90, 400});
        tap("menuMC2.mc_makemainmenu5");
        tap("mc_make_submenu5.mc_submenu" + std::to_string(c.effect.first));
        tap("mc_contentsclip5.btn_blank" + std::to_string(c.effect.second));
        drag("mc_makestage.mc_effect1", {400, 320});
        settle();
        shot(p + "-pet-and-effect");

        tap("menuMC2.mc_makemainmenu6");
        tap("mc_make_submenu6.mc_submenu1");
        tap("mc_contentsclip6.btn_blank" + std::to_string(c.balloon));
        drag("mc_makestage.mc_text1", {300, 120});
        typeHangul("mc_makestage.mc_text1.txt_input", c.words);
        tap("mc_make_submenu6.mc_submenu2");
        tap("mc_contentsclip6.btn_blank" + std::to_string(c.imageText));
        drag("mc_makestage.mc_imagetext1", {240, 420});
        // A tap on the strip beneath ends the typing.
        tap("menuMC2.mc_makemainmenu6");
        settle();
        shot(p + "-texts");
    }
};

TEST_F(WholeRoad, AWriterMakesSavesExportsSharesAndLeavesAComic) {
    ASSERT_TRUE(server.ok()) << server.log();
    writer = newPhone("writer");
    startApp(*writer, root);

    SCOPED_TRACE("1. first start");
    ASSERT_NO_FATAL_FAILURE(firstStart(kWriterName));
    // The first tutorial ends in the editor, where the writer goes on.
    ASSERT_NO_FATAL_FAILURE(tutorialThrough(kWriterName));

    SCOPED_TRACE("2. the editor");
    ASSERT_EQ(root->gameMenuNum, 2);
    ASSERT_NO_FATAL_FAILURE(dressPage(kPages[0], 1));
    tap("menuMC2.mc_makemainmenu7");
    tap("menuMC2.mc_framelopageaddbtnclip.mc_pageadd2");
    ASSERT_EQ(root->menuMC2->frameloPageNum, 2);
    ASSERT_NO_FATAL_FAILURE(dressPage(kPages[1], 2));
    tap("menuMC2.mc_makemainmenu9");
    settle();
    shot("save-slots");
    tap("menuMC2.mc_framelosavebtnclip.btn_blank1");
    ASSERT_TRUE(waitForPopup("framelomakesave"));
    shot("save-ask");
    tap("messageMC.btn_yes2");
    ASSERT_TRUE(waitForPopup("framelomakesaveend"));
    shot("saved");
    ASSERT_NO_FATAL_FAILURE(tapPopupOk());
    ASSERT_EQ(root->myFrameloDataSlot[0], "2");
    const std::vector<PageData> saved = {root->tempFramelo[1], root->tempFramelo[2]};
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const PageData& d = root->tempFramelo[page];
        EXPECT_EQ(d.text(1)[TextEntry::text], kPages[page - 1].words);
        EXPECT_EQ(root->tempCharViewNum[page], 1);
        EXPECT_EQ(root->tempPetViewNum[page], 1);
        EXPECT_EQ(root->tempEffectViewNum[page], 1);
        EXPECT_EQ(root->tempImageTextViewNum[page], 1);
    }

    SCOPED_TRACE("3. the app starts again");
    startApp(*writer, root);
    ASSERT_TRUE(waitFor([&] { return root->gameMenuNum == 1; }, "the main menu"));
    EXPECT_EQ(root->isIntroMcNum, 0) << "no welcome page for a known writer";
    settle(40);
    shot("restart-main-menu");
    ASSERT_NO_FATAL_FAILURE(openFromMenu("mc_menuclip.mc_menu3", 3));
    ASSERT_NO_FATAL_FAILURE(anyTutorialThrough("mycomics"));
    shot("mycomics");
    // The writer's referral number, as the info panel shows it, for a friend to sign up with.
    const std::string referral = root->menuMC3->clip("mc_myinfo")->field("txt_referral")->text();
    ASSERT_FALSE(referral.empty());
    ASSERT_NE(referral, "0");
    tap("mc_myframelomenu1");
    tap("mc_myframelodp1");
    settle();
    auto pageText = [&] { return root->menuMC3->field("txt_page")->text(); };
    EXPECT_EQ(pageText(), "1 / 2");
    shot("mycomics-slot1-page1");
    EXPECT_EQ(root->menuMC3->mc_mystage()->textInput(1)->text(), kPages[0].words);
    tap("btn_myframeloviewnext");
    settle();
    EXPECT_EQ(pageText(), "2 / 2");
    EXPECT_EQ(root->menuMC3->mc_mystage()->textInput(1)->text(), kPages[1].words);
    shot("mycomics-slot1-page2");
    ASSERT_EQ(root->myFrameloDataSlot[0], "2");
    for (int page = 1; page <= 2; ++page) EXPECT_EQ(root->myFrameloData[1][page], saved[page - 1]) << page;

    SCOPED_TRACE("4. export from my comics");
    tap("mc_myframelomenu6");
    ASSERT_TRUE(waitForPopup("myframelooutput"));
    shot("export-ask");
    ASSERT_NO_FATAL_FAILURE(tapPopupOk());
    ASSERT_TRUE(waitForPopup("myframelooutputend"));
    shot("exported");
    ASSERT_NO_FATAL_FAILURE(tapPopupOk());
    std::vector<std::filesystem::path> pictures;
    for (const auto& e : std::filesystem::directory_iterator(writer->settings.photoDir))
        if (e.path().extension() == ".png") pictures.push_back(e.path());
    ASSERT_EQ(pictures.size(), 1u);
    const fl::Bitmap picture = fl::Bitmap::fromPng(pictures.front().string());
    ASSERT_EQ(picture.width(), 480);
    ASSERT_EQ(picture.height(), 980);
    std::filesystem::copy_file(pictures.front(), std::string(FRAMELO_TEST_OUT_DIR) + "/road/exported-framelo.png",
                               std::filesystem::copy_options::overwrite_existing);
    const fl::Bitmap expected = drawnFromRecords(saved);
    ASSERT_EQ(expected.width(), 480);
    ASSERT_EQ(expected.height(), 980);
    long differ = 0;
    for (int y = 0; y < 980; ++y)
        for (int x = 0; x < 480; ++x) differ += picture.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differ, 0) << "pixels of the exported picture unlike the pages drawn from the records";

    SCOPED_TRACE("5. the gallery");
    tap("mc_myframelomenu5");
    ASSERT_TRUE(waitForPopup("myframeloregister"));
    settle();
    shot("register-ask");
    tap("messageMC.btn_yes19");
    ASSERT_TRUE(waitFor([&] { return root->messageMC->getChildByName("txt_title20") != nullptr; }, "the title form"));
    settle();
    typeHangul("messageMC.txt_title20", kTitle);
    shot("register-title");
    tap("messageMC.btn_yes20");
    ASSERT_TRUE(waitForPopup("myframeloregisterend"));
    shot("registered");
    ASSERT_NO_FATAL_FAILURE(tapPopupOk());
    tap("menuMC3.btn_x");
    ASSERT_NO_FATAL_FAILURE(openFromMenu("mc_menuclip.mc_menu7", 7));
    ASSERT_NO_FATAL_FAILURE(anyTutorialThrough("gallery"));
    const int own = galleryTabUntil(1, kTitle);
    shot("gallery-own-tab");
    ASSERT_GT(own, 0) << "the gallery's own tab lists the Framelo";
    ASSERT_NO_FATAL_FAILURE(openGalleryRow(own));
    EXPECT_EQ(root->frameloGalleryPageNum, 2);
    shot("gallery-own-viewer");
    EXPECT_EQ(likeCount(), "0");

    // A second writer on another phone finds it among the newest and likes it.
    reader = newPhone("reader");
    startApp(*reader, root2);
    ASSERT_NO_FATAL_FAILURE(firstStart(kReaderName, referral));
    ASSERT_NO_FATAL_FAILURE(tutorialThrough(kReaderName));
    // The thanks for naming a friend come once the tutorial is over.
    ASSERT_NO_FATAL_FAILURE(answerGreetings("reader"));
    EXPECT_GE(root2->qlyGameExpNum, 30);
    tap("menuMC2.btn_x");
    ASSERT_NO_FATAL_FAILURE(openFromMenu("mc_menuclip.mc_menu7", 7));
    ASSERT_NO_FATAL_FAILURE(anyTutorialThrough("reader-gallery"));
    const int newest = galleryTabUntil(4, kTitle);
    ASSERT_GT(newest, 0) << "the newest list holds the Framelo";
    shot("reader-gallery-newest");
    ASSERT_NO_FATAL_FAILURE(openGalleryRow(newest));
    shot("reader-viewer");
    tap("menuMC7.mc_menuclip.btn_likeclick");
    ASSERT_TRUE(waitFor([&] { return likeCount() == "1"; }, "the like counted"));
    shot("reader-liked");

    // The writer's next start tells of the friend and the like; the gallery shows it counted.
    startApp(*writer, root);
    ASSERT_TRUE(waitFor([&] { return root->gameMenuNum == 1; }, "the main menu"));
    ASSERT_NO_FATAL_FAILURE(answerGreetings("writer"));
    ASSERT_NO_FATAL_FAILURE(openFromMenu("mc_menuclip.mc_menu7", 7));
    const int again = galleryTabUntil(1, kTitle);
    ASSERT_GT(again, 0);
    ASSERT_NO_FATAL_FAILURE(openGalleryRow(again));
    ASSERT_TRUE(waitFor([&] { return likeCount() == "1"; }, "the like seen by the writer"));
    shot("gallery-like-counted");

    // The ranking lists both writers.
    tap("menuMC7.btn_x");
    ASSERT_NO_FATAL_FAILURE(openFromMenu("mc_menu5", 5));
    ASSERT_NO_FATAL_FAILURE(anyTutorialThrough("ranking"));
    auto ranked = [&](const std::string& name) {
        for (int n = 0; n < 50; ++n) {
            auto f = root->menuMC5->getChildByName("txt_nick" + std::to_string(n));
            if (!f) break;
            if (f->asTextField()->text() == name) return true;
        }
        return false;
    };
    // The likes: the writer's liked Framelo; the fame: both writers.
    ASSERT_TRUE(waitFor([&] { return ranked(kWriterName); }, "the writer in the like ranking"));
    shot("ranking-likes");
    tap("menuMC5.mc_rankingmenu1");
    ASSERT_TRUE(waitFor([&] { return ranked(kWriterName) && ranked(kReaderName); }, "both writers in the fame ranking"));
    shot("ranking-fame");

    SCOPED_TRACE("6. the back key");
    back();
    ASSERT_TRUE(waitFor([&] { return root->gameMenuNum == 1; }, "the main menu from the ranking"));
    struct Screen {
        const char* button;
        int screen;
        const char* name;
    };
    const Screen screens[] = {
        {"mc_menuclip.mc_menu2", 2, "editor"},  {"mc_menuclip.mc_menu3", 3, "mycomics"},
        {"mc_menuclip.mc_menu4", 4, "shop"},    {"mc_menu6", 6, "options"},
        {"mc_menuclip.mc_menu7", 7, "gallery"}, {"mc_menu5", 5, "ranking"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(openFromMenu(s.button, s.screen));
        ASSERT_NO_FATAL_FAILURE(anyTutorialThrough(s.name));
        shot(std::string("back-from-") + s.name);
        back();
        ASSERT_TRUE(waitFor([&] { return root->gameMenuNum == 1; }, std::string("the main menu from ") + s.name));
        EXPECT_FALSE(phone().headless.quitRequested());
    }
    settle(30);
    back();
    ASSERT_TRUE(waitFor([&] { return root->gameendMC->parent() != nullptr; }, "the quit dialog"));
    settle();
    shot("quit-dialog");
    EXPECT_FALSE(phone().headless.quitRequested());
    // "No" stays in the app; the back key asks again, and "yes" quits.
    tap("gameendMC.btn_no");
    ASSERT_TRUE(waitFor([&] { return root->gameendMC->parent() == nullptr; }, "the quit dialog closed"));
    EXPECT_EQ(root->gameMenuNum, 1);
    back();
    ASSERT_TRUE(waitFor([&] { return root->gameendMC->parent() != nullptr; }, "the quit dialog again"));
    settle();
    tap("gameendMC.btn_yes");
    EXPECT_TRUE(waitFor([&] { return phone().device.exitRequested(); }, "the app to quit"));
}

}  // namespace
}  // namespace framelo::road

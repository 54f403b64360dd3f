// The five first-visit tutorials: each runs from its screen's entry to its end on its next
// buttons alone, ignores the back key and every other press, keeps the Framelo in the editor as
// it was, and is remembered as seen in the local record.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/art/Library.hpp"
#include "platform/display/Shape.hpp"
#include "platform/render/Renderer.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "screens/menuclip7.hpp"
#include "screens/tutoclip.hpp"
#include "tests/app/PopupFixture.hpp"
#include "tests/editor/controls.hpp"

namespace framelo::test {
namespace {

using Strings = std::vector<std::string>;

std::vector<unsigned char> bytes(const fl::Bitmap& b) {
    const auto* d = b.data();
    return std::vector<unsigned char>(d, d + static_cast<std::size_t>(b.stride()) * b.height());
}

constexpr int kScreenOf[6] = {0, 1, 3, 4, 5, 7};
constexpr int kFirst[6] = {0, 2, 51, 59, 64, 68};
constexpr int kLast[6] = {0, 50, 58, 63, 67, 75};

class TutorialTest : public PopupTest {
protected:
    void SetUp() override {
        begin();
        r->tutorialInfoArray = {"1", "1", "1", "1", "1"};
    }
    tutoclip& overlay() { return *r->tutoMC; }
    bool overlayUp() { return overlay().parent() != nullptr; }
    int frame() { return overlay().currentFrame(); }

    // Opens tutorial n as its screen's entry does, with only that tutorial unseen.
    void openByEntry(int n) {
        r->tutorialInfoArray[n - 1] = "0";
        r->menuProc(kScreenOf[n]);
        ASSERT_TRUE(overlayUp());
        ASSERT_EQ(frame(), kFirst[n]);
        ASSERT_EQ(r->isTutorialModeNum, 1);
    }
    // Runs tutorial n to its end; `ring` picks the second button of two-button steps, and
    // `eachStep` runs on every step before its press.
    void runThrough(int n, bool ring, const std::function<void()>& eachStep = {}) {
        for (int f = kFirst[n]; f <= kLast[n]; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            ASSERT_EQ(frame(), f);
            if (eachStep) eachStep();
            const auto* step = tutoclip::stepAt(f);
            ASSERT_NE(step, nullptr);
            const std::string& button = ring && step->buttons.size() > 1 && overlay().find(step->buttons.back())->visible()
                                            ? step->buttons.back()
                                            : step->buttons.front();
            headless.tap("tutoMC." + button);
        }
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(r->isTutorialModeNum, 0);
        EXPECT_EQ(r->tutorialInfoArray[n - 1], "1");
    }
};

TEST(TutorialSteps, EveryStepFrameHasItsButtonsAndTheNumbersRunWithoutSixtySeven) {
    int count = 0;
    for (const auto& step : tutoclip::steps()) {
        count += static_cast<int>(step.buttons.size());
        for (const auto& b : step.buttons) EXPECT_EQ(b.find("btn_next67"), std::string::npos);
    }
    EXPECT_EQ(count, 111);
    EXPECT_EQ(tutoclip::steps().size(), 74u);
    for (int f = 2; f <= tutoclip::kFrames; ++f) EXPECT_NE(tutoclip::stepAt(f), nullptr) << f;
}

TEST_F(TutorialTest, EachTutorialRunsToItsEndWithTheBackKeyIgnoredOnEveryStep) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("tutorial " + std::to_string(n));
        openByEntry(n);
        runThrough(n, false, [&] {
            const int at = frame();
            const int screen = r->gameMenuNum;
            headless.pressBack();
            EXPECT_EQ(frame(), at);
            EXPECT_EQ(r->gameMenuNum, screen);
            EXPECT_FALSE(r->isMessageNum);
            EXPECT_FALSE(headless.quitRequested());
        });
    }
    EXPECT_EQ(r->tutorialInfoArray, (decltype(r->tutorialInfoArray){"1", "1", "1", "1", "1"}));
}

TEST_F(TutorialTest, TheBackKeyAlsoLeavesAPopupAboveTheOverlayAlone) {
    openByEntry(3);
    r->messageMCOpen("connectionerror");
    pump(8);
    const std::string state = r->messageMC->currentFrameLabel();
    headless.pressBack();
    EXPECT_EQ(r->isMessageNum, 1);
    EXPECT_EQ(r->messageMC->currentFrameLabel(), state);
    EXPECT_EQ(frame(), kFirst[3]);
}

TEST_F(TutorialTest, PressesOutsideTheNextButtonsNeverReachTheEditorAndItsFrameloStaysAsItWas) {
    const PageData before = r->tempFramelo[1];
    const fl::Bitmap clipBefore = fl::render::capture(*r->mc_drawclip(), {0, 0, 480, 480});
    const int counts = r->tempCharViewNum[1] + r->tempPetViewNum[1] + r->tempEffectViewNum[1] +
                       r->tempTextViewNum[1] + r->tempImageTextViewNum[1];
    openByEntry(1);
    runThrough(1, false, [&] {
        const int at = frame();
        // The stage, a palette item, a tab and the page strip, where nothing is pointed at.
        for (auto [x, y] : {std::pair{240.0, 240.0}, {60.0, 640.0}, {200.0, 505.0}, {420.0, 760.0}, {30.0, 100.0}}) {
            const auto* step = tutoclip::stepAt(at);
            bool onButton = false;
            for (const auto& b : step->buttons) {
                auto button = overlay().find(b);
                if (button && button->visible() && button->getBounds(&stage.root()).contains({x, y})) onButton = true;
            }
            if (onButton) continue;
            headless.pressAt(x, y);
            headless.releaseAt(x, y);
            EXPECT_EQ(frame(), at);
        }
    });
    EXPECT_EQ(r->tempFramelo[1], before);
    EXPECT_EQ(r->tempCharViewNum[1] + r->tempPetViewNum[1] + r->tempEffectViewNum[1] + r->tempTextViewNum[1] +
                  r->tempImageTextViewNum[1],
              counts);
    EXPECT_TRUE(r->tempFramelo[1].DepthInfo.empty() || r->tempFramelo[1].DepthInfo == before.DepthInfo);
    EXPECT_EQ(bytes(fl::render::capture(*r->mc_drawclip(), {0, 0, 480, 480})), bytes(clipBefore));
    // Left in the editor on the background palette, the stage empty, the panels closed.
    EXPECT_EQ(r->gameMenuNum, 2);
    EXPECT_EQ(r->menuMC2->makeTypNum, 2);
    EXPECT_EQ(r->menuMC2->clip("mc_makemainmenu2")->currentFrame(), 2);
    for (int t = 7; t <= 9; ++t) EXPECT_EQ(r->menuMC2->clip("mc_makemainmenu" + std::to_string(t))->currentFrame(), 1);
    EXPECT_EQ(r->menuMC2->object("mc_framelopageaddbtnclip")->x(), 600);
    EXPECT_EQ(r->menuMC2->object("mc_framelopageresetbtnclip")->x(), 650);
    EXPECT_EQ(r->menuMC2->object("mc_framelosavebtnclip")->x(), 700);
    EXPECT_EQ(r->menuMC2->clip("mc_makestage.mc_char1")->currentFrameLabel(), "c0");
}

// The practice character, pet, effect and balloon of tutorial 1 stand where no control of the
// editor covers them, on every step that shows them (a fly-out panel shown open may).
TEST_F(TutorialTest, ThePracticeObjectsOfTutorialOneStandClearOfEveryControl) {
    std::set<std::string> seen;
    openByEntry(1);
    runThrough(1, false, [&] {
        menuclip2& ed = *r->menuMC2;
        if (r->gameMenuNum != 2 || ed.panelOpen(7) || ed.panelOpen(8) || ed.panelOpen(9)) return;
        MakeStageClip& stageClip = *ed.mc_makestage();
        const auto controls = controlsOf(ed, &stageClip, stage.root());
        ASSERT_FALSE(controlsOver(controls, ed.object("mc_makemainmenu2")->getBounds(&stage.root())).empty());
        const std::pair<const char*, std::shared_ptr<fl::Clip>> objects[] = {
            {"character", stageClip.character(1)}, {"pet", stageClip.pet(1)}, {"effect", stageClip.effect(1)}, {"balloon", stageClip.text(1)}};
        for (const auto& [what, object] : objects) {
            if (object->x() == 0) continue;  // not placed yet
            seen.insert(what);
            const auto over = controlsOver(controls, object->getBounds(&stage.root()));
            EXPECT_TRUE(over.empty()) << what << " under " << over.front();
        }
    });
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TutorialTest, BothButtonsOfATwoButtonStepLeaveTheSameScreen) {
    std::vector<std::vector<unsigned char>> pictures[2];
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            root->removeFromParent();
            root.reset();
            SetUp();
        }
        openByEntry(1);
        runThrough(1, run == 1, [&] {
            pump();
            pictures[run].push_back(bytes(fl::render::capture(*r->menuMC(r->gameMenuNum), {0, 0, 480, 800})));
        });
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    for (std::size_t i = 0; i < pictures[0].size(); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << "step " << i + 1;
}

TEST_F(TutorialTest, TheRewardIsAskedForOnceAndTheChainRunsAtTheEndOfTutorialOne) {
    openByEntry(1);
    runThrough(1, true);
    int rewards = 0, chains = 0;
    for (const auto& c : r->calls) {
        rewards += c == "payPlusProc 20";
        chains += c == "isInitCheck";
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(chains, 1);
    // A second entry of the main menu opens nothing.
    r->menuProc(1);
    EXPECT_FALSE(overlayUp());
}

// The category steps turn the dresser to shoes by hand; afterwards the palette must open on
// the writer's chosen category, and a tap must apply what the palette shows.
TEST_F(TutorialTest, AfterTutorialOneTheDresserOpensOnItsChosenCategoryAndATapAppliesIt) {
    openByEntry(1);
    runThrough(1, true);
    menuclip2& ed = *r->menuMC2;
    headless.tap("mc_makemainmenu3");
    ASSERT_EQ(ed.makeTypNum, 3);
    EXPECT_EQ(ed.contentsClip(3)->currentFrameLabel(), "c1");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(ed.submenuTab(3, k)->currentFrame(), k == 1 ? 2 : 1) << "tab " << k;

    headless.tap("mc_contentsclip3.btn_blank2");
    const int p = ed.currentFrameloPageNum;
    ASSERT_EQ(r->tempCharViewNum[p], 1);
    EXPECT_EQ(r->tempFramelo[p].charLook(1)[CharLook::bodyNum], "2");
    EXPECT_EQ(r->tempFramelo[p].charLook(1)[CharLook::shoesNum], "0");
    EXPECT_EQ(ed.mc_makestage()->character(1)->currentLabel(), "c2");
    EXPECT_EQ(r->mc_drawclip()->page(p)->character(1)->currentLabel(), "c2");
    EXPECT_EQ(ed.mc_makestage()->character(1)->clip("mc_shoes")->currentLabel(),
              r->mc_drawclip()->page(p)->character(1)->clip("mc_shoes")->currentLabel());

    // Opening the palette goes by the chosen category, not by the page its area was left on.
    headless.tap("mc_makemainmenu2");
    ed.contentsClip(3)->gotoAndStop("c7");
    headless.tap("mc_makemainmenu3");
    EXPECT_EQ(ed.contentsClip(3)->currentFrameLabel(), "c1");
}

TEST_F(TutorialTest, TheMyComicsTutorialShowsTheSlotsModeAndHidesTheSlotActionsAtItsEnd) {
    openByEntry(2);
    headless.tap("tutoMC.btn_next49");
    headless.tap("tutoMC.btn_next50");
    headless.tap("tutoMC.btn_next51");
    menuclip3& mine = *r->menuMC3;
    EXPECT_EQ(mine.myFrameloMenuNum, 1);
    EXPECT_FALSE(mine.object("mc_myinfo")->visible());
    for (int k = 3; k <= 6; ++k) EXPECT_TRUE(mine.object("mc_myframelomenu" + std::to_string(k))->visible()) << k;
    for (const char* b : {"btn_next52", "btn_next53", "btn_next53_1", "btn_next53_2", "btn_next53_3"})
        headless.tap(std::string("tutoMC.") + b);
    for (int k = 3; k <= 6; ++k) EXPECT_FALSE(mine.object("mc_myframelomenu" + std::to_string(k))->visible()) << k;
    EXPECT_EQ(mine.clip("mc_myframelomenu1")->currentFrame(), 2);
}

TEST_F(TutorialTest, TheGalleryTutorialHidesItsExportAndDeleteButtonsAtItsEnd) {
    openByEntry(5);
    headless.tap("tutoMC.btn_next63");
    EXPECT_TRUE(r->menuMC7->object("mc_submenu6")->visible());
    EXPECT_TRUE(r->menuMC7->object("mc_submenu7")->visible());
    headless.tap("tutoMC.btn_next64_1");
    EXPECT_TRUE(r->menuMC7->object("mc_menuclip")->visible());
    for (const char* b : {"btn_next65", "btn_next66", "btn_next68", "btn_next69", "btn_next70", "btn_next71"})
        headless.tap(std::string("tutoMC.") + b);
    EXPECT_FALSE(r->menuMC7->object("mc_submenu6")->visible());
    EXPECT_FALSE(r->menuMC7->object("mc_submenu7")->visible());
    EXPECT_FALSE(r->menuMC7->object("mc_menuclip")->visible());
}

TEST_F(TutorialTest, TheSeenFlagsAreReadBackAtTheNextStartAndOpenOnlyTheTutorialsNotYetSeen) {
    r->tutorialInfoArray = {"1", "0", "1", "1", "1"};
    r->saveIsTutorialInfoArray(1);
    openByEntry(4);
    runThrough(4, false);
    record->flush();
    root->removeFromParent();
    root.reset();

    // A new run reads the record again from the same data folder.
    record = std::make_unique<fl::store::Record>(dir.string(), LocalRecord::recordName);
    begin();
    // The fixture marks every tutorial seen; read the record again as the start-up does.
    r->nvQuilloryDataAllLoad();
    EXPECT_EQ(r->tutorialInfoArray[3], "1");
    EXPECT_EQ(r->tutorialInfoArray[0], "1");
    r->menuProc(5);
    EXPECT_FALSE(overlayUp());
    r->menuProc(3);
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(frame(), kFirst[2]);
}

// The captions on the controls that the cards name, by screen and control path.
std::map<int, std::map<std::string, std::string>> captions() {
    std::ifstream in(FRAMELO_ASSET_DIR "/captions.json", std::ios::binary);
    const auto json = nlohmann::json::parse(in);
    std::map<int, std::map<std::string, std::string>> out;
    for (const auto& [screen, controls] : json.at("captions").items())
        for (const auto& [control, caption] : controls.items()) out[std::stoi(screen)][control] = caption.get<std::string>();
    return out;
}

// The static texts drawn below `from` whose boxes are centred inside `area` (stage coordinates).
void textsWithin(const fl::DisplayObject& from, const fl::Rect& area, Strings& out) {
    if (!from.visible()) return;
    if (const fl::Shape* shape = from.asShape())
        for (const auto& t : shape->graphic().texts)
            if (area.contains(from.localToGlobal({t.x + t.w / 2, t.y + t.h / 2}))) out.push_back(t.text);
    for (const auto& child : from.children()) textsWithin(*child, area, out);
}

// The names a card's words give in quotes: 'a name'.
Strings quoted(const Strings& texts) {
    Strings out;
    for (const std::string& text : texts)
        for (std::size_t at = text.find('\''); at != std::string::npos;) {
            const std::size_t end = text.find('\'', at + 1);
            if (end == std::string::npos) break;
            out.push_back(text.substr(at + 1, end - at - 1));
            at = text.find('\'', end + 1);
        }
    return out;
}

bool inside(const fl::Rect& inner, const fl::Rect& outer) {
    return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.right() <= outer.right() + 0.5 &&
           inner.bottom() <= outer.bottom() + 0.5;
}

// The table the cards are written from holds the captions the controls really show, those
// that no step frames too (the tutorials' titles, the palette tabs listed in words).
TEST_F(TutorialTest, EveryCaptionInTheTableIsTheOneItsControlShows) {
    for (const auto& [n, controls] : captions()) {
        SCOPED_TRACE("screen " + std::to_string(n));
        r->menuProc(n);
        if (n == 2) r->menuMC2->mcMakemainmenuProc(3);  // the part tabs show with their palette
        pump();
        fl::DisplayObject& screen = *r->menuMC(n);
        for (const auto& [control, caption] : controls) {
            auto target = screen.find(control);
            ASSERT_NE(target, nullptr) << control;
            // The slot actions, the gallery's buttons and its detail panel, as their tutorials show them.
            for (fl::DisplayObject* at = target.get(); at && at != &screen; at = at->parent()) at->setVisible(true);
            Strings drawn;
            textsWithin(screen, target->getBounds(&stage.root()), drawn);
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), caption), drawn.end()) << control << " " << caption;
        }
    }
}

// The words table: texts of the art that name what is seen elsewhere, each {screen:control} put
// as that control's caption.
std::map<std::string, Strings> words() {
    std::ifstream in(FRAMELO_ASSET_DIR "/captions.json", std::ios::binary);
    const auto json = nlohmann::json::parse(in);
    const auto table = captions();
    std::map<std::string, Strings> out;
    for (const auto& [symbol, texts] : json.at("words").items()) {
        if (symbol.starts_with('_')) continue;
        for (std::string text : texts) {
            for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
                const std::size_t colon = text.find(':', at), end = text.find('}', at);
                const std::string caption =
                    table.at(std::stoi(text.substr(at + 1, colon - at - 1))).at(text.substr(colon + 1, end - colon - 1));
                text.replace(at, end - at + 1, caption);
                at += caption.size();
            }
            out[symbol].push_back(text);
        }
    }
    return out;
}

// Each text of the words table is drawn by its symbol, with the captions of today's controls.
TEST_F(TutorialTest, EveryTextOfTheWordsTableIsDrawnByItsSymbolWithTheCaptionsItNames) {
    const auto table = words();
    ASSERT_FALSE(table.empty());
    for (const auto& [symbol, texts] : table) {
        Strings drawn;
        for (const auto& placement : fl::art::Library::instance().get(symbol).placements)
            if (placement.kind == fl::art::Placement::Kind::Graphic)
                for (const auto& t : placement.picture().texts) drawn.push_back(t.text);
        for (const std::string& text : texts) EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << symbol << ": " << text;
    }
    // The popups among them, as they stand on the screen, for a look.
    const std::string out = std::string(FRAMELO_TEST_OUT_DIR) + "/popups/";
    std::filesystem::create_directories(out);
    r->recommenderUserNum = 1;  // the reward for one new writer, as the words say
    for (const char* id : {"framelomakereset", "recommenderuser"}) {
        r->messageMCOpen(id);
        pump(8);
        Strings shown;
        textsWithin(*r->messageMC, {0, 0, 480, 800}, shown);
        const Strings& expected = table.at("messageclip");
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const std::string& t) { return std::find(shown.begin(), shown.end(), t) != shown.end(); }))
            << id;
        EXPECT_TRUE(headless.screenshot(out + "words_" + id + ".png"));
        r->messageMCClose();
    }
}

// Every step as it stands on the screen: its window frames the control it points at, the
// control it names by caption is that one and draws that caption, and the card stands on the
// screen below the banner, clear of the window and of what the step talks about. A few steps'
// pictures go to the test output for a look.
TEST_F(TutorialTest, StepsOfEachTutorialAsAWriterSeesThem) {
    const auto table = captions();
    const std::string out = std::string(FRAMELO_TEST_OUT_DIR) + "/tutorials/";
    std::filesystem::create_directories(out);
    const std::set<int> pictures = {2, 3, 4, 7, 9, 13, 14, 16, 29, 31, 35, 39, 40, 41, 47, 48, 49, 50, 53, 54, 57, 58, 60, 61, 65, 69, 71, 72, 75};
    for (int n = 1; n <= 5; ++n) {
        openByEntry(n);
        for (int f = kFirst[n]; f <= kLast[n]; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            ASSERT_EQ(frame(), f);
            const auto* step = tutoclip::stepAt(f);
            pump(16);  // the overlay follows the screen's controls twice a second
            fl::DisplayObject& screen = *r->menuMC(step->screen);
            const fl::Rect card = overlay().find("mc_card")->getBounds(&stage.root());
            EXPECT_TRUE(inside(card, {0, 75, 480, 725})) << card.x << " " << card.y << " " << card.w << " " << card.h;
            EXPECT_TRUE(inside(overlay().find(step->buttons.front())->getBounds(&stage.root()), card));

            const auto& window = overlay().window();
            Strings words;
            textsWithin(*overlay().find("mc_card"), card, words);
            const Strings named = quoted(words);
            const auto& onScreen = table.count(step->screen) ? table.at(step->screen) : std::map<std::string, std::string>{};
            auto target = step->target.empty() ? nullptr : screen.find(step->target);
            ASSERT_EQ(target == nullptr, step->target.empty()) << step->target;
            bool shown = target != nullptr;
            for (const fl::DisplayObject* at = target.get(); at; at = at->parent()) shown = shown && at->visible();
            // A gallery with no entries has no row to point at: no window, the card alone.
            ASSERT_EQ(window.has_value(), shown) << step->target;
            if (!window) { EXPECT_TRUE(named.empty()); }
            if (window) {
                const fl::Rect b = target->getBounds(&stage.root());
                EXPECT_TRUE(inside(fl::Rect{std::max(b.x, 0.0), std::max(b.y, 0.0), std::min(b.right(), 480.0) - std::max(b.x, 0.0),
                                            std::min(b.bottom(), 800.0) - std::max(b.y, 0.0)},
                                   *window))
                    << step->target;
                EXPECT_FALSE(card.intersects(*window));
                if (step->buttons.size() > 1) {
                    auto ring = overlay().find(step->buttons.back());
                    EXPECT_TRUE(ring->visible());
                    EXPECT_TRUE(window->contains({ring->x(), ring->y()}));
                }
                // A captioned control is named by its caption, and a named caption is the framed control's.
                if (auto caption = onScreen.find(step->target); caption != onScreen.end()) {
                    EXPECT_EQ(named, Strings{caption->second});
                    Strings drawn;
                    textsWithin(screen, b, drawn);
                    EXPECT_NE(std::find(drawn.begin(), drawn.end(), caption->second), drawn.end()) << caption->second;
                } else {
                    EXPECT_TRUE(named.empty()) << named.front();
                }
            }
            if (!step->subject.empty()) {
                auto subject = screen.find(step->subject);
                ASSERT_NE(subject, nullptr);
                EXPECT_FALSE(card.intersects(subject->getBounds(&stage.root()))) << step->subject;
            }
            if (pictures.count(f)) {
                EXPECT_TRUE(headless.screenshot(out + "tutorial" + std::to_string(n) + "_step" + std::to_string(f - kFirst[n] + 1) + ".png"));
            }
            headless.tap("tutoMC." + step->buttons.front());
        }
        EXPECT_FALSE(overlayUp());
    }
}

}  // namespace
}  // namespace framelo::test

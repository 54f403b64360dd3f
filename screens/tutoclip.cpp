#include "screens/tutoclip.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Style.hpp"
#include "platform/display/Shape.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "screens/menuclip7.hpp"

namespace framelo {

namespace {

using Step = tutoclip::Step;

std::string nextName(int k, int j = 0) {
    return "btn_next" + std::to_string(k) + (j ? "_" + std::to_string(j) : "");
}

std::vector<Step> buildSteps() {
    std::vector<Step> all;
    auto one = [&](int frame, int tutorial, int k, int screen, std::string target) {
        all.push_back({frame, tutorial, {nextName(k)}, screen, std::move(target)});
    };
    // A two-button step: the card's button and a ring over the control it talks about.
    auto two = [&](int frame, int tutorial, int k, int screen, std::string target) {
        all.push_back({frame, tutorial, {nextName(k), nextName(k, 1)}, screen, std::move(target)});
    };

    // Tutorial 1: two steps over the main menu, then the editor.
    one(2, 1, 1, 1, "");
    two(3, 1, 2, 1, "mc_menuclip.mc_menu2");
    one(4, 1, 3, 2, "mc_stagemask");  // the stage's page, drawn or empty
    one(5, 1, 4, 2, "mc_contentsclip2");
    two(6, 1, 5, 2, "mc_contentsclip2.btn_blank3");
    two(7, 1, 6, 2, "mc_makemainmenu3");
    two(8, 1, 7, 2, "mc_contentsclip3.btn_blank1");
    one(9, 1, 8, 2, "mc_makestage.mc_char1");
    one(10, 1, 9, 2, "mc_make_submenu3");
    for (int c = 2; c <= 10; ++c) {
        const int step = 2 * c + 6;  // the category's step; the item's follows
        two(step + 1, 1, step, 2, "mc_make_submenu3.mc_submenu" + std::to_string(c));
        two(step + 2, 1, step + 1, 2, "mc_contentsclip3.btn_blank1");
    }
    two(29, 1, 28, 2, "mc_makemainmenu4");
    two(30, 1, 29, 2, "mc_contentsclip4.btn_blank1");
    one(31, 1, 30, 2, "mc_contentsclip4");
    one(32, 1, 31, 2, "mc_makestage.mc_pet1");
    two(33, 1, 32, 2, "mc_makemainmenu5");
    two(34, 1, 33, 2, "mc_contentsclip5.btn_blank1");
    one(35, 1, 34, 2, "mc_makestage.mc_effect1");
    one(36, 1, 35, 2, "mc_contentsclip5");
    two(37, 1, 36, 2, "mc_makemainmenu6");
    two(38, 1, 37, 2, "mc_contentsclip6.btn_blank1");
    one(39, 1, 38, 2, "mc_makestage.mc_text1");
    one(40, 1, 39, 2, "mc_contentsclip6");
    two(41, 1, 40, 2, "mc_makemainmenu7");
    one(42, 1, 41, 2, "mc_framelopageaddbtnclip");
    two(43, 1, 42, 2, "mc_makemainmenu8");
    one(44, 1, 43, 2, "mc_framelopageresetbtnclip");
    two(45, 1, 44, 2, "mc_makemainmenu9");
    one(46, 1, 45, 2, "mc_framelosavebtnclip");
    two(47, 1, 46, 2, "mc_makemainmenu10");
    one(48, 1, 47, 2, "mc_makemainmenu11");
    all.push_back({49, 1, {nextName(47, 1), nextName(47, 2)}, 2, "mc_pageviewclip"});
    one(50, 1, 48, 2, "");

    // Tutorial 2: my comics.
    one(51, 2, 49, 3, "");
    one(52, 2, 50, 3, "mc_myframelomenu2");
    one(53, 2, 51, 3, "mc_myframelomenu1");
    one(54, 2, 52, 3, "mc_myframelodp1");
    all.push_back({55, 2, {nextName(53)}, 3, "mc_myframelomenu3"});
    all.push_back({56, 2, {nextName(53, 1)}, 3, "mc_myframelomenu4"});
    all.push_back({57, 2, {nextName(53, 2)}, 3, "mc_myframelomenu5"});
    all.push_back({58, 2, {nextName(53, 3)}, 3, "mc_myframelomenu6"});

    // Tutorial 3: the shop.
    one(59, 3, 54, 4, "");
    one(60, 3, 55, 4, "mc_shopmenu2");
    one(61, 3, 56, 4, "mc_shopitemclip");
    one(62, 3, 57, 4, "mc_shopmenu3");
    one(63, 3, 58, 4, "");

    // Tutorial 4: the ranking.
    one(64, 4, 59, 5, "");
    one(65, 4, 60, 5, "mc_rankingmenu1");
    one(66, 4, 61, 5, "mc_rankingmenu2");
    one(67, 4, 62, 5, "");

    // Tutorial 5: the gallery (there is no button 67).
    one(68, 5, 63, 7, "");
    two(69, 5, 64, 7, "mc_submenu1");
    two(70, 5, 65, 7, "mc_menuclip");
    one(71, 5, 66, 7, "mc_menuclip.btn_likeclick");
    one(72, 5, 68, 7, "mc_submenu6");
    two(73, 5, 69, 7, "mc_submenu7");
    two(74, 5, 70, 7, "mc_framelogalleryclip");
    one(75, 5, 71, 7, "");

    // The cards about the dressed character, the chosen pet and the typed balloon keep them in sight.
    for (Step& step : all) {
        if (step.frame >= 9 && step.frame <= 28) step.subject = "mc_makestage.mc_char1";
        if (step.frame == 31) step.subject = "mc_makestage.mc_pet1";
        if (step.frame == 40) step.subject = "mc_makestage.mc_text1";
    }
    return all;
}

// The last frame of each tutorial: its press ends the tutorial.
constexpr int kLastFrame[6] = {0, 50, 58, 63, 67, 75};

// The first object of that name below `from`, nearest first; the art may nest a control
// deeper than the step expects.
std::shared_ptr<fl::DisplayObject> findNamed(const fl::DisplayObject& from, const std::string& path) {
    if (auto direct = from.find(path)) return direct;
    const std::string name = path.substr(path.rfind('.') == std::string::npos ? 0 : path.rfind('.') + 1);
    std::deque<const fl::DisplayObject*> queue{&from};
    while (!queue.empty()) {
        const fl::DisplayObject* at = queue.front();
        queue.pop_front();
        for (int i = 0; i < at->numChildren(); ++i) {
            auto child = at->childAt(i);
            if (child->name() == name) return child;
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

bool shownOnStage(const fl::DisplayObject& object) {
    for (const fl::DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

}  // namespace

namespace detail {
namespace {
// Twice a second it asks the overlay that holds it to follow the step's control.
class TutoDimLayerClip : public fl::Clip {
public:
    TutoDimLayerClip() : Clip("TutoDimLayer") {
        addFrameScript(1, [this] {
            if (auto* overlay = dynamic_cast<tutoclip*>(parent())) overlay->layOutAgain();
        });
    }
};
}  // namespace

TutoClasses::TutoClasses() {
    if (!fl::ClipFactory::isRegistered("TutoDimLayer")) fl::ClipFactory::registerClass<TutoDimLayerClip>("TutoDimLayer");
}
}  // namespace detail

const std::vector<Step>& tutoclip::steps() {
    static const std::vector<Step> table = buildSteps();
    return table;
}

const Step* tutoclip::stepAt(int frame) {
    for (const Step& step : steps())
        if (step.frame == frame) return &step;
    return nullptr;
}

tutoclip::tutoclip(AppRoot& root) : RootClip(root, "tutoclip") {
    addFrameScript(1, [this] {
        stop();
        setUpFrame_ = 0;
        if (dim_) dim_->setVisible(false);
    });
    for (const Step& step : steps()) addFrameScript(step.frame, [this, &step] { stepSetUp(step); });
}

void tutoclip::stepSetUp(const Step& step) {
    stop();
    laidOut_ = false;
    setUpFrame_ = step.frame;
    buttonBaseY_ = object(step.buttons.front())->y();
    cardBase_ = object("mc_card")->getBounds(this);
    for (std::size_t i = 0; i < step.buttons.size(); ++i) {
        const std::string name = step.buttons[i];
        const long tag = step.frame * 4L + static_cast<long>(i);
        object(name)->on(fl::EventType::Press, fl::Handler::keyed(this, tag, [this, name](fl::Event&) { btnNextProc(name); }));
    }
    layOut(step);
}

void tutoclip::btnNextProc(const std::string& name) {
    const Step* step = stepAt(currentFrame());
    if (!step || std::find(step->buttons.begin(), step->buttons.end(), name) == step->buttons.end()) return;
    root.focus0();
    root.gameEffectSound(4);
    if (step->frame != 2)
        for (const std::string& button : step->buttons) object(button)->setVisible(false);
    if (step->frame == kLastFrame[step->tutorial]) {
        tutorialEnd(step->tutorial);
        return;
    }
    const int frame = step->frame;
    stepAction(frame);
    // An action that closed the overlay (none does today) leaves it where it is.
    if (currentFrame() == frame) gotoAndStop(frame + 1);
}

void tutoclip::stepAction(int frame) {
    menuclip2& editor = *root.menuMC2;
    auto stage = [&] { return editor.clip("mc_makestage"); };
    auto tab = [&](int n, int lit) { editor.clip("mc_makemainmenu" + std::to_string(n))->gotoAndStop(lit); };
    auto place = [](fl::DisplayObject& object, double x, double y) {
        object.setPosition(x, y);
        object.setScale(1, 1);
        object.setRotation(0);
    };

    // Tutorial 1, steps 10 to 27: a part category, then its first item on character 1.
    static const std::map<int, std::string> firstPart = {
        {2, "mc_eyebrow:eb1"}, {3, "mc_eyes:e1"},     {4, "mc_mouth:m1"},
        {5, "mc_balltouch:bt1"}, {6, "mc_hairf:hf1"}, {7, "mc_hairb:hb1"},
        {8, "mc_top:t1"},      {9, "mc_pants:p1"},    {10, "mc_shoes:s1"}};
    if (frame >= 11 && frame <= 28) {
        const int c = (frame - 11) / 2 + 2;
        if ((frame - 11) % 2 == 0) {
            editor.clip("mc_contentsclip3")->gotoAndStop("c" + std::to_string(c));
            editor.clip("mc_make_submenu3.mc_submenu" + std::to_string(c))->gotoAndStop(2);
            editor.clip("mc_make_submenu3.mc_submenu" + std::to_string(c - 1))->gotoAndStop(1);
        } else {
            const std::string& part = firstPart.at(c);
            const auto colon = part.find(':');
            stage()->clip("mc_char1." + part.substr(0, colon))->gotoAndStop(part.substr(colon + 1));
        }
        return;
    }

    switch (frame) {
    case 3: root.menuProc(2); break;
    case 6: stage()->clip("mc_bg")->gotoAndStop("b1_3"); break;
    case 7:
        tab(2, 1);
        tab(3, 2);
        editor.menuAreaSet(3);
        break;
    case 8: {
        auto character = stage()->clip("mc_char1");
        stage()->addChild(character);
        character->gotoAndStop("c1");
        place(*character, 100, 280);
        break;
    }
    case 29:
        editor.clip("mc_make_submenu3.mc_submenu10")->gotoAndStop(1);
        tab(3, 1);
        tab(4, 2);
        editor.menuAreaSet(4);
        break;
    case 30: {
        auto pet = stage()->clip("mc_pet1");
        pet->gotoAndStop("p101");
        place(*pet, 230, 330);
        break;
    }
    case 33:
        tab(4, 1);
        tab(5, 2);
        editor.menuAreaSet(5);
        break;
    case 34: {
        auto effect = stage()->clip("mc_effect1");
        effect->gotoAndStop("e101");
        place(*effect, 380, 150);
        break;
    }
    case 37:
        tab(5, 1);
        tab(6, 2);
        editor.menuAreaSet(6);
        break;
    case 38: {
        auto text = stage()->clip("mc_text1");
        text->field("txt_input")->setText(std::string(kTextPlaceholder));
        place(*text, 245, 160);
        break;
    }
    case 41:
        tab(6, 1);
        editor.object("mc_framelopageaddbtnclip")->setX(200);
        break;
    case 43:
        editor.object("mc_framelopageaddbtnclip")->setX(600);
        editor.object("mc_framelopageresetbtnclip")->setX(240);
        break;
    case 45:
        editor.object("mc_framelopageresetbtnclip")->setX(650);
        editor.object("mc_framelosavebtnclip")->setX(245);
        break;
    case 46: editor.object("mc_framelosavebtnclip")->setX(700); break;

    // Tutorial 2: my comics turns to its slots mode.
    case 53: {
        menuclip3& mine = *root.menuMC3;
        for (int n = 1; n <= 4; ++n) mine.clip("mc_myframelomenu" + std::to_string(n))->gotoAndStop(1);
        mine.myFrameloMenuNum = 1;
        mine.object("mc_myinfomatclip")->setVisible(false);
        mine.object("mc_myinfo")->setVisible(false);
        mine.myFrameloDpInfoSet();
        mine.clip("mc_myframelomenu1")->gotoAndStop(2);
        for (int n = 3; n <= 6; ++n) mine.object("mc_myframelomenu" + std::to_string(n))->setVisible(true);
        break;
    }

    // Tutorial 3: the shop's two tabs.
    case 60: root.menuMC4->mcShopmenuProc(2); break;
    case 62: root.menuMC4->mcShopmenuProc(3); break;

    // Tutorial 5: the gallery's buttons and detail panel, shown for the steps only.
    case 68:
        root.menuMC7->object("mc_submenu7")->setVisible(true);
        root.menuMC7->object("mc_submenu6")->setVisible(true);
        break;
    case 69:
        root.menuMC7->object("mc_textclip")->setVisible(false);
        root.menuMC7->object("mc_menuclip")->setVisible(true);
        break;
    case 72:
        root.menuMC7->object("mc_menuclip")->setVisible(false);
        root.menuMC7->object("mc_textclip")->setVisible(true);
        break;
    default: break;
    }
}

void tutoclip::tutorialEnd(int n) {
    switch (n) {
    case 1: {
        // The category steps turned the dresser's pages and tabs by hand: back to the
        // writer's chosen category, so the palette opens on what a tap applies.
        menuclip2& editor = *root.menuMC2;
        editor.paletteChosenCategorySet(3, PaletteDresser::kCategories);
        editor.frameloMakeStageClear();
        editor.mcMakemainmenuProc(2);
        root.payPlusProc(20);
        root.isInitCheck();
        break;
    }
    case 2:
        for (int k = 3; k <= 6; ++k) root.menuMC3->object("mc_myframelomenu" + std::to_string(k))->setVisible(false);
        break;
    case 5:
        root.menuMC7->object("mc_submenu7")->setVisible(false);
        root.menuMC7->object("mc_submenu6")->setVisible(false);
        break;
    default: break;
    }
    root.saveIsTutorialInfoArray(n);
    root.tutoMCClose();
}

void tutoclip::layOutAgain() {
    if (const Step* step = stepAt(currentFrame()); step && parent() && setUpFrame_ == step->frame) layOut(*step);
}

// The bounds of a shown object of the step's screen, in the overlay's coordinates.
std::optional<fl::Rect> tutoclip::boundsOn(int screenNum, const std::string& path) const {
    if (path.empty()) return std::nullopt;
    auto screen = root.menuMC(screenNum);
    if (!screen || !screen->stage()) return std::nullopt;
    auto target = findNamed(*screen, path);
    if (!target || !target->stage() || !shownOnStage(*target)) return std::nullopt;
    const fl::Rect b = target->getBounds(this);
    if (b.w <= 0 || b.h <= 0) return std::nullopt;
    return b;
}

void tutoclip::layOut(const Step& step) {
    constexpr double W = 480, H = 800, pad = 8, topBand = 78;
    // The window over the target, in the overlay's own coordinates.
    std::optional<fl::Rect> window;
    if (const auto b = boundsOn(step.screen, step.target)) {
        const double x0 = std::clamp(b->x - pad, 0.0, W), y0 = std::clamp(b->y - pad, 0.0, H);
        const double x1 = std::clamp(b->right() + pad, 0.0, W), y1 = std::clamp(b->bottom() + pad, 0.0, H);
        if (x1 - x0 > 4 && y1 - y0 > 4) window = fl::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    const std::optional<fl::Rect> subject = boundsOn(step.screen, step.subject);

    if (laidOut_ && window == window_ && subject == subject_ && dim_ && dim_->parent()) return;
    laidOut_ = true;
    window_ = window;
    subject_ = subject;

    // The dim darkens all but the window and takes every press outside the next buttons:
    // the window itself is covered by a clear pane.
    namespace draw = fl::art::draw;
    fl::art::Graphic g;
    fl::art::Shape dim;
    dim.path = draw::rect(0, 0, W, H);
    if (window) {
        const auto hole = draw::rect(window->x, window->y, window->w, window->h, 12);
        dim.path.insert(dim.path.end(), hole.begin(), hole.end());
        dim.evenOdd = true;
    }
    dim.fill = fl::art::Paint::solid(fl::art::house::scrim);
    g.shapes.push_back(dim);
    if (window) {
        fl::art::Shape pane;
        pane.path = draw::rect(window->x, window->y, window->w, window->h, 12);
        pane.fill = fl::art::Paint::solid(fl::art::Color::rgb(0xFFFFFF, 0.0));
        pane.stroke = fl::art::Paint::solid(fl::art::house::sunflower);
        pane.lineWidth = 4;
        g.shapes.push_back(pane);
    }
    if (!dim_) dim_ = std::make_shared<fl::Shape>();
    dim_->setGraphic(std::move(g));
    dim_->setVisible(true);
    object("mc_dimlayer")->addChild(dim_);

    // The card is drawn in the bottom band. It takes the first place that leaves the window
    // and the subject in sight: a wide card the bottom band, then the top band under the
    // banner, then the middle; a narrow card, which stands beside the stage's subject, the top
    // first. With nothing pointed at it stands in the middle.
    const fl::Rect& base = cardBase_;
    const double bottom = 0, top = topBand - base.y, middle = (H - base.h) / 2 - base.y;
    std::vector<double> places;
    if (!window && !subject) places = {middle};
    else if (base.w < W * 2 / 3) places = {top, bottom, middle};
    else places = {bottom, top, middle};
    auto clearOf = [&](double dy, const std::optional<fl::Rect>& r) {
        return !r || !fl::Rect{base.x, base.y + dy, base.w, base.h}.intersects(*r);
    };
    double cardY = places.front();
    if (auto free = std::find_if(places.begin(), places.end(), [&](double dy) { return clearOf(dy, window) && clearOf(dy, subject); });
        free != places.end())
        cardY = *free;
    else if (auto open = std::find_if(places.begin(), places.end(), [&](double dy) { return clearOf(dy, window); }); open != places.end())
        cardY = *open;
    if (auto card = find("mc_card")) card->setY(cardY);
    if (auto button = find(step.buttons.front())) button->setY(buttonBaseY_ + cardY);
    // The ring of a two-button step sits on the control it talks about; with nothing to
    // point at, the card's button alone leads on.
    if (step.buttons.size() > 1) {
        if (auto ring = find(step.buttons.back())) {
            ring->setVisible(window.has_value());
            if (window) ring->setPosition(window->x + window->w / 2, window->y + window->h / 2);
        }
    }
}

}  // namespace framelo

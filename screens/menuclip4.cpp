/*
 * Builds the shop's preview pictures from the page's own item art and runs the two tabs, the
 * draggable grid and the buying steps on top of them. Choosing a tab or tapping a grid button ends
 * in itemViewSet, which moves the preview to the set's frame labels and refreshes the grid. The
 * chosen set of each tab lives in the shared root, where the buy button and the confirmed purchase
 * read it again. The preview symbols must be in the library before set-up creates clips from them,
 * and the drag handlers are added on entry and taken off by the close button.
 */
#include "screens/menuclip4.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "page/NumberText.hpp"
#include "platform/art/Library.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

namespace {

// A tab's number is used in several ways: as the suffix of its menu and card clips, as the grid's
// frame and as the index of its chosen set.
constexpr int kFullSetTab = 2;
constexpr int kCharSetTab = 3;
// These count the sets that have pictures; how many are on sale comes from tabCount.
constexpr int kFullSets = 12;
constexpr int kCharSets = 15;

// ---------------------------------------------------------------- the preview pictures

// One picture of an item family, by its label: the frame's drawn shapes, laid into frame
// `frame` of `out`. A label the family lacks adds nothing.
void addPicture(fl::art::Symbol& out, int frame, const std::string& family, const std::string& label) {
    const fl::art::Symbol* source = fl::art::Library::instance().find(family);
    if (!source) return;
    const std::optional<int> f = source->frameOf(label);
    if (!f) return;
    for (const fl::art::Placement& p : source->placements) {
        // Takes just the graphics that live on the label's frame alone; a shape spanning several
        // frames is left out.
        if (p.kind != fl::art::Placement::Kind::Graphic || p.from != *f || p.to != *f) continue;
        fl::art::Placement copy = p;
        copy.from = copy.to = frame;
        // The depth is the number of pictures already in the symbol, so what is added later lies
        // on top and the order of the layers is the stacking order.
        copy.depth = static_cast<int>(out.placements.size());
        out.placements.push_back(std::move(copy));
    }
}

// A symbol whose frame n + 1, labelled prefix + n, shows set n's pictures (the empty picture,
// prefix + "0", on frame 1).
struct Layer {
    // The label is worked out per set, so a layer can follow the set number or stay the same for
    // all of them.
    const char* family;
    std::function<std::string(int set)> label;
};
void makeSetSymbol(const std::string& name, const std::string& prefix, int sets, const std::vector<Layer>& layers) {
    fl::art::Symbol s;
    s.name = name;
    s.family = "shop.preview";
    // One frame more than there are sets, for the empty picture. With prefix "b" and 12 sets there
    // are 13 frames: "b0" is frame 1, "b3" is frame 4 and "b12" is frame 13.
    s.frameCount = sets + 1;
    s.labels[prefix + "0"] = 1;
    for (int n = 1; n <= sets; ++n) {
        s.labels[prefix + std::to_string(n)] = n + 1;
        for (const Layer& layer : layers) addPicture(s, n + 1, layer.family, layer.label(n));
    }
    fl::art::Library::instance().add(std::move(s));
}

// Gives a function from set number to item label: coded("hb", 1000) turns 3 into "hb1003". The
// prefix is kept as a pointer, so it has to outlive the function; the string literals passed here
// do.
std::function<std::string(int)> coded(const char* prefix, int base) {
    return [prefix, base](int n) { return prefix + std::to_string(base + n); };
}

// The character's twelve parts in the order the stage stacks them, with the preview's labels.
struct Part {
    // child names the clip inside mc_char, symbol the preview symbol it shows, and prefix that
    // symbol's frame labels. family and itemPrefix say where the art comes from; the two prefixes
    // can differ, as for the body, whose frame "b3" shows item "c1003".
    const char* child;
    const char* symbol;
    const char* prefix;
    const char* family;
    const char* itemPrefix;
};
// Added to the character in this order, so the first entry lies at the back and the last in front.
constexpr Part kParts[] = {
    {"mc_hairb", "ShopSetHairBack", "hb", "CharHairBack", "hb"},
    {"mc_body", "ShopSetBody", "b", "StageChar", "c"},
    {"mc_shoes", "ShopSetShoes", "s", "CharShoes", "s"},
    // Both pants layers show the set's pants; the upper one lies under the top here, so a
    // set whose top covers its pants draws them once, beneath.
    {"mc_toppants", "ShopSetPants", "p", "CharPants", "p"},
    {"mc_pants", "ShopSetPants", "p", "CharPants", "p"},
    {"mc_top", "ShopSetTop", "t", "CharTop", "t"},
    {"mc_balltouch", "ShopSetBlush", "bt", "CharBlush", "bt"},
    {"mc_mouth", "ShopSetMouth", "m", "CharMouth", "m"},
    {"mc_eyes", "ShopSetEyes", "e", "CharEyes", "e"},
    {"mc_hairf", "ShopSetHairFront", "hf", "CharHairFront", "hf"},
    {"mc_eyebrow", "ShopSetEyebrow", "eb", "CharEyebrow", "eb"},
    {"mc_accessories", "ShopSetAccessory", "a", "CharAccessory", "a"},
};

void makePreviewSymbols() {
    // Background labels have two parts, so they need their own function: set 3 reads "b1000_1003".
    makeSetSymbol("ShopSetBg", "b", kFullSets, {{"StageBg", [](int n) { return "b1000_" + std::to_string(1000 + n); }}});
    // ShopSetPants stands twice in the list; the lookup makes it once and lets both pants layers
    // share it.
    for (const Part& part : kParts)
        if (!fl::art::Library::instance().find(part.symbol))
            makeSetSymbol(part.symbol, part.prefix, kFullSets, {{part.family, coded(part.itemPrefix, 1000)}});
    makeSetSymbol("ShopSetPet", "p", kFullSets, {{"StagePet", coded("p", 10001000)}});
    makeSetSymbol("ShopSetEffect", "e", kFullSets, {{"StageEffect", coded("e", 10001000)}});
    // A character set in one picture: a plain face in the set's outfit and shoes.
    const auto plain = [](const char* label) { return [label](int) { return std::string(label); }; };
    // Layers made with plain ignore the set number, so only outfit and shoes change: set 4 wears
    // "set1004" and "charset1004" with the same face as the rest.
    makeSetSymbol("ShopCharSet", "set", kCharSets,
                  {{"StageChar", plain("c1")},
                   {"CharShoes", coded("charset", 1000)},
                   {"CharOutfit", coded("set", 1000)},
                   {"CharBlush", plain("bt1")},
                   {"CharMouth", plain("m1")},
                   {"CharEyes", plain("e3")},
                   {"CharHairFront", plain("hf1")},
                   {"CharEyebrow", plain("eb1")}});
}

// The preview's picture area inside its card, and where the set's pieces stand in it.
constexpr double kSceneX = 28, kSceneY = 14, kSceneSize = 220;
// Backgrounds are scaled from 480 units to the 220 of the picture area, about 0.458.
constexpr double kSceneScale = kSceneSize / 480.0;

std::shared_ptr<fl::Clip> made(const char* symbol, const char* name, double x, double y, double scale) {
    auto c = fl::create<fl::Clip>(symbol);
    c->setName(name);
    c->setPosition(x, y);
    c->setScale(scale, scale);
    // Stopped at once, so a fresh clip does not play through the sets and rests until gotoAndStop
    // picks a label.
    c->stop();
    return c;
}

void show(const std::shared_ptr<fl::DisplayObject>& object, bool shown) {
    if (object) object->setVisible(shown);
}

void setText(const std::shared_ptr<fl::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// Set numbers start at 1 and flags at index 0, so set 3 reads flags[2]. A number past a short list
// counts as not owned.
bool owned(const std::vector<std::string>& flags, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= flags.size() && flags[static_cast<std::size_t>(n - 1)] == "1";
}

}  // namespace

namespace detail {
ShopArt::ShopArt() {
    // ShopSetBg is the first symbol made and stands for the whole group: if it is in the library,
    // the others were made with it and nothing is built twice.
    if (!fl::art::Library::instance().find("ShopSetBg")) makePreviewSymbols();
}
}  // namespace detail

// ---------------------------------------------------------------- set-up and entry

menuclip4::menuclip4(AppRoot& root) : ScreenClip(root, "menuclip4") {
    addFrameScript(1, [this] { shopSetUp(); });
}

// Wires the buttons and builds the thumbnails and previews. The clips are added as children here,
// so running it again would add a second set of them.
void menuclip4::shopSetUp() {
    stop();
    shopDpClipOldYPos = 0;
    currentShopDpBtnNum = 0;
    const auto press = [](const std::shared_ptr<fl::DisplayObject>& target, fl::Handler handler) {
        if (target) target->on(fl::EventType::Press, std::move(handler));
    };
    press(object("btn_x"), fl::Handler(this, &menuclip4::btnShopX));
    press(clip("mc_shopmenu2"), fl::Handler(this, &menuclip4::mcShopmenuPress, kFullSetTab));
    press(clip("mc_shopmenu3"), fl::Handler(this, &menuclip4::mcShopmenuPress, kCharSetTab));
    press(clip("mc_itemviewclip2")->object("btn_buy"), fl::Handler(this, &menuclip4::fullSetBuyPopUp));
    press(clip("mc_itemviewclip3")->object("btn_buy"), fl::Handler(this, &menuclip4::charSetBuyPopUp));
    auto grid = mc_shopitemclip();
    for (int k = 1; k <= kGridButtons; ++k) {
        auto button = grid->clip("btn_blank" + std::to_string(k));
        button->on(fl::EventType::Press, fl::Handler(this, &menuclip4::shopDpBtnPress, k));
        button->on(fl::EventType::Release, fl::Handler(this, &menuclip4::shopDpBtnRelease, k));
        // Each button holds a picture of both tabs; the tab shown decides which one is seen.
        auto full = made("ShopSetBg", "mc_thumb2", 6, 6, 72.0 / 480.0);
        auto chars = made("ShopCharSet", "mc_thumb3", 42, 46, 0.24);
        for (const auto& thumb : {full, chars}) {
            // The pictures take no mouse events, so a press on a thumbnail still belongs to the
            // button beneath it.
            thumb->setMouseEnabled(false);
            thumb->setMouseChildren(false);
            button->addChild(thumb);
        }
    }
    previewMake();
}

// The preview pieces are pictures of the page's own items, laid over the cards' picture areas
// and cut to them.
void menuclip4::previewMake() {
    for (const int tab : {kFullSetTab, kCharSetTab}) {
        auto view = clip("mc_itemviewclip" + std::to_string(tab));
        auto scene = std::make_shared<fl::DisplayObject>();
        // itemViewSet finds the scene and its pieces by the names given here, so a name changed in
        // one place must change in the other.
        scene->setName("mc_scene");
        scene->setPosition(kSceneX, kSceneY);
        scene->setMouseEnabled(false);
        scene->setMouseChildren(false);
        view->addChild(scene);
        scene->setMask(view->object("mc_scenemask"));
        if (tab == kFullSetTab) {
            scene->addChild(made("ShopSetBg", "mc_bg", 0, 0, kSceneScale));
            auto character = std::make_shared<fl::DisplayObject>();
            character->setName("mc_char");
            character->setPosition(96, 140);
            character->setScale(0.5, 0.5);
            // The parts share one origin and full scale; the character as a whole is placed and
            // halved, so they stay aligned with each other.
            for (const Part& part : kParts) character->addChild(made(part.symbol, part.child, 0, 0, 1));
            scene->addChild(character);
            scene->addChild(made("ShopSetPet", "mc_pet", 170, 178, 0.55));
            scene->addChild(made("ShopSetEffect", "mc_effect", 168, 58, 0.5));
        } else {
            scene->addChild(made("ShopCharSet", "mc_set", 110, 122, 0.6));
        }
    }
}

// A chosen set of 0 means none yet, which mcShopmenuProc turns into 1. shopPrevNum is left alone
// here, since the close button still needs it.
void menuclip4::shopVarInitSet() {
    root.shopMenuTypNum = 0;
    root.shopMenuSubTypNum[kFullSetTab] = 0;
    root.shopMenuSubTypNum[kCharSetTab] = 0;
    shopDpClipOldYPos = 0;
    currentShopDpBtnNum = 0;
    mc_shopitemclip()->setY(kGridTop);
}

void menuclip4::shopInitSet() {
    shopVarInitSet();
    shopPaySet();
    // Runs after the reset, so each visit opens on the full sets with the first one chosen.
    mcShopmenuProc(kFullSetTab);
    shopDpClipMoveListerStart();
    if (root.tutorialInfoArray[2] == "0") root.tutoMCOpen(3);
}

void menuclip4::shopPaySet() { setText(field("txt_pay"), std::to_string(root.qlyGameCashNum)); }

// ---------------------------------------------------------------- tabs and the grid

int menuclip4::tabCount(int tab) const {
    // Any other tab gives 0, which makes the grid show nothing for sale and a tap on any button do
    // nothing.
    return tab == kFullSetTab ? root.fullSetItemMaxNum : tab == kCharSetTab ? kCharSetsSold : 0;
}

void menuclip4::mcShopmenuPress(int n) {
    root.gameEffectSound(2);
    mcShopmenuProc(n);
}

// Opens a tab without a sound, which is why shopInitSet calls it directly and the press handler
// adds the effect.
void menuclip4::mcShopmenuProc(int n) {
    if (n != kFullSetTab && n != kCharSetTab) return;
    root.focus0();
    auto grid = mc_shopitemclip();
    // The drag ends before the grid is moved back to the top; a drag still running would go on
    // moving it.
    grid->stopDrag();
    grid->setY(kGridTop);
    for (const int tab : {kFullSetTab, kCharSetTab}) {
        clip("mc_shopmenu" + std::to_string(tab))->gotoAndStop(1);
        // Both cards are hidden here; itemViewSet shows the one that belongs to the tab.
        show(object("mc_itemviewclip" + std::to_string(tab)), false);
    }
    root.shopMenuTypNum = n;
    clip("mc_shopmenu" + std::to_string(n))->gotoAndStop(2);
    // The frame number is the tab number, and shopDpBtnRelease reads it back to learn which tab
    // was tapped.
    grid->gotoAndStop(n);
    // A reference into the root's list, so the default of 1 is stored there. A tab visited earlier
    // in the same visit keeps its last choice.
    int& chosen = root.shopMenuSubTypNum[static_cast<std::size_t>(n)];
    if (chosen == 0) chosen = 1;
    itemViewSet(n, chosen);
}

void menuclip4::shopDpBtnSet(int tab) {
    auto grid = mc_shopitemclip();
    const auto& flags = tab == kFullSetTab ? root.fullSetItemInfoArray : root.charSetItemInfoArray;
    const auto& prices = tab == kFullSetTab ? root.fullSetItemPriceArray : root.charSetItemPriceArray;
    for (int k = 1; k <= kGridButtons; ++k) {
        auto button = grid->clip("btn_blank" + std::to_string(k));
        const bool sold = k <= tabCount(tab);
        const bool mine = sold && owned(flags, k);
        // Frame 1 is for sale, 2 owned and 3 not on sale. With 8 sets on the tab, button 9 goes to
        // frame 3, shows no thumbnail and gets the label for not ready.
        button->gotoAndStop(!sold ? 3 : mine ? 2 : 1);
        auto full = button->clip("mc_thumb2");
        auto chars = button->clip("mc_thumb3");
        full->setVisible(sold && tab == kFullSetTab);
        chars->setVisible(sold && tab == kCharSetTab);
        if (sold) (tab == kFullSetTab ? full : chars)->gotoAndStop((tab == kFullSetTab ? "b" : "set") + std::to_string(k));
        // A price list shorter than the grid gives an empty price, never a read past its end.
        const std::string price = static_cast<std::size_t>(k) <= prices.size() ? prices[static_cast<std::size_t>(k - 1)] : "";
        setText(button->field("txt_label"), !sold ? "준비 중" : mine ? "보유" : price + " 페이");
    }
}

// Dragging starts with any press on the grid and its handlers live only while the shop is
// shown.
void menuclip4::shopDpClipMoveListerStart() {
    auto grid = mc_shopitemclip();
    // These three pairs of event and method are the ones shopDpClipRemoveLister takes off; a pair
    // added here has to be removed there as well.
    grid->on(fl::EventType::Press, fl::Handler(this, &menuclip4::shopDpClipPress));
    grid->on(fl::EventType::Release, fl::Handler(this, &menuclip4::shopDpClipRelease));
    grid->on(fl::EventType::ReleaseOutside, fl::Handler(this, &menuclip4::shopDpClipRelease));
}

void menuclip4::shopDpClipRemoveLister() {
    auto grid = mc_shopitemclip();
    // Ends a drag in progress first, as the release that would have ended it is no longer heard
    // afterwards.
    grid->stopDrag();
    grid->off(fl::EventType::Press, fl::Handler(this, &menuclip4::shopDpClipPress));
    grid->off(fl::EventType::Release, fl::Handler(this, &menuclip4::shopDpClipRelease));
    grid->off(fl::EventType::ReleaseOutside, fl::Handler(this, &menuclip4::shopDpClipRelease));
}

void menuclip4::shopDpClipPress() {
    auto grid = mc_shopitemclip();
    // The height at the press is what the release compares with to tell a tap from a drag.
    shopDpClipOldYPos = grid->y();
    // The drag area has no width, so the grid moves just up and down, between kGridRaised and
    // kGridTop.
    grid->startDrag(fl::Rect{0, kGridRaised, 0, kGridTop - kGridRaised});
}

void menuclip4::shopDpClipRelease() { mc_shopitemclip()->stopDrag(); }

void menuclip4::shopDpBtnPress(int k) {
    root.focus0();
    currentShopDpBtnNum = k;
}

// A tap, not a drag: the grid moved less than 6 pixels and the release is on the button
// pressed.
void menuclip4::shopDpBtnRelease(int k) {
    const int tab = mc_shopitemclip()->currentFrame();
    // Pressed at a height of 100 and released at 95, the grid moved 5 and it is a tap; released at
    // 94 it moved 6 and counts as a drag.
    const bool tap = std::abs(mc_shopitemclip()->y() - shopDpClipOldYPos) < 6 && currentShopDpBtnNum == k;
    if (!tap || k > tabCount(tab) || (tab != kFullSetTab && tab != kCharSetTab)) return;
    root.gameEffectSound(3);
    // Stored before the preview is drawn, since the buy popup takes the set from here and not from
    // the card.
    root.shopMenuSubTypNum[static_cast<std::size_t>(tab)] = k;
    itemViewSet(tab, k);
}

// ---------------------------------------------------------------- the preview

void menuclip4::itemViewSet(int tab, int n) {
    // The limit is the number of pictures, not of sets on sale. The tab is checked first, so the
    // choice between the two limits is made for a known tab.
    if ((tab != kFullSetTab && tab != kCharSetTab) || n < 1 || n > (tab == kFullSetTab ? kFullSets : kCharSets)) return;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    auto view = clip("mc_itemviewclip" + std::to_string(tab));
    view->setVisible(true);
    const auto& flags = tab == kFullSetTab ? root.fullSetItemInfoArray : root.charSetItemInfoArray;
    // This frame is more than a look: setBuyPopUp goes on only while it is 1, so an owned set
    // cannot be bought again.
    view->clip("btn_buy")->gotoAndStop(owned(flags, n) ? 2 : 1);
    auto grid = mc_shopitemclip();
    // This mc_effect belongs to the grid and moves to the chosen button; the one in the scene
    // further down is the set's own picture.
    if (auto button = grid->object("btn_blank" + std::to_string(n))) grid->object("mc_effect")->setPosition(button->x(), button->y());
    auto scene = view->object("mc_scene");
    const std::string k = std::to_string(n);
    const auto& names = tab == kFullSetTab ? root.fullSetItemNameArray : root.charSetItemNameArray;
    const auto& prices = tab == kFullSetTab ? root.fullSetItemPriceArray : root.charSetItemPriceArray;
    if (tab == kFullSetTab) {
        scene->find("mc_bg")->asClip()->gotoAndStop("b" + k);
        auto character = scene->find("mc_char");
        // Every part moves to the same set number under its own prefix: for set 3 the back hair
        // goes to "hb3" and the shoes to "s3".
        for (const Part& part : kParts) character->find(part.child)->asClip()->gotoAndStop(part.prefix + k);
        scene->find("mc_pet")->asClip()->gotoAndStop("p" + k);
        scene->find("mc_effect")->asClip()->gotoAndStop("e" + k);
    } else {
        scene->find("mc_set")->asClip()->gotoAndStop("set" + k);
    }
    setText(view->field("txt_name"), i < names.size() ? names[i] : "");
    setText(view->field("txt_price"), i < prices.size() ? prices[i] : "");
    // Redraws the grid from the same owned flags, so calling this again after a flag has changed
    // updates the card and the button together.
    shopDpBtnSet(tab);
}

// ---------------------------------------------------------------- buying

void menuclip4::fullSetBuyPopUp() { setBuyPopUp(kFullSetTab); }

void menuclip4::charSetBuyPopUp() { setBuyPopUp(kCharSetTab); }

// Checks the chosen set and puts its name and price in the root before a popup opens; the
// confirmed purchase later uses that stored price. A set missing from either list opens nothing.
void menuclip4::setBuyPopUp(int tab) {
    root.focus0();
    if (clip("mc_itemviewclip" + std::to_string(tab))->clip("btn_buy")->currentFrame() != 1) return;
    root.gameEffectSound(4);
    const int n = root.shopMenuSubTypNum[static_cast<std::size_t>(tab)];
    const auto& names = tab == kFullSetTab ? root.fullSetItemNameArray : root.charSetItemNameArray;
    const auto& prices = tab == kFullSetTab ? root.fullSetItemPriceArray : root.charSetItemPriceArray;
    if (n < 1 || static_cast<std::size_t>(n) > names.size() || static_cast<std::size_t>(n) > prices.size()) return;
    root.shopBuyItemName = names[static_cast<std::size_t>(n - 1)];
    root.shopBuyItemPrice = static_cast<int>(textToNumber(prices[static_cast<std::size_t>(n - 1)]));
    // A balance equal to the price is enough: 30 pay buys a set of 30, while 29 leads to the
    // shortage popup.
    if (root.qlyGameCashNum >= root.shopBuyItemPrice) {
        root.messageMCOpen(tab == kFullSetTab ? "fullsetitembuy" : "charsetitembuy");
    } else {
        root.shopPrevNum = 4;
        root.messageMCOpen("payshortage");
    }
}

// The set is granted by the pay's "ok" (net/PayFame.cpp), which then saves the owned flags;
// their reply moves the popup on.
void menuclip4::fullSetBuyProc() {
    root.gameEffectSound(6);
    // The popup turns to its waiting frame before the purchase is started, so it no longer shows
    // the question while the pay is under way.
    root.messageMC->gotoAndStop("fullsetitembuying");
    root.purchasePayProc(AppRoot::Purchase::fullSet, root.shopBuyItemPrice, root.shopMenuSubTypNum[kFullSetTab]);
}

void menuclip4::charSetBuyProc() {
    root.gameEffectSound(6);
    root.messageMC->gotoAndStop("charsetitembuying");
    // The set number comes from the tab's stored choice, the price from what setBuyPopUp stored
    // when the popup opened.
    root.purchasePayProc(AppRoot::Purchase::charSet, root.shopBuyItemPrice, root.shopMenuSubTypNum[kCharSetTab]);
}

void menuclip4::btnShopX() {
    root.focus0();
    root.gameEffectSound(5);
    shopDpClipRemoveLister();
    // A 3 left by my comics leads back there; any other value, such as the 4 set by a shortage in
    // this shop, leads to screen 1. It is cleared after use, so the next visit does not inherit
    // the old way back.
    root.menuProc(root.shopPrevNum == 3 ? 3 : 1);
    root.shopPrevNum = 0;
}

}  // namespace framelo

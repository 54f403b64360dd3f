// The shop: its tabs and previews, the grid's tap against drag, and buying a set, which takes
// the pay first and grants the set only on the pay's "ok".

#include <functional>

#include "tests/screens/mycomics_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

class ShopTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        w->qlyGameCashNum = 30;
        w->menuProc(4);
    }
    std::shared_ptr<fl::Clip> grid() { return shop().mc_shopitemclip(); }
    std::string previewLabel(int tab, const std::string& piece) {
        return shop().clip("mc_itemviewclip" + std::to_string(tab))->find("mc_scene")->find(piece)->asClip()->currentLabel();
    }
    // A press on grid button k, a drag of dy and a release on button `on`.
    void gridTap(int k, double dy, int on) {
        const auto at = headless.pointOn("btn_blank" + std::to_string(k));
        headless.pressAt(at.x, at.y);
        headless.moveTo(at.x, at.y + dy);
        const auto to = on == k ? fl::Point{at.x, at.y + dy} : headless.pointOn("btn_blank" + std::to_string(on));
        headless.releaseAt(to.x, to.y);
    }
};

TEST_F(ShopTest, EveryEntryOpensTheFullSetsOnSetOneWithTheGridAtItsTop) {
    headless.tap("mc_shopmenu3");
    grid()->setY(480);
    headless.tap("btn_x");
    w->menuProc(4);
    EXPECT_EQ(shop().clip("mc_shopmenu2")->currentFrame(), 2);
    EXPECT_EQ(shop().clip("mc_shopmenu3")->currentFrame(), 1);
    EXPECT_EQ(grid()->currentFrame(), 2);
    EXPECT_EQ(grid()->y(), menuclip4::kGridTop);
    EXPECT_TRUE(shown("mc_itemviewclip2"));
    EXPECT_FALSE(shown("mc_itemviewclip3"));
    EXPECT_EQ(previewLabel(2, "mc_bg"), "b1");
    EXPECT_EQ(text("mc_itemviewclip2.txt_name"), "FULL 세트1");
    EXPECT_EQ(text("mc_itemviewclip2.txt_price"), "21");
    EXPECT_EQ(grid()->object("mc_effect")->x(), grid()->object("btn_blank1")->x());
    EXPECT_EQ(text("txt_pay"), "30");
    screenshot("shop_fullsets.png");
}

TEST_F(ShopTest, ThePreviewsShowTheSetsPiecesByTheirSetNumbers) {
    gridTap(4, 0, 4);
    EXPECT_EQ(w->shopMenuSubTypNum[2], 4);
    EXPECT_EQ(previewLabel(2, "mc_bg"), "b4");
    EXPECT_EQ(previewLabel(2, "mc_pet"), "p4");
    EXPECT_EQ(previewLabel(2, "mc_effect"), "e4");
    auto character = shop().clip("mc_itemviewclip2")->find("mc_scene")->find("mc_char");
    EXPECT_EQ(character->find("mc_hairf")->asClip()->currentLabel(), "hf4");
    EXPECT_EQ(character->find("mc_body")->asClip()->currentLabel(), "b4");

    headless.tap("mc_shopmenu3");
    EXPECT_EQ(grid()->currentFrame(), 3);
    gridTap(7, 0, 7);
    EXPECT_EQ(previewLabel(3, "mc_set"), "set7");
    EXPECT_EQ(text("mc_itemviewclip3.txt_name"), "캐릭터 세트7");
    EXPECT_EQ(text("mc_itemviewclip3.txt_price"), "7");
    screenshot("shop_charsets.png");
    // Each tab keeps its own choice.
    headless.tap("mc_shopmenu2");
    EXPECT_EQ(previewLabel(2, "mc_bg"), "b4");
    EXPECT_EQ(grid()->object("mc_effect")->x(), grid()->object("btn_blank4")->x());

    // Every set's pieces are drawn: the made pictures hold every label the previews ask for.
    auto& lib = fl::art::Library::instance();
    for (const char* symbol : {"ShopSetBg", "ShopSetBody", "ShopSetHairFront", "ShopSetPet", "ShopSetEffect"}) {
        const fl::art::Symbol* s = lib.find(symbol);
        ASSERT_NE(s, nullptr) << symbol;
        EXPECT_EQ(s->frameCount, 13) << symbol;
        for (int f = 2; f <= 13; ++f) {
            bool drawn = false;
            for (const auto& pl : s->placements) drawn |= pl.from == f;
            EXPECT_TRUE(drawn) << symbol << " frame " << f;
        }
    }
}

TEST_F(ShopTest, AGridReleasePicksASetOnlyAfterATapOnThePressedButton) {
    const struct {
        const char* name;
        int press;
        double dy;
        int release;
        int chosen;
    } rows[] = {{"a tap", 3, 0, 3, 3},
                {"moved 5 pixels", 2, -5, 2, 2},
                {"moved 6 pixels", 5, -6, 5, 2},
                {"released on another button", 4, 0, 9, 2},
                {"a button past the sets", 13, 0, 13, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        grid()->setY(menuclip4::kGridTop);
        gridTap(row.press, row.dy, row.release);
        EXPECT_EQ(w->shopMenuSubTypNum[2], row.chosen);
    }
    // The grid follows the finger between 470 and 530.
    grid()->setY(menuclip4::kGridTop);
    const auto at = headless.pointOn("btn_blank8");
    headless.pressAt(at.x, at.y);
    headless.moveTo(at.x, at.y - 200);
    headless.releaseAt(at.x, at.y - 200);
    EXPECT_EQ(grid()->y(), menuclip4::kGridRaised);
    // Buttons 13 to 15 sell nothing on the character sets either.
    headless.tap("mc_shopmenu3");
    gridTap(14, 0, 14);
    EXPECT_EQ(w->shopMenuSubTypNum[3], 1);
}

// The set is owned only once the server has taken its price; a refusal grants nothing.
TEST_F(ShopTest, BuyingASetTakesThePayFirstAndMarksItOwnedOnlyOnItsOk) {
    const struct {
        const char* name;
        int tab, set, cash;
        const char* payReply;  // "" nothing asked
        const char* end;
        bool owned;
        int balance;
    } rows[] = {{"enough for a full set", 2, 3, 30, "ok", "fullsetitembuydone", true, 9},
                {"exactly a full set's price", 2, 5, 21, "ok", "fullsetitembuydone", true, 0},
                {"too little", 2, 6, 20, "", "payshortage", false, 20},
                {"refused by the server", 2, 7, 21, "CashLack", "payshortage", false, 21},
                {"a character set, exactly", 3, 2, 7, "ok", "charsetitembuydone", true, 0},
                {"a character set, refused otherwise", 3, 4, 7, "NotMember", "workfailed", false, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        w->messageMCClose();
        w->qlyGameCashNum = row.cash;
        shop().mcShopmenuProc(row.tab);
        gridTap(row.set, 0, row.set);
        const auto& flags = row.tab == 2 ? w->fullSetItemInfoArray : w->charSetItemInfoArray;
        const std::size_t pays = sentTo(kPayMinus).size(), saves = sentTo(kSlotAndItem).size();
        const std::string price = row.tab == 2 ? "21" : "7";
        const std::string ok = row.payReply;
        if (ok == "ok") script(kPayMinus, {{"result", "ok"}, {"message", "success"}, {"cash", row.cash - std::stoi(price)}});
        else if (!ok.empty()) script(kPayMinus, {{"result", "error"}, {"message", ok}});

        headless.tap("mc_itemviewclip" + std::to_string(row.tab) + ".btn_buy");
        pump(PopupEntryEffectClip::kLastFrame - 1);
        if (!ok.empty()) {
            ASSERT_EQ(state(), row.tab == 2 ? "fullsetitembuy" : "charsetitembuy");
            EXPECT_EQ(text(row.tab == 2 ? "txt_price14" : "txt_price12"), price);
            holdAll();
            tap(row.tab == 2 ? "btn_yes14" : "btn_yes12");
            EXPECT_EQ(state(), row.tab == 2 ? "fullsetitembuying" : "charsetitembuying");
            // Only the pay goes out; nothing is owned before its answer.
            ASSERT_EQ(sentTo(kPayMinus).size(), pays + 1);
            EXPECT_EQ(sentTo(kPayMinus).back().form.at("ig"), "-" + price);
            EXPECT_EQ(sentTo(kSlotAndItem).size(), saves);
            EXPECT_EQ(flags[static_cast<std::size_t>(row.set - 1)], "0");
            deliver(sentTo(kPayMinus).back());
            if (row.owned) {
                ASSERT_EQ(sentTo(kSlotAndItem).size(), saves + 1);
                const auto sent = sentTo(kSlotAndItem).back();
                EXPECT_EQ(sent.form.at(row.tab == 2 ? "fa" : "ca").substr(static_cast<std::size_t>(2 * (row.set - 1)), 1), "1");
                deliver(sent);
            }
            transport->setHold(false);
        }
        EXPECT_EQ(state(), row.end);
        EXPECT_EQ(flags[static_cast<std::size_t>(row.set - 1)], row.owned ? "1" : "0");
        EXPECT_EQ(sentTo(kSlotAndItem).size(), saves + (row.owned ? 1 : 0));
        EXPECT_EQ(w->qlyGameCashNum, row.balance);
        EXPECT_EQ(shop().clip("mc_itemviewclip" + std::to_string(row.tab))->clip("btn_buy")->currentFrame(), row.owned ? 2 : 1);
        EXPECT_EQ(grid()->clip("btn_blank" + std::to_string(row.set))->currentFrame(), row.owned ? 2 : 1);
        if (std::string(row.end) == "payshortage") { EXPECT_EQ(w->shopPrevNum, 4); }
    }
    // An owned set's button does nothing.
    w->messageMCClose();
    shop().mcShopmenuProc(2);
    gridTap(3, 0, 3);
    headless.tap("mc_itemviewclip2.btn_buy");
    EXPECT_EQ(state(), "(closed)");
    screenshot("shop_owned.png");
}

// The shop's close would lead back to my comics only while a fame buy's pay shortage is up,
// and no writer gets from that notice to the shop: it covers my comics, each of its ways out
// (Yes, No, the back key) forgets the return, and the shop opens only from the main menu. A
// writer who met the shortage and then goes to the shop closes it onto the main menu.
TEST_F(ShopTest, NoWritersPathKeepsAPayShortageInMyComicsForTheShopsClose) {
    const auto viaMainMenu = [&](int n) {
        headless.tap("menuMC1.mc_menuclip.mc_menu" + std::to_string(n));
        for (int turn = 0; turn < 60 && w->gameMenuNum != n; ++turn) pump();
        ASSERT_EQ(w->gameMenuNum, n);
    };
    headless.tap("menuMC4.btn_x");
    ASSERT_EQ(w->gameMenuNum, 1);
    const struct {
        const char* name;
        std::function<void()> out;
    } ways[] = {
        {"Yes", [&] { tap("btn_yes16"); }},
        {"No", [&] { tap("btn_no16"); }},
        {"back key", [&] { headless.pressBack(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        viaMainMenu(3);
        w->qlyGameCashNum = 3;
        headless.tap("menuMC3.mc_myinfo.btn_buy");
        pump(PopupEntryEffectClip::kLastFrame - 1);
        ASSERT_EQ(state(), "payshortage");
        EXPECT_EQ(w->shopPrevNum, 3);
        EXPECT_THROW(headless.tap("menuMC3.btn_x"), std::exception) << "the notice covers my comics";
        way.out();
        ASSERT_EQ(state(), "(closed)");
        EXPECT_EQ(w->shopPrevNum, 0);
        ASSERT_EQ(w->gameMenuNum, 3);

        headless.tap("menuMC3.btn_x");
        ASSERT_EQ(w->gameMenuNum, 1);
        viaMainMenu(4);
        headless.tap("menuMC4.btn_x");
        EXPECT_EQ(w->gameMenuNum, 1);
        EXPECT_EQ(w->shopPrevNum, 0);
        EXPECT_EQ(grid()->listenerCount(), 0);
    }
}

}  // namespace
}  // namespace framelo::test

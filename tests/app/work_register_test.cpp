// Registering a Framelo in the gallery: the content check over both sources, the title step's
// hand-over, the registration and its page batch, the promoted fee, the restart after a lost
// page and refused replies.

#include "editor/menuclip2.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "tests/app/net_request_key.hpp"
#include "tests/app/work_fixture.hpp"

namespace framelo::test {
namespace {

using Seen = fl::http::InProcessTransport::Seen;
constexpr const char* kRefusal = "프라멜로을 제작후에 등록해 주세요!";

class RegisterTest : public WorkTest {
protected:
    // The register question of a source, Yes pressed.
    void ask(int typ, int slot, int pages) {
        w->frameloRegisterTypNum = typ;
        w->frameloRegisterNo = slot;
        w->frameloRegisterMaxPageNum = pages;
        if (typ == 1) w->menuMC2->frameloPageNum = pages;
        w->menuMC3->myFrameloViewSlotNum = slot;
        w->menuMC3->myFrameloViewMaxPage = pages;
        arriveAt("myframeloregister");
        tap("btn_yes19");
    }
    // From the title step: a title, then Yes; the popup waits for the entry's number.
    void titleAndYes(const std::string& title) {
        ASSERT_EQ(popup().currentFrame(), 31);
        popup().field("txt_title20")->setText(title);
        tap("btn_yes20");
        ASSERT_EQ(state(), "myframeloregistering");
    }
    std::vector<Seen> lastBatch(int pages) {
        auto all = sentTo(kPageRegister);
        return {all.end() - pages, all.end()};
    }
    void expectIdle() {
        EXPECT_EQ(w->dataRegisterGNum + w->dataRegisterSlotNum + w->dataRegisterMaxPageNum +
                      w->dataRegisterCheckCountNum + w->dataRegisterCountMaxNum,
                  0);
        EXPECT_EQ(w->frameloGalleryRegisterAdverNum, 1);
    }
};

TEST_F(RegisterTest, TheContentCheckLooksAtTheEditingPagesOrTheStoredSlot) {
    PageData removedText;
    removedText.text(1)[TextEntry::y] = "-200";
    PageData pet;
    pet.pet(3)[PetEffectEntry::frameCode] = "301";
    PageData background;
    background.BgNum[BgEntry::bgCategoryNum] = "2";

    const struct {
        const char* what;
        int typ;
        std::vector<PageData> pages;
        std::vector<int> charCounts;  // the editor's counts of type 1
        bool accepted;
    } rows[] = {
        {"editor: objects on page 1 of 3 only", 1, {PageData(), PageData(), PageData()}, {1, 0, 0}, true},
        {"editor: a background on the last page", 1, {PageData(), PageData(), background}, {0, 0, 0}, true},
        {"editor: nothing anywhere", 1, {PageData(), PageData()}, {0, 0}, false},
        {"slot: only a removed speech text", 2, {removedText}, {}, false},
        {"slot: a pet on page 2", 2, {removedText, pet}, {}, true},
        {"slot: a background", 2, {background}, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (int p = 1; p <= 10; ++p) {
            w->frameloMakePageTempDataReset(p);
            w->myFrameloData[3][p] = PageData();
        }
        const int pages = static_cast<int>(row.pages.size());
        for (int p = 1; p <= pages; ++p) {
            const auto i = static_cast<std::size_t>(p - 1);
            (row.typ == 1 ? w->tempFramelo[p] : w->myFrameloData[3][p]) = row.pages[i];
            if (row.typ == 1) w->tempCharViewNum[p] = row.charCounts[i];
        }
        ask(row.typ, 3, pages);
        if (row.accepted) {
            EXPECT_EQ(popup().currentFrame(), 31);
            EXPECT_EQ(popup().ranTitleArray[6], "폭소만발");
        } else {
            EXPECT_EQ(state(), "myframeloregister");
            EXPECT_EQ(popup().field("txt_text19")->text(), kRefusal);
            EXPECT_TRUE(popup().find("btn_yes19")->visible() && popup().find("btn_no19")->visible());
            tap("btn_yes19");  // refused again
            EXPECT_EQ(state(), "myframeloregister");
        }
        EXPECT_TRUE(sentTo(kRegister).empty());
        w->messageMCClose();
    }
}

// From a slot, promoted: the title and kind, then the slot's stored pages under the entry's
// number; the fee is taken once, after the last page.
TEST_F(RegisterTest, APromotedRegistrationFromASlotSendsItsStoredPagesAndPaysAtTheEnd) {
    w->qlyGameCashNum = 5;
    w->myFrameloDataSlot = {"0", "2", "0", "0", "0"};
    w->myFrameloData[2][1] = filledPage(1);
    w->myFrameloData[2][2] = filledPage(2);
    w->tempFramelo[1] = filledPage(7);  // the editor holds something else
    screenClip(3, "mc_myframelomenu5")->gotoAndStop(2);
    holdAll();
    ask(2, 2, 2);
    tap("mc_adverbtn20");
    titleAndYes("봄 소풍");

    const auto reg = sentTo(kRegister);
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(withoutKey(reg[0].form), (fl::http::FormMap{{"ud", "7"}, {"ti", "봄 소풍"}, {"ad", "2"}}));
    deliver(reg[0]);
    EXPECT_EQ(w->frameloGalleryRegisterTitle, "");
    const auto batch = lastBatch(2);
    ASSERT_EQ(sentTo(kPageRegister).size(), 2u);
    for (int p = 1; p <= 2; ++p) {
        const auto& form = batch[static_cast<std::size_t>(p - 1)].form;
        EXPECT_EQ(form.at("gn"), "500");
        EXPECT_EQ(form.at("pg"), std::to_string(p));
        EXPECT_EQ(form.at("bn"), pageStrings(filledPage(p)).BgNum);
    }
    EXPECT_EQ(w->dataRegisterSlotNum, 2);

    deliver(batch[1]);
    EXPECT_EQ(state(), "myframeloregistering");
    EXPECT_TRUE(sentTo(kPayMinus).empty());
    deliver(batch[0]);
    EXPECT_EQ(state(), "myframeloregisterend");
    ASSERT_EQ(sentTo(kPayMinus).size(), 1u);
    EXPECT_EQ(sentTo(kPayMinus)[0].form.at("ig"), "-5");
    expectIdle();

    tap("btn_yes21");
    EXPECT_EQ(screenClip(3, "mc_myframelomenu5")->currentFrame(), 1);
    EXPECT_EQ(w->frameloRegisterTypNum + w->frameloRegisterNo + w->frameloRegisterMaxPageNum, 0);
}

// From the editor, plain: a lost page sends the editing pages again as a new batch, which
// alone counts; nothing is charged.
TEST_F(RegisterTest, ALostPageSendsTheEditingPagesAgainAndOnlyTheNewBatchCounts) {
    for (int p = 1; p <= 3; ++p) {
        w->tempFramelo[p] = filledPage(p);
        w->tempCharViewNum[p] = 1;
    }
    ask(1, 0, 3);
    holdAll();
    titleAndYes("  첫 만화 ");  // sent without the blanks around it
    EXPECT_EQ(sentTo(kRegister).back().form.at("ti"), "첫 만화");
    EXPECT_EQ(sentTo(kRegister).back().form.at("ad"), "1");
    deliver(sentTo(kRegister).back());
    const auto first = lastBatch(3);
    deliver(first[0]);
    lose(first[1]);
    ASSERT_EQ(sentTo(kPageRegister).size(), 6u);
    const auto second = lastBatch(3);
    EXPECT_EQ(second[1].form.at("td"), pageStrings(w->tempFramelo[2]).TextData);
    EXPECT_EQ(w->dataRegisterSlotNum, 0);

    deliver(first[2]);
    deliver(second[0]);
    deliver(second[2]);
    EXPECT_EQ(state(), "myframeloregistering");
    deliver(second[1]);
    EXPECT_EQ(state(), "myframeloregisterend");
    EXPECT_TRUE(sentTo(kPayMinus).empty());
    expectIdle();
}

// Refused: the failure notice, nothing charged, the hand-off over and the register tab unlit;
// a page "ok" that comes later changes nothing.
TEST_F(RegisterTest, ARefusedRegistrationOrPageEndsOnTheFailureNotice) {
    for (const char* refused : {kRegister, kPageRegister}) {
        SCOPED_TRACE(refused);
        w->qlyGameCashNum = 9;
        w->tempFramelo[1] = filledPage(1);
        w->tempFramelo[2] = filledPage(2);
        w->tempCharViewNum[1] = 1;
        screenClip(2, "mc_makemainmenu11")->gotoAndStop(2);
        script(refused, {{"result", "error"}, {"message", "Erro_Network"}});
        holdAll();
        ask(1, 0, 2);
        tap("mc_adverbtn20");
        titleAndYes("제목");
        deliver(sentTo(kRegister).back());
        if (refused == kPageRegister) {
            const auto batch = lastBatch(2);
            deliver(batch[0]);
            EXPECT_EQ(state(), "workfailed");
            deliver(batch[1]);
        }
        EXPECT_EQ(state(), "workfailed");
        expectIdle();
        EXPECT_TRUE(sentTo(kPayMinus).empty());
        EXPECT_EQ(w->frameloRegisterTypNum + w->frameloRegisterMaxPageNum, 0);
        EXPECT_EQ(screenClip(2, "mc_makemainmenu11")->currentFrame(), 1);
        w->messageMCClose();
        transport->setHold(false);
    }
}

}  // namespace
}  // namespace framelo::test

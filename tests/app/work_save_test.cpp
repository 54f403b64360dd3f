// Saving the editor's Framelo into a slot: the requests, the counting of acknowledgements in
// any order, the restart after a lost page, late and stale replies, refused and unread replies,
// and the slot-and-item replies of the shop's purchases.

#include "editor/menuclip2.hpp"
#include "platform/display/TextField.hpp"
#include "tests/app/work_fixture.hpp"

namespace framelo::test {
namespace {

using Seen = fl::http::InProcessTransport::Seen;

class SaveTest : public WorkTest {
protected:
    // Editing pages 1..pages hold something of their own; the save panel chose `slot`.
    void prepare(int slot, int pages) {
        for (int p = 1; p <= pages; ++p) {
            w->tempFramelo[p] = filledPage(p);
            w->tempCharViewNum[p] = 1;
        }
        w->menuMC2->frameloPageNum = pages;
        w->frameloMakeSaveNo = slot;
    }
    // Yes on the save question: the popup waits and the save's requests go out.
    void confirm() {
        arriveAt("framelomakesave");
        tap("btn_yes2");
        ASSERT_EQ(state(), "framelomakesaving");
    }
    // The requests of the last sending: its pages, then its slot list.
    std::vector<Seen> lastSending(int pages) {
        auto saves = sentTo(kDataSave);
        std::vector<Seen> out(saves.end() - pages, saves.end());
        out.push_back(sentTo(kSlotAndItem).back());
        return out;
    }
    void expectIdle() {
        EXPECT_EQ(w->isDbDataSave, 0);
        EXPECT_EQ(w->dataSaveCheckCountNum + w->dataSaveCountMaxNum + w->dataSaveSlotNum + w->dataSaveMaxPageNum, 0);
    }
};

TEST_F(SaveTest, PagesAndTheSlotListGoOutAtOnceAndTheSaveEndsAtTheLastAcknowledgementInAnyOrder) {
    // Orders of the four replies of a three-page save; index 3 is the slot list.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 1, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        w->myFrameloDataSlot = {"0", "0", "0", "5", "0"};
        w->myFrameloData[2][4] = filledPage(9);
        prepare(2, 3);
        holdAll();
        confirm();

        // The slot changes before any reply.
        EXPECT_EQ(w->myFrameloDataSlot[1], "3");
        const auto requests = lastSending(3);
        for (int p = 1; p <= 3; ++p) {
            const auto& form = requests[static_cast<std::size_t>(p - 1)].form;
            EXPECT_EQ(w->myFrameloData[2][p], w->tempFramelo[p]);
            EXPECT_EQ(form.at("st"), "2");
            EXPECT_EQ(form.at("pg"), std::to_string(p));
            EXPECT_EQ(form.at("di"), "char1,pet1,text1");
            EXPECT_EQ(form.at("td"), pageStrings(w->tempFramelo[p]).TextData);
        }
        EXPECT_EQ(w->myFrameloData[2][4], filledPage(9));  // beyond the count, kept and not sent
        const auto& list = requests[3].form;
        EXPECT_EQ(list.at("ms"), "0,3,0,5,0");
        EXPECT_EQ(list.at("fa") + list.at("ca"), "");

        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(state(), "framelomakesaving");
            deliver(requests[static_cast<std::size_t>(order[i])]);
        }
        EXPECT_EQ(state(), "framelomakesaveend");
        EXPECT_EQ(popup().field("txt_text3")->text(), "저장슬롯 2에");
        expectIdle();
        w->messageMCClose();
        transport->setHold(false);
    }
}

// A lost page starts the save again; what the first sending had counted no longer counts, and
// its late replies change nothing.
TEST_F(SaveTest, ALostPageRestartsTheSaveWhichEndsOnlyWhenEveryPageOfTheNewSendingIsStored) {
    prepare(1, 3);
    holdAll();
    confirm();
    const auto first = lastSending(3);
    deliver(first[0]);
    deliver(first[3]);
    lose(first[1]);
    ASSERT_EQ(sentTo(kDataSave).size(), 6u);
    const auto second = lastSending(3);
    EXPECT_EQ(second[1].form, first[1].form);
    EXPECT_EQ(w->dataSaveCheckCountNum, 0);

    deliver(first[2]);
    for (int i = 0; i < 3; ++i) deliver(second[static_cast<std::size_t>(i)]);
    // Five "ok"s, more than the four a save of three pages awaits, but the slot list of the
    // sending now running is still out.
    EXPECT_EQ(state(), "framelomakesaving");
    EXPECT_EQ(w->dataSaveCheckCountNum, 3);
    deliver(second[3]);
    EXPECT_EQ(state(), "framelomakesaveend");
    expectIdle();
}

// A page of a save that has ended, lost only now, is not sent again: nothing is stored or sent,
// slot 0 least of all.
TEST_F(SaveTest, ALostPageOfASaveThatHasEndedSendsNothing) {
    w->myFrameloDataSlot = {"0", "0", "4", "0", "0"};
    prepare(3, 2);
    holdAll();
    confirm();
    const auto first = lastSending(2);
    lose(first[0]);
    for (const auto& r : lastSending(2)) deliver(r);
    ASSERT_EQ(state(), "framelomakesaveend");
    const auto slots = w->myFrameloDataSlot;
    const auto stored = w->myFrameloData;
    const std::size_t before = sent().size();

    lose(first[1]);
    deliver(first[2]);
    pump(2);
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(w->myFrameloDataSlot, slots);
    EXPECT_EQ(w->myFrameloData, stored);
    EXPECT_EQ(state(), "framelomakesaveend");
    expectIdle();
}

// A connection that stays lost gives the save up under the connection error; a save started
// anew counts from nothing.
TEST_F(SaveTest, ASaveGivenUpToTheConnectionErrorLeavesNothingForTheNextSave) {
    prepare(1, 2);
    holdAll();
    confirm();
    const auto first = lastSending(2);
    deliver(first[0]);
    deliver(first[1]);
    transport->setOffline(true);
    lose(first[2]);
    pump(PopupEntryEffectClip::kLastFrame + 3);
    EXPECT_EQ(state(), "connectionerror");
    expectIdle();
    headless.pressBack();
    transport->setOffline(false);

    confirm();
    const auto second = lastSending(2);
    EXPECT_EQ(w->dataSaveCheckCountNum, 0);
    deliver(second[0]);
    deliver(second[1]);
    EXPECT_EQ(state(), "framelomakesaving");
    deliver(second[2]);
    EXPECT_EQ(state(), "framelomakesaveend");
}

// Refused and unread replies end the save on the failure notice with its fields cleared and
// the save tab unlit; replies that come later change nothing.
TEST_F(SaveTest, ARefusedOrUnreadReplyEndsTheSaveOnTheFailureNotice) {
    const struct {
        const char* path;
        int status;
        std::string body;
    } rows[] = {
        {kDataSave, 200, R"({"result":"error","message":"Slot_Update_error"})"},
        {kDataSave, 200, R"({"result":"maybe","message":""})"},
        {kSlotAndItem, 200, R"({"result":"ok","message":"EmptySaveData"})"},
        {kSlotAndItem, 200, "<html>Bad Gateway</html>"},
        {kDataSave, 503, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.body);
        prepare(2, 2);
        screenClip(2, "mc_makemainmenu9")->gotoAndStop(2);
        scriptRaw(row.path, row.status, row.body);
        holdAll();
        confirm();
        const auto requests = lastSending(2);
        deliver(row.path == std::string(kDataSave) ? requests[0] : requests[2]);
        EXPECT_EQ(state(), "workfailed");
        expectIdle();
        EXPECT_EQ(screenClip(2, "mc_makemainmenu9")->currentFrame(), 1);
        EXPECT_EQ(w->myFrameloDataSlot[1], "2");  // the app keeps the new pages

        for (const auto& r : requests) transport->release(r.id);
        pump(2);
        EXPECT_EQ(state(), "workfailed");
        expectIdle();
        tap("btn_yes33");
        EXPECT_EQ(state(), "(closed)");
        transport->setHold(false);
    }
}

// Each slot-and-item reply serves what its own request was sent for: a save's slot list that
// comes after its save failed does not end a purchase, and a coupon's set shows nothing.
TEST_F(SaveTest, SlotListRepliesGoToWhatTheirOwnRequestWasSentFor) {
    prepare(1, 1);
    script(kDataSave, {{"result", "error"}, {"message", "Slot_Insert_error"}});
    holdAll();
    confirm();
    const auto save = lastSending(1);
    deliver(save[0]);
    ASSERT_EQ(state(), "workfailed");

    w->menuProc(4);
    w->shopMenuSubTypNum[2] = 4;
    arriveAt("fullsetitembuy");
    popup().gotoAndStop("fullsetitembuying");
    w->fullSetItemPlusProc(4);
    const auto buy = sentTo(kSlotAndItem).back();
    EXPECT_EQ(buy.form.at("fa"), "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(buy.form.at("ms") + buy.form.at("ca"), "");
    EXPECT_EQ(w->fullSetItemInfoArray[3], "1");

    deliver(save[1]);
    EXPECT_EQ(state(), "fullsetitembuying");
    deliver(buy);
    EXPECT_EQ(state(), "fullsetitembuydone");

    // A character set from a coupon, on the options screen: saved, nothing shown.
    w->messageMCClose();
    w->menuProc(6);
    w->charSetItemPlusProc(13);
    const auto coupon = sentTo(kSlotAndItem).back();
    EXPECT_EQ(coupon.form.at("ca").substr(24, 1), "1");
    deliver(coupon);
    EXPECT_EQ(state(), "(closed)");

    // A purchase the server refuses ends on the failure notice.
    w->menuProc(4);
    arriveAt("charsetitembuy");
    popup().gotoAndStop("charsetitembuying");
    script(kSlotAndItem, {{"result", "error"}, {"message", "NotInputParameter"}});
    w->charSetItemPlusProc(2);
    deliver(sentTo(kSlotAndItem).back());
    EXPECT_EQ(state(), "workfailed");
}

}  // namespace
}  // namespace framelo::test

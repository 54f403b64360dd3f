// A saved slot opened for editing and deleted, an own gallery entry deleted, and the ranking
// lists.

#include "screens/menuclip3.hpp"
#include "screens/menuclip7.hpp"
#include "tests/app/work_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

// Adds nothing to WorkTest; each test writes the root's slot, gallery or ranking fields itself and
// then drives the popup or the call under test.
class SlotTest : public WorkTest {};

// Moves one stored page into the editor and checks three things: the page arrives whole, the five
// object counts are worked out from its entries, and the neighbouring editing page stays
// untouched.
TEST_F(SlotTest, OpeningASlotForEditingDerivesTheCountsFromTheStoredPageAndCopiesIt) {
    PageData stored;
    stored.charLook(1)[CharLook::bodyNum] = "0";  // removed
    stored.charLook(2)[CharLook::bodyNum] = "3";
    stored.pet(2)[PetEffectEntry::frameCode] = "204";
    stored.effect(1)[PetEffectEntry::frameCode] = "101";
    stored.effect(4)[PetEffectEntry::frameCode] = "102";
    stored.text(1)[TextEntry::y] = "-200";  // removed: content and style stay, it does not count
    stored.text(1)[TextEntry::text] = "안녕";
    stored.text(2)[TextEntry::y] = "55";
    stored.imageText(3)[ImageTextEntry::imageTextFrameNum] = "7";
    stored.imageText(15)[ImageTextEntry::imageTextFrameNum] = "2";
    stored.DepthInfo = {"", "char2", "pet2"};  // read back from a list that began empty
    w->myFrameloData[4][3] = stored;
    // Page 2 is filled beforehand so that a move writing to any page but 3 would show here.
    w->tempFramelo[2] = filledPage(2);
    w->tempCharViewNum[2] = 1;

    // The arguments are the slot and the page: slot 4, page 3 goes to editing page 3.
    w->myFrameloInfoTempDataMoveProc(4, 3);
    // The copy keeps the removed character and the removed text too; being removed only takes them
    // out of the counts.
    EXPECT_EQ(w->tempFramelo[3], stored);
    // Traced from the entries above: character 2 alone has a body, pet 2, effects 1 and 4, text 2
    // and image texts 3 and 15, which gives 1, 1, 2, 1, 2. The gaps matter: taking the highest
    // used index would give 4 effects instead of 2.
    EXPECT_EQ(ObjectCounts({w->tempCharViewNum[3], w->tempPetViewNum[3], w->tempEffectViewNum[3],
                            w->tempTextViewNum[3], w->tempImageTextViewNum[3]}),
              ObjectCounts({1, 1, 2, 1, 2}));
    EXPECT_EQ(w->tempFramelo[2], filledPage(2));
    EXPECT_EQ(w->tempCharViewNum[2], 1);

    // Out of range: nothing is read or written.
    const auto before = w->tempFramelo;
    // Each call breaks one bound and keeps the other argument valid: slot 0 lies below the first
    // slot, page 11 above the tenth page.
    w->myFrameloInfoTempDataMoveProc(0, 3);
    w->myFrameloInfoTempDataMoveProc(4, 11);
    EXPECT_EQ(w->tempFramelo, before);
}

TEST_F(SlotTest, TheEditQuestionsYesHandsTheViewedSlotToTheEditor) {
    // Slots are numbered from 1 but this array from 0, so the 6 at index 3 is the page count of
    // slot 4 and comes back below as the editor's page maximum.
    w->myFrameloDataSlot = {"0", "0", "0", "6", "0"};
    w->menuProc(3);
    w->menuMC3->myFrameloViewSlotNum = 4;  // the entry shows no slot
    arriveAt("frameloedit");
    tap("btn_yes6");
    EXPECT_EQ(state(), "(closed)");
    EXPECT_EQ(w->gameMenuNum, 2);
    EXPECT_EQ(w->isMyFrameloEditMoveNum, 1);
    EXPECT_EQ(w->isMyFrameloEditSlotNum, 4);
    EXPECT_EQ(w->isMyFrameloEditMaxPageNum, 6);
}

// Runs the same delete twice, once with each reply first, because the two requests go out together
// and either may be answered first.
TEST_F(SlotTest, ASlotDeleteEmptiesTheSlotAndEndsWhenBothRepliesHaveCountedInEitherOrder) {
    for (const bool listFirst : {false, true}) {
        SCOPED_TRACE(listFirst);
        w->myFrameloDataSlot = {"4", "3", "0", "0", "0"};
        // Four pages are filled although the slot's count is 3, so page 4 shows that the delete
        // clears up to the count and no further.
        for (int p = 1; p <= 4; ++p) w->myFrameloData[2][p] = filledPage(p);
        w->menuMC3->myFrameloViewSlotNum = 2;
        holdAll();
        arriveAt("framelodelete");
        tap("btn_yes7");
        EXPECT_EQ(state(), "framelodeleting");
        // The slot is already empty while both replies are held: the app does not wait for the
        // server.
        EXPECT_EQ(w->myFrameloDataSlot, (std::array<std::string, 5>{"4", "0", "0", "0", "0"}));
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(w->myFrameloData[2][p], PageData());
        EXPECT_EQ(w->myFrameloData[2][4], filledPage(4));
        // While this flag is 1 a slot list reply counts towards the delete; it must be back at 0
        // once the delete ends.
        EXPECT_EQ(w->isFrameloSlotSave, 1);

        const auto del = sentTo(kSlotDelete).back();
        const auto list = sentTo(kSlotAndItem).back();
        EXPECT_EQ(del.form.at("sl"), "2");
        EXPECT_EQ(list.form.at("ms"), "4,0,0,0,0");
        deliver(listFirst ? list : del);
        EXPECT_EQ(state(), "framelodeleting");
        // One reply counted is not enough; the second ends the delete and sets the counter and the
        // flag back to 0.
        EXPECT_EQ(w->frameloDeleteCheckCount, 1);
        deliver(listFirst ? del : list);
        EXPECT_EQ(state(), "framelodeletedone");
        EXPECT_EQ(w->frameloDeleteCheckCount + w->isFrameloSlotSave, 0);
        w->messageMCClose();
        transport->setHold(false);
    }
}

// The delete ends on the failure notice with its flag cleared, so the slot list of the next
// save counts for that save.
TEST_F(SlotTest, ARefusedSlotDeleteEndsOnTheFailureNoticeAndLeavesLaterSlotListsAlone) {
    w->myFrameloDataSlot = {"2", "0", "0", "0", "0"};
    w->menuMC3->myFrameloViewSlotNum = 1;
    script(kSlotDelete, {{"result", "error"}, {"message", "NotFound"}});
    holdAll();
    arriveAt("framelodelete");
    tap("btn_yes7");
    // Picked out before the refusal is delivered, so that it can arrive late, after the delete has
    // failed.
    const auto list = sentTo(kSlotAndItem).back();
    deliver(sentTo(kSlotDelete).back());
    EXPECT_EQ(state(), "workfailed");
    EXPECT_EQ(w->isFrameloSlotSave + w->frameloDeleteCheckCount, 0);
    EXPECT_EQ(w->myFrameloDataSlot[0], "0");  // stays empty in the app
    // This late reply finds the flag cleared, so it neither raises the counter nor moves the popup
    // off the notice.
    deliver(list);
    EXPECT_EQ(state(), "workfailed");
    EXPECT_EQ(w->frameloDeleteCheckCount, 0);
}

TEST_F(SlotTest, DeletingAnOwnGalleryEntryDropsItsRowAndGivesTheGalleryBack) {
    w->frameloGalleryMyDataLoadSn = {11, 12, 13};
    w->frameloGalleryMyDataLoadTitle = {"가", "나", "다"};
    w->frameloGalleryMyDataLoadAd = {1, 2, 1};
    w->frameloGalleryMyDataLoadLike = {0, 5, 9};
    // The row number counts from 1, so row 2 and number 12 name the same entry, the middle one.
    w->dataFrameloGalleryMyFrameloNo = 2;
    w->dataFrameloGalleryMyFrameloSelectNum = 12;
    w->menuProc(7);
    holdAll();
    arriveAt("framelogallerymyframelodelete");
    tap("btn_yes23");
    EXPECT_EQ(state(), "framelogallerymyframelodeleting");
    // Stays 1 while the reply is out and returns to 0 on success and on refusal alike.
    EXPECT_EQ(w->menuMC7->isMove, 1);
    const auto request = sentTo(kGalleryDelete).back();
    EXPECT_EQ(request.form.at("sn"), "12");
    deliver(request);
    EXPECT_EQ(state(), "framelogallerymyframelodeletedone");
    // The lists are parallel, so each must lose the same index or titles and likes would slip to
    // other entries.
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn, (std::vector<int>{11, 13}));
    EXPECT_EQ(w->frameloGalleryMyDataLoadTitle, (std::vector<std::string>{"가", "다"}));
    EXPECT_EQ(w->frameloGalleryMyDataLoadLike, (std::vector<int>{0, 9}));
    EXPECT_EQ(w->dataFrameloGalleryMyFrameloNo + w->dataFrameloGalleryMyFrameloSelectNum + w->menuMC7->isMove, 0);

    // Refused: the failure notice, the gallery taking taps again, the list as it was.
    w->dataFrameloGalleryMyFrameloNo = 1;
    // The finished delete cleared both selection fields, so an entry is chosen anew: row 1, number
    // 11.
    w->dataFrameloGalleryMyFrameloSelectNum = 11;
    script(kGalleryDelete, {{"result", "error"}, {"message", "Not_Uid"}});
    arriveAt("framelogallerymyframelodelete");
    tap("btn_yes23");
    // Replies are still held from the first delete, so this one has to be delivered by hand too.
    deliver(sentTo(kGalleryDelete).back());
    EXPECT_EQ(state(), "workfailed");
    EXPECT_EQ(w->menuMC7->isMove, 0);
    EXPECT_EQ(w->frameloGalleryMyDataLoadSn.size(), 2u);
}

TEST_F(SlotTest, ARankingReplyFillsTheListsOfTheTypeItsRequestSent) {
    // Type 2 holds a name beforehand, so a type 1 reply written to the wrong index would show.
    w->rankingUserNickNameArray[2] = {"그대로"};
    // One value comes as a string and one as a number; both must end up as strings, "120" and
    // "90".
    script(kRanking, {{"result", "ok"},
                      {"message", "success"},
                      {"data", json::array({{{"wname", "일등"}, {"value", "120"}}, {{"wname", "이등"}, {"value", 90}}})}});
    w->nvQuilloryRankDataLoad(1);
    pump(2);
    EXPECT_EQ(w->rankingUserNickNameArray[1], (std::vector<std::string>{"일등", "이등"}));
    EXPECT_EQ(w->rankingUserPointArray[1], (std::vector<std::string>{"120", "90"}));
    EXPECT_EQ(w->rankingUserNickNameArray[2], std::vector<std::string>{"그대로"});

    // No rows, or an error: the lists stay as they are.
    script(kRanking, {{"result", "error"}, {"message", "NotFound"}});
    // Two requests but one scripted error: the other gets the fixture's own reply, and neither may
    // empty a list.
    w->nvQuilloryRankDataLoad(1);
    w->nvQuilloryRankDataLoad(2);
    pump(2);
    EXPECT_EQ(w->rankingUserNickNameArray[2], std::vector<std::string>{"그대로"});
    EXPECT_EQ(w->rankingUserNickNameArray[1].size(), 2u);
    EXPECT_EQ(w->rankingTypNum, 0);
}

}  // namespace
}  // namespace framelo::test

// A saved slot: loading one of its pages into the editor, and deleting the slot.

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "screens/menuclip3.hpp"

namespace framelo {

namespace {
void slotDeleteEnd(AppRoot& r) {
    r.slotDeleteSending.end();
    r.isFrameloSlotSave = 0;
    r.frameloDeleteCheckCount = 0;
}
}  // namespace

// The counts come from the stored page alone, before the copy.
void AppRoot::myFrameloInfoTempDataMoveProc(int slot, int page) {
    if (slot < 1 || slot > kSlots || page < 1 || page > kPages) return;
    const PageData& stored = myFrameloData[slot][page];
    const ObjectCounts n = countObjects(stored);
    tempCharViewNum[page] = n.chars;
    tempPetViewNum[page] = n.pets;
    tempEffectViewNum[page] = n.effects;
    tempTextViewNum[page] = n.texts;
    tempImageTextViewNum[page] = n.imageTexts;
    tempFramelo[page] = stored;
}

// The slot is empty in the app before either request leaves. Acknowledgement 0 is the slot
// delete's, 1 the slot list's.
void AppRoot::myFrameloDataDeleteProc(int slot) {
    if (slot < 1 || slot > kSlots) return;
    const int pages = slotPageCount(slot);
    myFrameloDataSlot[static_cast<std::size_t>(slot - 1)] = "0";
    for (int p = 1; p <= pages; ++p) myFrameloData[slot][p] = PageData();
    const int sending = slotDeleteSending.start(2);
    isFrameloSlotSave = 1;
    frameloDeleteCheckCount = 0;
    nvQuilloryMyFrameloSlotDelete(myUid, slot, sending);
    nvQuillorySlotAndItemSave(myUid, slotListText(), "", "", sending);
}

void AppRoot::frameloDeleteCheckProc() {
    if (!slotDeleteSending.running() || frameloDeleteCheckCount < 2) return;
    slotDeleteEnd(*this);
    messageMC->gotoAndStop("framelodeletedone");
}

// The slot stays empty in the app; my comics' menu is put back as the done state's OK does.
void AppRoot::frameloDeleteFailProc() {
    messageFailProc([this] {
        slotDeleteEnd(*this);
        menuMC3->myFrameloMessageMenuBtnSet();
    });
}

}  // namespace framelo

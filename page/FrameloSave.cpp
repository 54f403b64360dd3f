// Saving the Framelo in the editor into a save slot.

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"

namespace framelo {

namespace {
// No reply counts for the save any more.
void saveEnd(AppRoot& r) {
    r.saveSending.end();
    r.isDbDataSave = 0;
    r.dataSaveCheckCountNum = 0;
    r.dataSaveCountMaxNum = 0;
    r.dataSaveSlotNum = 0;
    r.dataSaveMaxPageNum = 0;
}
}  // namespace

// The slot and its page count change before any request leaves; every page save and the slot
// list are in flight together. Acknowledgement p - 1 is page p's, the last the slot list's.
// Calling it while a save waits (the restart after a lost page) starts a new sending: what the
// earlier one counted no longer counts.
void AppRoot::frameloDataSave(int slot, int pages) {
    if (slot < 1 || slot > kSlots || pages < 1 || pages > kPages) return;
    const int sending = saveSending.start(pages + 1);
    isDbDataSave = 1;
    dataSaveCountMaxNum = pages + 1;
    dataSaveCheckCountNum = 0;
    dataSaveSlotNum = slot;
    dataSaveMaxPageNum = pages;

    myFrameloDataSlot[static_cast<std::size_t>(slot - 1)] = std::to_string(pages);
    slotString = slotListText();
    for (int p = 1; p <= pages; ++p) {
        PageData& stored = myFrameloData[slot][p];
        stored = tempFramelo[p];
        writePageStrings(stored, saveStrings[p]);
        nvQuilloryDataSave(myUid, slot, p, saveStrings[p], sending);
    }
    nvQuillorySlotAndItemSave(myUid, slotString, "", "", sending);
}

void AppRoot::frameloDataSaveDoneCheckProc() {
    if (!saveSending.running() || dataSaveCheckCountNum < dataSaveCountMaxNum) return;
    saveEnd(*this);
    messageMC->gotoAndStop("framelomakesaveend");
}

// The slot keeps the new pages in the app either way; the editor's save tab is put back as
// the end's OK does.
void AppRoot::frameloDataSaveFailProc() {
    messageFailProc([this] {
        saveEnd(*this);
        menuMC2->clip("mc_makemainmenu9")->gotoAndStop(1);
        menuMC2->frameloMakeMessageMenuBtnSet();
    });
}

}  // namespace framelo

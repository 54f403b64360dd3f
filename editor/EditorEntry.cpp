// The editor's entry, run at every visit: the slot locks, palette 2, and when my comics has
// handed over a saved Framelo, its pages in place of the editor's.

#include <algorithm>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"

namespace framelo {

void menuclip2::makeInitSet() {
    makeVarInit();
    frameloSaveBtnUnlockProcSet();
    mcMakemainmenuProc(2);
    const int slot = root.isMyFrameloEditSlotNum;
    if (root.isMyFrameloEditMoveNum == 1 && slot >= 1 && slot <= PageModel::kSlots) {
        // A count that no filled slot can have opens what can be read: 1 to 10 pages.
        const int pages = std::clamp(root.isMyFrameloEditMaxPageNum, 1, PageModel::kPages);
        for (int p = 1; p <= PageModel::kPages; ++p) {
            root.frameloMakePageTempDataReset(p);
            root.frameloMakePageDrawClipReset(p);
        }
        frameloMakeStageClear();
        frameloPageNum = currentFrameloPageNum = pages;
        for (int p = 1; p <= pages; ++p) root.myFrameloInfoTempDataMoveProc(slot, p);
        frameloViewSet(pages);
        for (int p = 1; p <= pages; ++p) frameloPageAddSet(p);
    }
    frameloPageSet();
    addEventListenerAll();
    stageMaskSet();
}

}  // namespace framelo

// The editor's pages: add, reset, delete and switch, and the text commit that moves the
// speech texts typed on the stage into the shown page's record and its export-clip page.
//
// Pages after frameloPageNum are always empty in both the record and the export clip, so a
// new last page starts empty without being written.

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

namespace {

bool commitTest(menuclip2::CommitPath path, const std::string& typed, const std::string& stored) {
    const std::string trimmed = ShellUtil::trim(typed);
    switch (path) {
    case menuclip2::CommitPath::pageAdd: return !trimmed.empty() && typed != kTextPlaceholder;
    case menuclip2::CommitPath::pageSwitch: return !typed.empty() && typed != kTextPlaceholder && typed != stored;
    case menuclip2::CommitPath::save:
    case menuclip2::CommitPath::registration: return !trimmed.empty() && trimmed != kTextPlaceholder;
    case menuclip2::CommitPath::imageOutput: return !typed.empty();
    }
    return false;
}

}  // namespace

void menuclip2::frameloTextCommit(CommitPath path) {
    const int c = currentFrameloPageNum;
    if (c < 1 || c > PageModel::kPages || !mc_makestage()) return;
    for (int k = 1; k <= PageData::kTexts; ++k) {
        const std::string typed = mc_makestage()->textInput(k)->text();
        if (!commitTest(path, typed, root.tempFramelo[c].text(k)[TextEntry::text])) continue;
        root.drawClipTextProc(c, k, typed);
        root.tempFrameloTextDataSave(c, k, typed);
    }
}

void menuclip2::frameloPageAddProc(int mode) {
    // The panel opens only below ten pages; a press that still comes (a stale panel) adds nothing.
    if ((mode != 1 && mode != 2) || frameloPageNum >= PageModel::kPages) return;
    root.focus0();
    root.gameEffectSound(2);
    frameloTextCommit(CommitPath::pageAdd);
    const int c = currentFrameloPageNum;
    const int n = ++frameloPageNum;
    frameloMakeStageClear();
    if (mode == 1) {
        root.tempFramelo[n] = root.tempFramelo[c];
        root.tempCharViewNum[n] = root.tempCharViewNum[c];
        root.tempPetViewNum[n] = root.tempPetViewNum[c];
        root.tempEffectViewNum[n] = root.tempEffectViewNum[c];
        root.tempTextViewNum[n] = root.tempTextViewNum[c];
        root.tempImageTextViewNum[n] = root.tempImageTextViewNum[c];
        selectionsFromPage(n);
        frameloViewSet(n);
        frameloPageAddSet(n);
    } else {
        // Empty already; reset again so that a page never inherits what an old one left.
        root.frameloMakePageTempDataReset(n);
        root.frameloMakePageDrawClipReset(n);
        addRemoveStateSet(makeTypNum, n);
        selectionsClear();
    }
    currentFrameloPageNum = n;
    frameloPageSet();
    pageAddPanel()->setX(kPageAddHiddenX);
    frameloMakeMessageMenuBtnSet();
    mainTab(7)->gotoAndStop(1);
    weatherButtonSet(n);
}

void menuclip2::frameloPageResetPopUp(int k) {
    static const char* const kIds[] = {"framelomakereset", "framelomakepagedelete", "framelomakeallpagedelete"};
    if (k < 1 || k > 3) return;
    root.focus0();
    root.gameEffectSound(2);
    root.messageMCOpen(kIds[k - 1]);
    pageResetPanel()->setX(kPageResetHiddenX);
}

void menuclip2::frameloPageResetProc(int k) {
    if (k < 1 || k > 3) return;
    mainTab(8)->gotoAndStop(1);
    auto emptyPage = [this](int p) {
        root.frameloMakePageTempDataReset(p);
        root.frameloMakePageDrawClipReset(p);
    };
    if (k == 1 || (k == 2 && frameloPageNum <= 1)) {
        const int c = k == 1 ? currentFrameloPageNum : 1;
        emptyPage(c);
        frameloMakeStageClear();
        frameloMakeMessageMenuBtnSet();
        selectionsClear();
        menuAreaNumSet(c);
        if (k == 2) {
            frameloPageNum = currentFrameloPageNum = 1;
            frameloPageSet();
        }
    } else if (k == 2) {
        // The shown page outlives the deletion unless it is the last: its typing is kept
        // before the stage is redrawn from the records.
        if (currentFrameloPageNum != frameloPageNum) frameloTextCommit(CommitPath::pageSwitch);
        emptyPage(frameloPageNum);
        frameloMakeStageClear();
        --frameloPageNum;
        currentFrameloPageNum = frameloPageNum;
        frameloViewSet(currentFrameloPageNum);
        frameloPageAddSet(currentFrameloPageNum);
        frameloPageSet();
        frameloMakeMessageMenuBtnSet();
    } else {
        // Every page, not only the Framelo's, so nothing of an older one can come back.
        for (int p = 1; p <= PageModel::kPages; ++p) emptyPage(p);
        frameloMakeStageClear();
        frameloPageNum = currentFrameloPageNum = 1;
        frameloViewSet(1);
        frameloPageAddSet(1);
        frameloPageSet();
        frameloMakeMessageMenuBtnSet();
        selectionsClear();
    }
    weatherButtonSet(currentFrameloPageNum);
}

void menuclip2::frameloPageViewProc(int k) {
    root.focus0();
    root.gameEffectSound(2);
    if (k < 1 || k > frameloPageNum || k == currentFrameloPageNum) return;
    frameloTextCommit(CommitPath::pageSwitch);
    const int c = currentFrameloPageNum;
    pageStrip()->clip("mc_pagearea" + std::to_string(c))->gotoAndStop(2);
    frameloMakeStageClear();
    frameloViewSet(k);
    pageStrip()->clip("mc_pagearea" + std::to_string(k))->gotoAndStop(3);
    currentFrameloPageNum = k;
    weatherButtonSet(k);
}

}  // namespace framelo

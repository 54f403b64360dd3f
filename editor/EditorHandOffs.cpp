// The editor's side of saving into a slot, exporting the pages as a picture and registering
// them in the gallery: each commits the typed speech texts and hands over to the root's work.

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"

namespace framelo {

void menuclip2::mcFrameloSavebtnclipProc(int k) {
    if (k < 1 || k > PageModel::kSlots) return;
    root.focus0();
    root.gameEffectSound(2);
    // Slot 1 is always open; the others while their lock shows open (set at each entry).
    if (k > 1 && savePanel()->clip("mc_unlockclip" + std::to_string(k))->currentFrame() != 2) return;
    root.frameloMakeSaveNo = k;
    root.messageMCOpen("framelomakesave");
    savePanel()->setX(kSaveHiddenX);
}

void menuclip2::frameloMakeSaveProc(int slot) {
    frameloTextCommit(CommitPath::save);
    root.frameloDataSave(slot, frameloPageNum);
}

void menuclip2::mcMakemainmenuImageOutput() {
    root.focus0();
    root.gameEffectSound(2);
    panelsClose();
    root.messageMCOpen(root.permissionCheck() == 1 ? "framelomakeoutput" : "permissioncheck");
}

void menuclip2::frameloMakeImageOutput() {
    frameloTextCommit(CommitPath::imageOutput);
    root.isImageOutputPageNum = frameloPageNum;
    root.imageSaveDepthProc(frameloPageNum);
}

void menuclip2::mcMakemainmenuFrameloRegister() {
    root.focus0();
    root.gameEffectSound(2);
    panelsClose();
    frameloTextCommit(CommitPath::registration);
    root.frameloRegisterTypNum = 1;
    root.frameloRegisterMaxPageNum = frameloPageNum;
    root.messageMCOpen("myframeloregister");
}

void menuclip2::frameloMakeFrameloGalleryRegisterProc() {
    root.messageMC->gotoAndStop("myframeloregistering");
    root.frameloMakeFrameloGalleryDataRegister(frameloPageNum);
}

}  // namespace framelo

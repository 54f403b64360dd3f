// The picture export: pages 1 to n of the mode's export clip restacked, masked, captured with
// or without the name strip and saved into the photo library; the library's answer moves the
// waiting popup on to the mode's end state, or to the failure notice.

#include <optional>
#include <string>
#include <string_view>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "page/export/ExportPicture.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Png.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip7.hpp"

namespace framelo {

namespace {

// The popup states of the three export modes (1 editor, 2 my comics, 3 gallery).
struct ExportStates {
    const char* waiting;
    const char* end;
};
std::optional<ExportStates> exportStates(int mode) {
    switch (mode) {
    case 1: return ExportStates{"framelomakeoutputing", "framelomakeoutputend"};
    case 2: return ExportStates{"myframelooutputing", "myframelooutputend"};
    case 3: return ExportStates{"framelogalleryoutputing", "framelogalleryoutputend"};
    default: return std::nullopt;
    }
}

std::shared_ptr<ImageSaveStageClip> modeClip(const AppRoot& root, int mode) {
    switch (mode) {
    case 1: return root.mc_drawclip();
    case 2: return root.mc_myframelodrawclip();
    case 3: return root.mc_framelogallerydrawclip();
    default: return nullptr;
    }
}

// Whether the popup still shows the mode's waiting state; a popup that replaced it, or none,
// is left as it is.
bool waitingShown(const AppRoot& root, int mode) {
    const std::optional<ExportStates> states = exportStates(mode);
    if (!states || root.isMessageNum != 1 || !root.messageMC) return false;
    return root.messageMC->frameOf(states->waiting) == root.messageMC->currentFrame();
}

// An export that cannot end: its flags cleared at once, the waiting popup to the notice.
void exportFail(AppRoot& root, int mode) {
    root.messageFailProc([&root, mode] { root.imageOutputClear(mode); });
}

// A screen's export button back at rest; a screen whose art lacks it is left alone.
void buttonRest(const std::shared_ptr<fl::Clip>& screen, std::string_view button) {
    if (!screen) return;
    if (const auto object = screen->find(button))
        if (fl::Clip* clip = object->asClip()) clip->gotoAndStop(1);
}

// The line of the name strip: the writer's grade and name, or the gallery author's credit.
std::string nameLine(const AppRoot& root, int mode) {
    if (mode == 3) return "@Quillory - " + root.frameloGalleryImageOutputName + "님의 프라멜로";
    const auto& grades = root.writerGradeNameArray;
    const int level = root.qlyGameLevelNum;
    const std::string grade = level >= 0 && level < static_cast<int>(grades.size()) ? grades[level] : std::string();
    return grade + " : " + root.qlyGameUserName;
}

void imageSave(AppRoot& root, int mode, int n) {
    const std::shared_ptr<ImageSaveStageClip> clip = modeClip(root, mode);
    const std::optional<int> pages = exportPageCount(n);
    const int slot = root.isMyFrameloOutputSlotNum;
    if (!clip || !pages || (mode == 2 && (slot < 1 || slot > AppRoot::kSlots))) return exportFail(root, mode);
    exportPagesSet(*clip, *pages, [&](int p) -> const std::vector<std::string>& {
        if (mode == 1) return root.tempFramelo[p].DepthInfo;
        if (mode == 2) return root.myFrameloData[slot][p].DepthInfo;
        return root.frameloGalleryFramelo[p].DepthInfo;
    });
    root.jpgEncoder(mode, *pages);
}

}  // namespace

void AppRoot::imageSaveDepthProc(int n) { imageSave(*this, 1, n); }

void AppRoot::myFrameloImageSaveDepthProc(int n) { imageSave(*this, 2, n); }

void AppRoot::frameloGallerySaveDepthProc(int n) { imageSave(*this, 3, n); }

void AppRoot::jpgEncoder(int mode, int n) {
    const std::shared_ptr<ImageSaveStageClip> clip = modeClip(*this, mode);
    const std::optional<int> pages = exportPageCount(n);
    if (!clip || !pages) return exportFail(*this, mode);
    isImageOutModeNum = mode;
    const std::optional<std::string> line = isImageOutputName == 1 ? std::optional(nameLine(*this, mode)) : std::nullopt;
    saveToCameraRollTest(exportCapture(*clip, *pages, line ? &*line : nullptr));
}

void AppRoot::saveToCameraRollTest(fl::Bitmap picture) {
    const std::string name = exportFileName(services_.clock.local());
    const std::vector<unsigned char> png = fl::render::encodePng(picture);
    picture = fl::Bitmap();  // gone before the bytes are copied: one whole picture in memory
    // The answer may come after the root is gone (a test, the app closing).
    const std::weak_ptr<fl::DisplayObject> self = weak_from_this();
    auto answer = [self](void (AppRoot::*handler)()) {
        return [self, handler](const std::string&) {
            if (const auto root = self.lock()) (static_cast<AppRoot&>(*root).*handler)();
        };
    };
    // A picture that could not be made or encoded arrives as no PNG, which the library refuses
    // with its error callback, so every export gets its one answer.
    services_.photos.savePng(name, std::string(png.begin(), png.end()),
                             answer(&AppRoot::saveToCameraRoll_completeHandler),
                             answer(&AppRoot::saveToCameraRoll_errorHandler));
}

void AppRoot::saveToCameraRoll_completeHandler() {
    const int mode = isImageOutModeNum;
    const std::optional<ExportStates> states = exportStates(mode);
    if (states && waitingShown(*this, mode)) messageMC->gotoAndStop(states->end);
    else imageOutputClear(mode);  // no end state will be shown to clear the export
}

void AppRoot::saveToCameraRoll_errorHandler() { exportFail(*this, isImageOutModeNum); }

void AppRoot::imageOutputNameSet(int on) { isImageOutputName = on ? 1 : 0; }

void AppRoot::imageOutputClear(int mode) {
    isImageOutputName = 0;
    switch (mode) {
    case 1:
        if (!menuMC2) break;
        buttonRest(menuMC2, "mc_makemainmenu10");
        menuMC2->frameloMakeMessageMenuBtnSet();
        break;
    case 2:
        if (!menuMC3) break;
        buttonRest(menuMC3, "mc_myframelomenu6");
        menuMC3->myFrameloMessageMenuBtnSet();
        break;
    case 3:
        if (menuMC7) menuMC7->isMove = 0;
        break;
    default: break;
    }
}

}  // namespace framelo

#pragma once
// The gallery (screen 7): four list tabs, the drag-scrolled list of up to 45 entries, and the
// viewer of the entry tapped last, with its page buttons, like, export, delete and toast.

#include <memory>
#include <string>

#include "app/ScreenBase.hpp"
#include "platform/display/Geometry.hpp"

namespace framelo {

class MakeStageClip;

namespace detail {
// Registers the classes that the gallery's art places before the screen's own clip is made.
struct GalleryClasses {
    GalleryClasses();
};
}  // namespace detail

// The toast: frame 1 at rest; played from frame 2, it takes itself out of sight at frame 35.
class GalleryToastClip : public fl::Clip {
public:
    static constexpr const char* kSymbol = "GalleryToastClip";
    static constexpr int kShownX = 50, kRestX = 650, kLastFrame = 35;
    GalleryToastClip();
};

class menuclip7 : private detail::GalleryClasses, public ScreenClip {
public:
    static constexpr int kRows = 45;   // rows of the list; list replies are held to them
    static constexpr int kPages = 10;  // pages of the gallery copy
    // The list: rows 56 apart in a container whose top rests at the viewport's top and is
    // dragged up by as much as the filled rows overflow the viewport.
    static constexpr double kListTop = 524, kListHeight = 272, kRowPitch = 56, kRowInset = 4;
    static constexpr double kTapMoveLimit = 6;  // a release after a move this far is a scroll

    explicit menuclip7(AppRoot& root);

    // ---- the list (tabs, rows, drag-scroll) ----
    void frameloGalleryInitSet();
    void varInitSet();
    // Selects tab n (1 own, 2 promoted, 3 and 4 the general list) and asks for its list. The
    // rows empty at once, so no row of the previous tab can be tapped while the list is asked.
    void subMenuSet(int n);
    void mcSubmenuProc(int n);
    // Fills rows 1 to n (at most 45) of list kind 1 own, 2 promoted, 3 and 4 general.
    void menuDpClipset(int kind, int n);
    void dpAreaReset();
    void frameloGalleryClipMoveListerStart();
    void frameloGalleryClipRemoveLister();
    void mcDpDownProc(int r);
    void mcDpUpProc(int r);
    void frameloGalleryViewDataLoad();
    // The close button: the screen emptied, back to the main menu.
    void btnX(fl::Event& event);

    // ---- the viewer ----
    // The entry's pages have arrived in the gallery copy (frameloGalleryPageNum of them): the
    // stage shows page 1 and the panel the selected entry.
    void frameloGalleryViewDataShow();
    // The entry could not be shown: the toast, the loader stopped.
    void frameloGalleryViewDataFail();
    void frameloGalleryViewDataProc(int tab, int page);
    void btnFramelogalleryViewprevnextProc(int d);
    void btnLikeclick();
    // The server took the like of entry `sn`: that entry is marked liked, whichever entry the
    // panel shows meanwhile; the panel's count rises only while it shows that entry.
    void likeNumPlus(int sn);
    void mcSubmenu6();
    void frameloGalleryImageOutput();  // exports the gallery Framelo shown as a picture
    void mcSubmenu7();
    void frameloGalleryMyFrameloDeleteProc();  // the confirmed delete of an own gallery entry
    // After an own entry was deleted: no entry shown, the guide over the stage.
    void frameloGalleryViewEmptySet();
    void textMessageProc(const std::string& text);
    void textColorProc(int k, double colour);
    void imageTextColorProc(int k, double colour);

    // ---- the gallery stage renderer ----
    void frameloGalleryViewSet(int page);
    void frameloGalleryStageClear();

    std::shared_ptr<MakeStageClip> mc_framelogallery() const;
    std::shared_ptr<fl::Clip> mc_framelogalleryclip() const { return clip("mc_framelogalleryclip"); }
    std::shared_ptr<fl::Clip> mc_menuclip() const { return clip("mc_menuclip"); }
    std::shared_ptr<fl::Clip> row(int r) const { return clip("mc_framelogalleryclip.mc_dp" + std::to_string(r)); }

    // ---- view state ----
    int isMove = 0;  // 1 while a list request, an own-entry delete or an export runs
    int frameloGallerySelectNum = 0;
    std::string frameloGallerySelectTitle;
    std::string frameloGallerySelectName;
    int frameloGallerySelectLike = 0;
    int frameloGallerySelectIsLike = 0;
    int frameloGalleryViewCurrentPage = 1;
    int frameloGalleryViewMaxPage = 0;
    double frameloGalleryOldYPos = 0;
    int currentDpAreaBtnNum = 0;
    int isFrameloGalleryViewNum = 0;
    // The entry the panel and the stage show (its serial), which a like and a delete are sent
    // for.
    int frameloGalleryViewSn = 0;
    // The list request last sent; a list reply counts only for it.
    int frameloGalleryListSendNum = 0;
    int frameloGalleryListRowNum = 0;  // rows filled now

private:
    void setUp();
    void viewStateReset();
    void tabLight(int n);
    // The container held inside the drag range of the rows filled now.
    fl::Rect listDragArea() const;
    void loaderStop();
};

}  // namespace framelo

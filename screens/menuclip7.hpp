#pragma once
// The gallery (screen 7).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip7 : public ScreenClip {
public:
    explicit menuclip7(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void frameloGalleryInitSet();

    // Called by the popups and the back key; empty until this screen's own work lands.
    void frameloGalleryImageOutput();  // exports the gallery Framelo shown as a picture
    void frameloGalleryMyFrameloDeleteProc();  // the confirmed delete of an own gallery entry
    void dpAreaReset();  // empties the rows of the gallery list
    void frameloGalleryStageClear();  // empties the viewing stage
    void frameloGalleryClipRemoveLister();  // drops the handlers of the gallery list
    int isMove = 0;  // 1 while a gallery request or export runs
};

}  // namespace framelo

#pragma once
// The shop (screen 4).

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip4 : public ScreenClip {
public:
    explicit menuclip4(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void shopInitSet();

    // Called by the popups and the back key; empty until this screen's own work lands.
    void charSetBuyProc();  // the confirmed buy of a character set
    void fullSetBuyProc();  // the confirmed buy of a full set
    void shopDpClipRemoveLister();  // drops the handlers of the item grid
    void itemViewSet(int tab, int n);  // shows item n of tab 2 (full sets) or 3 (character sets)
    void shopPaySet();  // shows the pay balance
};

}  // namespace framelo

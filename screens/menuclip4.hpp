#pragma once
// The shop (screen 4): two tabs, full sets (2) and character sets (3), each a grid of 15
// buttons dragged up and down, a preview of the chosen set with its name and price, and a buy
// button that shows whether the set is owned.

#include <memory>

#include "app/ScreenBase.hpp"

namespace framelo {

namespace detail {
// The preview pictures number the sets from 1 ("b3", "hf3", "set3"); they are made once from
// the page's own item pictures of the sets, before the first shop is built.
struct ShopArt {
    ShopArt();
};
}  // namespace detail

class menuclip4 : private detail::ShopArt, public ScreenClip {
public:
    static constexpr double kGridTop = 530;  // the grid's y at rest
    static constexpr double kGridRaised = 470;  // its y dragged fully up
    static constexpr int kGridButtons = 15;
    static constexpr int kCharSetsSold = 12;  // sets 13 to 15 come only from coupons

    explicit menuclip4(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void shopInitSet();

    // ---- called by the popups, the replies, the back key and the tutorial ----
    void charSetBuyProc();  // the confirmed buy of a character set
    void fullSetBuyProc();  // the confirmed buy of a full set
    void shopDpClipRemoveLister();  // drops the drag handlers of the item grid
    void itemViewSet(int tab, int n);  // shows set n of tab 2 (full sets) or 3 (character sets)
    void shopPaySet();  // shows the pay balance
    void mcShopmenuProc(int n);  // opens tab n

    // ---- press and release handlers ----
    void fullSetBuyPopUp();
    void charSetBuyPopUp();
    void btnShopX();
    void shopDpBtnPress(int k);
    void shopDpBtnRelease(int k);

    std::shared_ptr<fl::Clip> mc_shopitemclip() const { return clip("mc_shopitemclip"); }

    double shopDpClipOldYPos = 0;
    int currentShopDpBtnNum = 0;  // the grid button pressed last, 1 to 15; 0 none

private:
    void shopSetUp();
    void shopVarInitSet();
    void shopDpClipMoveListerStart();
    void shopDpClipPress();
    void shopDpClipRelease();
    void mcShopmenuPress(int n);
    // The grid's buttons for tab n: their pictures and their owned or not-for-sale state.
    void shopDpBtnSet(int tab);
    // How many sets of the tab the grid sells.
    int tabCount(int tab) const;
    void previewMake();
    void setBuyPopUp(int tab);
};

}  // namespace framelo

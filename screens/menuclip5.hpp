#pragma once
// The ranking of writers (screen 5): two tabs, one per ranking type, and 22 places. Each
// type's list is asked for the first time it is chosen and kept for the rest of the run.

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip5 : public ScreenClip {
public:
    static constexpr int kRows = 22;   // places shown; replies are held to them
    static constexpr int kMedals = 3;  // the first places wear a medal, each only with its row filled

    explicit menuclip5(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer: type 2 first.
    void rankingInitSet();
    // Selects type 1 or 2: its kept list, or a request while it has none.
    void mcRankingmenuProc(int type);
    void mcRankingmenu1();
    void mcRankingmenu2();
    // Shows the kept list of ranking type 1 or 2 in the rows.
    void rankingInfoViewSet(int type);
    void rankingInfoReSet();

    int rankingMenuTypNum = 0;  // the lit tab; 0 before the first visit
};

}  // namespace framelo

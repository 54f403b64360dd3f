/*
 * Fills a table of ranks, names and points for one of two ranking types. Choosing a type lights
 * its tab, then draws the list the root holds or asks the root to load one. The lists live in the
 * root; the screen itself keeps the number of the chosen tab.
 */
#include "screens/menuclip5.hpp"

#include <algorithm>
#include <string>

#include "app/AppRoot.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

menuclip5::menuclip5(AppRoot& root) : ScreenClip(root, "menuclip5") {
    addFrameScript(1, [this] {
        screenSetUp();
        object("mc_rankingmenu1")->on(fl::EventType::Press, fl::Handler(this, &menuclip5::mcRankingmenu1));
        object("mc_rankingmenu2")->on(fl::EventType::Press, fl::Handler(this, &menuclip5::mcRankingmenu2));
        rankingInfoReSet();  // no medal before the first list
    });
}

void menuclip5::rankingInitSet() {
    mcRankingmenuProc(2);
    if (root.tutorialInfoArray[3] == "0") root.tutoMCOpen(4);
}

void menuclip5::mcRankingmenu1() {
    root.gameEffectSound(2);
    mcRankingmenuProc(1);
}

void menuclip5::mcRankingmenu2() {
    root.gameEffectSound(2);
    mcRankingmenuProc(2);
}

// A type other than 1 or 2 returns before anything changes. An empty name list counts as not
// loaded, so it is requested again at the next choice.
void menuclip5::mcRankingmenuProc(int type) {
    if (type < 1 || type > 2) return;
    root.focus0();
    clip("mc_rankingmenu1")->gotoAndStop(1);
    clip("mc_rankingmenu2")->gotoAndStop(1);
    rankingMenuTypNum = type;
    if (root.rankingUserNickNameArray[static_cast<std::size_t>(type)].empty())
        root.nvQuilloryRankDataLoad(type);
    else
        rankingInfoViewSet(type);
    clip("mc_rankingmenu" + std::to_string(type))->gotoAndStop(2);
}

void menuclip5::rankingInfoReSet() {
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        field("txt_rank" + n)->setText("");
        field("txt_nick" + n)->setText("");
        field("txt_point" + n)->setText("");
    }
    for (int i = 0; i < kMedals; ++i) object("mc_medal" + std::to_string(i))->setVisible(false);
}

void menuclip5::rankingInfoViewSet(int type) {
    if (type < 1 || type > 2) return;
    // Blanking first keeps a shorter list from leaving old rows or medals below its end.
    rankingInfoReSet();
    const auto t = static_cast<std::size_t>(type);
    const auto& names = root.rankingUserNickNameArray[t];
    const auto& points = root.rankingUserPointArray[t];
    // The shortest length wins: 5 names with 4 points fill rows 0 to 3, shown as ranks 1 to 4.
    const std::size_t rows = std::min({names.size(), points.size(), static_cast<std::size_t>(kRows)});
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        field("txt_rank" + n)->setText(std::to_string(i + 1));
        field("txt_nick" + n)->setText(names[i]);
        field("txt_point" + n)->setText(points[i]);
        if (i < static_cast<std::size_t>(kMedals)) object("mc_medal" + n)->setVisible(true);
    }
}

}  // namespace framelo

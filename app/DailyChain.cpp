// The daily reset of the advert counters, the start-up popup chain and the main menu's
// rewarded-video button.

#include <cstdio>

#include "app/AppRoot.hpp"
#include "app/menuclip1.hpp"
#include "platform/loop/Clock.hpp"

namespace framelo {

std::string AppRoot::serverDayOf(const std::string& time) {
    if (time.size() < 10) return {};
    std::string day;
    day.append(time, 0, 4).append(time, 5, 2).append(time, 8, 2);
    for (char c : day)
        if (c < '0' || c > '9') return {};
    return day;
}

std::string AppRoot::dailyDayOf(const std::string& time) const {
    std::string day = serverDayOf(time);
    if (!day.empty()) return day;
    const fl::LocalTime t = services_.clock.local();
    char local[16];
    std::snprintf(local, sizeof local, "%04d%02d%02d", t.year, t.month + 1, t.day);
    return local;
}

// Once per run, before the main menu: a new day zeroes the day's counters.
void AppRoot::currentDateCheck() {
    const std::string day = dailyDayOf(currentDBTime);
    if (day == isDailyNum) return;
    saveIsAdverCountNum(0);
    saveIsBannerClickCountNum(0);
    saveIsDailyNum(day);
}

// One popup at a time, each only while its count is due; each popup's OK clears its count and
// comes back here. With nothing left, the popup goes and the gathered fame is granted once.
void AppRoot::isInitCheck() {
    if (isRecommender == 1) {
        messageMCOpen("recommender");
    } else if (recommenderUserNum > 0) {
        messageMCOpen("recommenderuser");
    } else if (myFrameloLikeUserNum > 0) {
        messageMCOpen("myframelolikeuser");
    } else {
        if (isMessageNum == 1) messageMCClose();
        if (initPlusExpNum > 0) {
            const int gathered = initPlusExpNum;
            initPlusExpNum = 0;
            gameExpProc(gathered);
        }
    }
}

void AppRoot::initPlusExpProc(int n) { initPlusExpNum += n; }

// The button shows only with a video loaded and the day's videos not used up; with none
// ready, a load starts. After a failed load it stays hidden for the run.
void AppRoot::adVerCheck() {
    if (gameMenuNum != 1) return;
    auto button = menuMC1->clip("mc_menu9");
    button->setVisible(false);
    if (adverCountNum >= adverMaxCountNum) return;
    if (isAdverPossibleNum == 0)
        rewardedVideo_load();
    else if (isAdverPossibleNum == 2)
        button->setVisible(true);
}

}  // namespace framelo

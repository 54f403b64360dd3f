// The daily reset of the advert counters, the start-up popup chain and the main menu's
// rewarded-video button.

#include <cstdio>

#include "app/AppRoot.hpp"
#include "app/menuclip1.hpp"
#include "platform/display/Utf8.hpp"
#include "platform/loop/Clock.hpp"

namespace framelo {

std::string AppRoot::serverDayOf(const std::string& time) {
    // Counted in characters, not bytes: a server time may spell its separators in Hangul.
    const std::string text = fl::utf8::sanitize(time);
    std::string day;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const std::size_t at = fl::utf8::offset(text, i);
        if (fl::utf8::offset(text, i + 1) != at + 1) return {};
        const char c = text[at];
        if (c < '0' || c > '9') return {};
        day += c;
    }
    return day;
}

std::string AppRoot::dailyDayOf(const std::string& time) const {
    std::string day = serverDayOf(time);
    if (!day.empty()) return day;
    const fl::LocalTime t = services_.clock.local();
    char local[36];  // room for any three ints, so nothing is cut off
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

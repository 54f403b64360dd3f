// The daily reset of the advert counters and the start-up popup chain, on the whole start-up.

#include <ctime>

#include "app/menuclip1.hpp"
#include "tests/app/progress_fixture.hpp"

namespace framelo::test {
namespace {

using Strings = std::vector<std::string>;

class DailyResetTest : public ProgressTest {};

TEST_F(DailyResetTest, ANewServerDayZeroesTheCountersAndAnythingElseKeepsThem) {
    const struct {
        const char* name;
        std::string storedDay, serverTime;
        bool zeroed;
        std::string dayAfter;
    } rows[] = {
        // The account reply stores the day of a fresh record; the check then finds that day.
        {"fresh record", "", "2026-03-14 09:26:53", false, "20260314"},
        {"same day", "20260314", "2026-03-14 23:59:59", false, "20260314"},
        {"new day", "20260313", "2026-03-14 00:00:01", true, "20260314"},
        {"new year", "20251231", "2026-01-01 00:00:00", true, "20260101"},
        // A server time that names no day goes by this machine's date (the 14th, below).
        {"no time", "20260313", "", true, "20260314"},
        {"short time", "20260313", "2026-03-1", true, "20260314"},
        {"unpadded month", "20260313", "2026-3-14 09:00:00", true, "20260314"},
        {"not a date", "20260314", "yesterday at noon", false, "20260314"},
        {"fresh record, bad time", "", "14/03/2026", false, "20260314"},
        // Characters, not bytes: each Hangul separator is one character of three bytes.
        {"Hangul separators", "20240304", "2024년03월05일", true, "20240305"},
        {"Hangul separators, same day", "20240305", "2024년03월05일 09시26분", false, "20240305"},
        {"Hangul, too short", "20260313", "2024년03월0", true, "20260314"},
        {"Hangul in a digit's place", "20260313", "2024년03월0일", true, "20260314"},
        {"wide digits", "20260313", "２０２４-03-05", true, "20260314"},
    };
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    clock.set(std::chrono::system_clock::from_time_t(std::mktime(&local)));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        server.currentTime = row.serverTime;
        begin();
        p->isDailyNum = row.storedDay;
        p->adverCountNum = 4;
        p->bannerClickCountNum = 12;
        runToMain();
        ASSERT_EQ(p->currentFrameLabel(), "main");

        EXPECT_EQ(p->adverCountNum, row.zeroed ? 0 : 4);
        EXPECT_EQ(p->bannerClickCountNum, row.zeroed ? 0 : 12);
        EXPECT_EQ(p->isDailyNum, row.dayAfter);
        if (row.zeroed) {
            EXPECT_EQ(record->number("adverCountNum"), 0.0);
            EXPECT_EQ(record->number("bannerClickCountNum"), 0.0);
            EXPECT_EQ(record->text("isDailyNum"), row.dayAfter);
        }
        root->removeFromParent();
        root.reset();
    }
}

class ChainTest : public ProgressTest {};

TEST_F(ChainTest, PopupsComeInOrderEachOnceAndTheGatheredFameIsGrantedOnceAtTheEnd) {
    const struct {
        int recommender, referrals, likes;
        Strings popups;  // each with its number text, where it has one
        Strings reports;  // fame reports, "ep/el"
        int level;
    } rows[] = {
        {0, 0, 0, {}, {}, 1},
        {1, 0, 0, {"recommender"}, {"30/1"}, 1},
        {0, 0, 3, {"myframelolikeuser 명성 +3"}, {"3/1"}, 1},
        {0, 2, 0, {"recommenderuser 명성 +60"}, {"60/1"}, 1},
        {0, 2, 3, {"recommenderuser 명성 +60", "myframelolikeuser 명성 +3"}, {"63/1"}, 1},
        {1, 2, 3, {"recommender", "recommenderuser 명성 +60", "myframelolikeuser 명성 +3"}, {"30/1", "93/1"}, 1},
        // The grant that crosses a grade rises one level and its reply shows the level-up.
        {0, 4, 0, {"recommenderuser 명성 +120", "writerlevelup"}, {"120/2"}, 2},
    };
    for (const bool byBackKey : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::to_string(row.recommender) + " " + std::to_string(row.referrals) + " " +
                         std::to_string(row.likes) + (byBackKey ? " back key" : " OK"));
            server.recom = row.referrals;
            server.like = row.likes;
            const std::size_t reportsBefore = sentTo(kFame).size();
            begin();
            p->isRecommender = row.recommender;
            runToMain();
            sound.clear();

            Strings seen;
            for (int i = 0; i < 6; ++i) {
                settle();
                if (p->isMessageNum == 0) break;
                std::string shown = state();
                for (const char* num : {"txt_num26", "txt_num27"})
                    if (popup().find(num)) shown += " " + popupText(num);
                seen.push_back(shown);
                if (shown == "writerlevelup") break;
                if (byBackKey)
                    headless.pressBack();
                else
                    headless.tap("messageMC.btn_yes" + std::to_string(popup().currentFrame() - 13));
            }
            EXPECT_EQ(seen, row.popups);
            // OK plays its sound, the back key none; the level-up plays its own.
            const bool levelUp = row.level > 1;
            std::vector<int> sounds(byBackKey ? 0 : row.popups.size() - (levelUp ? 1 : 0), 4);
            if (levelUp) sounds.push_back(6);
            EXPECT_EQ(sound.played(), sounds);

            Strings reports = fameReports();
            reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(reportsBefore));
            EXPECT_EQ(reports, row.reports);
            EXPECT_EQ(p->qlyGameExpNum, 30 * row.recommender + 30 * row.referrals + row.likes);
            EXPECT_EQ(p->qlyGameLevelNum, row.level);
            EXPECT_EQ(p->initPlusExpNum, 0);
            EXPECT_EQ(p->isRecommender + p->recommenderUserNum + p->myFrameloLikeUserNum, 0);

            // Nothing is due any more: a second run of the chain shows and grants nothing.
            p->isInitCheck();
            settle();
            EXPECT_EQ(fameReports().size(), reportsBefore + row.reports.size());
            root->removeFromParent();
            root.reset();
        }
    }
}

TEST_F(ChainTest, WaitsForTheFirstTutorialAndClosesWhateverPopupIsUpWhenNothingIsDue) {
    server.like = 2;
    beginAtMain(/*tutorialSeen=*/false);
    EXPECT_EQ(p->isTutorialModeNum, 1);
    settle();
    EXPECT_EQ(p->isMessageNum, 0);  // the chain waits for the tutorial's end

    p->tutoMCClose();
    p->isInitCheck();
    settle();
    EXPECT_EQ(state(), "myframelolikeuser");
    EXPECT_EQ(p->initPlusExpNum, 2);
    // Quitting here grants nothing: the fame is only gathered.
    EXPECT_TRUE(sentTo(kFame).empty());

    p->myFrameloLikeUserNum = 0;
    arriveAt("event");
    p->isInitCheck();
    EXPECT_EQ(p->isMessageNum, 0);
    settle();
    EXPECT_EQ(fameReports(), Strings{"2/1"});
}

TEST_F(ChainTest, TheRewardButtonFollowsTheVideoStateOnlyOnTheMainMenu) {
    beginAtMain();
    settle();
    auto button = p->menuMC1->clip("mc_menu9");
    ASSERT_EQ(p->isAdverPossibleNum, 2);  // the start-up video has loaded
    EXPECT_TRUE(button->visible());

    const struct {
        int state, count;
        bool shown, loads;
    } rows[] = {{0, 0, false, true}, {1, 0, false, false}, {2, 0, true, false},
                {2, 6, true, false}, {2, 7, false, false}, {0, 7, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + " " + std::to_string(row.count));
        p->isAdverPossibleNum = row.state;
        p->adverCountNum = row.count;
        const auto current = p->_rewardedVideoAd;
        button->setVisible(!row.shown);
        p->adVerCheck();
        EXPECT_EQ(button->visible(), row.shown);
        EXPECT_EQ(p->_rewardedVideoAd != current, row.loads);
    }

    // Off the main menu nothing changes.
    p->menuProc(6);
    p->isAdverPossibleNum = 0;
    p->adverCountNum = 0;
    button->setVisible(true);
    const auto current = p->_rewardedVideoAd;
    p->adVerCheck();
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(p->_rewardedVideoAd, current);
}

}  // namespace
}  // namespace framelo::test

/*
 * Checks the values a newly built SharedState holds, the agreement of its grade tables, and the
 * way back to the defaults through stateDefaultSet. Each test builds its own object, so the
 * changes made in one cannot reach another. A default that is changed on purpose has to be changed
 * here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SharedState.hpp"

namespace framelo {
namespace {

// Numbers go through a table and the rest is compared directly. The table holds copies of the
// values together with their names, so a failure says which field is wrong.
TEST(SharedState, DefaultsOthersRelyOn) {
    const SharedState s;
    struct Number {
        const char* name;
        int got;
        int want;
    };
    const Number numbers[] = {
        {"myUid", s.myUid, 0},
        {"qlyGameCashNum", s.qlyGameCashNum, 0},
        {"qlyGameExpNum", s.qlyGameExpNum, 0},
        {"qlyGameLevelNum", s.qlyGameLevelNum, 1},
        {"gameMenuNum", s.gameMenuNum, 0},
        {"isMessageNum", s.isMessageNum, 0},
        {"isIntroMcNum", s.isIntroMcNum, 0},
        {"isTutorialModeNum", s.isTutorialModeNum, 0},
        {"isRecommender", s.isRecommender, 0},
        {"recommenderUserNum", s.recommenderUserNum, 0},
        {"initPlusExpNum", s.initPlusExpNum, 0},
        {"frameloRegisterTypNum", s.frameloRegisterTypNum, 0},
        {"frameloGalleryRegisterAdverNum", s.frameloGalleryRegisterAdverNum, 1},
        {"isImageOutputName", s.isImageOutputName, 0},
        {"isMyFrameloEditMoveNum", s.isMyFrameloEditMoveNum, 0},
        {"shopPrevNum", s.shopPrevNum, 0},
        {"shopMenuSubTypNum3", s.shopMenuSubTypNum[3], 0},
        {"isDbDataSave", s.isDbDataSave, 0},
        {"dataConnectCheckNum", s.dataConnectCheckNum, 0},
        {"dataConnectCheckMaxNum", s.dataConnectCheckMaxNum, 3},
        {"currentLevelMaxNum", s.currentLevelMaxNum, 8},
        {"isQlySoundNum", s.isQlySoundNum, 1},
        {"adverCountNum", s.adverCountNum, 0},
        {"bannerClickCountNum", s.bannerClickCountNum, 0},
        {"isAdverPossibleNum", s.isAdverPossibleNum, 0},
        {"adverMaxCountNum", s.adverMaxCountNum, 7},
        {"bannerClickCountMaxNum", s.bannerClickCountMaxNum, 25},
        {"isBannerViewNum", s.isBannerViewNum, 0},
    };
    // EXPECT lets the loop go on, so one run reports each wrong number.
    for (const auto& n : numbers) EXPECT_EQ(n.got, n.want) << n.name;

    EXPECT_EQ(s.qlyGameVersionInfo, "1.0.6");
    EXPECT_EQ(s.qlyGameIdInfoString, "");
    EXPECT_EQ(s.isMessageFrame, "");
    EXPECT_EQ(s.isDailyNum, "");
    EXPECT_EQ(s.fullSetItemInfoArray, std::vector<std::string>(20, "0"));
    EXPECT_EQ(s.charSetItemInfoArray, std::vector<std::string>(20, "0"));
    for (const auto& flag : s.tutorialInfoArray) EXPECT_EQ(flag, "0");
    EXPECT_TRUE(s.rankingUserNickNameArray[1].empty() && s.rankingUserNickNameArray[2].empty());
}

// The tables count differently: names are indexed by level with a blank at 0, while gradeExpArray
// holds the start of a level at level - 1, so level 8 begins at entry 7, 12500.
TEST(SharedState, GradeTablesAgree) {
    const SharedState s;
    ASSERT_EQ(s.writerGradeNameArray.size(), 9u);
    EXPECT_EQ(s.writerGradeNameArray[0], "");
    EXPECT_EQ(s.writerGradeNameArray[1], "지망생");
    EXPECT_EQ(s.writerGradeNameArray[8], "전설의 작가");
    // Both sizes are asserted first because the loop below indexes these tables without further
    // checks.
    ASSERT_EQ(s.gradeExpArray.size(), 8u);
    ASSERT_EQ(s.gradeNeedExpArray.size(), 8u);
    EXPECT_EQ(s.gradeExpArray[7], "12500");
    // The span of each level is the gap between the fame at which it and the next begin.
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(std::stoi(s.gradeNeedExpArray[level]),
                  std::stoi(s.gradeExpArray[level]) - std::stoi(s.gradeExpArray[level - 1]))
            << "level " << level;
}

// Changes one or more fields of each kind, from plain numbers to arrays of lists, so a group left
// out of the reset would keep its changed value.
TEST(SharedState, DefaultSetRestoresEveryGroup) {
    SharedState s;
    s.qlyGameLevelNum = 5;
    s.isMessageFrame = "coupon";
    s.frameloGalleryRegisterAdverNum = 2;
    s.fullSetItemInfoArray[3] = std::string("1");
    s.frameloGalleryLoadSn = {7, 8};
    s.rankingUserPointArray[2] = {"10"};
    s.tutorialInfoArray[0] = std::string("1");
    // Emptied completely, so the reset has to rebuild the table and not just leave it alone.
    s.writerGradeNameArray.clear();
    s.stateDefaultSet();
    EXPECT_EQ(s.qlyGameLevelNum, 1);
    EXPECT_EQ(s.isMessageFrame, "");
    EXPECT_EQ(s.frameloGalleryRegisterAdverNum, 1);
    EXPECT_EQ(s.fullSetItemInfoArray[3], "0");
    EXPECT_TRUE(s.frameloGalleryLoadSn.empty());
    EXPECT_TRUE(s.rankingUserPointArray[2].empty());
    EXPECT_EQ(s.tutorialInfoArray[0], "0");
    EXPECT_EQ(s.writerGradeNameArray.size(), 9u);
}

}  // namespace
}  // namespace framelo

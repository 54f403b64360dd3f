// The start-up road: the three stages, the key check, the account load, the loading clip.

#include <ctime>

#include "tests/app/ShellFixture.hpp"

#include "app/LoadingClip.hpp"
#include "net/introclip.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

class StartupTest : public ShellTest {
protected:
    void SetUp() override {
        server.accounts = {{"KEY-7", 7}};
        ASSERT_TRUE(keys->write("KEY-7"));
    }
    bool introShown() const {
        return root->isIntroMcNum == 1 && root->introMC->parent() == root->mc_messageloadclip().get() &&
               root->introMC->currentFrameLabel() == "intro";
    }
};

TEST_F(StartupTest, StoredKeyIsCheckedThenTheAccountLoadsAndTheLoadingClipLeadsToMain) {
    server.info = {{"qlyGameUserName", "밤하늘"}, {"qlyGameCashNum", 40}, {"qlyGameLevelNum", "3"},
                   {"qlyGameExpNum", 512}, {"bestFrameloLikeNum", 9}, {"referralNumber", 4},
                   {"fullSetItemInfoArray", "1,0,1"}, {"myFrameloDataSlot", "2,0,0,0,1"}};
    json page = {{"DepthInfo", "pet1"}, {"BgNum", "2,7,0"}};
    server.data = {{"slot1", json::array({page, page, page})}, {"slot5", json::array({page})}};
    server.like = 3;

    start();
    root->tutorialInfoArray[0] = "1";  // tutorial 1 seen: the chain runs from mainInitSet
    // The first two stages ran at once; the key check left with the stored key.
    EXPECT_EQ(root->currentFrame(), 2);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].path, "/Framelo/Chk_Key");
    EXPECT_EQ(sent()[0].form.at("mk"), "KEY-7");
    EXPECT_EQ(root->gameMenuNum, 0);

    pump();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].path, "/Framelo/Load_Data");
    EXPECT_EQ(sent()[1].form.at("ud"), "7");
    EXPECT_EQ(root->myUid, 7);

    pump();
    EXPECT_EQ(root->qlyGameUserName, "밤하늘");
    EXPECT_EQ(root->qlyGameCashNum, 40);
    EXPECT_EQ(root->qlyGameLevelNum, 3);
    EXPECT_EQ(root->qlyGameExpNum, 512);
    EXPECT_EQ(root->bestFrameloLikeNum, 9);
    EXPECT_EQ(root->referralNumber, 4);
    EXPECT_EQ(root->fullSetItemInfoArray.size(), 20u);
    EXPECT_EQ(root->fullSetItemInfoArray[2], "1");
    EXPECT_EQ(root->charSetItemInfoArray, std::vector<std::string>(20, "0"));
    EXPECT_EQ(root->myFrameloLikeUserNum, 3);
    EXPECT_EQ(root->currentDBTime, "2026-03-14 09:26:53");
    EXPECT_EQ(root->isDailyNum, "20260314");
    EXPECT_EQ(root->qlyDBGameVersion, "1.0.6");
    // Slot 1 holds two pages: the third item of the reply is not read.
    EXPECT_EQ(root->myFrameloData[1][2].BgNum[1], "7");
    EXPECT_EQ(root->myFrameloData[1][3], PageData());
    EXPECT_EQ(root->myFrameloData[5][1].DepthInfo, std::vector<std::string>{"pet1"});
    EXPECT_EQ(root->isMessageNum, 0);

    // The loading clip plays frames 2 to 37 and its last frame moves the root to "main".
    auto loading = root->mc_loading();
    EXPECT_EQ(loading->totalFrames(), LoadingClip::kLastFrame);
    EXPECT_TRUE(loading->isPlaying());
    for (int i = 0; i < 40 && loading->currentFrame() < LoadingClip::kLastFrame - 1; ++i) pump();
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_TRUE(root->trace.empty());
    pump();
    EXPECT_EQ(loading->currentFrame(), LoadingClip::kLastFrame);
    EXPECT_FALSE(loading->isPlaying());
    EXPECT_EQ(root->currentFrameLabel(), "main");
    EXPECT_EQ(root->gameMenuNum, 1);
    // The daily reset before the main menu, the rewarded-video check before its entry, the chain last.
    EXPECT_EQ(root->trace, (std::vector<std::string>{"currentDateCheck", "adVerCheck", "entry1", "isInitCheck"}));

    // A later account reply (a resend whose first answer came late) starts nothing again.
    root->nvQuilloryDataLoad(7);
    pump(LoadingClip::kLastFrame + 2);
    EXPECT_EQ(root->trace.size(), 4u);
}

TEST_F(StartupTest, WithoutAStoredKeyNothingIsSentAndTheSignUpPopupOpens) {
    ASSERT_TRUE(keys->clear());
    start();
    pump(60);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(introShown());
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_FALSE(root->mc_loading()->isPlaying());

    // A login with an account code from the popup: the record starts anew with that key.
    root->saveisQlySoundNum(0);
    root->nvQuilloryMyKeyCheck("KEY-7");
    pump();
    EXPECT_EQ(root->isIntroMcNum, 0);
    EXPECT_EQ(root->introMC->parent(), nullptr);
    EXPECT_EQ(keys->read().value_or(""), "KEY-7");
    EXPECT_EQ(root->isQlySoundNum, 1);
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].path, "/Framelo/Load_Data");
    runToMain();
    EXPECT_EQ(root->gameMenuNum, 1);
}

TEST_F(StartupTest, AnUnknownKeyOpensTheSignUpPopup) {
    server.accounts.clear();
    start();
    pump(3);
    EXPECT_TRUE(introShown());
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(root->currentFrame(), 2);
}

TEST_F(StartupTest, RepliesThatTheRoadDoesNotKnowChangeNothing) {
    start();
    const std::size_t before = sent().size();
    for (const char* body : {"<html>", "[1,2]", R"({"result":"error","message":"DB_Error"})", R"({"result":"ok"})"}) {
        root->nvQuilloryMyKeyCheckCompleteHandler(makeRequest(Family::MyKeyCheck, {"KEY-7"}),
                                                  json::parse(body, nullptr, false));
        root->nvQuilloryDataLoadCompleteHandler(makeRequest(Family::DataLoad, {"7"}), json::parse(body, nullptr, false));
    }
    root->nvQuilloryDataLoadCompleteHandler(makeRequest(Family::DataLoad, {"7"}), json{{"result", "ok"}, {"info", "nobody"}});
    EXPECT_EQ(sent().size(), before);
    // Start-up offers to check the account again rather than stopping.
    EXPECT_EQ(root->isIntroMcNum, 1);
    EXPECT_EQ(root->introMC->currentFrameLabel(), "retry");
    EXPECT_EQ(root->isMessageNum, 0);
    EXPECT_FALSE(root->mc_loading()->isPlaying());

    // A server time without a date stores this machine's date.
    server.currentTime = "soon";
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    clock.set(std::chrono::system_clock::from_time_t(std::mktime(&local)));
    pump(3);
    EXPECT_EQ(root->isDailyNum, "20260314");
    EXPECT_TRUE(root->mc_loading()->isPlaying());
    EXPECT_EQ(root->isIntroMcNum, 0);
}

TEST_F(StartupTest, AnotherServerVersionAsksFirst) {
    server.gameVersion = "1.0.7";
    start();
    pump(3);
    EXPECT_EQ(root->isMessageNum, 1);
    EXPECT_EQ(root->isMessageFrame, "versionup");
    EXPECT_FALSE(root->mc_loading()->isPlaying());
    pump(60);
    EXPECT_EQ(root->currentFrame(), 2);
}

TEST_F(StartupTest, WhenTheMainMenuOpensATutorialTheChainWaits) {
    start().entryOpensTutorial = true;
    runToMain();
    EXPECT_EQ(root->isTutorialModeNum, 1);
    EXPECT_EQ(root->trace, (std::vector<std::string>{"currentDateCheck", "adVerCheck", "entry1"}));
}

}  // namespace
}  // namespace framelo::test

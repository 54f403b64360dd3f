// The account load: what a reply fills, replies with missing or malformed parts, the version
// question, and the way on when start-up meets an answer it cannot use.

#include "app/LoadingClip.hpp"
#include "tests/app/net_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

constexpr const char* kKeyCheck = "/Framelo/Chk_Key";
constexpr const char* kLoad = "/Framelo/Load_Data";

json pageRecord(const std::string& bg) {
    return {{"DepthInfo", "char1,pet1"}, {"BgNum", bg}, {"CharFrameData", "3"}, {"CharPosData", "240,300,1.0,1.0,0"},
            {"PetData", ""}, {"EffectData", ""}, {"TextData", "안녕,10,20"}, {"ImageTextData", "5"}};
}

class AccountTest : public NetTest {
protected:
    bool loadingStarted() const { return root->mc_loading()->isPlaying(); }
    // A stand-in for what the stored slots held before the reply.
    static PageData marked() {
        PageData p;
        p.BgNum = {"9", "9", "9"};
        return p;
    }
};

TEST_F(AccountTest, SavedPagesFillTheirSlotsAndOtherPagesKeepWhatTheyHeld) {
    server.info = {{"myFrameloDataSlot", "3,0,0,0,0"}};
    server.data = {{"slot1", json::array({pageRecord("1,2,0"), pageRecord("1,3,0"), pageRecord("1,4,1")})},
                   {"slot2", json::array({pageRecord("5,5,0")})}};
    start();
    root->myFrameloData[1][4] = marked();
    root->myFrameloData[2][1] = marked();
    pump(2);
    ASSERT_TRUE(loadingStarted());
    EXPECT_EQ(root->myFrameloData[1][1].BgNum[1], "2");
    EXPECT_EQ(root->myFrameloData[1][3].BgNum, (PageData::Fixed<3>{"1", "4", "1"}));
    EXPECT_EQ(root->myFrameloData[1][2].DepthInfo, (std::vector<std::string>{"char1", "pet1"}));
    EXPECT_EQ(root->myFrameloData[1][1].TextData[0], "안녕");
    EXPECT_EQ(root->myFrameloData[1][4], marked());
    EXPECT_EQ(root->myFrameloData[2][1], marked());
    EXPECT_EQ(root->myFrameloDataSlot, (std::array<std::string, 5>{"3", "0", "0", "0", "0"}));
}

TEST_F(AccountTest, MissingOrMalformedPartsReadAsDefaultsAndCountsStayWithinTenPages) {
    json short1 = {{"DepthInfo", ""}, {"BgNum", "4"}};  // most keys missing, BgNum short
    server.info = {{"myFrameloDataSlot", "12,x,-3,2"},      // one count too many, junk, a short list
                   {"fullSetItemInfoArray", "1,0,yes"},     // short, with junk
                   {"charSetItemInfoArray", std::string(60, '1')},
                   {"qlyGameLevelNum", 99},
                   {"uid", "not a number"},
                   {"qlyGameIdInfoString", json::array()}};
    json slot1 = json::array();
    for (int p = 1; p <= 12; ++p) slot1.push_back(pageRecord("2," + std::to_string(p) + ",0"));
    server.data = {{"slot1", slot1}, {"slot4", json::array({short1, "not a page"})}};
    start();
    root->myFrameloData[4][2] = marked();
    pump(2);

    ASSERT_TRUE(loadingStarted());
    EXPECT_EQ(root->myFrameloDataSlot, (std::array<std::string, 5>{"10", "0", "0", "2", "0"}));
    EXPECT_EQ(root->myFrameloData[1][10].BgNum[1], "10");
    EXPECT_EQ(root->myFrameloData[4][1].BgNum, (PageData::Fixed<3>{"4", "0", "0"}));
    EXPECT_EQ(root->myFrameloData[4][1].CharFrameData, PageData().CharFrameData);
    EXPECT_EQ(root->myFrameloData[4][1].TextData, PageData().TextData);
    // A page the count promises but the reply leaves out is a blank page.
    EXPECT_EQ(root->myFrameloData[4][2], PageData());
    std::vector<std::string> full(20, "0");
    full[0] = "1";
    EXPECT_EQ(root->fullSetItemInfoArray, full);
    EXPECT_EQ(root->charSetItemInfoArray, std::vector<std::string>(20, "0"));  // one unsplit text of junk
    EXPECT_EQ(root->qlyGameLevelNum, 8);
    // The id and key that the key check established stay.
    EXPECT_EQ(root->myUid, 7);
    EXPECT_EQ(root->qlyGameIdInfoString, "KEY-7");
    runToMain();
    EXPECT_EQ(root->gameMenuNum, 1);
}

TEST_F(AccountTest, RepliesThatCannotBeUsedLeaveEverythingAndOfferARetry) {
    const std::vector<json> unusable = {
        {{"result", "error"}, {"message", "NotMember"}},
        {{"result", "ok"}, {"message", "success"}},
        {{"result", "ok"}, {"info", json::array()}},
        {{"result", "ok"}, {"info", "nobody"}},
        {{"result", "ok"}, {"info", json::array({"nobody"})}},
    };
    for (const json& reply : unusable) script(kLoad, reply);
    start();
    for (std::size_t i = 0; i < unusable.size(); ++i) {
        pump(2);
        EXPECT_TRUE(noticeShown()) << i;
        EXPECT_FALSE(loadingStarted());
        EXPECT_EQ(root->qlyGameUserName, "");
        EXPECT_EQ(root->myFrameloDataSlot, (std::array<std::string, 5>{"0", "0", "0", "0", "0"}));
        EXPECT_EQ(root->isDailyNum, "");
        EXPECT_EQ(root->currentFrame(), 2);
        headless.tap("introMC.btn_retry");
        // The notice closes and the stored key is checked again.
        EXPECT_EQ(root->isIntroMcNum, 0);
        EXPECT_EQ(sentTo(kKeyCheck).size(), i + 2);
    }
    pump(2);
    EXPECT_TRUE(loadingStarted());
    EXPECT_EQ(root->qlyGameUserName, "작가");
    // The retries found the popup closed: the phone's record was not started afresh.
    EXPECT_EQ(keys->read().value_or(""), "KEY-7");
    runToMain();
    EXPECT_EQ(root->gameMenuNum, 1);
}

TEST_F(AccountTest, AKeyCheckAnswerThatStartUpCannotUseOffersARetry) {
    script(kKeyCheck, {{"result", "error"}, {"message", "DB_Error"}});
    scriptRaw(kKeyCheck, 200, "<html>");
    start();
    pump();
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(sentTo(kLoad).empty());
    headless.tap("introMC.btn_retry");
    pump();
    // A body that does not parse offers the notice again.
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(sentTo(kLoad).empty());
    EXPECT_EQ(sentTo(kKeyCheck).size(), 2u);
    headless.tap("introMC.btn_retry");
    pump(2);
    EXPECT_TRUE(loadingStarted());
}

// Each request of start-up and of the sign-up form, ended by a body that does not parse, an
// HTTP error or an I/O error, leaves the writer a way on: the notice that checks the account
// again, or the form's guide line with its buttons acting again.
TEST_F(AccountTest, EveryStartUpRequestThatEndsWithoutAReplyLeavesAWayOut) {
    enum class Ending { Unparsed, Status500, IoError };
    struct Road {
        const char* name;
        const char* path;
        bool onForm;
        const char* button;
        const char* line;
        const char* text;
    };
    const Road roads[] = {
        {"key check", kKeyCheck, false, nullptr, nullptr, nullptr},
        {"account load", kLoad, false, nullptr, nullptr, nullptr},
        {"name check", "/Framelo/Chk_Uname", true, "btn_create", "txt_msg", "작가명을 확인하고 다시 시도해 주세요!"},
        {"account creation", "/Framelo/Make_id", true, "btn_create2", "txt_msg", "작가명을 확인하고 다시 시도해 주세요!"},
        {"login by code", kKeyCheck, true, "btn_code", "txt_codeguide", "잠시 후 다시 시도해 주세요!"},
    };
    auto refused = std::make_shared<std::string>();
    transport->setPlanner([refused](const fl::http::InProcessTransport::Seen& s) {
        if (!refused->empty() && s.path == *refused) {
            refused->clear();
            return fl::http::InProcessTransport::Plan{fl::http::InProcessTransport::Fate::Refuse, 0};
        }
        return fl::http::InProcessTransport::Plan{};
    });
    for (const Road& road : roads) {
        for (Ending ending : {Ending::Unparsed, Ending::Status500, Ending::IoError}) {
            SCOPED_TRACE(std::string(road.name) + " ending " + std::to_string(static_cast<int>(ending)));
            if (root) root->removeFromParent();
            ASSERT_TRUE(keys->write("KEY-7"));
            if (ending == Ending::Unparsed) scriptRaw(road.path, 200, "<html>Bad Gateway</html>");
            if (ending == Ending::Status500) scriptRaw(road.path, 500, "<html>Internal Server Error</html>");
            if (ending == Ending::IoError) *refused = road.path;
            const std::size_t before = sentTo(road.path).size();
            if (!road.onForm) {
                start();
                pump(3);
                ASSERT_TRUE(noticeShown());
                EXPECT_FALSE(loadingStarted());
                headless.tap("introMC.btn_retry");
                pump(2);
                EXPECT_TRUE(loadingStarted());
                EXPECT_EQ(root->isIntroMcNum, 0);
                continue;
            }
            startSignedOut();
            toForm();
            typeInto("introMC.txt_createname", "별빛작가");
            typeInto("introMC.txt_uniquecode", "KEY-7");
            headless.tap(std::string("introMC.") + road.button);
            pump(2);
            EXPECT_TRUE(root->introMC->onForm());
            EXPECT_EQ(root->introMC->isMove, 0);
            EXPECT_EQ(fieldText(road.line), road.text);
            EXPECT_EQ(sentTo(road.path).size(), before + 1);
            // The button acts again.
            headless.tap(std::string("introMC.") + road.button);
            EXPECT_EQ(root->introMC->isMove, 1);
            pump(3);
            EXPECT_EQ(sentTo(road.path).size(), before + 2);
        }
    }
    EXPECT_FALSE(root->isMessageNum == 1 && root->isMessageFrame == "connectionerror");
}

TEST_F(AccountTest, TheLoadedAccountAsksAboutANewVersionFirst) {
    struct Case {
        std::string version;
        bool asks;
    };
    for (const Case& c : {Case{"1.0.6", false}, Case{"1.0.7", true}, Case{"", true}}) {
        SCOPED_TRACE(c.version);
        if (root) root->removeFromParent();
        server.gameVersion = c.version;
        start();
        pump(2);
        EXPECT_EQ(root->qlyDBGameVersion, c.version);
        EXPECT_EQ(root->isMessageNum == 1 && root->isMessageFrame == "versionup", c.asks);
        EXPECT_EQ(loadingStarted(), !c.asks);
    }
}

TEST_F(AccountTest, AnAccountReplyAfterStartUpChangesNothing) {
    start();
    runToMain();
    ASSERT_EQ(root->gameMenuNum, 1);
    root->qlyGameCashNum = 55;
    script(kLoad, {{"result", "error"}, {"message", "NotMember"}});
    root->nvQuilloryDataLoad(7);
    root->nvQuilloryDataLoad(7);
    pump(2);
    EXPECT_EQ(root->qlyGameCashNum, 55);
    EXPECT_EQ(root->isIntroMcNum, 0);
    EXPECT_EQ(root->gameMenuNum, 1);
}

// Sets granted before whose flags save was never acknowledged: the loaded flags are the
// server's with them added, sent again; a refusal keeps them pending, the acknowledgement
// clears them and their keys in the record.
TEST_F(AccountTest, PendingSetsJoinTheLoadedFlagsAndGoAgainUntilSaved) {
    constexpr const char* kFlagsSave = "/Framelo/func_No13";
    std::vector<std::string> pendingFull(20, "0"), pendingChar(20, "0");
    pendingFull[2] = "1";
    pendingChar[12] = "1";
    record->setTexts("pendingFullSetItemArray", pendingFull);
    record->setTexts("pendingCharSetItemArray", pendingChar);
    ASSERT_TRUE(record->flush());  // the start reads the record from disk
    server.info = {{"fullSetItemInfoArray", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}};
    script(kFlagsSave, {{"result", "error"}, {"message", "DB_Error"}});
    start();
    pump(3);
    ASSERT_TRUE(loadingStarted());
    const std::string full = "1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const std::string chars = "0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0";
    EXPECT_EQ(ShellUtil::arrayToStringProc(root->fullSetItemInfoArray), full);
    EXPECT_EQ(ShellUtil::arrayToStringProc(root->charSetItemInfoArray), chars);
    ASSERT_EQ(sentTo(kFlagsSave).size(), 1u);
    EXPECT_EQ(sentTo(kFlagsSave)[0], (fl::http::FormMap{{"ud", "7"}, {"ms", ""}, {"fa", full}, {"ca", chars}}));
    EXPECT_EQ(root->pendingFullSetItemArray, pendingFull);
    EXPECT_EQ(record->texts("pendingCharSetItemArray"), pendingChar);

    script(kFlagsSave, {{"result", "ok"}, {"message", "success"}});
    root->pendingSetsResend();
    pump(2);
    EXPECT_EQ(root->pendingFullSetItemArray, std::vector<std::string>(20, "0"));
    EXPECT_EQ(root->pendingCharSetItemArray, std::vector<std::string>(20, "0"));
    EXPECT_FALSE(record->has("pendingFullSetItemArray"));
    EXPECT_FALSE(record->has("pendingCharSetItemArray"));

    // Nothing pending: nothing more is sent.
    root->pendingSetsResend();
    pump();
    EXPECT_EQ(sentTo(kFlagsSave).size(), 2u);
}

}  // namespace
}  // namespace framelo::test

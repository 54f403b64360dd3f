// The ranking: each type asked once and kept, shown in its 22 places, and against the stand-in
// server both rankings as they stand.

#include <filesystem>

#include "screens/menuclip5.hpp"
#include "platform/display/TextField.hpp"
#include "tests/screens/gallery_fixture.hpp"
#include "tests/screens/gallery_server_fixture.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

// Builds a successful reply whose rows count from 1 while the screen's cells count from 0. Row 5
// is named prefix5 with the value 1000 - 5 = "995" and appears in cell 4. With rows at 0 the reply
// is still a success, but its list is empty.
json rankingRows(int rows, const std::string& prefix) {
    json data = json::array();
    for (int i = 1; i <= rows; ++i) data.push_back({{"wname", prefix + std::to_string(i)}, {"value", std::to_string(1000 - i)}});
    return ok({{"data", data}});
}

class RankingTest : public GalleryTest {
protected:
    menuclip5& ranking() { return *w->menuMC5; }
    std::string cell(const char* kind, int i) { return ranking().field(std::string("txt_") + kind + std::to_string(i))->text(); }
    void enterRanking() {
        w->menuProc(5);
        pump(2);
    }
};

TEST_F(RankingTest, EachTypeIsAskedOnceAndShownInUpToTwentyTwoPlaces) {
    script(kRanking, rankingRows(5, "좋아요"));
    enterRanking();
    ASSERT_EQ(sentTo(kRanking).size(), 1u);
    EXPECT_EQ(requested(sentTo(kRanking)[0], "ty"), "2");
    EXPECT_EQ(ranking().clip("mc_rankingmenu2")->currentFrame(), 2);
    EXPECT_EQ(cell("rank", 4), "5");
    EXPECT_EQ(cell("nick", 4), "좋아요5");
    EXPECT_EQ(cell("point", 4), "995");
    // Five rows fill cells 0 to 4, so cell 5 is the first that must stay blank.
    EXPECT_EQ(cell("rank", 5), "");

    script(kRanking, rankingRows(30, "명성"));
    headless.tap("menuMC5.mc_rankingmenu1");
    pump(2);
    EXPECT_EQ(requested(sentTo(kRanking)[1], "ty"), "1");
    // Thirty rows arrive and 22 are kept, which makes index 21 the last place.
    EXPECT_EQ(w->rankingUserNickNameArray[1].size(), 22u);
    EXPECT_EQ(cell("nick", 21), "명성22");
    EXPECT_EQ(w->rankingUserNickNameArray[2].size(), 5u) << "type 2 is kept as it was";

    // Kept for the run: later choices and visits ask nothing.
    headless.tap("menuMC5.mc_rankingmenu2");
    EXPECT_EQ(cell("nick", 0), "좋아요1");
    // Going from 22 rows back to 5 has to blank the places left over from the longer list.
    EXPECT_EQ(cell("nick", 21), "");
    headless.pressBack();
    enterRanking();
    headless.tap("menuMC5.mc_rankingmenu1");
    // Still the two requests from before, although the screen was left and entered again.
    EXPECT_EQ(sentTo(kRanking).size(), 2u);
    EXPECT_EQ(cell("nick", 21), "명성22");
}

TEST_F(RankingTest, AnEmptyOrRefusedRankingIsAskedAgainAndALateOneKeepsToItsTab) {
    script(kRanking, ok({{"data", json::array()}}));
    enterRanking();
    // An empty answer leaves the type without a list, which is why the next tap on its tab asks
    // again.
    EXPECT_TRUE(w->rankingUserNickNameArray[2].empty());
    script(kRanking, error("NotFound"));
    headless.tap("menuMC5.mc_rankingmenu2");
    pump(2);
    EXPECT_EQ(sentTo(kRanking).size(), 2u);
    EXPECT_EQ(cell("rank", 0), "");

    // Type 1 asked, then type 2 chosen before its answer: the rows stay type 2's.
    holdAll();
    // The replies are scripted in the order of the two taps: three rows for type 1, then two for
    // type 2.
    script(kRanking, rankingRows(3, "명성"));
    script(kRanking, rankingRows(2, "좋아요"));
    headless.tap("menuMC5.mc_rankingmenu1");
    headless.tap("menuMC5.mc_rankingmenu2");
    const auto asked = sentTo(kRanking);
    ASSERT_EQ(asked.size(), 4u);
    // Two requests came before these, so asked[2] is type 1's and asked[3] type 2's. Delivering
    // them in reverse makes type 1's answer arrive last, while type 2's tab is chosen.
    deliver(asked[3]);
    deliver(asked[2]);
    EXPECT_EQ(cell("nick", 0), "좋아요1");
    // Type 2 has only two rows, so a name in the third cell would mean that the late answer had
    // been drawn over them.
    EXPECT_EQ(cell("nick", 2), "");
    // The late answer is not thrown away: it is stored under its own type and shown once that tab
    // is chosen.
    EXPECT_EQ(w->rankingUserNickNameArray[1].size(), 3u);
    headless.tap("menuMC5.mc_rankingmenu1");
    EXPECT_EQ(cell("nick", 2), "명성3");
}

// Places 1 to 3 wear a medal, each only while its row names a writer.
TEST_F(RankingTest, APlacesMedalShowsOnlyWithItsRowFilled) {
    // Writes the medals as one digit per place, first place first: "110" means that the first two
    // show and the third is hidden.
    const auto medals = [&] {
        std::string shown;
        for (int i = 0; i < menuclip5::kMedals; ++i)
            shown += ranking().object("mc_medal" + std::to_string(i))->visible() ? '1' : '0';
        return shown;
    };
    holdAll();
    script(kRanking, rankingRows(1, "좋아요"));
    enterRanking();
    EXPECT_EQ(medals(), "000") << "no medal while the list is on its way";
    // Ends the hold for the requests still to come, so the cases below need only a pump. The reply
    // already held is delivered by hand.
    transport->setHold(false);
    deliver(sentTo(kRanking).back());
    ASSERT_EQ(cell("nick", 0), "좋아요1");
    EXPECT_EQ(medals(), "100");
    const std::filesystem::path out = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(headless.screenshot((out / "ranking_one_writer.png").string()));

    const struct {
        int rows;
        const char* medals;
    } cases[] = {{0, "000"}, {2, "110"}, {3, "111"}, {22, "111"}, {1, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Without this the tap would show the kept rows and send no request for the scripted
        // reply.
        w->rankingUserNickNameArray[1].clear();  // asked again, as a type that has no list yet
        script(kRanking, rankingRows(c.rows, "명성"));
        headless.tap("menuMC5.mc_rankingmenu1");
        pump(2);
        // Checks the last filled row, so the medals are read only once this case's list is on the
        // screen; with no rows, the first cell must be blank.
        EXPECT_EQ(cell("nick", c.rows > 0 ? c.rows - 1 : 0), c.rows > 0 ? "명성" + std::to_string(c.rows) : "");
        EXPECT_EQ(medals(), c.medals);
    }
    // The kept list of the other type brings its own medals back.
    headless.tap("menuMC5.mc_rankingmenu2");
    EXPECT_EQ(medals(), "100");
}

class RankingOnServer : public StandInServerTest {};

TEST_F(RankingOnServer, BothRankingsAsTheServerHasThem) {
    const char* names[] = {"별빛작가", "달님", "해님", "구름빵", "솜사탕", "바람결", "도토리", "초코칩"};
    int sn = 0;
    for (int i = 0; i < 8; ++i) {
        const int uid = writer(names[i]);
        // Fame falls by 1450 a writer, from 12000 down to 1850.
        fame(uid, 12000 - i * 1450, 8 - i);
        if (i < 5) {
            sn = entry(uid, std::string(names[i]) + "의 이야기", false, 1, i);
            // The first five writers get 5, 4, 3, 2 and 1 likes, each from a reader of its own
            // made for it. The first writer thus leads both rankings, with 5 likes and 12000 fame.
            for (int j = 0; j < 5 - i; ++j) like(writer(std::string("독자") + std::to_string(i) + "_" + std::to_string(j)), sn);
        }
    }
    root->menuProc(5);
    settle();
    EXPECT_EQ(root->menuMC5->field("txt_nick0")->text(), "별빛작가");
    EXPECT_EQ(root->menuMC5->field("txt_point0")->text(), "5");
    shot("ranking_likes");
    headless.tap("menuMC5.mc_rankingmenu1");
    settle();
    EXPECT_EQ(root->menuMC5->field("txt_point0")->text(), "12000");
    shot("ranking_fame");
}

}  // namespace
}  // namespace framelo::test

// The message popup clip: its numbered states and their controls, the entry effect, fresh
// controls on every arrival, press versus release, the guarded Yes buttons, what the buttons
// do, and the failure notice of work that could not finish.

#include <functional>
#include <set>

#include "editor/menuclip2.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip7.hpp"
#include "tests/app/PopupFixture.hpp"

namespace framelo::test {
namespace {

using Strings = std::vector<std::string>;

// The 23 ids that open a popup, each the label of its first state.
const Strings kIds = {"framelomakereset", "framelomakepagedelete", "framelomakeallpagedelete", "framelomakesave",
                      "framelomakeoutput", "frameloedit", "framelodelete", "myframelooutput", "writerlevelup",
                      "charsetitembuy", "fullsetitembuy", "payshortage", "framelogalleryoutput", "myframeloregister",
                      "connectionerror", "framelogallerymyframelodelete", "recommender", "recommenderuser",
                      "myframelolikeuser", "permissioncheck", "coupon", "event", "versionup"};

// One frame of the popup clip with what must stand on it. Frames 12 and 31 have an empty label, so
// they can only be reached by number or by stepping, which is why each row carries both.
struct StateRow {
    int frame;
    std::string label;  // "" for the unlabelled frames
    Strings controls;
};

// Rows run through frames 2 to 45 without a gap and then jump to 74. The frames between, 46 to 73,
// are where the entry states, labelled "ready" plus an id, are expected. The button table further
// down also looks up its rows here by label, so a non-empty label must stay unique.
const std::vector<StateRow> kStates = {
    {2, "framelomakereset", {"btn_yes1", "btn_no1"}},
    {3, "framelomakepagedelete", {"btn_yes1_1", "btn_no1_1"}},
    {4, "framelomakeallpagedelete", {"btn_yes1_2", "btn_no1_2"}},
    {5, "framelomakesave", {"btn_yes2", "btn_no2", "txt_text2"}},
    {6, "framelomakesaving", {}},
    {7, "framelomakesaveend", {"btn_yes3", "txt_text3"}},
    {8, "framelomakeoutput", {"btn_yes4", "btn_no4", "mc_nameview4"}},
    {9, "framelomakeoutputing", {}},
    {10, "framelomakeoutputend", {"btn_yes5"}},
    {11, "frameloedit", {"btn_yes6", "btn_no6", "txt_text6"}},
    {12, "", {}},
    {13, "framelodelete", {"btn_yes7", "btn_no7"}},
    {14, "framelodeleting", {}},
    {15, "framelodeletedone", {"btn_yes8"}},
    {16, "myframelooutput", {"btn_yes9", "btn_no9", "mc_nameview9"}},
    {17, "myframelooutputing", {}},
    {18, "myframelooutputend", {"btn_yes10"}},
    {19, "writerlevelup", {"btn_yes11", "txt_name11_1", "txt_name11_2", "mc_levelupeffectclip"}},
    {20, "charsetitembuy", {"btn_yes12", "btn_no12", "txt_name12", "txt_price12"}},
    {21, "charsetitembuying", {}},
    {22, "charsetitembuydone", {"btn_yes13", "txt_name13"}},
    {23, "fullsetitembuy", {"btn_yes14", "btn_no14", "txt_name14", "txt_price14"}},
    {24, "fullsetitembuying", {}},
    {25, "fullsetitembuydone", {"btn_yes15", "txt_name15"}},
    {26, "payshortage", {"btn_yes16", "btn_no16"}},
    {27, "framelogalleryoutput", {"btn_yes17", "btn_no17"}},
    {28, "framelogalleryoutputing", {}},
    {29, "framelogalleryoutputend", {"btn_yes18"}},
    {30, "myframeloregister", {"btn_yes19", "btn_no19", "txt_text19"}},
    {31, "", {"btn_yes20", "btn_no20", "btn_randomtitle20", "mc_adverbtn20", "mc_guide20", "txt_title20"}},
    {32, "myframeloregistering", {}},
    {33, "myframeloregisterend", {"btn_yes21"}},
    {34, "connectionerror", {"btn_yes22"}},
    {35, "framelogallerymyframelodelete", {"btn_yes23", "btn_no23"}},
    {36, "framelogallerymyframelodeleting", {}},
    {37, "framelogallerymyframelodeletedone", {"btn_yes24"}},
    {38, "recommender", {"btn_yes25"}},
    {39, "recommenderuser", {"btn_yes26", "txt_num26"}},
    {40, "myframelolikeuser", {"btn_yes27", "txt_num27"}},
    {41, "permissioncheck", {"btn_yes28"}},
    {42, "coupon", {"btn_yes29", "btn_no29", "txt_coupon", "txt_guide29", "txt_error29"}},
    {43, "couponreceivedone", {"btn_yes30", "mc_couponitemclip"}},
    {44, "event", {"btn_yes31", "btn_link31"}},
    {45, "versionup", {"btn_yes32", "btn_no32"}},
    {74, "workfailed", {"btn_yes33"}},
};

// Only whole labels match, so waiting and result labels such as "framelomakesaving", and the empty
// label, are not ids and have no entry to open through.
bool isId(const std::string& label) { return std::find(kIds.begin(), kIds.end(), label) != kIds.end(); }

// Adds to the popup fixture two ways of reaching a state and a strict test of whether the popup is
// showing.
class PopupsTest : public PopupTest {
protected:
    // GoogleTest builds a new fixture for each test and calls this before the body, so begin() has
    // run before a test touches popup() or r.
    void SetUp() override { begin(); }

    // The state on the popup layer: opened through its entry when it is an id, else moved to
    // from an open popup as the screens and replies move it.
    void show(const StateRow& s) {
        // An id goes through arriveAt, so its entry effect and its hand-over are exercised too.
        // Row 2, for example, opens "framelomakereset" this way.
        if (isId(s.label)) {
            arriveAt(s.label);
        } else {
            // Any state that is not an id needs a popup that is already open, and "payshortage"
            // serves as the host. Row 12 first stands on frame 26 and is then moved to 12. The
            // move goes by number because the label may be empty.
            arriveAt("payshortage");
            popup().gotoAndStop(s.frame);
        }
    }
    // Takes the bare control name and adds the path of the popup clip, so the tables can list
    // controls as they are named in the state.
    void tap(const std::string& control) { headless.tap("messageMC." + control); }
    int frame() { return popup().currentFrame(); }
    // Both signs must agree: the flag on the root and the popup's place under the load clip. A
    // popup that was only detached, or only flagged as closed, counts as not up.
    bool up() { return r->isMessageNum == 1 && popup().parent() == r->mc_messageloadclip().get(); }
};

// Walks the clip twice: first over the entry frames of the ids, then over each row of kStates,
// arriving there and looking for the controls.
TEST_F(PopupsTest, EveryStateStandsOnItsNumberedFrameWithItsControls) {
    std::set<int> entryFrames;
    for (const auto& id : kIds) {
        const auto entry = popup().frameOf("ready" + id);
        ASSERT_TRUE(entry) << id;
        // 28 frames are allowed for 23 entries, so this checks the range only; the set below
        // checks that no two ids share a frame.
        EXPECT_TRUE(*entry >= 46 && *entry <= 73) << id;
        entryFrames.insert(*entry);
    }
    // A set keeps one copy of each number, so two ids with the same entry frame would leave it
    // with fewer than 23 members.
    EXPECT_EQ(entryFrames.size(), kIds.size());
    // The last frame, 74, is the failure notice "workfailed", so a frame added or removed anywhere
    // shows up here.
    EXPECT_EQ(popup().totalFrames(), 74);

    for (const auto& s : kStates) {
        if (!s.label.empty()) {
            // Skipped for the two unlabelled frames, as there is no name to look up; their numbers
            // are still checked after show().
            EXPECT_EQ(popup().frameOf(s.label), s.frame) << s.label;
        }
        show(s);
        // For an id this also proves that the entry effect hands over to the right state. It is an
        // ASSERT because the control checks would mean nothing on another frame.
        ASSERT_EQ(frame(), s.frame) << s.label;
        for (const auto& c : s.controls) {
            auto found = control(c);
            // Stops the test before the pointer is used when the control is missing.
            ASSERT_TRUE(found) << s.frame << " " << c;
            EXPECT_TRUE(found->visible()) << s.frame << " " << c;
        }
        // Waiting states offer nothing to press.
        if (messageclip::isWaitingFrame(s.frame)) {
            // rfind with position 0 can match only at the start of the name, so npos means that
            // the name does not begin with "btn_".
            for (const auto& child : popup().children()) EXPECT_EQ(child->name().rfind("btn_", 0), std::string::npos);
        }
    }
}

// The second open must restart the count of six. Three frames have passed by then, so if the count
// ran on, the hand-over would come within the next five frames and the check after pump(5) would
// fail.
TEST_F(PopupsTest, TheEntryEffectHandsOverAfterSixFramesToTheIdOpenedLast) {
    r->messageMCOpen("recommender");
    EXPECT_EQ(popup().currentFrameLabel(), "readyrecommender");
    pump(3);
    // A second open during the first one's effect: the first state never shows, never works.
    r->messageMCOpen("payshortage");
    EXPECT_EQ(popup().currentFrameLabel(), "readypayshortage");
    // A back press during the effect must neither close the popup nor speed it up; the checks that
    // follow would catch both.
    headless.pressBack();
    pump(5);
    EXPECT_EQ(popup().currentFrameLabel(), "readypayshortage");
    pump(1);
    EXPECT_EQ(popup().currentFrameLabel(), "payshortage");
    // Arriving at "recommender" records a "gameExpProc 30" call, so an empty list proves that the
    // replaced state never did its work.
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(up());

    // A result reached while the popup is closed shows nothing.
    r->messageMCClose();
    // The clip outlives its closing and can still be moved, as a late reply would do. Moving it
    // must not put it back on the layer.
    popup().gotoAndStop("framelomakesaveend");
    EXPECT_FALSE(up());
    EXPECT_EQ(popup().parent(), nullptr);
}

// Each part changes something in a state, arrives again and expects no trace of the change: first
// a toggle, then a text field, then the work done on arrival.
TEST_F(PopupsTest, EveryArrivalStartsFromTheArtAndDoesItsWorkAgain) {
    arriveAt("framelomakeoutput");
    tap("mc_nameview4");
    // The toggle and the flag on the root must move together: frame 2 goes with 1, frame 1 with 0.
    EXPECT_EQ(popup().clip("mc_nameview4")->currentFrame(), 2);
    EXPECT_EQ(r->isImageOutputName, 1);
    arriveAt("framelomakeoutput");
    EXPECT_EQ(popup().clip("mc_nameview4")->currentFrame(), 1);
    // A flag left on by an ask that was replaced follows the fresh toggle: every export starts
    // without the name.
    EXPECT_EQ(r->isImageOutputName, 0);
    // Set by hand and followed by a different export state, so the reset is shown to belong to
    // that arrival as well and not just to "framelomakeoutput".
    r->isImageOutputName = 1;
    arriveAt("myframelooutput");
    EXPECT_EQ(r->isImageOutputName, 0);

    // The unsaved-work warning is written only while an editing page holds something.
    const std::string drawn = [&] {
        // Reads the text while no page holds anything. It must be taken before tempCharViewNum
        // changes, as it is what the last arrival is compared with.
        arriveAt("frameloedit");
        return text("txt_text6");
    }();
    r->tempCharViewNum[1] = 1;
    arriveAt("frameloedit");
    // Only the opening words are compared, so the rest of the warning can be reworded without
    // touching this test.
    EXPECT_EQ(text("txt_text6").rfind("※ 현재 만들고 있는 프라멜로이 있습니다.", 0), 0u);
    r->tempCharViewNum[1] = 0;
    arriveAt("frameloedit");
    EXPECT_EQ(text("txt_text6"), drawn);

    r->calls.clear();
    arriveAt("recommender");
    // Arriving at a state that is already showing still counts as an arrival, hence two calls and
    // not one.
    arriveAt("recommender");
    EXPECT_EQ(r->calls, (Strings{"gameExpProc 30", "gameExpProc 30"}));
}

// The three page reset states must stay up while the finger is down and close when it lifts. The
// save popup stands for the other controls and has already moved on at the press.
TEST_F(PopupsTest, PageResetButtonsActOnReleaseEveryOtherControlOnPress) {
    for (const auto& [id, control] : std::vector<std::pair<std::string, std::string>>{
             {"framelomakereset", "btn_yes1"}, {"framelomakepagedelete", "btn_no1_1"},
             {"framelomakeallpagedelete", "btn_yes1_2"}}) {
        arriveAt(id);
        headless.press("messageMC." + control);
        EXPECT_TRUE(up()) << control;
        headless.release("messageMC." + control);
        EXPECT_FALSE(up()) << control;
    }
    arriveAt("framelomakesave");
    // The point is worked out before the press. Once pressed, the popup stands on
    // "framelomakesaving", which has no btn_yes2, so the button could no longer be found by name
    // for the release.
    const auto at = headless.pointOn("messageMC.btn_yes2");
    headless.pressAt(at.x, at.y);
    EXPECT_EQ(popup().currentFrameLabel(), "framelomakesaving");
    headless.releaseAt(at.x, at.y);
}

// Calls the handlers directly through member pointers, because a button that is not on the current
// frame cannot be tapped. Each handler is tried on a foreign frame, on its own frame, and once
// more after it has moved the popup on.
TEST_F(PopupsTest, GuardedYesActsOnlyOnItsOwnFrame) {
    const struct {
        std::string id, yes, no, waiting;
        void (messageclip::*handler)();
    } rows[] = {{"framelomakeoutput", "btn_yes4", "btn_no4", "framelomakeoutputing", &messageclip::btnYes4},
                {"myframelooutput", "btn_yes9", "btn_no9", "myframelooutputing", &messageclip::btnYes9},
                {"framelogalleryoutput", "btn_yes17", "btn_no17", "framelogalleryoutputing", &messageclip::btnYes17}};
    for (const auto& row : rows) {
        arriveAt("payshortage");
        sound.clear();
        (popup().*row.handler)();
        // Frame 26 is "payshortage"; staying there without a sound shows that the handler returned
        // before doing anything.
        EXPECT_EQ(frame(), 26) << row.yes;
        EXPECT_TRUE(sound.played().empty()) << row.yes;

        arriveAt(row.id);
        // Both buttons are fetched before the call, since the waiting frame does not have them.
        // The kept pointers let the test see that they were hidden.
        auto yes = control(row.yes), no = control(row.no);
        (popup().*row.handler)();
        EXPECT_FALSE(yes->visible());
        EXPECT_FALSE(no->visible());
        EXPECT_EQ(sound.played(), std::vector<int>{4});
        EXPECT_EQ(popup().currentFrameLabel(), row.waiting);
        sound.clear();
        (popup().*row.handler)();  // off its frame now
        // The same handler is silent on the waiting frame, so a second press cannot start the
        // export again.
        EXPECT_TRUE(sound.played().empty());
    }
}

// What each state's buttons do, beyond the sound and the close the table also checks.
TEST_F(PopupsTest, ButtonsCloseMoveOnOrCallWhatTheirStateNames) {
    // Builds the clip name from the number, so editorTab(8) is "mc_makemainmenu8" on screen 2.
    const auto editorTab = [&](int n) { return screenClip(2, "mc_makemainmenu" + std::to_string(n)); };
    // The defaults describe the commonest case: no recorded call, sound 4 once, nothing to prepare
    // and nothing more to check. A row spells out only what differs, up to the last member it
    // needs.
    struct Row {
        std::string state, control;
        std::string after;  // the state label then, "" when closed
        Strings calls = {};
        // An explicit empty list means that the button must be silent, as for btn_no7 of
        // "framelodelete".
        std::vector<int> sounds = {4};
        std::function<void()> before = [] {};
        std::function<void()> check = [] {};
    };
    // An "after" equal to the row's own state means that the tap leaves the popup where it is, as
    // with btn_link31 of "event". The lambdas capture by reference and run inside the loop below,
    // so they see the values of that moment.
    const std::vector<Row> rows = {
        {"framelomakereset", "btn_no1", "", {}, {4}, [&] { editorTab(8)->gotoAndStop(2); },
         [&] { EXPECT_EQ(editorTab(8)->currentFrame(), 1); }},
        {"framelomakesave", "btn_no2", "", {}, {4},
         [&] { editorTab(9)->gotoAndStop(2), screenClip(2, "mc_framelosavebtnclip")->setX(245); },
         [&] {
             EXPECT_EQ(editorTab(9)->currentFrame(), 1);
             EXPECT_EQ(screenClip(2, "mc_framelosavebtnclip")->x(), 700);
         }},
        {"framelomakesave", "btn_yes2", "framelomakesaving"},
        {"framelomakeoutput", "btn_no4", "", {}, {4}, [&] { r->isImageOutputName = 1; },
         [&] { EXPECT_EQ(r->isImageOutputName, 0); }},
        {"framelomakeoutputend", "btn_yes5", "", {"loadInterstitial"}, {4}, [&] { editorTab(10)->gotoAndStop(2); },
         [&] { EXPECT_EQ(editorTab(10)->currentFrame(), 1); }},
        {"framelodelete", "btn_no7", "", {}, {}},
        {"myframelooutputend", "btn_yes10", "", {"loadInterstitial"}, {4},
         [&] { screenClip(3, "mc_myframelomenu6")->gotoAndStop(2), r->isImageOutputName = 1; },
         [&] {
             EXPECT_EQ(screenClip(3, "mc_myframelomenu6")->currentFrame(), 1);
             EXPECT_EQ(r->isImageOutputName, 0);
         }},
        {"writerlevelup", "btn_yes11", "", {"gameExpProc 0"}},
        {"charsetitembuy", "btn_no12", ""},
        {"fullsetitembuydone", "btn_yes15", ""},
        {"payshortage", "btn_yes16", "", {}, {4}, [&] { r->shopPrevNum = 4; }, [&] { EXPECT_EQ(r->shopPrevNum, 0); }},
        {"payshortage", "btn_no16", "", {}, {4}, [&] { r->shopPrevNum = 3; }, [&] { EXPECT_EQ(r->shopPrevNum, 0); }},
        {"framelogalleryoutputend", "btn_yes18", "", {"loadInterstitial"}, {4},
         [&] { r->menuMC7->isMove = 1, r->isImageOutputName = 1; },
         [&] { EXPECT_EQ(r->menuMC7->isMove + r->isImageOutputName, 0); }},
        {"myframeloregister", "btn_yes19", "myframeloregister", {"frameloGalleryRegisterDataCheck 2 3 4"}, {4},
         [&] { r->frameloRegisterTypNum = 2, r->frameloRegisterNo = 3, r->frameloRegisterMaxPageNum = 4; },
         [&] { EXPECT_FALSE(control("btn_yes19")->visible() || control("btn_no19")->visible()); }},
        {"myframeloregister", "btn_no19", "", {}, {4},
         [&] { r->frameloRegisterTypNum = 1, r->frameloRegisterNo = 3, r->frameloGalleryRegisterAdverNum = 2; },
         [&] {
             EXPECT_EQ(r->frameloRegisterTypNum + r->frameloRegisterNo + r->frameloRegisterMaxPageNum, 0);
             EXPECT_EQ(r->frameloGalleryRegisterAdverNum, 1);
         }},
        {"myframeloregisterend", "btn_yes21", "", {}, {4},
         [&] { r->frameloRegisterTypNum = 1, r->frameloRegisterMaxPageNum = 2, editorTab(11)->gotoAndStop(2); },
         [&] {
             EXPECT_EQ(editorTab(11)->currentFrame(), 1);
             EXPECT_EQ(r->frameloRegisterTypNum + r->frameloRegisterMaxPageNum, 0);
         }},
        {"connectionerror", "btn_yes22", "connectionerror", {}, {}, [] {},
         [&] { EXPECT_TRUE(device.exitRequested()); }},
        {"framelogallerymyframelodelete", "btn_no23", "", {}, {}},
        {"framelogallerymyframelodeletedone", "btn_yes24", "", {}, {4}, [] {},
         [&] { EXPECT_FALSE(r->menuMC7->find("mc_submenu7")->visible()); }},
        {"recommender", "btn_yes25", "recommender", {"isInitCheck"}, {4},
         [&] { r->isRecommender = 1; }, [&] { EXPECT_EQ(r->isRecommender, 0); }},
        {"myframelolikeuser", "btn_yes27", "myframelolikeuser", {"isInitCheck"}, {4},
         [&] { r->myFrameloLikeUserNum = 3; }, [&] { EXPECT_EQ(r->myFrameloLikeUserNum, 0); }},
        {"permissioncheck", "btn_yes28", "", {}, {4}, [] {}, [&] { EXPECT_TRUE(photos->dialogShown()); }},
        {"coupon", "btn_no29", ""},
        {"couponreceivedone", "btn_yes30", ""},
        {"event", "btn_yes31", ""},
        {"event", "btn_link31", "event", {}, {4}, [] {}, [&] { EXPECT_EQ(opened, Strings{settings.linkEvent}); }},
        {"versionup", "btn_yes32", "versionup", {}, {4}, [] {}, [&] { EXPECT_EQ(opened, Strings{settings.linkStore}); }},
        {"versionup", "btn_no32", "", {}, {4}, [] {}, [&] { EXPECT_TRUE(r->mc_loading()->isPlaying()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state + " " + row.control);
        // All rows share one fixture, so opened links and the photo permission would carry over
        // from one row to the next. The permission has to be undecided again for "permissioncheck"
        // to bring up the dialog.
        opened.clear();
        photos->setStatus(fl::photos::Authorization::NotDetermined);
        // Runs before the state is shown, so that the arrival already sees the prepared values.
        row.before();
        const StateRow* s = nullptr;
        for (const auto& k : kStates)
            if (k.label == row.state) s = &k;
        // Catches a row whose state is misspelt or missing from kStates before the null pointer is
        // used.
        ASSERT_TRUE(s);
        show(*s);
        // Cleared after show(), because arrivals make calls and sounds of their own.
        // "writerlevelup" plays sound 6 on arrival, for example, while its button is expected to
        // play only 4.
        r->calls.clear();
        sound.clear();
        tap(row.control);
        EXPECT_EQ(r->calls, row.calls);
        EXPECT_EQ(sound.played(), row.sounds);
        if (row.after.empty()) {
            EXPECT_FALSE(up());
        } else {
            EXPECT_TRUE(up());
            EXPECT_EQ(popup().currentFrameLabel(), row.after);
        }
        // Must come before the dialog is answered, as the "permissioncheck" row looks for the open
        // dialog.
        row.check();
        // Answers a dialog left open by the tap so that it does not stay pending during the
        // following rows.
        if (photos->dialogShown()) photos->answer(false);
    }
}

// Values are set on the root first and read back from the text fields after the arrival. Result
// states are reached with gotoAndStop and must fill their fields as well.
TEST_F(PopupsTest, ArrivalsWriteTheirFieldsFromTheRoot) {
    r->frameloMakeSaveNo = 3;
    arriveAt("framelomakesave");
    EXPECT_EQ(text("txt_text2"), "내 프라멜로 저장슬롯 3에 저장!");
    popup().gotoAndStop("framelomakesaveend");
    EXPECT_EQ(text("txt_text3"), "저장슬롯 3에");

    r->shopBuyItemName = "캐릭터 세트2";
    r->shopBuyItemPrice = 7;
    arriveAt("charsetitembuy");
    // Joins name and price with a slash so that one comparison covers both fields.
    EXPECT_EQ(text("txt_name12") + "/" + text("txt_price12"), "캐릭터 세트2/7");
    popup().gotoAndStop("charsetitembuydone");
    EXPECT_EQ(text("txt_name13"), "캐릭터 세트2");
    // New values before the full set popup, so text left over from the character set purchase
    // could not pass.
    r->shopBuyItemName = "FULL 세트5";
    r->shopBuyItemPrice = 21;
    arriveAt("fullsetitembuy");
    EXPECT_EQ(text("txt_name14") + "/" + text("txt_price14"), "FULL 세트5/21");

    r->recommenderUserNum = 2;
    r->calls.clear();
    arriveAt("recommenderuser");
    // The expected fame is 30 for each user: 2 × 30 = 60. The same number must appear in the text
    // and in the recorded call.
    EXPECT_EQ(text("txt_num26"), "명성 +60");
    EXPECT_EQ(r->calls, Strings{"initPlusExpProc 60"});
}

// Pay comes only at odd levels and grows by 10 each time: (level - 1) / 2 × 10 gives 10 at level
// 3, 20 at 5 and 30 at 7. Even levels must make no call.
TEST_F(PopupsTest, LevelUpShowsBothGradesItsBadgeAndThePayOfOddLevels) {
    const struct {
        int level;
        Strings calls;
    } rows[] = {{2, {}}, {3, {"payPlusProc 10"}}, {4, {}}, {5, {"payPlusProc 20"}}, {7, {"payPlusProc 30"}}, {8, {}}};
    for (const auto& row : rows) {
        r->qlyGameLevelNum = row.level;
        r->calls.clear();
        sound.clear();
        arriveAt("writerlevelup");
        EXPECT_EQ(r->calls, row.calls) << row.level;
        EXPECT_EQ(sound.played(), std::vector<int>{6});
        // The name table is indexed by level and its entry 0 is blank, so level 2 is the lowest
        // level with a previous grade to show. Level 8 uses the last entry.
        EXPECT_EQ(text("txt_name11_1"), r->writerGradeNameArray[row.level - 1]);
        EXPECT_EQ(text("txt_name11_2"), r->writerGradeNameArray[row.level]);
        EXPECT_EQ(popup().clip("mc_levelupeffectclip")->currentFrameLabel(), "level" + std::to_string(row.level));
    }
}

// Follows the title step of a registration: random titles, the promotion toggle and the check of
// the typed title. The parts build on each other, as the popup is opened only once.
TEST_F(PopupsTest, TitleStepRandomTitlePromotionAndTheEmptyTitle) {
    arriveAt("myframeloregister");
    // The title step is frame 31, which has no label, so it is reached by stepping on from
    // "myframeloregister" on frame 30.
    popup().nextFrame();  // what the content check does when there is something to register
    ASSERT_EQ(frame(), 31);
    EXPECT_EQ(popup().ranTitleArray.front(), "재미있는 프라멜로");

    // Random titles: floor(r × 7) of the seven, and no second one while the dice roll.
    for (const auto& [value, title] : std::vector<std::pair<double, std::string>>{{0.0, "재미있는 프라멜로"}, {0.999, "폭소만발"}}) {
        // The two values reach both ends of the list: 0.0 gives index 0, and 0.999 × 7 = 6.993
        // gives index 6. The init capture copies the number, since C++17 does not let a lambda
        // capture a structured binding by its plain name.
        popup().random = [value = value] { return value; };
        tap("btn_randomtitle20");
        EXPECT_EQ(text("txt_title20"), title);
        // 0.5 would pick index 3, so an unchanged title shows that the second tap was ignored
        // while the dice were rolling.
        popup().random = [] { return 0.5; };
        tap("btn_randomtitle20");
        EXPECT_EQ(text("txt_title20"), title);
        // Twelve frames bring the dice back to frame 1, which the next round needs for its tap to
        // count.
        pump(12);
        EXPECT_EQ(popup().clip("btn_randomtitle20")->currentFrame(), 1);
    }

    // Promotion needs 5 pay; short of it the notice plays and the entry stays plain.
    auto toggle = popup().clip("mc_adverbtn20");
    auto guide = popup().clip("mc_guide20");
    // One short of the price, to test the limit from below; exactly 5 is tried further down and
    // must be enough.
    r->qlyGameCashNum = 4;
    tap("mc_adverbtn20");
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(guide->currentFrame(), 2);
    tap("mc_adverbtn20");  // the notice still plays: nothing
    // The notice started on frame 2 and is back on frame 1 after 29 frames, without running into
    // the title notice on frame 31.
    pump(29);
    EXPECT_EQ(guide->currentFrame(), 1);
    r->qlyGameCashNum = 5;
    tap("mc_adverbtn20");
    EXPECT_EQ(toggle->currentFrame(), 2);
    // The root holds 2 for a promoted entry and 1 for a plain one; the second tap must take it
    // back to 1.
    EXPECT_EQ(r->frameloGalleryRegisterAdverNum, 2);
    tap("mc_adverbtn20");
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(r->frameloGalleryRegisterAdverNum, 1);

    popup().field("txt_title20")->setText("");
    tap("btn_yes20");
    // Two timelines happen to share a number: frame 31 of the guide is the notice about the title,
    // while frame 31 of the popup, checked next, is the title step itself.
    EXPECT_EQ(guide->currentFrame(), 31);
    EXPECT_EQ(frame(), 31);
    // A title of blanks only is no title; blanks around one are dropped.
    guide->gotoAndStop(1);
    // The guide has just been put back to frame 1; without that, the 31 left by the empty title
    // would satisfy the next check by itself.
    popup().field("txt_title20")->setText(" \t ");
    tap("btn_yes20");
    EXPECT_EQ(guide->currentFrame(), 31);
    EXPECT_EQ(r->frameloGalleryRegisterTitle, "");
    popup().field("txt_title20")->setText("  나의 첫 만화 ");
    tap("btn_yes20");
    // Only the outer blanks go; those between the words stay.
    EXPECT_EQ(r->frameloGalleryRegisterTitle, "나의 첫 만화");
}

// A code of blanks is refused on the spot and leaves the button usable, while a real code is sent
// once without its blanks.
TEST_F(PopupsTest, CouponSendsTheTrimmedCodeOrAsksForOne) {
    arriveAt("coupon");
    popup().field("txt_coupon")->setText(" \t ");
    tap("btn_yes29");
    EXPECT_EQ(text("txt_guide29"), "쿠폰번호를 입력해 주세요!");
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(control("btn_yes29")->visible());

    r->myUid = 12;
    popup().field("txt_coupon")->setText(" AB12 ");
    tap("btn_yes29");
    // The recorded call puts the code in brackets, so a blank left at either end would show up in
    // the comparison.
    EXPECT_EQ(r->calls, Strings{"nvQuilloryCouponCheck 12 [AB12] Coupon Use"});
    // With Yes hidden, the same code cannot be sent a second time while the request runs; No stays
    // available to leave.
    EXPECT_FALSE(control("btn_yes29")->visible());
    tap("btn_no29");  // usable while the request runs
    EXPECT_FALSE(up());
}

// messageFailProc has two duties checked separately: running the clean-up on each call, and
// showing the notice only when a waiting state is on display.
TEST_F(PopupsTest, FailedWorkEndsOnTheFailureNoticeWithItsCleanUpDone) {
    int cleaned = 0;
    const auto cleanup = [&] { ++cleaned; };

    for (const std::string waiting : {"framelomakesaving", "framelodeleting", "charsetitembuying", "myframeloregistering"}) {
        // Waiting states are not ids, so the popup is opened through "payshortage" and then moved
        // on by label.
        arriveAt("payshortage");
        popup().gotoAndStop(waiting);
        r->messageFailProc(cleanup);
        EXPECT_EQ(popup().currentFrameLabel(), "workfailed") << waiting;
    }
    EXPECT_EQ(cleaned, 4);
    sound.clear();
    tap("btn_yes33");
    EXPECT_EQ(sound.played(), std::vector<int>{4});
    EXPECT_FALSE(up());

    // A popup that took the waiting one's place stays, and a closed one stays closed.
    arriveAt("writerlevelup");
    r->messageFailProc(cleanup);
    // "writerlevelup" is not a waiting state, so the failure must not replace it, yet its clean-up
    // still runs.
    EXPECT_EQ(popup().currentFrameLabel(), "writerlevelup");
    r->messageMCClose();
    r->messageFailProc(cleanup);
    EXPECT_FALSE(up());
    EXPECT_EQ(popup().currentFrame(), 1);
    // Four waiting states, one replaced popup and one closed popup make six, so the clean-up ran
    // exactly once for each failure.
    EXPECT_EQ(cleaned, 6);
}

}  // namespace
}  // namespace framelo::test

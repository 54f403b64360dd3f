// The sign-up popup: its welcome page and form, sign-up with and without a name, taken names
// and referral numbers, login by account code, and the busy flag.

#include "tests/app/net_fixture.hpp"
#include "tests/app/net_request_key.hpp"

namespace framelo::test {
namespace {

using nlohmann::json;

// Drives the sign-up popup by taps and typed text, with scripted or default server replies, and
// checks the requests, the message lines and what the phone stores. A named sign-up runs name
// check, account creation, key check and data load, each sent once the one before has its reply;
// without a name it starts at the creation, and a login by code starts at the key check. While a
// request runs, isMove is 1 and the buttons do nothing, so each refusal has to set it back to 0.
// One pump delivers one step of the chain.
constexpr const char* kKeyCheck = "/Framelo/Chk_Key";
constexpr const char* kNameCheck = "/Framelo/Chk_Uname";
constexpr const char* kMakeId = "/Framelo/Make_id";
constexpr const char* kLoad = "/Framelo/Load_Data";
constexpr const char* kNameTaken = "동일한 작가명이 있습니다! 다른 작가명을 만들어 주세요!";

class SignUpTest : public NetTest {
protected:
    void SetUp() override {
        // The key that scriptCreated hands out must be known to the server too, or the key check
        // after a creation would find no account 8.
        server.accounts["NEW-KEY-8"] = 8;
        startSignedOut();
        ASSERT_TRUE(introShown());
        ASSERT_TRUE(sent().empty());
        toForm();
        ASSERT_TRUE(root->introMC->onForm());
        // What a sign-up or login must start afresh.
        root->saveisQlySoundNum(0);
        // Both settings now differ from what expectSignedIn looks for, sound 1 and a first
        // tutorial mark of "0", so a login that left the old record in place would fail there.
        root->saveIsTutorialInfoArray(1);
    }
    void press(const std::string& button) { headless.tap("introMC." + button); }
    void scriptCreated(const std::string& referrerName = "") {
        script(kMakeId, {{"result", "ok"}, {"message", "success"}, {"mykey", "NEW-KEY-8"}, {"f_name", referrerName}});
    }
    // The account is in: the popup closed, the phone's record new, the key stored, the load sent.
    void expectSignedIn(const std::string& key, int uid) {
        EXPECT_EQ(root->isIntroMcNum, 0);
        EXPECT_EQ(root->introMC->parent(), nullptr);
        // A missing key reads as an empty string here, so it fails the comparison instead of
        // throwing.
        EXPECT_EQ(keys->read().value_or(""), key);
        EXPECT_EQ(root->qlyGameIdInfoString, key);
        EXPECT_EQ(root->isQlySoundNum, 1);
        EXPECT_EQ(root->tutorialInfoArray[0], "0");
        runToMain();
        // Counts the loads of the whole test, so this helper fits only one sign-in per test.
        // runToMain comes first because the load may not have gone out before it.
        ASSERT_EQ(sentTo(kLoad).size(), 1u);
        EXPECT_EQ(sentTo(kLoad)[0].at("ud"), std::to_string(uid));
        EXPECT_EQ(root->gameMenuNum, 1);
    }
};

TEST_F(SignUpTest, TheWelcomePageLeadsToTheForm) {
    // toForm in SetUp has already left the welcome page, so this test only looks at the result:
    // the form is ready for a press and the main menu has not been entered.
    EXPECT_EQ(root->introMC->currentFrame(), introclip::kFormFrame);
    EXPECT_EQ(sound.played(), std::vector<int>{4});
    EXPECT_EQ(root->introMC->isMove, 0);
    EXPECT_EQ(root->gameMenuNum, 0);
}

TEST_F(SignUpTest, WithANameTheNameIsCheckedThenTheAccountMadeAndLoaded) {
    typeInto("introMC.txt_createname", "별빛작가");
    typeInto("introMC.txt_referrer", "1234567");
    script(kNameCheck, {{"result", "ok"}, {"message", "success"}});
    scriptCreated("달빛");
    press("btn_create");
    EXPECT_EQ(root->introMC->isMove, 1);
    EXPECT_EQ(root->introMC->typNum, 1);
    ASSERT_EQ(sentTo(kNameCheck).size(), 1u);
    EXPECT_EQ(sentTo(kNameCheck)[0].at("un"), "별빛작가");
    EXPECT_TRUE(sentTo(kMakeId).empty());

    pump();
    ASSERT_EQ(sentTo(kMakeId).size(), 1u);
    EXPECT_EQ(withoutKey(sentTo(kMakeId)[0]), (fl::http::FormMap{{"un", "별빛작가"}, {"fc", "1234567"}}));

    pump();
    // The new key is stored and checked; the popup closes before that check is answered.
    ASSERT_EQ(sentTo(kKeyCheck).size(), 1u);
    EXPECT_EQ(sentTo(kKeyCheck)[0].at("mk"), "NEW-KEY-8");
    EXPECT_EQ(root->isRecommender, 1);
    expectSignedIn("NEW-KEY-8", 8);
}

TEST_F(SignUpTest, WithoutANameTheAccountIsMadeAtOnce) {
    typeInto("introMC.txt_createname", "쓰지 않는 이름");
    scriptCreated();
    press("btn_create2");
    EXPECT_EQ(root->introMC->typNum, 2);
    EXPECT_TRUE(sentTo(kNameCheck).empty());
    ASSERT_EQ(sentTo(kMakeId).size(), 1u);
    EXPECT_EQ(withoutKey(sentTo(kMakeId)[0]), (fl::http::FormMap{{"un", "NoName"}, {"fc", ""}}));
    pump();
    EXPECT_EQ(root->isRecommender, 0);
    expectSignedIn("NEW-KEY-8", 8);
}

// A taken name is told by the message, so "Exist_Uname" refuses a creation even with a result
// "ok". In the last row the reply claims success but brings no mykey; with no key to store it
// counts as a refusal too.
TEST_F(SignUpTest, RefusedNamesAndReferralsSayWhyAndLetTheWriterTryAgain) {
    struct Case {
        const char* button;
        const char* path;
        json reply;
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"btn_create", kNameCheck, {{"result", "Exist"}, {"message", "Exist_Uname"}}, "txt_msg", kNameTaken},
        {"btn_create2", kMakeId, {{"result", "error"}, {"message", "Exist_Uname"}}, "txt_msg", kNameTaken},
        {"btn_create2", kMakeId, {{"result", "ok"}, {"message", "Exist_Uname"}}, "txt_msg", kNameTaken},
        {"btn_create2", kMakeId, {{"result", "error"}, {"message", "NotFound_Recom"}}, "txt_msg2",
         "추천인 번호가 일치하는 유저가 없습니다!"},
        // Answers the form cannot act on give the buttons back rather than leaving them dead.
        {"btn_create", kNameCheck, {{"result", "error"}, {"message", "InvalidParameter"}}, "txt_msg",
         "작가명을 확인하고 다시 시도해 주세요!"},
        {"btn_create2", kMakeId, {{"result", "ok"}, {"message", "Not_create1"}}, "txt_msg",
         "작가명을 확인하고 다시 시도해 주세요!"},
        {"btn_create2", kMakeId, {{"result", "ok"}, {"message", "success"}}, "txt_msg",
         "작가명을 확인하고 다시 시도해 주세요!"},
    };
    // Typed once for all rows, so the text must outlast each refusal and each tap on its field. An
    // empty name would send nothing, and the later btn_create row would fail.
    typeInto("introMC.txt_createname", "별빛작가");
    typeInto("introMC.txt_referrer", "999");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.reply.dump());
        script(c.path, c.reply);
        press(c.button);
        EXPECT_EQ(root->introMC->isMove, 1);
        pump();
        // The next row depends on this: with the flag still at 1 its press would be ignored.
        EXPECT_EQ(root->introMC->isMove, 0);
        EXPECT_EQ(fieldText(c.line), c.text);
        EXPECT_TRUE(root->introMC->onForm());
        EXPECT_EQ(root->myUid, 0);
        // Tapping the field clears its line.
        headless.tap(std::string("introMC.") + (std::string(c.line) == "txt_msg" ? "txt_createname" : "txt_referrer"));
        EXPECT_EQ(fieldText(c.line), "");
    }
    EXPECT_TRUE(sentTo(kKeyCheck).empty());
    EXPECT_FALSE(keys->read().has_value());
}

TEST_F(SignUpTest, EmptyFieldsAskForTextAndSendNothing) {
    press("btn_create");
    EXPECT_EQ(fieldText("txt_msg"), "작가명을 입력 해 주세요!");
    // The empty field is found before the busy flag is raised. Raised first, it would stay up,
    // since no reply would come to lower it.
    EXPECT_EQ(root->introMC->isMove, 0);
    press("btn_code");
    EXPECT_EQ(fieldText("txt_codeguide"), "기존 계정이 있다면 코드작성 후 불러오세요!");
    EXPECT_EQ(root->introMC->isMove, 0);
    pump(3);
    EXPECT_TRUE(sent().empty());
}

TEST_F(SignUpTest, APressWhileARequestRunsDoesNothing) {
    // With the replies held back, the name check stays unanswered through the pumps below and the
    // form stays busy.
    transport->setHold(true);
    typeInto("introMC.txt_createname", "별빛작가");
    press("btn_create");
    // Drops the sound of the accepted press, so the empty list at the end speaks for the three
    // ignored ones alone.
    sound.clear();
    press("btn_create");
    press("btn_create2");
    press("btn_code");
    pump(2);
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_TRUE(sound.played().empty());
}

TEST_F(SignUpTest, ALoginByAKnownCodeStartsThisPhoneAfreshWithThatKey) {
    typeInto("introMC.txt_uniquecode", "KEY-7");
    press("btn_code");
    ASSERT_EQ(sentTo(kKeyCheck).size(), 1u);
    EXPECT_EQ(sentTo(kKeyCheck)[0].at("mk"), "KEY-7");
    pump();
    expectSignedIn("KEY-7", 7);

    // The next start checks the stored key at once.
    root->removeFromParent();
    // The first run has already sent a check with the same key, so the new one is told by the
    // count of requests and not by its content.
    const std::size_t before = sent().size();
    start();
    ASSERT_EQ(sent().size(), before + 1);
    EXPECT_EQ(sent().back().form.at("mk"), "KEY-7");
}

TEST_F(SignUpTest, ALoginByAnUnknownCodeSaysSoAndTheFieldStartsOverOnATap) {
    typeInto("introMC.txt_uniquecode", "NOBODY");
    press("btn_code");
    pump();
    EXPECT_EQ(fieldText("txt_codeguide"), "존재하지 않는 계정정보입니다!");
    EXPECT_EQ(root->introMC->isMove, 0);
    EXPECT_TRUE(root->introMC->onForm());
    // A typed code is stored only once the server knows it; otherwise the next start would check a
    // key that has no account.
    EXPECT_FALSE(keys->read().has_value());

    // The code field is emptied by a tap, unlike the name field, which keeps its text.
    headless.tap("introMC.txt_uniquecode");
    auto code = root->introMC->field("txt_uniquecode");
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(fieldText("txt_codeguide"), "");
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(code->caretIndex(), 0);

    // A check the server cannot answer sensibly gives the button back too.
    typeInto("introMC.txt_uniquecode", "KEY-7");
    // KEY-7 is a known code, so the message below can only come from the scripted error and not
    // from an unknown account.
    script(kKeyCheck, {{"result", "error"}, {"message", "DB_Error"}});
    press("btn_code");
    pump();
    EXPECT_EQ(fieldText("txt_codeguide"), "잠시 후 다시 시도해 주세요!");
    EXPECT_EQ(root->introMC->isMove, 0);
}

TEST_F(SignUpTest, ATapOnANameFieldKeepsItsTextAndPutsTheCaretAtTheEnd) {
    typeInto("introMC.txt_createname", "별빛");
    // Takes the focus off the field first, so that the tap has to bring it back and place the
    // caret.
    root->focus0();
    headless.tap("introMC.txt_createname");
    auto name = root->introMC->field("txt_createname");
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->text(), "별빛");
    // The caret counts characters, not bytes: the name has two characters but six bytes in UTF-8.
    EXPECT_EQ(name->caretIndex(), 2);
    // A button takes the focus back to the root.
    press("btn_create2");
    EXPECT_FALSE(name->hasFocus());
}

TEST_F(SignUpTest, LostRequestsOfTheFormResendThemselves) {
    typeInto("introMC.txt_createname", "별빛작가");
    transport->loseNext(1);
    press("btn_create");
    pump();
    // The name check goes again, not the creation.
    EXPECT_EQ(sentTo(kNameCheck).size(), 2u);
    EXPECT_TRUE(sentTo(kMakeId).empty());

    transport->loseNext(1);
    // The refusal ends the name check and frees the buttons; until then the press on btn_code
    // would be ignored.
    script(kNameCheck, {{"result", "Exist"}, {"message", "Exist_Uname"}});
    pump();
    typeInto("introMC.txt_uniquecode", "KEY-7");
    press("btn_code");
    pump();
    ASSERT_EQ(sentTo(kKeyCheck).size(), 2u);
    EXPECT_EQ(sentTo(kKeyCheck)[1].at("mk"), "KEY-7");
    // Delivers the reply to the resent check, which signs in and closes the popup just as an
    // undisturbed login does.
    pump();
    EXPECT_EQ(root->isIntroMcNum, 0);
}

// A creation given up at the connection error may have made the account: the writer's next
// press with the same name and referrer goes with its key; another referrer is a new request.
TEST_F(SignUpTest, APressAfterACreationWithoutAnAnswerGoesWithItsKey) {
    transport->setOffline(true);
    press("btn_create2");
    pump(6);
    ASSERT_EQ(root->isMessageFrame, "connectionerror");
    ASSERT_EQ(sentTo(kMakeId).size(), 4u);
    const std::string key = sentTo(kMakeId)[0].at("rk");
    EXPECT_EQ(sentTo(kMakeId)[3].at("rk"), key);
    root->messageMCClose();
    transport->setOffline(false);
    root->dataConnectCheckNum = 0;

    script(kMakeId, {{"result", "error"}, {"message", "NotFound_Recom"}});
    press("btn_create2");
    pump();
    EXPECT_EQ(sentTo(kMakeId)[4].at("rk"), key);
    // Answered: the next press, with a referrer now, is an action of its own.
    typeInto("introMC.txt_referrer", "1234567");
    scriptCreated();
    press("btn_create2");
    pump();
    EXPECT_NE(sentTo(kMakeId)[5].at("rk"), key);
    expectSignedIn("NEW-KEY-8", 8);
}

}  // namespace
}  // namespace framelo::test

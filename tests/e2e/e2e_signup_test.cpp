// Sign-up and login against the stand-in server's own answers, in this process: taken names,
// nameless accounts, referral numbers and what they report, unknown codes, lost connections;
// and over real HTTP, an account creation whose replies are lost makes one account.

#include <tuple>

#include "localserver/Database.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "net/introclip.hpp"
#include "platform/http/CurlTransport.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

// Phones made in one test share a single server, so an account made on one is met by the next.
// Each has a folder of its own and thus no stored key, which is why each starts at the sign-up
// popup. The phones are locals of the test body and are gone before the server and the folders.
class SignUpOnServer : public ::testing::Test {
protected:
    // A new phone on the shared server, started and on the sign-up form.
    std::unique_ptr<Phone> newPhone() {
        // Requests are handed to the server object within the process, so no port is opened for
        // these tests.
        auto transport = std::make_unique<fl::http::InProcessTransport>(fl::http::serve(server));
        // The count goes up before it is used: the first phone lives in phone1, the second in
        // phone2.
        auto phone = std::make_unique<Phone>(dir / ("phone" + std::to_string(++phones)), "http://in-process",
                                             std::move(transport));
        phone->start();
        // EXPECT rather than ASSERT, because a fatal assertion returns void and this helper
        // returns a phone.
        EXPECT_TRUE(phone->runUntil([&] { return phone->root->isIntroMcNum == 1; }));
        phone->tap("introMC.btn_next");
        EXPECT_TRUE(phone->root->introMC->onForm());
        return phone;
    }
    // Signs up on the phone's form; true when the main menu opens.
    static bool signUp(Phone& phone, const std::string& name, const std::string& referrer = "") {
        if (!referrer.empty()) phone.typeInto("introMC.txt_referrer", referrer);
        if (name.empty()) {
            phone.tap("introMC.btn_create2");
        } else {
            phone.typeInto("introMC.txt_createname", name);
            phone.tap("introMC.btn_create");
        }
        // The wait ends on success or when the form comes to rest after a refusal, and the second
        // test tells the two apart. gameMenuNum is looked at first, so introMC is not read once
        // the main menu is open.
        return phone.runUntil([&] { return phone.root->gameMenuNum == 1 || phone.root->introMC->isMove == 0; }) &&
               phone.root->gameMenuNum == 1;
    }

    localserver::Server server;
    TempDir dir{"signup"};
    int phones = 0;
};

TEST_F(SignUpOnServer, ANameIsOnlyOnceButNamelessAccountsAreMany) {
    auto first = newPhone();
    ASSERT_TRUE(signUp(*first, "별빛작가"));

    auto second = newPhone();
    EXPECT_FALSE(signUp(*second, "별빛작가"));
    EXPECT_EQ(second->popupText("txt_msg"), "동일한 작가명이 있습니다! 다른 작가명을 만들어 주세요!");
    EXPECT_TRUE(second->root->introMC->onForm());
    // The writer gives up the name and goes on without one; so does a third phone.
    ASSERT_TRUE(signUp(*second, ""));
    EXPECT_EQ(second->root->qlyGameUserName, "NoName");
    auto third = newPhone();
    ASSERT_TRUE(signUp(*third, ""));
    // Both accounts show the same "NoName", so only the uid proves that they are separate.
    EXPECT_NE(third->root->myUid, second->root->myUid);
}

TEST_F(SignUpOnServer, AReferralNumberMustNameAWriterAndIsReportedToThatWriter) {
    auto referrer = newPhone();
    ASSERT_TRUE(signUp(*referrer, "추천왕"));
    const int number = referrer->root->referralNumber;
    ASSERT_GT(number, 0);

    auto writer = newPhone();
    EXPECT_FALSE(signUp(*writer, "새내기", "0000001"));
    EXPECT_EQ(writer->popupText("txt_msg2"), "추천인 번호가 일치하는 유저가 없습니다!");
    // The same name goes through now, so the refused try above did not use it up. The valid number
    // replaces the wrong one still in the field.
    ASSERT_TRUE(signUp(*writer, "새내기", std::to_string(number)));
    EXPECT_EQ(writer->root->isRecommender, 1);

    // The referrer's next start hears of it.
    referrer->start();
    // start() makes a new root, so the count below comes from this start and not from the state
    // left by the sign-up.
    ASSERT_TRUE(referrer->runToMainMenu());
    EXPECT_EQ(referrer->root->recommenderUserNum, 1);
}

TEST_F(SignUpOnServer, ALoginFindsTheAccountByItsCodeOnly) {
    auto owner = newPhone();
    ASSERT_TRUE(signUp(*owner, "주인"));
    const std::string code = owner->root->qlyGameIdInfoString;

    auto other = newPhone();
    other->typeInto("introMC.txt_uniquecode", "NOTACODE");
    other->tap("introMC.btn_code");
    ASSERT_TRUE(other->runUntil([&] { return other->root->introMC->isMove == 0; }));
    EXPECT_EQ(other->popupText("txt_codeguide"), "존재하지 않는 계정정보입니다!");

    other->typeInto("introMC.txt_uniquecode", code);
    other->tap("introMC.btn_code");
    ASSERT_TRUE(other->runToMainMenu());
    // The uid shows that the login reached the owner's account; the name alone would not tell it
    // from a new one.
    EXPECT_EQ(other->root->myUid, owner->root->myUid);
    EXPECT_EQ(other->root->qlyGameUserName, "주인");
}

TEST_F(SignUpOnServer, LostConnectionsOnTheWayInAreSentAgain) {
    auto phone = newPhone();
    // Losses are set for three separate steps of one sign-up, with two in a row on the account
    // load, so each step has to recover by itself.
    server.loseNext("/Framelo/Chk_Uname");
    server.loseNext("/Framelo/Make_id");
    server.loseNext("/Framelo/Load_Data", 2);
    ASSERT_TRUE(signUp(*phone, "끈기"));
    EXPECT_EQ(phone->root->qlyGameUserName, "끈기");
    // The retry count is back at zero and no popup is left open, so the recovery leaves no trace
    // for later requests.
    EXPECT_EQ(phone->root->dataConnectCheckNum, 0);
    EXPECT_EQ(phone->root->isMessageNum, 0);
}

// The parameters are the writer's name, empty for a nameless account, and how many replies of the
// account creation are lost in a row.
class SignUpOverHttp : public ::testing::TestWithParam<std::tuple<std::string, int>> {
protected:
    // options() reads dir while server is being built. Members are initialised in the order they
    // are declared, so dir must stay declared above server.
    SignUpOverHttp() : server(options()) {}
    localserver::Options options() {
        localserver::Options o;
        o.dbPath = (dir / "server.db").string();
        return o;
    }
    void SetUp() override { ASSERT_TRUE(front.start(0)); }
    void TearDown() override {
        phone.reset();
        front.stop();
    }
    // Counts the rows through a second connection to the server's database file, so a duplicate
    // shows even if no reply mentions it. The -1 for a failed read can't pass for the expected 1.
    std::int64_t accounts() {
        localserver::Database db((dir / "server.db").string());
        auto count = db.prepare("SELECT COUNT(*) FROM accounts");
        return count.step() ? count.integer(0) : -1;
    }

    TempDir dir{"signup-http"};
    localserver::Server server;
    localserver::HttpFront front{server};
    std::unique_ptr<Phone> phone;
};

// The resend meets the account its lost first send made, and the phone signs in to it.
TEST_P(SignUpOverHttp, LostRepliesOfTheAccountCreationMakeOneAccountAndThePhoneIsSignedInToIt) {
    const auto& [name, lost] = GetParam();
    phone = std::make_unique<Phone>(
        dir / "phone", "http://127.0.0.1:" + std::to_string(front.port()),
        std::make_unique<fl::http::CurlTransport>(std::chrono::seconds(5), std::chrono::seconds(10)));
    phone->start();
    ASSERT_TRUE(phone->runUntil([&] { return phone->root->isIntroMcNum == 1; }));
    phone->tap("introMC.btn_next");
    // Set only once the form is open and before the press, so the losses fall on this sign-up. The
    // server handles the request and only its answer goes missing, unlike loseNext in the test
    // above.
    server.loseReplyNext("/Framelo/Make_id", lost);
    auto press = [&] {
        if (name.empty()) {
            phone->tap("introMC.btn_create2");
        } else {
            phone->typeInto("introMC.txt_createname", name);
            phone->tap("introMC.btn_create");
        }
    };
    press();
    // With no more losses than the allowed retries, the app gets through by itself and this block
    // is skipped.
    if (lost > phone->root->dataConnectCheckMaxNum) {
        // Every send lost its reply: the writer's next press meets the account made, not its
        // name as taken nor a second account.
        ASSERT_TRUE(phone->runUntil([&] {
            return phone->root->isMessageNum == 1 && phone->root->messageMC->currentFrameLabel() == "connectionerror";
        }));
        // The error popup can be up before the form is at rest, so both are awaited before the
        // second press.
        ASSERT_TRUE(phone->runUntil([&] { return phone->root->introMC->isMove == 0; }));
        phone->root->messageMCClose();
        press();
    }
    ASSERT_TRUE(phone->runToMainMenu());
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(phone->root->qlyGameUserName, name.empty() ? "NoName" : name);
    const auto load = nlohmann::json::parse(
        server.handle("/Framelo/Load_Data", {{"ud", std::to_string(phone->root->myUid)}}).body);
    // The code kept on the phone must be the one stored for this uid; a code from another creation
    // attempt would fail here.
    EXPECT_EQ(load["info"][0]["qlyGameIdInfoString"], phone->root->qlyGameIdInfoString);
}

// Two names times three loss counts give six cases, each with its own fixture, folder and server.
INSTANTIATE_TEST_SUITE_P(NamedAndNameless, SignUpOverHttp,
                         ::testing::Combine(::testing::Values(std::string("유실작가"), std::string()),
                                            ::testing::Values(1, 2, 4)),
                         [](const auto& info) {
                             // GoogleTest allows only ASCII letters, digits and underscores in
                             // these names, so the Korean name is turned into a word: an empty
                             // name with 2 losses becomes NamelessLost2.
                             return std::string(std::get<0>(info.param).empty() ? "Nameless" : "Named") + "Lost" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace framelo::e2e

// Sign-up and login against the stand-in server's own answers, in this process: taken names,
// nameless accounts, referral numbers and what they report, unknown codes, lost connections.

#include "localserver/Server.hpp"
#include "net/introclip.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "tests/e2e/e2e_phone.hpp"

namespace framelo::e2e {
namespace {

class SignUpOnServer : public ::testing::Test {
protected:
    // A new phone on the shared server, started and on the sign-up form.
    std::unique_ptr<Phone> newPhone() {
        auto transport = std::make_unique<fl::http::InProcessTransport>(fl::http::serve(server));
        auto phone = std::make_unique<Phone>(dir / ("phone" + std::to_string(++phones)), "http://in-process",
                                             std::move(transport));
        phone->start();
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
    ASSERT_TRUE(signUp(*writer, "새내기", std::to_string(number)));
    EXPECT_EQ(writer->root->isRecommender, 1);

    // The referrer's next start hears of it.
    referrer->start();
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
    EXPECT_EQ(other->root->myUid, owner->root->myUid);
    EXPECT_EQ(other->root->qlyGameUserName, "주인");
}

TEST_F(SignUpOnServer, LostConnectionsOnTheWayInAreSentAgain) {
    auto phone = newPhone();
    server.loseNext("/Framelo/Chk_Uname");
    server.loseNext("/Framelo/Make_id");
    server.loseNext("/Framelo/Load_Data", 2);
    ASSERT_TRUE(signUp(*phone, "끈기"));
    EXPECT_EQ(phone->root->qlyGameUserName, "끈기");
    EXPECT_EQ(phone->root->dataConnectCheckNum, 0);
    EXPECT_EQ(phone->root->isMessageNum, 0);
}

}  // namespace
}  // namespace framelo::e2e

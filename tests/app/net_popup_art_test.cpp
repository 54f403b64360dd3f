// The sign-up popup's art: every part the code names is on its frame, on the screen below the
// advert banner, apart from the others, and the controls take touches. The pictures are kept
// in the test output for a look.

#include <string>
#include <vector>

#include "tests/app/net_fixture.hpp"

namespace framelo::test {
namespace {

constexpr double kBanner = 75;

class PopupArtTest : public NetTest {
protected:
    // Each part lies on the screen below the banner, no two overlap, and the touchable ones
    // (buttons and input fields) take a touch.
    void expectLaidOut(const std::vector<std::string>& parts, const std::vector<std::string>& touchable) {
        std::vector<fl::Rect> boxes;
        for (const std::string& name : parts) {
            const fl::Rect b = root->introMC->object(name)->getBounds(&stage.root());
            EXPECT_FALSE(b.empty()) << name;
            EXPECT_GE(b.y, kBanner) << name;
            EXPECT_GE(b.x, 0) << name;
            EXPECT_LE(b.right(), fl::Stage::kWidth) << name;
            EXPECT_LE(b.bottom(), fl::Stage::kHeight) << name;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                EXPECT_FALSE(b.intersects(boxes[i])) << name << " overlaps " << parts[i];
            boxes.push_back(b);
        }
        for (const std::string& name : touchable) EXPECT_NO_THROW(headless.pointOn("introMC." + name)) << name;
    }
    void keepPicture(const std::string& name) {
        EXPECT_TRUE(headless.screenshot(std::string(FRAMELO_TEST_OUT_DIR) + "/" + name));
    }
};

TEST_F(PopupArtTest, EveryFrameShowsItsPartsWhereAWriterCanReachThem) {
    startSignedOut();
    expectLaidOut({"btn_next"}, {"btn_next"});
    keepPicture("net_intro_welcome.png");

    toForm();
    // A name as long as it may be, and the message lines with their longest texts.
    typeInto("introMC.txt_createname", "열여섯글자까지쓸수있는작가이름");
    root->introMC->field("txt_msg")->setText("동일한 작가명이 있습니다! 다른 작가명을 만들어 주세요!");
    root->introMC->field("txt_msg2")->setText("추천인 번호가 일치하는 유저가 없습니다!");
    root->introMC->field("txt_codeguide")->setText("기존 계정이 있다면 코드작성 후 불러오세요!");
    const std::vector<std::string> form = {"txt_createname", "txt_msg", "txt_referrer", "txt_msg2", "btn_create",
                                           "btn_create2", "txt_uniquecode", "txt_codeguide", "btn_code"};
    expectLaidOut(form, {"txt_createname", "txt_referrer", "btn_create", "btn_create2", "txt_uniquecode", "btn_code"});
    for (const char* line : {"txt_msg", "txt_msg2", "txt_codeguide"}) {
        auto f = root->introMC->field(line);
        EXPECT_EQ(f->numLines(), 1) << line;
        EXPECT_LE(f->textWidth(), f->box().w) << line;
    }
    for (const char* input : {"txt_createname", "txt_referrer", "txt_uniquecode"})
        EXPECT_TRUE(root->introMC->field(input)->isInput()) << input;
    EXPECT_EQ(root->introMC->field("txt_createname")->maxChars(), 16);
    keepPicture("net_intro_form.png");

    root->introMC->retryNoticeOpen();
    expectLaidOut({"btn_retry"}, {"btn_retry"});
    keepPicture("net_intro_retry.png");
}

}  // namespace
}  // namespace framelo::test

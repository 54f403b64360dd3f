// Pictures of the main menu and of every popup state as a writer sees them, for looking at
// the art: run with --gtest_also_run_disabled_tests; the PNGs go to the test output folder.

#include <filesystem>

#include "app/menuclip1.hpp"
#include "platform/display/TextField.hpp"
#include "tests/app/PopupFixture.hpp"

namespace framelo::test {
namespace {

// Walks the main menu through its entry animation and then the popup through its frames, saving a
// picture at each stop. It compares no pixels: it fails when a picture cannot be written, and
// judging the art is left to whoever looks. The root's fields are filled first so that the popups
// have names, prices and counts to show.
class PopupPictures : public PopupTest {};

TEST_F(PopupPictures, DISABLED_TheMainMenuAndEveryPopupState) {
    begin();
    const auto dir = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    // A failed ASSERT returns from this lambda only, so the remaining pictures are still made.
    const auto shot = [&](const std::string& name) { ASSERT_TRUE(headless.screenshot((dir / (name + ".png")).string())); };

    r->menuProc(1);
    for (int f : {8, 20, 34, 46}) {
        // Pumps just the frames still missing, for example 12 to get from 8 to 20.
        pump(f - r->menuMC1->mc_menuclip()->currentFrame());
        shot("menu_entry_" + std::to_string(f));
    }
    pump(40);
    shot("menu_idle");

    r->frameloMakeSaveNo = 2;
    r->shopBuyItemName = "캐릭터 세트3";
    r->shopBuyItemPrice = 7;
    r->qlyGameLevelNum = 3;
    r->recommenderUserNum = 2;
    r->myFrameloLikeUserNum = 3;
    r->tempFramelo[1].DepthInfo = {"char1"};
    for (int f = 2; f <= messageclip::kFailFrame; ++f) {
        if (f == 12 || (f > 45 && f < messageclip::kFailFrame)) continue;
        // Opens the popup anew for each frame, so texts set for one do not carry over.
        arriveAt("payshortage");
        popup().gotoAndStop(f);
        if (f == 30) popup().field("txt_text19")->setText("프라멜로을 제작후에 등록해 주세요!");
        if (f == 31) popup().field("txt_title20")->setText("재미있는 프라멜로");
        if (f == 42) {
            popup().field("txt_coupon")->setText("FRAMELO2024");
            popup().field("txt_error29")->setText("이미 사용된 쿠폰입니다!");
        }
        if (f == 43) popup().clip("mc_couponitemclip")->gotoAndStop(3);
        pump(2);
        shot("popup_" + std::to_string(f));
    }
    r->messageMCClose();
    r->messageMCOpen("framelomakesave");
    pump(3);
    shot("popup_entry_effect");
    r->messageMCClose();
    headless.pressBack();
    shot("quit_dialog");
}

}  // namespace
}  // namespace framelo::test

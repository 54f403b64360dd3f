// The options: the sound switch kept in the local record, the links through the device
// service, the coupon popup.

#include "app/LocalRecord.hpp"
#include "app/messageclip.hpp"
#include "screens/menuclip6.hpp"
#include "tests/app/ShellFixture.hpp"
#include "tests/screens/gallery_server_fixture.hpp"

namespace framelo::test {
namespace {

// Each boot() builds a new root over the fixture's services, and restart() does so again from the
// same data folder. Whatever a test still finds after a restart has therefore come through the
// record, the key or the settings, not from the old root's memory.
class OptionsTest : public ShellTest {
protected:
    OptionsTest() {
        // The stored key and the server's account table must agree on KEY-7, or the phone would
        // start with a key that has no account.
        server.accounts = {{"KEY-7", 7}};
        EXPECT_TRUE(keys->write("KEY-7"));
        settings.linkSocial = "https://social.example/framelo";
        settings.linkChannel = "https://video.example/framelo";
        settings.linkTutorial = "https://video.example/framelo-tutorial";
    }
    void boot() {
        // Made anew on each boot, because restart() puts another Record behind the pointer.
        AppServices services{settings, stage, *http, *record, *keys, sound, *ads, *photos, links, clock};
        root = fl::create<TracedRoot>(std::move(services));
        stage.root().addChild(root);
        runToMain();
        ASSERT_EQ(root->gameMenuNum, 1);
        // An open tutorial would lie over the screens, so it is closed before the options are
        // entered.
        if (root->isTutorialModeNum == 1) root->tutoMCClose();
        root->menuProc(6);
        pump();
    }
    void restart() {
        // The flush comes first, so that the new Record reads what this run changed. The root goes
        // before the record it was given is replaced.
        record->flush();
        root->removeFromParent();
        root.reset();
        record = std::make_unique<fl::store::Record>(dir.string(), LocalRecord::recordName);
        boot();
    }
    int switchFrame() { return root->menuMC6->clip("mc_sndclip")->currentFrame(); }

    std::vector<std::string> opened;
    // Keeps the last argument, which is the address, and starts no browser; returning true reports
    // a successful launch.
    fl::device::Device links{[this](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    }};
};

TEST_F(OptionsTest, TheSoundSwitchClicksOnlyWhenTurnedOffAndIsKeptForTheNextRun) {
    boot();
    EXPECT_EQ(switchFrame(), 1);
    sound.clear();
    headless.tap("menuMC6.mc_sndclip.btn_blank");
    EXPECT_EQ(root->isQlySoundNum, 0);
    EXPECT_EQ(switchFrame(), 2);
    EXPECT_EQ(sound.played(), std::vector<int>{4});
    headless.tap("menuMC6.btn_youtube");
    // The list has not been cleared since the switch was tapped, so the single 4 shows that this
    // tap added nothing.
    EXPECT_EQ(sound.played(), std::vector<int>{4}) << "silent once off";

    restart();
    EXPECT_EQ(root->isQlySoundNum, 0);
    EXPECT_EQ(switchFrame(), 2);
    headless.tap("menuMC6.mc_sndclip.btn_blank");
    EXPECT_EQ(switchFrame(), 1);
    // The recorder belongs to the fixture and outlives the root, so its list spans the restart.
    EXPECT_EQ(sound.played(), std::vector<int>{4}) << "turning it on is silent";
    restart();
    EXPECT_EQ(root->isQlySoundNum, 1);
}

TEST_F(OptionsTest, EachLinkOpensItsAddressThroughTheDeviceAndTheScreenStays) {
    boot();
    opened.clear();
    headless.tap("menuMC6.btn_facebook");
    headless.tap("menuMC6.btn_youtube");
    headless.tap("menuMC6.btn_youtubetutorial");
    EXPECT_EQ(opened, (std::vector<std::string>{settings.linkSocial, settings.linkChannel, settings.linkTutorial}));
    EXPECT_EQ(root->gameMenuNum, 6);
    EXPECT_EQ(switchFrame(), 1);

    // An address that is not a web address never reaches the browser.
    settings.linkSocial = "file:///etc/passwd";
    restart();
    // The three addresses of the first part are still in the list.
    opened.clear();
    headless.tap("menuMC6.btn_facebook");
    EXPECT_TRUE(opened.empty());
}

class OptionsOnServer : public StandInServerTest {};

TEST_F(OptionsOnServer, ACouponFromTheOptionsGrantsItsPay) {
    root->menuProc(6);
    pump();
    shot("options");
    headless.tap("menuMC6.mc_coupon");
    pump(PopupEntryEffectClip::kLastFrame);
    ASSERT_EQ(root->messageMC->currentFrameLabel(), "coupon");
    // The field is tapped first so that the typed text goes into it.
    headless.tap("messageMC.txt_coupon");
    headless.typeText("FRAMELO200");
    headless.tap("messageMC.btn_yes29");
    settle();
    EXPECT_EQ(root->messageMC->currentFrameLabel(), "couponreceivedone");
    // An exact balance, so a coupon paid twice would fail here.
    EXPECT_EQ(root->qlyGameCashNum, 200);
    shot("options_coupon_done");
}

}  // namespace
}  // namespace framelo::test

// Adverts on the stand-in network: the banner and its daily openings, one interstitial per
// export end, and the rewarded video with its states, its pay and its daily limit.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/gameendclip.hpp"
#include "app/menuclip1.hpp"
#include "editor/menuclip2.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/device/StageOverlay.hpp"
#include "platform/render/Png.hpp"
#include "tests/app/progress_fixture.hpp"
#include "tests/editor/full_page.hpp"

namespace framelo::test {
namespace {

using Screen = fl::ads::AdNetwork::FullScreen;
using Strings = std::vector<std::string>;

class AdvertsTest : public ProgressTest {
protected:
    bool bannerUp() const { return p->adView && p->adView->isVisible(); }
    // The writer taps the banner and closes the page it opens.
    bool openBanner() {
        if (!ads->tapBanner()) return false;
        pump();
        ads->pressClose();
        pump();
        return true;
    }
    std::shared_ptr<fl::Clip> rewardButton() { return p->menuMC1->clip("mc_menu9"); }
};

TEST_F(AdvertsTest, BannerOpeningsCountUpTo26AndThe27thTakesItDown) {
    begin();
    p->bannerClickCountNum = 23;
    runToMain();
    ASSERT_TRUE(bannerUp());

    const struct {
        int counted;
        bool up;
    } openings[] = {{24, true}, {25, true}, {26, true}, {26, false}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.counted);
        ASSERT_TRUE(openBanner());
        EXPECT_EQ(p->bannerClickCountNum, o.counted);
        EXPECT_EQ(record->number("bannerClickCountNum"), o.counted);
        EXPECT_EQ(bannerUp(), o.up);
        EXPECT_EQ(p->isBannerViewNum, o.up ? 1 : 0);
    }
    // From 25 on the banner is not put up again, not even by the main menu.
    p->menuProc(6);
    p->menuProc(1);
    EXPECT_FALSE(bannerUp());
}

TEST_F(AdvertsTest, ARunThatStartsWith25OpeningsNeverShowsTheBanner) {
    begin();
    p->bannerClickCountNum = 25;
    runToMain();
    settle();
    EXPECT_EQ(p->isBannerViewNum, 0);
    EXPECT_FALSE(bannerUp());
    EXPECT_FALSE(ads->tapBanner());
}

TEST_F(AdvertsTest, TutorialsRefuseTheBannerButLeaveOneThatIsUp) {
    beginAtMain();
    ASSERT_TRUE(bannerUp());
    p->tutoMCOpen(2);
    EXPECT_TRUE(bannerUp());

    p->bannerHide();
    EXPECT_FALSE(bannerUp());
    p->bannerShow();
    p->loadedHandler2();
    p->closedHandler();
    EXPECT_FALSE(bannerUp());
    EXPECT_EQ(p->isBannerViewNum, 0);

    p->tutoMCClose();
    p->menuProc(1);
    EXPECT_TRUE(bannerUp());
}

TEST_F(AdvertsTest, OneInterstitialPerExportEndWhileNoneIsUp) {
    beginAtMain();
    const auto exportEnds = [&] {
        arriveAt("framelogalleryoutput");
        popup().gotoAndStop("framelogalleryoutputend");  // as the picture's save moves it
        headless.tap("messageMC.btn_yes18");
    };
    exportEnds();
    const auto first = p->_interstitial;
    ASSERT_TRUE(first);
    pump(2);
    EXPECT_EQ(ads->fullScreen(), Screen::Interstitial);

    // A second export while the first advert is up brings none.
    exportEnds();
    EXPECT_EQ(p->_interstitial, first);
    ads->pressClose();
    pump();
    EXPECT_EQ(ads->fullScreen(), Screen::None);
    EXPECT_FALSE(p->_interstitial);

    exportEnds();
    pump(2);
    EXPECT_EQ(ads->fullScreen(), Screen::Interstitial);
    ads->pressClose();
    pump();

    // A failed load ends interstitials for the run.
    ads->setLoadsFail(true);
    exportEnds();
    pump(2);
    const auto failed = p->_interstitial;
    ASSERT_TRUE(failed);
    ads->setLoadsFail(false);
    exportEnds();
    pump(2);
    EXPECT_EQ(p->_interstitial, failed);
    EXPECT_EQ(ads->fullScreen(), Screen::None);
}

TEST_F(AdvertsTest, AWatchedVideoPaysOneAndCountsAClosedOneNeither) {
    beginAtMain();
    cash = 40;
    settle();
    ASSERT_TRUE(rewardButton()->visible());
    EXPECT_EQ(p->isAdverPossibleNum, 2);

    // Closed before its reward: nothing counted, nothing paid, and the next video loads.
    headless.tap("menuMC1.mc_menu9");
    EXPECT_FALSE(rewardButton()->visible());
    EXPECT_EQ(p->isAdverPossibleNum, 0);
    pump();
    EXPECT_EQ(ads->fullScreen(), Screen::Rewarded);
    ads->pressClose();
    settle();
    EXPECT_EQ(p->adverCountNum, 0);
    EXPECT_TRUE(payAsked().empty());
    EXPECT_EQ(p->isAdverPossibleNum, 2);
    EXPECT_TRUE(rewardButton()->visible());

    // Watched to its reward: counted, stored and paid; the balance is the server's answer.
    headless.tap("menuMC1.mc_menu9");
    settle();
    ads->pressClose();
    settle();
    EXPECT_EQ(p->adverCountNum, 1);
    EXPECT_EQ(record->number("adverCountNum"), 1.0);
    EXPECT_EQ(payAsked(), Strings{"1"});
    EXPECT_EQ(p->qlyGameCashNum, 41);
    EXPECT_TRUE(rewardButton()->visible());
}

TEST_F(AdvertsTest, TheSeventhVideoOfTheDayStillPaysAndThenTheButtonStaysAway) {
    begin();
    p->adverCountNum = 5;
    runToMain();
    settle();
    for (int watched = 6; watched <= 7; ++watched) {
        SCOPED_TRACE(watched);
        ASSERT_TRUE(rewardButton()->visible());
        headless.tap("menuMC1.mc_menu9");
        settle();
        ads->pressClose();
        settle();
        EXPECT_EQ(p->adverCountNum, watched);
    }
    EXPECT_EQ(payAsked(), (Strings{"1", "1"}));
    EXPECT_FALSE(rewardButton()->visible());

    // No further video is loaded, on this visit or the next.
    const auto objects = p->earlierRewardedVideoAds.size();
    p->menuProc(6);
    p->menuProc(1);
    settle();
    EXPECT_FALSE(rewardButton()->visible());
    EXPECT_EQ(p->earlierRewardedVideoAds.size(), objects);
}

TEST_F(AdvertsTest, AFailedVideoLoadHidesTheButtonForTheRun) {
    settings.adLoadsFail = true;
    makeAds();
    beginAtMain();
    settle();
    EXPECT_EQ(p->isAdverPossibleNum, 1);
    EXPECT_FALSE(rewardButton()->visible());
    EXPECT_FALSE(bannerUp());

    ads->setLoadsFail(false);
    const auto current = p->_rewardedVideoAd;
    p->menuProc(6);
    p->menuProc(1);
    settle();
    EXPECT_FALSE(rewardButton()->visible());
    EXPECT_EQ(p->_rewardedVideoAd, current);
}

TEST_F(AdvertsTest, WithoutInterstitialsOrVideosNothingIsOffered) {
    settings.adsSupported = false;
    makeAds();
    beginAtMain();
    settle();
    EXPECT_FALSE(p->_rewardedVideoAd);
    EXPECT_FALSE(rewardButton()->visible());
    p->loadInterstitial();
    EXPECT_FALSE(p->_interstitial);
}

// A full-screen advert takes the back key itself, as on a phone: the key closes it (its closed
// callback follows) and neither leaves the screen behind it nor asks whether to quit; only the
// next back key is the app's.
TEST_F(AdvertsTest, TheBackKeyClosesAFullScreenAdvertAndReachesNothingBehindIt) {
    beginAtMain();
    p->tutorialInfoArray = {"1", "1", "1", "1", "1"};
    settle();
    const auto quitAsked = [&] { return p->gameendMC->parent() == p->mc_gameendloadclip().get(); };
    const struct {
        const char* what;
        Screen kind;
        std::function<void()> show;
        std::function<void()> closed;  // what the advert's closed callback did
    } adverts[] = {
        {"interstitial", Screen::Interstitial, [&] { p->loadInterstitial(); },
         [&] { EXPECT_FALSE(p->_interstitial); }},
        // The main menu's button shows it; a video is shown over the editor as the app would.
        {"rewarded video", Screen::Rewarded,
         [&] {
             if (p->gameMenuNum == 1) return headless.tap("menuMC1.mc_menu9");
             p->rewardedVideo_load();
             pump(2);
             p->rewardedVideo_show();
         },
         [&] {
             if (p->gameMenuNum == 1) { EXPECT_TRUE(rewardButton()->visible()); }
             EXPECT_EQ(p->isAdverPossibleNum, 2);
         }},
    };
    for (int screen : {1, 2}) {
        for (const auto& a : adverts) {
            SCOPED_TRACE(std::string(a.what) + " on screen " + std::to_string(screen));
            if (p->gameMenuNum != screen) p->menuProc(screen);
            settle();
            a.show();
            pump(2);
            ASSERT_EQ(ads->fullScreen(), a.kind);
            headless.pressBack();
            EXPECT_EQ(ads->fullScreen(), Screen::None);
            settle();
            a.closed();
            EXPECT_EQ(p->gameMenuNum, screen);
            EXPECT_FALSE(quitAsked());
            EXPECT_FALSE(headless.quitRequested());
        }
        // With the advert gone the key is the screen's again.
        headless.pressBack();
        if (screen == 1) {
            EXPECT_TRUE(quitAsked());
            p->gameendMCClose();
        } else {
            EXPECT_EQ(p->gameMenuNum, 1);
        }
    }
}

// On the desktop the banner has its own band above the app's screen: in the editor with a
// banner up, the page's top rows are in the window as the stage draws them, and a press there
// reaches the page's object under it.
TEST_F(AdvertsTest, OnTheDesktopTheBannerCoversNoneOfTheEditorsPage) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    beginAtMain();
    p->tutorialInfoArray = {"1", "1", "1", "1", "1"};
    fl::DesktopShell::Options window;
    window.band = static_cast<int>(fl::ads::kBannerHeight);
    window.hidden = true;
    fl::DesktopShell shell(stage, headless.loop(), window);
    std::string error;
    ASSERT_TRUE(shell.open(&error)) << error;
    fl::overlay::StageOverlay bannerBand(*shell.band());
    ads->setBannerHost(&bannerBand);
    // The network outlives the band.
    std::shared_ptr<void> unhook(nullptr, [&](void*) { ads->setBannerHost(nullptr); });
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) shell.pass(40);
    };

    p->menuProc(2);
    frames(3);
    ASSERT_TRUE(bannerUp());
    // A page with an effect as high up as it may be dragged.
    PageData page = fullPage();
    page.effect(3)[PetEffectEntry::y] = "30";
    p->tempFramelo[1] = page;
    p->tempEffectViewNum[1] = 4;
    menuclip2& editor = *p->menuMC2;
    editor.frameloMakeStageClear();
    editor.frameloViewSet(1);
    editor.frameloPageAddSet(1);
    frames(3);
    stage.markDirty();
    frames(2);

    const int band = shell.bandPixels();
    ASSERT_EQ(band, 75);
    const fl::Bitmap& shown = shell.frame();
    ASSERT_EQ(shown.height(), 875);
    const fl::Bitmap drawn = headless.screenshot();
    int differ = 0;
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 480; ++x)
            if ((shown.pixel(x, band + y) & 0xFFFFFF) != (drawn.pixel(x, y) & 0xFFFFFF)) ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(shown.pixel(400, 10) & 0xFFFFFF, 0xF1F1F4u);  // the banner, in its band
    const std::string out = std::string(FRAMELO_TEST_OUT_DIR) + "/desktop";
    std::filesystem::create_directories(out);
    fl::render::writePng(shown, out + "/editor_banner.png");

    // The effect's highest touchable row, under where the banner used to stand.
    auto effect = p->menuMC2->mc_makestage()->getChildByName("mc_effect3");
    ASSERT_TRUE(effect);
    const fl::Point origin = p->menuMC2->mc_makestage()->localToGlobal({0, 0});
    int row = -1;
    for (int y = 0; y < 75 && row < 0; ++y)
        if (auto* t = stage.hitTarget({origin.x + 240, static_cast<double>(y)}); t && effect->contains(t)) row = y;
    ASSERT_GE(row, 0) << "the effect reaches no row under the banner's old place";
    int presses = 0;
    effect->on(fl::EventType::Press, [&](fl::Event&) { ++presses; });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(origin.x + 240);
    e.button.y = band + row;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    e.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    shell.pass();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(ads->fullScreen(), Screen::None);  // the banner took none of it
}

TEST_F(AdvertsTest, CallbacksAfterTheRootIsGoneDoNothing) {
    beginAtMain();
    settle();
    headless.tap("menuMC1.mc_menu9");
    pump();
    ASSERT_EQ(ads->fullScreen(), Screen::Rewarded);
    root->removeFromParent();
    root.reset();
    p = nullptr;
    // The video on screen outlives the root; its reward and closing reach no one.
    pump(5);
    ads->pressClose();
    pump(2);
    EXPECT_EQ(ads->fullScreen(), Screen::None);
}

}  // namespace
}  // namespace framelo::test

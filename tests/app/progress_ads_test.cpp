// Adverts on the stand-in network: the banner and its daily openings, one interstitial per
// export end, and the rewarded video with its states, its pay and its daily limit.

#include "app/menuclip1.hpp"
#include "platform/ads/Ads.hpp"
#include "tests/app/progress_fixture.hpp"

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

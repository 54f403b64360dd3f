// The stand-in advert network: each kind's callbacks in order, always from poll(), the
// placeholders it draws, and its failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/Ads.hpp"
#include "platform/device/Overlay.hpp"
#include "platform/display/Stage.hpp"

using namespace fl::ads;
using fl::overlay::RecordingOverlay;

namespace {

// Drives AdNetwork by hand, with no real display. The listeners built here write short strings
// into events, the network draws into a recording overlay, and a test moves time on by calling
// turns(), which polls and returns what was heard. Calls such as show() or a tap change the panels
// at once, while their callbacks wait for a later poll, so tests check the two separately.
struct AdsTest : ::testing::Test {
    // A load takes two polls to finish and the reward is due after three frames. Tests that need
    // other values change this member before they construct a network of their own.
    fl::Settings settings = [] {
        fl::Settings s;
        s.adLoadTurns = 2;
        s.rewardedFrames = 3;
        return s;
    }();
    // Declared before net, so it is destroyed after it: the network draws through the pointer it
    // gets in SetUp.
    RecordingOverlay overlay;
    std::unique_ptr<AdNetwork> net;
    std::vector<std::string> events;

    void SetUp() override {
        net = std::make_unique<AdNetwork>(settings, &overlay);
        net->initialise("app-id");
    }

    // Polls n times, returning what was heard meanwhile.
    std::vector<std::string> turns(int n = 1) {
        // Clearing first means the result holds just what these n polls brought. Anything recorded
        // earlier is dropped, so tests that care about it look at events before calling this.
        events.clear();
        for (int i = 0; i < n; ++i) net->poll();
        return events;
    }

    auto note(const std::string& what) {
        // The text is captured by value because callers pass temporaries that are gone when the
        // callback runs.
        return [this, what] { events.push_back(what); };
    }
    auto noteCode(const std::string& what) {
        // Keeps the code in the text: code 3 given to "error" is recorded as "error 3".
        return [this, what](int code) { events.push_back(what + " " + std::to_string(code)); };
    }

    BannerListener bannerListener() { return {note("loaded"), noteCode("error"), note("opened"), note("closed")}; }
    InterstitialListener interstitialListener() {
        return {note("loaded"), noteCode("error"), note("opened"), note("closed"), note("left")};
    }
    RewardedListener rewardedListener() {
        // The slots are filled by position, and the error comes sixth here, not second as in the
        // other two listeners. The reward callback records the amount and ignores its string.
        return {note("loaded"), note("opened"), note("started"), note("closed"), note("left"), noteCode("error"),
                [this](int amount, const std::string&) { events.push_back("reward " + std::to_string(amount)); }};
    }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(AdsTest, BannerLoadsShowsOpensAndCloses) {
    auto banner = net->createBanner("banner");
    banner->setListener(bannerListener());
    banner->show();  // asked before it has loaded: drawn once it has
    banner->load();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(overlay.find(AdNetwork::kBannerPanel), nullptr);
    // With adLoadTurns at 2, the first poll is silent and the second reports the load.
    EXPECT_EQ(turns(1), Strings{});
    EXPECT_EQ(turns(1), Strings{"loaded"});

    const auto* strip = overlay.find(AdNetwork::kBannerPanel);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->area.y, 0);
    EXPECT_EQ(strip->area.w, 480);
    EXPECT_EQ(strip->area.h, kBannerHeight);

    EXPECT_TRUE(strip->tapAt(240, 40));  // the writer taps the banner
    // The page is up as soon as the tap is handled; the "opened" callback follows at the next
    // poll.
    EXPECT_EQ(net->fullScreen(), AdNetwork::FullScreen::BannerPage);
    EXPECT_EQ(overlay.ids(), (Strings{AdNetwork::kBannerPanel, AdNetwork::kFullScreenPanel}));
    EXPECT_FALSE(net->tapBanner());  // covered by its own page
    EXPECT_EQ(turns(1), Strings{"opened"});
    EXPECT_TRUE(overlay.tap(AdNetwork::kFullScreenPanel, "닫기"));
    EXPECT_EQ(turns(1), Strings{"closed"});
    EXPECT_EQ(overlay.ids(), Strings{AdNetwork::kBannerPanel});

    banner->hide();
    // Hiding removes the panel without waiting for a poll, and a hidden banner refuses taps.
    EXPECT_TRUE(overlay.ids().empty());
    EXPECT_FALSE(net->tapBanner());
}

TEST_F(AdsTest, InterstitialOpensLeavesAndCloses) {
    auto ad = net->createInterstitial("inter");
    ASSERT_NE(ad, nullptr);
    ad->setListener(interstitialListener());
    ad->show();  // not loaded: nothing
    ad->load();
    // The early show() was dropped, not remembered as it is for a banner: the load ends with
    // "loaded" and no "opened" follows.
    EXPECT_EQ(turns(2), Strings{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
    // turns() left "loaded" in the list. Without this, the next check could not tell whether
    // show() itself had called back.
    events.clear();
    ad->show();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(turns(1), Strings{"opened"});
    // Following the advert reports "left" but keeps its panel up, so the close button can still be
    // tapped afterwards.
    EXPECT_TRUE(overlay.tap(AdNetwork::kFullScreenPanel, "자세히 보기"));
    EXPECT_EQ(turns(1), Strings{"left"});
    EXPECT_TRUE(overlay.tap(AdNetwork::kFullScreenPanel, "닫기"));
    EXPECT_EQ(turns(1), Strings{"closed"});
    EXPECT_TRUE(overlay.ids().empty());
    ad->show();  // shown once only
    EXPECT_EQ(turns(2), Strings{});
}

TEST_F(AdsTest, RewardedVideoCountsDownToItsReward) {
    auto video = net->createRewardedVideo();
    ASSERT_NE(video, nullptr);
    video->setListener(rewardedListener());
    video->load("rewarded");
    EXPECT_EQ(turns(2), Strings{"loaded"});
    video->show();
    // Text 1 of the panel is the countdown line. Three frames still read as one second, not zero.
    EXPECT_EQ(overlay.texts(AdNetwork::kFullScreenPanel)[1], "보상까지 1초");
    EXPECT_EQ(turns(1), Strings{"opened"});
    EXPECT_EQ(turns(1), Strings{"started"});
    // No frame clock is set here, so a poll counts as a frame: two polls take 3 down to 1, and the
    // third brings the reward.
    EXPECT_EQ(net->rewardFramesLeft(), 1);
    EXPECT_EQ(turns(1), Strings{"reward 1"});
    EXPECT_EQ(overlay.texts(AdNetwork::kFullScreenPanel)[1], "보상을 받았습니다");
    EXPECT_EQ(turns(3), Strings{});  // one reward only
    EXPECT_TRUE(net->pressClose());
    EXPECT_EQ(turns(1), Strings{"closed"});
    EXPECT_FALSE(video->isLoaded());
}

TEST_F(AdsTest, VideoCountsFramesOfTheFrameClock) {
    std::uint64_t frame = 100;
    net->setFrameClock([&] { return frame; });
    auto video = net->createRewardedVideo();
    video->setListener(rewardedListener());
    video->load("rewarded");
    turns(2);
    video->show();
    // Five polls would have used up the three frames, but the clock stands still. The callbacks
    // still arrive while the countdown waits.
    EXPECT_EQ(turns(5), (Strings{"opened", "started"}));  // loop turns without frames
    frame += 2;
    EXPECT_EQ(turns(1), Strings{});
    EXPECT_EQ(net->rewardFramesLeft(), 1);
    // Five frames pass with one left to count. The overshoot gives a single reward.
    frame += 5;
    EXPECT_EQ(turns(1), Strings{"reward 1"});
}

TEST_F(AdsTest, VideoClosedEarlyGivesNoReward) {
    auto video = net->createRewardedVideo();
    video->setListener(rewardedListener());
    video->load("rewarded");
    turns(2);
    video->show();
    EXPECT_EQ(turns(1), Strings{"opened"});
    EXPECT_TRUE(overlay.tap(AdNetwork::kFullScreenPanel, "닫기"));
    // Five polls are more than the countdown needed, yet neither "started" nor the reward comes
    // after the close.
    EXPECT_EQ(turns(5), Strings{"closed"});
}

TEST_F(AdsTest, VideoOnScreenOutlivesTheAppsHandle) {
    auto first = net->createRewardedVideo();
    first->setListener(rewardedListener());
    first->load("rewarded");
    turns(2);
    first->show();
    // The app makes a new current video; the one on screen still reports.
    first = net->createRewardedVideo();
    // Assigning to first released the test's handle to the shown video, so the network itself must
    // keep that video and its listener alive until it closes.
    EXPECT_EQ(turns(3), (Strings{"opened", "started", "reward 1"}));
    net->pressClose();
    EXPECT_EQ(turns(1), Strings{"closed"});

    // An interstitial let go with its listener detached reports nothing.
    auto ad = net->createInterstitial("inter");
    ad->setListener(interstitialListener());
    ad->load();
    ad->setListener({});
    ad.reset();
    // The load would have finished within these three polls, but the listener was emptied before
    // the handle was let go.
    EXPECT_EQ(turns(3), Strings{});
}

TEST_F(AdsTest, LoadsFailWithACode) {
    struct Case {
        const char* what;
        bool initialise;
        std::string unit;
        bool fail;
        int code;
    };
    const std::vector<Case> cases = {
        {"not initialised", false, "unit", false, kInternalError},
        {"no unit id", true, "", false, kInvalidRequest},
        {"the settings make loads fail", true, "unit", true, kNoFill},
    };
    for (const Case& c : cases) {
        // Set before the network is constructed, so that this case's network starts with it.
        settings.adLoadsFail = c.fail;
        AdNetwork network(settings, &overlay);
        if (c.initialise) network.initialise("app-id");
        std::vector<std::string> heard;
        auto banner = network.createBanner(c.unit);
        // Just the error slot is filled, so each advert adds one entry to heard when its load
        // fails.
        banner->setListener({{}, [&](int code) { heard.push_back("banner " + std::to_string(code)); }, {}, {}});
        auto inter = network.createInterstitial(c.unit);
        inter->setListener({{}, [&](int code) { heard.push_back("inter " + std::to_string(code)); }, {}, {}, {}});
        auto video = network.createRewardedVideo();
        video->setListener({{}, {}, {}, {}, {}, [&](int code) { heard.push_back("video " + std::to_string(code)); }, {}});
        banner->load();
        inter->load();
        video->load(c.unit);
        // Asking to show a banner whose load fails must leave it invisible and undrawn, even after
        // the polls below.
        banner->show();
        network.poll();
        network.poll();
        const std::string code = std::to_string(c.code);
        // The failures arrive in the order the loads were asked for: banner, interstitial, video.
        EXPECT_EQ(heard, (Strings{"banner " + code, "inter " + code, "video " + code})) << c.what;
        EXPECT_FALSE(banner->isVisible()) << c.what;
        EXPECT_EQ(overlay.find(AdNetwork::kBannerPanel), nullptr) << c.what;
    }
    // An empty app id is refused through the return value.
    EXPECT_FALSE(AdNetwork(settings, nullptr).initialise(""));
}

TEST_F(AdsTest, UnsupportedNetworkMakesNoFullScreenAdverts) {
    settings.adsSupported = false;
    AdNetwork network(settings, nullptr);
    EXPECT_FALSE(network.interstitialSupported());
    EXPECT_FALSE(network.rewardedSupported());
    // Creation returns null when full-screen adverts are unsupported, so callers have to check the
    // handle before using it.
    EXPECT_EQ(network.createInterstitial("i"), nullptr);
    EXPECT_EQ(network.createRewardedVideo(), nullptr);
}

TEST_F(AdsTest, WorksWithoutADrawingHost) {
    AdNetwork network(settings, nullptr);
    network.initialise("app-id");
    auto banner = network.createBanner("b");
    banner->setListener(bannerListener());
    banner->load();
    banner->show();
    network.poll();
    network.poll();
    // With no overlay, nothing is drawn, but the same states and callbacks run: the banner counts
    // as shown and can be tapped.
    EXPECT_TRUE(network.tapBanner());
    network.poll();
    EXPECT_TRUE(network.pressClose());
    network.poll();
    EXPECT_EQ(events, (Strings{"loaded", "opened", "closed"}));
}

// A full-screen advert of each kind takes the back key as its close button would, and the app
// behind it never hears that key; with none up, the key is the app's again.
TEST_F(AdsTest, TheBackKeyClosesTheFullScreenAdvertAndGoesNoFurther) {
    fl::Stage stage;
    int appHeard = 0, left = 0;
    stage.setKeyHandler([&](fl::KeyEvent& e) {
        ++appHeard;
        // Cancels the stage's own back action, so left stays 0 whenever the app hears the key.
        e.preventDefault();
    });
    stage.setBackDefault([&] { ++left; });
    // From here the network sees the stage's keys ahead of the app's handler.
    net->attachTo(stage);

    auto banner = net->createBanner("banner");
    banner->setListener(bannerListener());
    banner->load();
    banner->show();
    auto inter = net->createInterstitial("inter");
    inter->setListener(interstitialListener());
    inter->load();
    auto video = net->createRewardedVideo();
    video->setListener(rewardedListener());
    video->load("rewarded");
    turns(2);

    const struct {
        const char* what;
        std::function<void()> show;
        AdNetwork::FullScreen kind;
    } adverts[] = {
        {"interstitial", [&] { inter->show(); }, AdNetwork::FullScreen::Interstitial},
        {"rewarded video", [&] { video->show(); }, AdNetwork::FullScreen::Rewarded},
        {"banner's page", [&] { net->tapBanner(); }, AdNetwork::FullScreen::BannerPage},
    };
    for (const auto& a : adverts) {
        SCOPED_TRACE(a.what);
        a.show();
        EXPECT_EQ(turns(1), Strings{"opened"});
        ASSERT_EQ(net->fullScreen(), a.kind);
        EXPECT_FALSE(stage.keyDown(fl::Key::Back));
        // The key closes the advert and removes its panel at once; "closed" waits for the next
        // poll.
        EXPECT_EQ(net->fullScreen(), AdNetwork::FullScreen::None);
        EXPECT_EQ(overlay.find(AdNetwork::kFullScreenPanel), nullptr);
        EXPECT_EQ(turns(1), Strings{"closed"});
        EXPECT_EQ(appHeard, 0);
        EXPECT_EQ(left, 0);
    }

    // Nothing up, or other keys: the app's.
    stage.keyDown(fl::Key::Back);
    stage.keyDown(fl::Key::Menu);
    // Back and Menu each reached the app once.
    EXPECT_EQ(appHeard, 2);
    EXPECT_TRUE(turns(2).empty());

    // A network gone leaves the stage's keys to the app.
    net.reset();
    // The network must have taken its key hook off the stage when it was destroyed, or this key
    // would reach an object that is gone.
    stage.keyDown(fl::Key::Back);
    EXPECT_EQ(appHeard, 3);
}

// Given a host of its own, the banner is drawn there and nowhere else; full-screen adverts stay
// on the app's host.
TEST_F(AdsTest, TheBannerMayStandOnAHostOfItsOwn) {
    RecordingOverlay band;
    auto banner = net->createBanner("banner");
    banner->load();
    banner->show();
    turns(2);
    ASSERT_NE(overlay.find(AdNetwork::kBannerPanel), nullptr);

    // Changing hosts moves a banner that is already up: it leaves the old host and appears on the
    // new one without a poll.
    net->setBannerHost(&band);
    EXPECT_EQ(overlay.find(AdNetwork::kBannerPanel), nullptr);
    ASSERT_NE(band.find(AdNetwork::kBannerPanel), nullptr);
    EXPECT_TRUE(net->tapBanner());
    EXPECT_EQ(overlay.ids(), Strings{AdNetwork::kFullScreenPanel});
    EXPECT_EQ(band.ids(), Strings{AdNetwork::kBannerPanel});
    net->pressClose();
    banner->hide();
    EXPECT_TRUE(band.ids().empty());
    banner->show();
    // Destroying the network with the banner asked for again must clear its panel. It also has to
    // happen before band, a local, goes out of scope.
    net.reset();
    EXPECT_TRUE(band.ids().empty());
}

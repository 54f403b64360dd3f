// Adverts drawn on a real stage: above the app, taking the touches meant for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/Ads.hpp"
#include "services_overlay_fixture.hpp"

// Runs the advert network on a headless stage whose loop polls it on every tick. Taps at stage
// positions show who receives them: the banner's strip and the advert's page take theirs, and the
// rest count as appPresses.
TEST_F(OverlayStage, BannerStandsOverTheAppAndTakesItsTaps) {
    fl::ads::AdNetwork net(settings, &overlay);
    headless.loop().addPump([&] { net.poll(); });
    net.initialise("app");
    auto banner = net.createBanner("banner");
    std::vector<std::string> heard;
    banner->setListener({[&] { heard.push_back("loaded"); }, {}, [&] { heard.push_back("opened"); },
                         [&] { heard.push_back("closed"); }});
    banner->load();
    banner->show();
    headless.tick();
    ASSERT_EQ(heard, std::vector<std::string>{"loaded"});

    fl::Bitmap shot = headless.screenshot();
    headless.screenshot(std::string(FRAMELO_TEST_OUT_DIR) + "/overlay_banner.png");
    // The mask drops alpha. The pixel at y 10 belongs to the banner and the one at y 100 to the
    // app beneath it.
    EXPECT_EQ(shot.pixel(400, 10) & 0xFFFFFF, 0xF1F1F4u);
    EXPECT_EQ(shot.pixel(400, 100) & 0xFFFFFF, 0x88CC88u);

    tapAt(300, 700);
    EXPECT_EQ(appPresses, 1);
    tapAt(300, 40);
    EXPECT_EQ(appPresses, 1);  // the banner took it
    headless.tick();
    EXPECT_EQ(heard.back(), "opened");
    tapAt(428, 40);  // the advert page's close button
    headless.tick();
    EXPECT_EQ(heard.back(), "closed");
    tapAt(300, 700);
    EXPECT_EQ(appPresses, 2);
}


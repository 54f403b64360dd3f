// The permission dialog drawn on a real stage, answered by touches on its buttons.
#include <gtest/gtest.h>

#include <vector>

#include "platform/photos/PhotoLibrary.hpp"
#include "services_overlay_fixture.hpp"

// Plays the photo permission dialog against a headless stage, with touches given by coordinates
// and the Back key as input. The library hands answers to its callbacks from poll, which the loop
// runs as a pump, so a tick must follow an input before the answer is looked at. The second test
// also follows which Back presses reach the app's own key handler.
TEST_F(OverlayStage, PermissionDialogAnswersFromItsButtons) {
    fl::photos::PhotoLibrary photos(settings, &overlay);
    headless.loop().addPump([&] { photos.poll(); });
    std::vector<fl::photos::Authorization> answers;
    photos.requestAccess([&](fl::photos::Authorization a) { answers.push_back(a); });
    headless.tick();
    headless.screenshot(std::string(FRAMELO_TEST_OUT_DIR) + "/overlay_permission.png");
    tapAt(20, 20);  // the shade around the dialog
    EXPECT_EQ(appPresses, 0);
    EXPECT_TRUE(photos.dialogShown());
    // Pressed on "허용 안 함", released on "허용": neither.
    headless.pressAt(140, 460);
    headless.releaseAt(330, 460);
    EXPECT_TRUE(photos.dialogShown());
    tapAt(330, 460);
    headless.tick();
    EXPECT_FALSE(photos.dialogShown());
    EXPECT_EQ(answers, std::vector<fl::photos::Authorization>{fl::photos::Authorization::Authorized});
}

TEST_F(OverlayStage, TheBackKeyAnswersThePermissionDialogAsItsNoAndGoesNoFurther) {
    using fl::photos::Authorization;
    int appBacks = 0;
    // Counts only the Back presses that get past the dialog, so the count staying at 0 shows that
    // the library took the key first.
    headless.stage().setKeyHandler([&](fl::KeyEvent& e) {
        if (e.key == fl::Key::Back) ++appBacks;
        e.preventDefault();
    });
    std::vector<Authorization> answers;
    {
        fl::photos::PhotoLibrary photos(settings, &overlay);
        photos.attachTo(headless.stage());
        // The pump refers to photos, so it is removed before the block ends and destroys the
        // library; the loop lives on.
        const int pump = headless.loop().addPump([&] { photos.poll(); });
        // The order matters because refusals add up: the first Back gives ShouldExplain, which may
        // be asked again, and the second gives Denied.
        for (Authorization expected : {Authorization::ShouldExplain, Authorization::Denied}) {
            photos.requestAccess([&](Authorization a) { answers.push_back(a); });
            headless.tick();
            ASSERT_TRUE(photos.dialogShown());
            headless.pressBack();
            headless.tick();
            EXPECT_FALSE(photos.dialogShown());
            EXPECT_EQ(answers.back(), expected);
        }
        EXPECT_EQ(appBacks, 0);
        headless.pressBack();  // no question up: the app's key again
        EXPECT_EQ(appBacks, 1);
        headless.loop().removePump(pump);
    }
    headless.pressBack();  // the stage outlives the library
    EXPECT_EQ(appBacks, 2);
    EXPECT_EQ(answers.size(), 2u);
}

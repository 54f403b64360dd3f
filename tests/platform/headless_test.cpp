// The headless stage, the main loop's order and the injectable clock and randomness.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "display_fixture.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/render/TextLayout.hpp"

using namespace fl;
using namespace fltest;

namespace {

// Puts a small scene on the stage for the tests: the layer mc_messageloadclip holds the screen
// messageMC, which holds btn_yes and btn_no. A button is an 80 by 40 box, so btn_yes covers x 20
// to 100 and btn_no x 120 to 200, both y 20 to 60, with a gap between them.
class HeadlessApp : public StrictArt {
protected:
    void SetUp() override {
        StrictArt::SetUp();
        add(symbol("t_button", 2, {graphicAt(1, 2, box(0, 0, 80, 40))}));
        add(symbol("t_screen", 3,
                   {instanceAt(1, 3, "t_button", "btn_yes", 20, 20), instanceAt(1, 3, "t_button", "btn_no", 120, 20)},
                   {{"ready", 2}}));
        screen = create<Clip>("t_screen");
        screen->setName("messageMC");
        auto layer = sprite("mc_messageloadclip");
        layer->addChild(screen);
        app.root().addChild(layer);
    }
    Headless app;
    std::shared_ptr<Clip> screen;
};

TEST_F(HeadlessApp, FindsObjectsByPathAndTouchesThem) {
    std::vector<std::string> log;
    auto yes = screen->clip("btn_yes");
    yes->on(EventType::Press, [&](Event&) { log.push_back("press"); });
    yes->on(EventType::Release, [&](Event&) { log.push_back("release"); });
    yes->on(EventType::Click, [&](Event&) { log.push_back("click"); });
    screen->clip("btn_no")->on(EventType::ReleaseOutside, [&](Event&) { log.push_back("no:outside"); });

    EXPECT_EQ(app.find("mc_messageloadclip.messageMC.btn_yes"), yes);
    EXPECT_EQ(app.find("messageMC.btn_yes"), yes);  // from anywhere on the stage
    app.tap("messageMC.btn_yes");
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click"}));
    log.clear();
    // The press lands on btn_no, which logs nothing for it. The release goes to the button under
    // the pointer first, then btn_no hears that it ended outside; no click follows, as the two
    // ends differ.
    app.press("btn_no");
    app.release("btn_yes");
    EXPECT_EQ(log, (std::vector<std::string>{"release", "no:outside"}));

    EXPECT_THROW(app.find("messageMC.btn_maybe"), std::runtime_error);
    yes->setVisible(false);
    EXPECT_THROW(app.tap("btn_yes"), std::runtime_error);
    // Covered by another object: no point reaches it.
    yes->setVisible(true);
    auto cover = boxShape(0, 0, 480, 800);
    app.root().addChild(cover);
    EXPECT_THROW(app.pointOn("btn_yes"), std::runtime_error);
}

TEST_F(HeadlessApp, TypesPressesBackAndTakesScreenshots) {
    auto field = std::make_shared<TextField>();
    field->setName("txt_coupon");
    field->setInput(true);
    field->setBox({0, 0, 200, 30});
    field->setPosition(20, 100);
    screen->addChild(field);
    app.tap("txt_coupon");
    app.compose("ㅋ");
    EXPECT_EQ(field->shownText(), "ㅋ");
    app.typeText("쿠폰");
    EXPECT_EQ(field->text(), "쿠폰");
    app.key(Key::Backspace);
    EXPECT_EQ(field->text(), "쿠");

    std::vector<Key> keys;
    app.stage().setKeyHandler([&](KeyEvent& e) {
        keys.push_back(e.key);
        // The key is already stored, so a size of 1 means the first press: that one is suppressed
        // and the second asks to quit.
        if (keys.size() == 1) e.preventDefault();
    });
    app.pressBack();
    EXPECT_FALSE(app.quitRequested());
    app.pressBack();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(keys.size(), 2u);

    std::filesystem::create_directories(FRAMELO_TEST_OUT_DIR);
    std::string path = std::string(FRAMELO_TEST_OUT_DIR) + "/headless.png";
    ASSERT_TRUE(app.screenshot(path));
    Bitmap shot = Bitmap::fromPng(path);
    ASSERT_EQ(shot.width(), 480);
    ASSERT_EQ(shot.height(), 800);
    EXPECT_EQ(shot.pixel(40, 30) & 0xFFFFFF, 0x336699u);  // a button
    EXPECT_EQ(shot.pixel(400, 700) & 0xFFFFFF, 0xFFFFFFu);
    // The focused field draws its caret after the text.
    bool caret = false;
    // The caret's x is counted from the gutter, so the field's position and the gutter are added.
    // Two columns are searched because the position may fall between pixels, and a low byte under
    // 0x80 counts as dark on the white ground.
    double cx = 20 + TextField::kGutter + field->caretBox().x;
    for (int y = 104; y < 124; ++y)
        for (int x = static_cast<int>(cx); x <= static_cast<int>(cx) + 1; ++x)
            if ((shot.pixel(x, y) & 0xFF) < 0x80) caret = true;
    EXPECT_TRUE(caret);
}

TEST_F(HeadlessApp, EachTickIsOnePassOfTheLoopWithOneFrame) {
    std::vector<std::string> log;
    screen->addFrameScript(2, [&] { log.push_back("frame 2"); });
    screen->addFrameScript(3, [&] { log.push_back("frame 3"); });
    int id = app.loop().addPump([&] { log.push_back("pump"); });
    screen->play();
    // The screen starts on frame 1, so two passes enter frames 2 and 3, with the pump ahead of the
    // frame script in both.
    app.tick(2);
    EXPECT_EQ(log, (std::vector<std::string>{"pump", "frame 2", "pump", "frame 3"}));
    app.loop().removePump(id);
    app.tick();
    // The third pass wraps from the last frame to 1, which has no script here, and the pump is
    // gone, so the log stays at 4 entries.
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(app.stage().frameNumber(), 3u);
}

// The loop's order: input, pumps, then in a frame pass the frame and the drawing (only
// when something changed).
TEST(MainLoopOrder, InputPumpsFrameThenDrawWhenChanged) {
    struct Host : LoopHost {
        std::vector<std::string>* log;
        bool due = true;
        void deliverInput() override { log->push_back("input"); }
        bool frameDue() override { return due; }
        void draw() override { log->push_back("draw"); }
    };
    std::vector<std::string> log;
    Stage stage;
    MainLoop loop(stage);
    Host host;
    // The pointer has no initial value and must be set before the loop calls the host.
    host.log = &log;
    loop.setHost(&host);
    add(symbol("t_two", 2));
    auto clip = create<Clip>("t_two");
    clip->addFrameScript(2, [&] { log.push_back("script"); });
    stage.root().addChild(clip);
    clip->play();
    // Captured by reference, as pump 1 needs an id that exists only after the next pump is added.
    int second = 0;
    loop.addPump([&] {
        log.push_back("pump 1");
        // A pump may remove another; one added while pumping waits for the next pass.
        loop.removePump(second);
        loop.addPump([&] { log.push_back("late"); });
    });
    second = loop.addPump([&] { log.push_back("pump 2"); });

    // Pump 1 takes pump 2 out before its turn, so pump 2 logs nothing; the frame then moves the
    // clip to 2 and runs its script before the drawing.
    loop.iterate();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "pump 1", "script", "draw"}));
    log.clear();
    clip->stop();
    clip->setX(5);
    host.due = false;
    loop.iterate();  // changed, but drawing waits for the frame
    EXPECT_EQ(log, (std::vector<std::string>{"input", "pump 1", "late"}));
    // Pump 1 has run twice and added a "late" both times: 1 + 2 = 3.
    EXPECT_EQ(loop.pumpCount(), 3);
    log.clear();
    host.due = true;
    loop.iterate();
    EXPECT_EQ(log.back(), "draw");
    log.clear();
    loop.iterate();  // nothing changed: no drawing
    EXPECT_NE(log.back(), "draw");
}

TEST(ClockAndRandom, AreInjectable) {
    // Local time depends on the process's time zone; fixing it keeps the expected hour the same
    // wherever the test runs.
    setenv("TZ", "UTC", 1);
    tzset();
    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));  // 2023-11-14 22:13:20, a Tuesday
    LocalTime t = clock.local();
    EXPECT_EQ(t.year, 2023);
    // Months count from 0, so November is 10; weekdays count from Sunday as 0.
    EXPECT_EQ(t.month, 10);
    EXPECT_EQ(t.day, 14);
    EXPECT_EQ(t.weekday, 2);
    EXPECT_EQ(t.hour, 22);
    EXPECT_EQ(t.minute, 13);
    EXPECT_EQ(t.second, 20);
    clock.advance(std::chrono::hours(2));
    EXPECT_EQ(clock.local().day, 15);

    // Values outside the range are brought into it: 1.5 comes out below 1 and -1 as 0. The fourth
    // call starts over with 0.5.
    SequenceRandom r({0.5, 1.5, -1});
    EXPECT_EQ(r.uniform(), 0.5);
    EXPECT_LT(r.uniform(), 1.0);
    EXPECT_EQ(r.uniform(), 0.0);
    EXPECT_EQ(r.uniform(), 0.5);
    SystemRandom s(42);
    for (int i = 0; i < 1000; ++i) {
        double v = s.uniform();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

}  // namespace

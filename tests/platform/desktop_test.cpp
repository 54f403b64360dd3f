// The SDL desktop shell, in the virtual display the test script provides.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "display_fixture.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/render/Renderer.hpp"

using namespace fl;
using namespace fltest;

namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event keyDown(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(Desktop, OpensTheWindowDrawsAFrameAndDeliversInput) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Stage stage;
    stage.setBackground(art::Color::rgb(0xFFF6E5));
    MainLoop loop(stage);
    DesktopShell shell(stage, loop);
    auto target = sprite("target");
    target->addChild(boxShape(0, 0, 240, 400, 0xFF6F61));
    stage.root().addChild(target);
    std::string error;
    ASSERT_TRUE(shell.open(&error)) << error;

    shell.pass();
    const Bitmap& frame = shell.frame();
    ASSERT_EQ(frame.width(), 480);
    ASSERT_EQ(frame.height(), 800);
    EXPECT_EQ(frame.pixel(100, 100) & 0xFFFFFF, 0xFF6F61u);
    EXPECT_EQ(frame.pixel(400, 700) & 0xFFFFFF, 0xFFF6E5u);
    EXPECT_FALSE(stage.needsRedraw());

    std::vector<Key> keys;
    stage.setKeyHandler([&](KeyEvent& e) {
        keys.push_back(e.key);
        e.preventDefault();
    });
    int presses = 0, releases = 0;
    target->on(EventType::Press, [&](Event&) { ++presses; });
    target->on(EventType::Release, [&](Event&) { ++releases; });
    push(keyDown(SDLK_ESCAPE));
    push(keyDown(SDLK_AC_BACK));
    push(keyDown(SDLK_MENU));
    push(button(SDL_MOUSEBUTTONDOWN, 100, 100));
    push(button(SDL_MOUSEBUTTONUP, 100, 100));
    shell.pass();
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Back, Key::Menu}));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(shell.quitting());

    // A focused input field turns SDL text input on and takes typed and composed text.
    auto field = std::make_shared<TextField>();
    field->setInput(true);
    field->setBox({0, 0, 200, 30});
    field->setPosition(10, 500);
    stage.root().addChild(field);
    stage.setFocus(field);
    shell.pass();
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "ㅎ");
    edit.edit.start = 1;
    push(edit);
    shell.pass();
    EXPECT_EQ(field->composition(), "ㅎ");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "한");
    push(text);
    shell.pass();
    EXPECT_EQ(field->text(), "한");
    stage.focusRoot();
    shell.pass();
    EXPECT_FALSE(SDL_IsTextInputActive());

    // The window's points map onto the stage with the aspect kept.
    SDL_SetWindowSize(shell.window(), 960, 800);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int w = 0, h = 0;
    do {
        shell.pass(10);
        SDL_GetWindowSize(shell.window(), &w, &h);
    } while (w != 960 && std::chrono::steady_clock::now() < until);
    if (w == 960 && h == 800) {
        Point p = shell.toStage(240 + 100, 100);
        EXPECT_DOUBLE_EQ(p.x, 100);
        EXPECT_DOUBLE_EQ(p.y, 100);
    }

    // Without a key handler that suppresses it, the back key leaves.
    stage.setKeyHandler(nullptr);
    stage.setBackDefault([&] { shell.quit(); });
    push(keyDown(SDLK_ESCAPE));
    shell.pass();
    EXPECT_TRUE(shell.quitting());
}

}  // namespace

namespace {

TEST(Desktop, TheRendererIsChosenByTheEnvironmentSoftwareUnlessHardwareIsAsked) {
    const char* saved = std::getenv("FRAMELO_RENDERER");
    const std::string before = saved ? saved : "";
    const struct {
        const char* value;  // null: unset
        DesktopShell::Renderer expected;
    } cases[] = {
        {nullptr, DesktopShell::Renderer::Software},
        {"software", DesktopShell::Renderer::Software},
        {"hardware", DesktopShell::Renderer::Hardware},
        {"HARDWARE", DesktopShell::Renderer::Software},
        {"", DesktopShell::Renderer::Software},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) setenv("FRAMELO_RENDERER", c.value, 1);
        else unsetenv("FRAMELO_RENDERER");
        EXPECT_EQ(DesktopShell::rendererFromEnvironment(), c.expected);
        EXPECT_EQ(DesktopShell::Options{}.renderer, c.expected);
    }
    if (saved) setenv("FRAMELO_RENDERER", before.c_str(), 1);
    else unsetenv("FRAMELO_RENDERER");
}

// Software by default; the hardware renderer when asked, falling back to software when there is
// none. Either way the window shows the stage.
TEST(Desktop, OpensWithTheChosenRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (DesktopShell::Renderer kind : {DesktopShell::Renderer::Software, DesktopShell::Renderer::Hardware}) {
        SCOPED_TRACE(kind == DesktopShell::Renderer::Software ? "software" : "hardware");
        Stage stage;
        stage.setBackground(art::Color::rgb(0xFFF6E5));
        stage.root().addChild(boxShape(0, 0, 240, 400, 0xFF6F61));
        MainLoop loop(stage);
        DesktopShell::Options options;
        options.hidden = true;
        options.renderer = kind;
        DesktopShell shell(stage, loop, options);
        std::string error;
        ASSERT_TRUE(shell.open(&error)) << error;
        if (kind == DesktopShell::Renderer::Software) { EXPECT_EQ(shell.rendererName(), "software"); }
        else EXPECT_FALSE(shell.rendererName().empty());
        shell.pass();
        EXPECT_EQ(shell.frame().pixel(100, 100) & 0xFFFFFF, 0xFF6F61u);
        if (kind != DesktopShell::Renderer::Software) continue;
        // Drawn in place: the window's own pixels show the stage, and after a resize the stage
        // sits in the middle of the new surface with the border beside it.
        auto windowPixel = [&](int x, int y) {
            SDL_Surface* s = SDL_GetWindowSurface(shell.window());
            if (!s || x >= s->w || y >= s->h) return 0u;
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
            return (unsigned{r} << 16) | (unsigned{g} << 8) | b;
        };
        EXPECT_EQ(windowPixel(100, 100), 0xFF6F61u);
        EXPECT_EQ(windowPixel(400, 700), 0xFFF6E5u);
        SDL_SetWindowSize(shell.window(), 600, 800);
        for (int i = 0; i < 100 && shell.frame().height() == 800 && windowPixel(599, 0) == 0; ++i) {
            stage.markDirty();
            shell.pass(10);
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(shell.window(), &ww, &wh);
        if (ww != 600) continue;  // the window manager kept the size
        stage.markDirty();
        shell.pass();
        EXPECT_EQ(shell.frame().width(), 480);
        EXPECT_EQ(windowPixel(60 + 100, 100), 0xFF6F61u);
        EXPECT_EQ(windowPixel(60 + 400, 700), 0xFFF6E5u);
        EXPECT_EQ(windowPixel(10, 400), 0x2E2A35u);
        EXPECT_EQ(windowPixel(595, 400), 0x2E2A35u);
    }
}

}  // namespace

namespace {

// With a band above the stage, the window holds both: the band's stage on top, the app's 480 x
// 800 screen whole below it, each touched in its own coordinates, a touch staying with the one
// it went down on. The band stays put whether or not anything is drawn in it.
TEST(Desktop, TheBandStandsAboveTheStageAndEachSeesItsOwnPointer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Stage stage;
    stage.setBackground(art::Color::rgb(0xFFF6E5));
    auto app = sprite("app");
    app->addChild(boxShape(0, 0, 480, 800, 0xFF6F61));
    stage.root().addChild(app);
    MainLoop loop(stage);
    DesktopShell::Options options;
    options.band = 75;
    DesktopShell shell(stage, loop, options);
    ASSERT_NE(shell.band(), nullptr);
    EXPECT_EQ(shell.band()->width(), 480);
    EXPECT_EQ(shell.band()->height(), 75);
    std::string error;
    ASSERT_TRUE(shell.open(&error)) << error;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(shell.window(), &ww, &wh);
    EXPECT_EQ(ww, 480);
    EXPECT_EQ(wh, 875);

    shell.pass();
    ASSERT_EQ(shell.frame().height(), 875);
    ASSERT_EQ(shell.bandPixels(), 75);
    const auto rgb = [&](int x, int y) { return shell.frame().pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(240, 10), 0x2E2A35u);  // the band, empty
    EXPECT_EQ(rgb(240, 75), 0xFF6F61u);  // the stage's first row
    EXPECT_EQ(rgb(240, 874), 0xFF6F61u);

    // Something shown in the band is drawn there, though the app's stage did not change.
    auto strip = sprite("strip");
    strip->addChild(boxShape(0, 0, 480, 75, 0x3D7BF7));
    shell.band()->root().addChild(strip);
    shell.pass();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (rgb(240, 10) != 0x3D7BF7u && std::chrono::steady_clock::now() < until) shell.pass(10);
    EXPECT_EQ(rgb(240, 10), 0x3D7BF7u);
    EXPECT_EQ(rgb(240, 80), 0xFF6F61u);

    std::vector<std::string> heard;
    const auto note = [&](const char* who) {
        return [&heard, who](Event& e) {
            heard.push_back(std::string(who) + " " + std::to_string(static_cast<int>(e.stageX)) + "," +
                            std::to_string(static_cast<int>(e.stageY)));
        };
    };
    app->on(EventType::Press, note("app press"));
    app->on(EventType::Release, note("app release"));
    strip->on(EventType::Press, note("band press"));
    strip->on(EventType::Release, note("band release"));
    push(button(SDL_MOUSEBUTTONDOWN, 100, 75));  // the stage's top row
    push(button(SDL_MOUSEBUTTONUP, 100, 76));
    push(button(SDL_MOUSEBUTTONDOWN, 200, 30));  // the band, lifted over the stage
    push(button(SDL_MOUSEBUTTONUP, 200, 300));
    shell.pass();
    EXPECT_EQ(heard, (std::vector<std::string>{"app press 100,0", "app release 100,1", "band press 200,30"}));
    EXPECT_EQ(shell.band()->pointer().y, 300);  // the band's touch ended below its own rows
    EXPECT_EQ(shell.toStage(100, 75).y, 0);

    // A wider window: both scaled together, centred, with the band's share kept.
    SDL_SetWindowSize(shell.window(), 960, 875);
    until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        shell.pass(10);
        SDL_GetWindowSize(shell.window(), &ww, &wh);
    } while (ww != 960 && std::chrono::steady_clock::now() < until);
    if (ww == 960 && wh == 875) {
        Point p = shell.toStage(240 + 100, 75 + 100);
        EXPECT_DOUBLE_EQ(p.x, 100);
        EXPECT_DOUBLE_EQ(p.y, 100);
    }
}

}  // namespace

namespace {

// The caret's blink puts only the caret's pixels on the window again: a pixel of the frame
// spoiled behind the shell's back stays spoiled through the blinks, until a whole drawing.
TEST(Desktop, ACaretsBlinkPutsOnlyTheCaretOnTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Stage stage;
    stage.setBackground(art::Color::rgb(0xFFF6E5));
    MainLoop loop(stage);
    DesktopShell::Options options;
    options.band = 75;
    options.hidden = true;
    DesktopShell shell(stage, loop, options);
    auto field = std::make_shared<TextField>();
    field->setInput(true);
    field->setBox({0, 0, 200, 30});
    art::TextStyle style;
    style.size = 20;
    style.color = art::Color::rgb(0x000000);
    field->setStyle(style);
    field->setText("좋았어");
    field->setPosition(40, 300);
    stage.root().addChild(field);
    std::string error;
    ASSERT_TRUE(shell.open(&error)) << error;
    stage.setFocus(field);
    shell.pass();
    ASSERT_EQ(shell.frame().height(), 875);
    ASSERT_EQ(shell.bandPixels(), 75);

    const Rect caret = render::caretArea(stage);
    ASSERT_FALSE(caret.empty());
    const auto caretOnWindow = [&] {
        for (int y = int(caret.y); y < int(caret.bottom()); ++y)
            for (int x = int(caret.x); x < int(caret.right()); ++x)
                if ((shell.frame().pixel(x, 75 + y) & 0xFF) < 0x80) return true;
        return false;
    };
    auto* spoiled = reinterpret_cast<std::uint32_t*>(const_cast<unsigned char*>(shell.frame().data()) +
                                                     static_cast<std::ptrdiff_t>(75 + 700) * shell.frame().stride()) +
                    400;
    *spoiled = 0xFF00FF00;

    std::vector<bool> seen{caretOnWindow()};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (seen.size() < 3 && std::chrono::steady_clock::now() < until) {
        shell.pass(10);
        if (caretOnWindow() != seen.back()) {
            seen.push_back(!seen.back());
            // What the blink drew is what a whole drawing shows there.
            const Bitmap whole = render::drawStage(stage);
            for (int y = int(caret.y); y < int(caret.bottom()); ++y)
                for (int x = int(caret.x); x < int(caret.right()); ++x)
                    ASSERT_EQ(shell.frame().pixel(x, 75 + y) & 0xFFFFFF, whole.pixel(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(shell.frame().pixel(400, 775) & 0xFFFFFF, 0x00FF00u);

    stage.markDirty();
    shell.pass(40);
    shell.pass(40);
    EXPECT_EQ(shell.frame().pixel(400, 775) & 0xFFFFFF, 0xFFF6E5u);
}

}  // namespace

// Drawing: tints, masks, transparency, texts, capture of unshown clips and PNG encoding,
// with a few pictures compared against expected PNGs.

#include <sched.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "display_fixture.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Workers.hpp"

using namespace fl;
using namespace fltest;

namespace {

struct RGB {
    int r, g, b;
};

RGB rgbAt(const Bitmap& b, int x, int y) {
    std::uint32_t p = b.pixel(x, y);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

bool isWhite(RGB c) { return c.r >= 254 && c.g >= 254 && c.b >= 254; }
bool near(RGB c, RGB want, int tol = 3) {
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
}

std::string outPath(const std::string& name) {
    std::filesystem::create_directories(FRAMELO_TEST_OUT_DIR);
    return std::string(FRAMELO_TEST_OUT_DIR) + "/" + name;
}

art::TextStyle style(const std::string& font, double size, unsigned colour = 0x2E2A35,
                     art::Align align = art::Align::Left) {
    art::TextStyle s;
    s.font = font;
    s.size = size;
    s.color = art::Color::rgb(colour);
    s.align = align;
    return s;
}

std::shared_ptr<TextField> textField(const std::string& text, Rect box, double size = 18, bool wrap = true) {
    auto f = std::make_shared<TextField>();
    f->setStyle(style("NanumGothic", size));
    f->setBox(box);
    f->setWordWrap(wrap);
    f->setText(text);
    return f;
}

// Pixels of the stage's screen frame that differ from a fresh capture of it by more than 8.
int offFromFresh(Stage& stage, const Bitmap& screen) {
    const int w = static_cast<int>(stage.width()), h = static_cast<int>(stage.height());
    Bitmap fresh = render::capture(stage.root(), {0, 0, double(w), double(h)});
    int off = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!near(rgbAt(screen, x, y), rgbAt(fresh, x, y), 8)) ++off;
    return off;
}

// Every byte of a frame, for frames that must be the same exactly.
std::vector<unsigned char> bytesOf(const Bitmap& b) {
    const unsigned char* d = b.data();
    return std::vector<unsigned char>(d, d + static_cast<size_t>(b.stride()) * b.height());
}

// A picture with several colours, a half-transparent part, an outline and a static text.
std::shared_ptr<DisplayObject> colourful() {
    auto holder = sprite("holder");
    art::Graphic g;
    g.shapes.push_back(shapeOf(art::draw::rect(0, 0, 20, 20), solid(0x0000FF)));
    g.shapes.push_back(shapeOf(art::draw::rect(20, 0, 20, 20), solid(0x00FF00, 0.5)));
    g.shapes.push_back(shapeOf(art::draw::ellipse(50, 10, 8, 8), solid(0xFFFF00), solid(0x000000), 3));
    art::StaticText t;
    t.text = "가";
    t.style = style("NanumGothic", 16, 0x000000);
    t.x = 60;
    t.y = 0;
    g.texts.push_back(t);
    holder->addChild(std::make_shared<Shape>(g));
    return holder;
}

TEST(Render, TintPaintsEveryPixelOneColourKeepingItsAlpha) {
    auto plain = colourful();
    Bitmap before = render::capture(*plain, {0, 0, 80, 20});
    EXPECT_TRUE(near(rgbAt(before, 10, 10), {0, 0, 255}));

    auto tinted = colourful();
    tinted->setTint(art::Color::rgb(0xFF0000));
    Bitmap b = render::capture(*tinted, {0, 0, 80, 20});
    ASSERT_EQ(b.width(), 80);
    int red = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            RGB c = rgbAt(b, x, y);
            // Red over white at some transparency: full red, equal green and blue.
            ASSERT_EQ(c.r, 255) << x << "," << y;
            ASSERT_LE(std::abs(c.g - c.b), 1) << x << "," << y;
            if (c.g < 10) ++red;
        }
    }
    EXPECT_GT(red, 400);
    EXPECT_TRUE(near(rgbAt(b, 10, 10), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(b, 30, 10), {255, 128, 128}));  // half transparent stays half
    EXPECT_TRUE(near(rgbAt(b, 50, 10), {255, 0, 0}));      // fill and outline alike

    // An outer tint wins over an inner one.
    auto outer = sprite("outer");
    outer->addChild(tinted);
    outer->setTint(art::Color::rgb(0xFFFFFF));
    Bitmap w = render::capture(*outer, {0, 0, 80, 20});
    EXPECT_TRUE(isWhite(rgbAt(w, 10, 10)));
}

TEST(Render, MasksLimitDrawingAndAreNotDrawn) {
    auto holder = sprite("holder");
    auto content = boxShape(0, 0, 100, 100, 0xFF0000, "content");
    auto maskShape = boxShape(20, 20, 40, 40, 0x00FF00, "mask");
    holder->addChild(content);
    holder->addChild(maskShape);
    content->setMask(maskShape);
    Bitmap b = render::capture(*holder, {0, 0, 100, 100});
    EXPECT_TRUE(isWhite(rgbAt(b, 10, 10)));
    EXPECT_TRUE(isWhite(rgbAt(b, 70, 70)));
    EXPECT_TRUE(near(rgbAt(b, 40, 40), {255, 0, 0}));

    // A mask of several parts shows their union; moving the mask moves the window.
    art::Graphic two;
    two.shapes.push_back(shapeOf(art::draw::rect(0, 0, 30, 30), solid(0)));
    two.shapes.push_back(shapeOf(art::draw::rect(50, 50, 30, 30), solid(0)));
    two.shapes.push_back(shapeOf(art::draw::rect(-5, 15, 20, 20), solid(0)));  // overlapping the first
    auto many = std::make_shared<Shape>(two);
    many->setPosition(10, 10);
    holder->addChild(many);
    content->setMask(many);
    EXPECT_FALSE(maskShape->isMasking());
    b = render::capture(*holder, {0, 0, 100, 100});
    EXPECT_TRUE(near(rgbAt(b, 15, 15), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(b, 8, 42), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(b, 75, 75), {255, 0, 0}));
    EXPECT_TRUE(isWhite(rgbAt(b, 75, 15)));
    EXPECT_TRUE(isWhite(rgbAt(b, 5, 5)));
    // The former mask draws again, the new one does not.
    EXPECT_TRUE(near(rgbAt(b, 58, 58), {0, 255, 0}));

    // A mask that shows nothing hides everything.
    content->setMask(std::make_shared<DisplayObject>());
    b = render::capture(*holder, {0, 0, 100, 100});
    EXPECT_TRUE(isWhite(rgbAt(b, 90, 90)));
}

TEST(Render, HiddenTransparentAndFlattenedObjectsDrawNothing) {
    auto holder = sprite("holder");
    auto hidden = boxShape(0, 0, 10, 10, 0xFF0000);
    auto faint = boxShape(10, 0, 10, 10, 0xFF0000);
    auto flat = boxShape(20, 0, 10, 10, 0xFF0000);
    auto half = boxShape(30, 0, 10, 10, 0x000000);
    hidden->setVisible(false);
    faint->setAlpha(0);
    flat->setScale(0, 0);
    half->setAlpha(0.5);
    for (auto& s : {hidden, faint, flat, half}) holder->addChild(s);
    Bitmap b = render::capture(*holder, {0, 0, 40, 10});
    for (int x : {5, 15, 25}) EXPECT_TRUE(isWhite(rgbAt(b, x, 5))) << x;
    EXPECT_TRUE(near(rgbAt(b, 35, 5), {128, 128, 128}));
}

// Ten pages in a column at a pitch of 500, each masked to its square, a text on each, an
// object parked above each page and one dragged past its lower edge: the export's picture.
TEST(Render, TallCaptureOfAnUnshownColumnOfMaskedPages) {
    auto column = sprite("export");
    for (int p = 1; p <= 10; ++p) {
        auto page = sprite("page" + std::to_string(p), 0, 500.0 * (p - 1));
        unsigned colour = p % 2 ? 0xFFC93C : 0x5AA9E6;
        page->addChild(boxShape(0, 0, 480, 480, colour, "bg"));
        auto parked = boxShape(0, 0, 120, 100, 0xFF0000, "parked");
        parked->setPosition(0, -200);
        page->addChild(parked);
        auto past = boxShape(0, 0, 100, 100, 0x00AA00, "past");
        past->setPosition(300, 440);
        page->addChild(past);
        auto say = textField("가나다라 마바사 " + std::to_string(p), {0, 0, 200, 60}, 24);
        say->setPosition(20, 20);
        page->addChild(say);
        auto white = boxShape(0, 0, 40, 40, 0x000000, "imagetext");
        white->setPosition(400, 20);
        white->setTint(art::Color::rgb(0xFFFFFF));
        page->addChild(white);
        column->addChild(page);
        auto mask = boxShape(0, 0, 480, 480, 0, "mask" + std::to_string(p));
        mask->setY(500.0 * (p - 1));
        column->addChild(mask);
        page->setMask(mask);
    }
    Bitmap b = render::capture(*column, {0, 0, 480, 5020});
    ASSERT_EQ(b.width(), 480);
    ASSERT_EQ(b.height(), 5020);
    for (int p = 1; p <= 10; ++p) {
        int top = 500 * (p - 1);
        RGB page = p % 2 ? RGB{0xFF, 0xC9, 0x3C} : RGB{0x5A, 0xA9, 0xE6};
        EXPECT_TRUE(near(rgbAt(b, 240, top + 240), page)) << p;
        EXPECT_TRUE(near(rgbAt(b, 350, top + 470), {0x00, 0xAA, 0x00})) << p;
        EXPECT_TRUE(isWhite(rgbAt(b, 350, top + 490))) << p;  // cut at the page's edge
        EXPECT_TRUE(isWhite(rgbAt(b, 10, top + 485))) << p;
        EXPECT_TRUE(isWhite(rgbAt(b, 420, top + 40))) << p;  // tinted white
        // The next page's parked object stands over this page's lower part: cut away.
        EXPECT_TRUE(near(rgbAt(b, 60, top + 350), page)) << p;
        int ink = 0;
        for (int y = top + 22; y < top + 80; ++y)
            for (int x = 22; x < 220; ++x)
                if (RGB c = rgbAt(b, x, y); c.r < 100 && c.g < 100) ++ink;
        EXPECT_GT(ink, 50) << "text on page " << p;
    }
    EXPECT_TRUE(isWhite(rgbAt(b, 240, 5010)));
    EXPECT_TRUE(render::writePng(b, outPath("tall_capture.png")));
    Bitmap back = Bitmap::fromPng(outPath("tall_capture.png"));
    ASSERT_EQ(back.height(), 5020);
    for (int y : {0, 100, 2500, 4999, 5019})
        for (int x : {0, 200, 479}) EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, b.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST(Render, PngRoundTripsWithAlpha) {
    Bitmap b(4, 3);
    cairo_surface_t* s = b.surface();
    ASSERT_NE(s, nullptr);
    auto* px = reinterpret_cast<std::uint32_t*>(b.data());
    int stride = b.stride() / 4;
    px[0] = 0xFFFF0000;         // opaque red
    px[1] = 0x80400000;         // half transparent, premultiplied dark red
    px[stride + 2] = 0x00000000;
    px[2 * stride + 3] = 0xFF00FF00;
    std::vector<unsigned char> png = render::encodePng(b);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    std::string path = outPath("alpha.png");
    ASSERT_TRUE(render::writePng(b, path));
    Bitmap back = Bitmap::fromPng(path);
    ASSERT_EQ(back.width(), 4);
    EXPECT_EQ(back.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back.pixel(1, 0) >> 24, 0x80u);
    EXPECT_EQ(back.pixel(2, 1), 0u);
    EXPECT_EQ(back.pixel(3, 2), 0xFF00FF00u);

    std::string error;
    EXPECT_FALSE(render::writePng(Bitmap(), outPath("none.png"), &error));
    EXPECT_FALSE(render::writePng(b, "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

// The export and capture threads are counted from the cores the process may run on, not from the
// machine's: pinned to fewer cores, it starts fewer threads.
TEST(Render, ThreadsAreCountedFromTheCoresThisThreadMayRunOn) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mine)) cores.push_back(c);
    if (cores.size() < 2) GTEST_SKIP() << "one usable core: nothing to pin to fewer";
    struct Restore {
        cpu_set_t set;
        ~Restore() { sched_setaffinity(0, sizeof set, &set); }
    } restore{mine};
    for (std::size_t pinned : {std::size_t{1}, std::size_t{3}}) {
        if (pinned >= cores.size()) continue;
        SCOPED_TRACE(std::to_string(pinned) + " of " + std::to_string(cores.size()) + " cores");
        cpu_set_t few;
        CPU_ZERO(&few);
        for (std::size_t i = 0; i < pinned; ++i) CPU_SET(cores[i], &few);
        ASSERT_EQ(sched_setaffinity(0, sizeof few, &few), 0);
        EXPECT_EQ(render::usableCores(), static_cast<int>(pinned));
        EXPECT_EQ(render::workerThreads(100, 0), static_cast<int>(pinned));
        EXPECT_EQ(render::workerThreads(100, 3), 3);  // a count asked for is kept
        EXPECT_EQ(render::workerThreads(2, 0), std::min<int>(2, static_cast<int>(pinned)));
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof mine, &mine), 0);
    EXPECT_EQ(render::workerThreads(100, 0), std::min<int>(4, static_cast<int>(cores.size())));  // at most four
}

// The encoding deflates strips of rows on several threads: the bytes are the same whatever the
// thread count, and the file reads back pixel for pixel (one valid zlib stream, its checksum
// over every strip), for heights on and off the strip size, opaque and transparent.
TEST(Render, PngBytesAreTheSameOnAnyThreadCountAndReadBack) {
    const struct {
        int w, h;
        bool opaque;
    } cases[] = {{1, 1, true}, {480, 5040, true}, {37, 129, false}, {300, 128, true}, {2000, 3, false}, {5, 257, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.opaque ? " opaque" : ""));
        Bitmap b(c.w, c.h, c.opaque);
        auto* px = reinterpret_cast<std::uint32_t*>(b.data());
        const int stride = b.stride() / 4;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Flat bands with some noise, as a comic page has.
                std::uint32_t v = ((y / 40) % 3 == 0) ? 0xFFFFF6E5u : 0xFF5AA9E6u;
                if ((x * 7 + y * 13) % 31 == 0) v = 0xFF000000u | static_cast<std::uint32_t>(x * 2654435761u ^ y);
                if (!c.opaque && x % 5 == 0) v = 0x80400000u;  // half see-through, premultiplied
                px[y * stride + x] = v;
            }

        const std::vector<unsigned char> one = render::encodePng(b, 1);
        ASSERT_FALSE(one.empty());
        for (int threads : {2, 4, 7, 0}) EXPECT_EQ(render::encodePng(b, threads), one) << threads << " threads";
        const std::string path = outPath("strips.png");
        ASSERT_TRUE(render::writePng(b, path));
        Bitmap back = Bitmap::fromPng(path);
        ASSERT_EQ(back.width(), c.w);
        ASSERT_EQ(back.height(), c.h);
        int off = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (back.pixel(x, y) != b.pixel(x, y)) ++off;
        EXPECT_EQ(off, 0);
    }
}

// The screen keeps costly pictures from frame to frame; what it shows must stay what a fresh
// drawing shows, also after pictures move, turn, scale or change tint.
TEST(Render, KeptPicturesDrawLikeFreshOnes) {
    Stage stage(240, 160);
    std::vector<std::shared_ptr<DisplayObject>> objects;
    for (int i = 0; i < 6; ++i) {
        auto o = colourful();
        o->setPosition(10 + (i % 2) * 110, 10 + (i / 2) * 50);
        stage.root().addChild(o);
        objects.push_back(o);
    }
    auto compare = [&](const char* when) { EXPECT_LT(offFromFresh(stage, render::drawStage(stage)), 10) << when; };
    compare("first frame");
    compare("second frame");
    objects[0]->setX(10.5);  // a sub-pixel move
    objects[1]->setRotation(20);
    objects[2]->setScale(-1, 0.8);
    objects[3]->setTint(art::Color::rgb(0x00FF00));
    objects[4]->setAlpha(0.5);
    objects[5]->setY(113.25);
    compare("after changes");
    objects[3]->setTint(std::nullopt);
    objects[1]->setRotation(0);
    compare("after changing back");
}

// A big kept picture is copied where it is opaque and blended around that: a panel, a rounded
// one, and one with a see-through window off its middle (which must still show what is under
// it), each over a backdrop, plain and under a round mask.
TEST(Render, BigKeptPicturesShowWhatIsUnderTheirSeeThroughParts) {
    auto panel = [](art::draw::Path path, bool evenOdd = false) {
        art::Graphic g;
        g.shapes.push_back(shapeOf(std::move(path), solid(0xFFC93C), solid(0x2E2A35), 4));
        g.shapes.back().evenOdd = evenOdd;
        return g;
    };
    art::draw::Path window = art::draw::rect(0, 0, 200, 150);
    const art::draw::Path hole = art::draw::rect(130, 60, 40, 30);
    window.insert(window.end(), hole.begin(), hole.end());
    const struct {
        const char* name;
        art::Graphic g;
    } cases[] = {
        {"panel", panel(art::draw::rect(0, 0, 200, 150))},
        {"rounded panel", panel(art::draw::rect(0, 0, 200, 150, 30))},
        {"panel with a window", panel(window, true)},
    };
    for (const auto& c : cases) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (masked ? ", masked" : ""));
            Stage stage(240, 200);
            stage.root().addChild(boxShape(0, 0, 240, 200, 0x5AA9E6));
            auto shape = std::make_shared<Shape>(c.g);
            shape->setPosition(20, 25);
            stage.root().addChild(shape);
            if (masked) {
                art::Graphic round;
                round.shapes.push_back(shapeOf(art::draw::ellipse(120, 100, 90, 80), solid(0)));
                auto mask = std::make_shared<Shape>(round);
                stage.root().addChild(mask);
                shape->setMask(mask);
            }
            render::drawStage(stage);
            const Bitmap screen = render::drawStage(stage);  // from the kept picture
            EXPECT_LT(offFromFresh(stage, screen), masked ? 60 : 10);  // a mask's edge is blended a little otherwise
        }
    }
}

// An animating clip shows the same looks again and again: a pulse that scales, a turn, a part
// that comes back (eyes that blink). Once a cycle has played, the screen draws every frame from
// kept pictures, each frame still showing its own look.
TEST(Render, AnAnimationThatHasPlayedOnceIsDrawnFromKeptPictures) {
    art::Graphic g;
    g.shapes.push_back(shapeOf(art::draw::ellipse(0, 0, 40, 24), solid(0xFFC93C), solid(0x2E2A35), 3));
    art::Graphic blink;
    blink.shapes.push_back(shapeOf(art::draw::ellipse(0, 0, 12, 4), solid(0x5AA9E6), solid(0x2E2A35), 2));
    art::Placement pulse = graphicAt(1, 12, g);
    pulse.transform.x = 60;
    pulse.transform.y = 50;
    art::Transform big = pulse.transform;
    big.scaleX = big.scaleY = 1.3;
    big.rotation = 30;
    pulse.tween = {{1, pulse.transform}, {7, big}, {12, pulse.transform}};
    art::Placement eyes = graphicAt(5, 6, blink);  // leaves and comes back every cycle
    eyes.transform.x = 60;
    eyes.transform.y = 50;
    add(symbol("t_pulse", 12, {pulse, eyes}));
    Stage stage(120, 100);
    auto clip = create<Clip>("t_pulse");
    stage.root().addChild(clip);
    std::vector<std::vector<unsigned char>> firstCycle;
    auto frameBytes = [&] { return bytesOf(render::drawStage(stage)); };
    for (int f = 1; f <= 12; ++f) {
        clip->gotoAndStop(f);
        firstCycle.push_back(frameBytes());
    }
    const std::uint64_t made = render::keptPictures().made;
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int f = 1; f <= 12; ++f) {
            clip->gotoAndStop(f);
            EXPECT_EQ(frameBytes(), firstCycle[f - 1]) << "frame " << f << " shows another look";
        }
    }
    EXPECT_EQ(render::keptPictures().made, made) << "pictures made again for frames already seen";
    const render::KeptPictures k = render::keptPictures();
    EXPECT_LE(k.bytes, k.budget + (2u << 20));
}

// Loops whose looks together outgrow the budget (twelve pulses of a big ring): the budget fills
// with the looks met first and the others are drawn directly, so later cycles make no picture,
// and every frame still shows its own look.
TEST(Render, AnimationsPastTheBudgetSettleInsteadOfMakingPicturesEveryFrame) {
    art::Graphic g;
    g.shapes.push_back(shapeOf(art::draw::ellipse(0, 0, 100, 100), solid(0x5AA9E6), solid(0x2E2A35), 6));
    std::vector<art::Placement> pulses;
    for (int i = 0; i < 12; ++i) {
        art::Placement p = graphicAt(1, 12, g);
        p.transform.x = 60 + (i % 4) * 120;
        p.transform.y = 60 + (i / 4) * 120;
        art::Transform big = p.transform;
        big.scaleX = big.scaleY = 1.3;
        p.tween = {{1, p.transform}, {7, big}, {12, p.transform}};
        pulses.push_back(p);
    }
    add(symbol("t_pulses", 12, pulses));
    Stage stage(480, 360);
    auto clip = create<Clip>("t_pulses");
    stage.root().addChild(clip);
    Bitmap frame(480, 360, true);
    auto frameBytes = [&] {
        render::drawStage(stage, frame);
        return bytesOf(frame);
    };
    std::vector<std::vector<unsigned char>> firstCycle;
    const std::uint64_t before = render::keptPictures().made;
    for (int f = 1; f <= 12; ++f) {
        clip->gotoAndStop(f);
        firstCycle.push_back(frameBytes());
    }
    const render::KeptPictures afterOne = render::keptPictures();
    ASSERT_GT(afterOne.made - before, 12u) << "the budget took no look beyond each picture's first";
    ASSERT_LT(afterOne.made - before, 12u * 12u) << "every look fitted: the case does not outgrow the budget";
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int f = 1; f <= 12; ++f) {
            clip->gotoAndStop(f);
            EXPECT_EQ(frameBytes(), firstCycle[f - 1]) << "cycle " << cycle << ", frame " << f;
        }
    }
    const render::KeptPictures k = render::keptPictures();
    EXPECT_EQ(k.made, afterOne.made) << "pictures made again for looks seen before";
    EXPECT_LE(k.bytes, k.budget + 12u * 280 * 280 * 4);
}

// The looks kept beyond each picture's latest stay within the screen's budget: a picture that
// keeps changing (a big one, turned a little every frame) gives up its oldest looks.
TEST(Render, KeptLooksStayWithinTheBudget) {
    art::Graphic g;
    g.shapes.push_back(shapeOf(art::draw::rect(0, 0, 400, 400, 30), solid(0xFF6F61), solid(0x2E2A35), 3));
    Stage stage(480, 480);
    auto big = std::make_shared<Shape>(g);
    big->setPosition(240, 240);
    stage.root().addChild(big);
    Bitmap frame(480, 480, true);
    for (int i = 0; i < 120; ++i) {
        big->setRotation(i * 0.5);
        render::drawStage(stage, frame);
        const render::KeptPictures k = render::keptPictures();
        ASSERT_LE(k.bytes, k.budget + 4 * 600 * 600) << "after " << i + 1 << " frames";
    }
}

// A capture draws a picture that repeats (a character on every page) once and copies it after;
// each copy must still show its own tint, transparency, mirroring and sub-pixel place.
TEST(Render, RepeatedPicturesInOneCaptureKeepTheirOwnLook) {
    art::Graphic g;
    g.shapes.push_back(shapeOf(art::draw::ellipse(30, 30, 25, 20), solid(0xFFC93C), solid(0x2E2A35), 3));
    add(symbol("t_repeated", 1, {graphicAt(1, 1, g)}));
    struct Case {
        double x, y, scaleX;
        std::optional<art::Color> tint;
        double alpha;
    };
    const Case cases[] = {
        {0, 0, 1, std::nullopt, 1},
        {70, 0, 1, art::Color::rgb(0xFF0000), 1},
        {140, 0, 1, art::Color::rgb(0x0000FF), 1},
        {210.5, 0.25, 1, std::nullopt, 1},
        {60, 70, -1, std::nullopt, 1},
        {70, 70, 1, std::nullopt, 0.5},
        {140, 70, 1, art::Color::rgb(0xFF0000), 1},
        {210, 70, 1, std::nullopt, 1},
    };
    auto make = [](const Case& c) {
        auto clip = create<Clip>("t_repeated");
        clip->setPosition(c.x, c.y);
        clip->setScale(c.scaleX, 1);
        clip->setTint(c.tint);
        clip->setAlpha(c.alpha);
        return clip;
    };
    auto all = sprite("all");
    for (const Case& c : cases) all->addChild(make(c));
    const Rect area{0, 0, 280, 140};
    Bitmap together = render::capture(*all, area);
    for (const Case& c : cases) {
        auto alone = sprite("alone");
        alone->addChild(make(c));
        Bitmap one = render::capture(*alone, area);
        const int left = static_cast<int>(c.scaleX < 0 ? c.x - 60 : c.x), top = static_cast<int>(c.y);
        int off = 0;
        for (int y = top; y < top + 62; ++y)
            for (int x = left; x < left + 62; ++x)
                if (!near(rgbAt(together, x, y), rgbAt(one, x, y), 4)) ++off;
        EXPECT_EQ(off, 0) << "the copy at " << c.x << ", " << c.y;
    }
}

// A tall column whose pictures cross the edges of the bands a capture is drawn in: copies of
// one picture at whole and sub-pixel offsets, tinted, see-through, mirrored and turned;
// lettering with an outline, a gradient, text fields, a mask of one shape and one of several.
std::shared_ptr<DisplayObject> bandColumn() {
    auto column = sprite("column");
    art::Graphic lettering;
    art::StaticText t;
    t.text = "쾅! 두근두근";
    t.style = style("NanumGothic", 40, 0xFFFFFF);
    t.outline = art::Color::rgb(0x000000);
    t.outlineWidth = 3;
    lettering.texts.push_back(t);
    art::Graphic glow;
    art::Paint radial;
    radial.kind = art::Paint::Kind::Radial;
    radial.x0 = radial.y0 = radial.x1 = radial.y1 = 60;
    radial.r1 = 60;
    radial.stops = {{0, art::Color::rgb(0xFFFFFF)}, {1, art::Color::rgb(0x5AA9E6, 0.2)}};
    glow.shapes.push_back(shapeOf(art::draw::ellipse(60, 60, 60, 60), radial));
    for (int row = 0; row < 12; ++row) {
        const double y = 230.0 + 128.0 * row + (row % 3) * 0.37;
        for (int k = 0; k < 5; ++k) {
            auto c = colourful();
            c->setPosition(10 + 92.0 * k + (row % 2) * 0.5, y + k * 11);
            if (k == 1) c->setTint(art::Color::rgb(0xC93C3C));
            if (k == 2) c->setAlpha(0.5);
            if (k == 3) c->setScale(-1.5, 1.5), c->setX(c->x() + 90);
            if (k == 4) c->setRotation(30 + row);
            column->addChild(c);
        }
        auto say = std::make_shared<Shape>(lettering);
        say->setPosition(20 + row * 7, y + 30);
        column->addChild(say);
        auto light = std::make_shared<Shape>(glow);
        light->setPosition(300, y - 40);
        column->addChild(light);
        auto field = textField("가나다 라마바사 아자차카 " + std::to_string(row), {0, 0, 160, 70}, 20);
        field->setPosition(250, y + 10);
        column->addChild(field);
    }
    auto one = sprite("one", 0, 480);
    one->addChild(boxShape(0, 0, 480, 300, 0x5AA9E6, "sky"));
    one->addChild(colourful());
    auto oneMask = std::make_shared<Shape>(art::Graphic{{shapeOf(art::draw::ellipse(240, 150, 200, 120), solid(0))}, {}});
    oneMask->setY(480);
    column->addChild(one);
    column->addChild(oneMask);
    one->setMask(oneMask);
    auto several = sprite("several", 0, 1000);
    several->addChild(boxShape(0, 0, 480, 400, 0xFFC93C, "ground"));
    auto parts = sprite("parts", 0, 1000);
    parts->addChild(boxShape(10, 10, 200, 300, 0, "left"));
    parts->addChild(std::make_shared<Shape>(art::Graphic{{shapeOf(art::draw::ellipse(330, 200, 120, 180), solid(0))}, {}}));
    column->addChild(several);
    column->addChild(parts);
    several->setMask(parts);
    return column;
}

// Large pictures, each shown twice: more than a capture keeps, so some are drawn each time.
std::shared_ptr<DisplayObject> pastThePoolsBudget() {
    auto column = sprite("big");
    for (int k = 0; k < 4; ++k) {
        art::Graphic g;
        g.shapes.push_back(shapeOf(art::draw::ellipse(600, 600, 590 - 20 * k, 580), solid(0x336699 + 0x202020 * k),
                                   solid(0x000000), 4));
        for (int copy = 0; copy < 2; ++copy) {
            auto s = std::make_shared<Shape>(g);
            s->setPosition(-400 + 60.0 * copy, -300 + 900.0 * k + 450 * copy);
            column->addChild(s);
        }
    }
    return column;
}

TEST(Render, CaptureInBandsOnSeveralThreadsGivesTheSamePixels) {
    struct Case {
        const char* scene;
        std::shared_ptr<DisplayObject> (*build)();
        Rect area;
    };
    const Case cases[] = {
        {"pictures across the band edges", bandColumn, {0, 0, 480, 1900}},
        {"the same, from an offset", bandColumn, {-13.5, 101.25, 480, 1700}},
        {"past the pool's budget", pastThePoolsBudget, {0, 0, 480, 3700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto scene = c.build();
        const Bitmap once = render::capture(*scene, c.area, 1);
        ASSERT_FALSE(once.empty());
        for (int threads : {2, 3, 4}) {
            const Bitmap bands = render::capture(*scene, c.area, threads);
            ASSERT_EQ(bands.height(), once.height());
            int rowsOff = 0;
            for (int y = 0; y < once.height(); ++y)
                rowsOff += std::memcmp(once.data() + std::size_t(y) * once.stride(),
                                       bands.data() + std::size_t(y) * bands.stride(), std::size_t(once.width()) * 4) != 0;
            EXPECT_EQ(rowsOff, 0) << threads << " threads";
        }
        render::writePng(once, outPath(std::string("bands_") + (c.build == bandColumn ? "column" : "budget") + ".png"));
    }
}

// ---------------------------------------------------------------- pictures

// Compares with a tolerance for font rasterising differences; FRAMELO_UPDATE_PICTURES=1
// writes the expected pictures instead.
void expectPicture(const Bitmap& got, const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path() / "pictures";
    std::string expected = (dir / name).string();
    render::writePng(got, outPath(name));
    if (std::getenv("FRAMELO_UPDATE_PICTURES")) {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(render::writePng(got, expected));
        return;
    }
    Bitmap want = Bitmap::fromPng(expected);
    ASSERT_FALSE(want.empty()) << "missing " << expected;
    ASSERT_EQ(want.width(), got.width());
    ASSERT_EQ(want.height(), got.height());
    long off = 0, total = 0;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            RGB a = rgbAt(got, x, y), e = rgbAt(want, x, y);
            int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
            total += d;
            if (d > 40) ++off;
        }
    }
    long pixels = long(got.width()) * got.height();
    EXPECT_LT(off, pixels / 200) << name << ": " << off << " pixels differ (see " << outPath(name) << ")";
    EXPECT_LT(double(total) / pixels, 3.0) << name;
}

TEST(Pictures, ButtonsLetteringAndTransforms) {
    auto scene = sprite("scene");
    art::Graphic sky;
    art::Paint grad;
    grad.kind = art::Paint::Kind::Linear;
    grad.x0 = 0; grad.y0 = 0; grad.x1 = 0; grad.y1 = 120;
    grad.stops = {{0, art::Color::rgb(0x5AA9E6)}, {1, art::Color::rgb(0xFFF6E5)}};
    sky.shapes.push_back(shapeOf(art::draw::rect(0, 0, 240, 120), grad));
    scene->addChild(std::make_shared<Shape>(sky));

    art::Graphic button;
    button.shapes.push_back(shapeOf(art::draw::rect(13, 13, 100, 40, 14), solid(0x2E2A35, 0.2)));
    button.shapes.push_back(shapeOf(art::draw::rect(10, 10, 100, 40, 14), solid(0xFF6F61), solid(0x2E2A35), 2));
    art::StaticText label;
    label.text = "저장";
    label.style = style("NanumSquareRound", 20, 0xFFFFFF, art::Align::Center);
    label.style.bold = true;
    label.x = 10; label.y = 18; label.w = 100; label.h = 30;
    button.texts.push_back(label);
    scene->addChild(std::make_shared<Shape>(button));

    art::Graphic letters;
    art::StaticText boom;
    boom.text = "쾅!";
    boom.style = style("NanumBrush", 44, 0xFFC93C);
    boom.outline = art::Color::rgb(0x2E2A35);
    boom.outlineWidth = 3;
    boom.x = -30; boom.y = -26;
    letters.texts.push_back(boom);
    auto lettering = std::make_shared<Shape>(letters);
    lettering->setPosition(175, 40);
    lettering->setRotation(-15);
    scene->addChild(lettering);

    auto heart = std::make_shared<Shape>(box(-15, -10, 30, 20, 0x5CC48C));
    heart->setPosition(60, 90);
    heart->setRotation(30);
    heart->setScale(-1.5, 1);
    heart->setAlpha(0.7);
    scene->addChild(heart);

    expectPicture(render::capture(*scene, {0, 0, 240, 120}), "buttons_lettering.png");
}

TEST(Pictures, KoreanBalloonWrapsByWords) {
    auto scene = sprite("scene");
    art::Graphic balloon;
    balloon.shapes.push_back(shapeOf(art::draw::ellipse(110, 60, 104, 52), solid(0xFFFFFF), solid(0x2E2A35), 3));
    scene->addChild(std::make_shared<Shape>(balloon));
    auto say = textField("오늘은 정말 날씨가 좋네요 산책하러 갈까요?", {0, 0, 150, 90}, 18);
    say->setAlign(art::Align::Center);
    say->setPosition(35, 22);
    scene->addChild(say);
    expectPicture(render::capture(*scene, {0, 0, 220, 120}), "korean_balloon.png");
}

}  // namespace

// Path data, the drawing toolkit and the widgets of the house style.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/art/Draw.hpp"
#include "platform/art/Format.hpp"
#include "platform/art/SvgPath.hpp"
#include "platform/art/Widgets.hpp"

namespace fl::art {
namespace {

using Op = PathCmd::Op;

// A path written compactly: "M0,0 L10,0 C1,2,3,4,5,6 Z".
std::string show(const draw::Path& path) {
    std::string out;
    for (const PathCmd& c : path) {
        if (!out.empty()) out += ' ';
        // How many operands the command carries: three points for a curve, none for a close, one
        // point for a move or a line.
        const int n = c.op == Op::Curve ? 6 : c.op == Op::Close ? 0 : 2;
        out += c.op == Op::Move ? "M" : c.op == Op::Line ? "L" : c.op == Op::Curve ? "C" : "Z";
        for (int i = 0; i < n; ++i) {
            char buf[32];
            // Rounding to thousandths hides floating-point noise from curves, and adding 0.0 turns
            // a negative zero into plain 0, which would otherwise print as "-0".
            std::snprintf(buf, sizeof buf, "%s%g", i ? "," : "", std::round(c.v[i] * 1000) / 1000 + 0.0);
            out += buf;
        }
    }
    return out;
}

TEST(ArtPath, SvgCommands) {
    // Worked cases: Q 3 3 6 0 becomes a cubic whose controls lie two thirds of the way to (3,3),
    // at (2,2) and (4,2). T then reflects (3,3) about (6,0) to (9,-3), giving (8,-2) and (10,-2).
    // For s, the last control (3,4) reflected about (5,6) is (7,8).
    const std::pair<const char*, const char*> cases[] = {
        {"M 10 20 L 30 40 Z", "M10,20 L30,40 Z"},
        {"m10 20 l5 5 h10 v-5 z", "M10,20 L15,25 L25,25 L25,20 Z"},
        {"M0 0 10 10 20 0", "M0,0 L10,10 L20,0"},              // pairs after M are lines
        {"m1 1 2 2", "M1,1 L3,3"},                             // relative too
        {"M1.5.5-2e1 3", "M1.5,0.5 L-20,3"},                   // numbers run together
        {"M0,0H5V5H0z", "M0,0 L5,0 L5,5 L0,5 Z"},
        {"M0 0 C 1 2 3 4 5 6", "M0,0 C1,2,3,4,5,6"},
        {"M0 0 c 1 2 3 4 5 6 s 1 1 2 2", "M0,0 C1,2,3,4,5,6 C7,8,6,7,7,8"},  // S reflects the last control
        {"M0 0 S 1 1 2 2", "M0,0 C0,0,1,1,2,2"},               // S without a curve before it
        {"M0 0 Q 3 3 6 0", "M0,0 C2,2,4,2,6,0"},               // quadratic raised to cubic
        {"M0 0 Q 3 3 6 0 T 12 0", "M0,0 C2,2,4,2,6,0 C8,-2,10,-2,12,0"},
        {"M 0 0 L 5 5 Z L 1 0", "M0,0 L5,5 Z L1,0"},
        {"M-100000 100000 L1e5 -1e5", "M-100000,100000 L100000,-100000"},  // the bounds themselves
        {"M0,0 A1e-300,1 0 0 1 10,0", "M0,0 L10,0"},  // radii too small to compute with are none
        {"  ", ""},
    };
    for (const auto& [d, expected] : cases) EXPECT_EQ(show(parsePath(d)), expected) << d;
}

TEST(ArtPath, ArcsFollowTheirEllipse) {
    // Half a circle of radius 10 around (10, 0), sweeping through (10, 10).
    draw::Path p = parsePath("M 0 0 A 10 10 0 0 0 20 0");
    // The move and two curves, one for each quarter of the circle.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].op, Op::Curve);
    EXPECT_DOUBLE_EQ(p[2].v[4], 20);
    EXPECT_DOUBLE_EQ(p[2].v[5], 0);
    EXPECT_NEAR(p[1].v[4], 10, 1e-9);  // the quarter point
    EXPECT_NEAR(p[1].v[5], 10, 1e-9);
    // The large-arc flag takes the long way round; radii too small are scaled up to reach.
    draw::Path big = parsePath("M 0 0 a 10 10 0 1 1 10 10");
    EXPECT_EQ(big.size(), 4u);  // three quarters of a circle
    draw::Path grown = parsePath("M 0 0 A 1 1 0 0 1 20 0");
    // A radius of 1 cannot span the 20 units between the ends, so it grows to 10, the smallest
    // that reaches, and the arc becomes a half circle in two curves.
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_NEAR(grown[1].v[4], 10, 1e-9);  // over the top, radius 10
    EXPECT_NEAR(grown[1].v[5], -10, 1e-9);
    EXPECT_NEAR(grown.back().v[4], 20, 1e-9);
}

TEST(ArtPath, MalformedPathData) {
    // Each case pairs bad data with a fragment its message must hold. Positions count from 1: "M
    // 1" has three characters, and the missing number is reported at character 4, just past the
    // end.
    const std::pair<const char*, const char*> cases[] = {
        {"L 1 2", "must begin with M"},
        {"5 5", "must begin with M"},
        {"M 1", "a number was expected at character 4"},
        {"M 0 0 X 3", "unknown path command 'X'"},
        {"M 0 0 A 1 1 0 2 0 3 3", "arc flag"},
        {"M 0 0 Z 5", "a number after Z"},
        {"M 0 0 L 1e999 3", "bad number"},
        // Numbers out of bounds, which an arc would otherwise turn into NaN.
        {"M0,1e308 A1,1 0 0 1 0,0", "between -100000 and 100000 at character 4"},
        {"M 0 0 L 3 -100000.5", "between -100000 and 100000 at character 11"},
        {"M 0 0 A 200000 1 0 0 1 5 5", "between -100000 and 100000"},
        {"M 0 0 L . 3", "a number was expected"},
    };
    for (const auto& [d, message] : cases) {
        try {
            parsePath(d);
            // Reached when the parser accepts the bad data, as a throw skips it.
            ADD_FAILURE() << d << ": no error";
        } catch (const PathSyntaxError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << d << ": " << e.what();
        }
    }
}

TEST(ArtDraw, Primitives) {
    // A corner radius never exceeds half the shorter side.
    EXPECT_EQ(show(draw::rect(0, 0, 10, 4, 9)).substr(0, 11), "M2,0 L8,0 C");
    // The 5 counts tips and the 10 is their distance from the centre: five tips and the five
    // corners between them make ten points.
    draw::Path s = draw::star(0, 0, 5, 10, 4);
    EXPECT_EQ(s.size(), 11u);  // ten corners and the close
    EXPECT_NEAR(s[0].v[0], 0, 1e-9);
    EXPECT_NEAR(s[0].v[1], -10, 1e-9);  // first tip straight up
    draw::Path b1 = draw::blob(50, 50, 20, 10, 7), b2 = draw::blob(50, 50, 20, 10, 7);
    // The last argument seeds the uneven outline: the same seed repeats it exactly, another
    // changes it.
    EXPECT_EQ(b1, b2);
    EXPECT_NE(b1, draw::blob(50, 50, 20, 10, 8));
    EXPECT_EQ(b1.back().op, Op::Close);
    const draw::Bounds bb = draw::bounds(b1);
    // The outline wobbles, so its centre and width are held to loose limits, not exact values.
    EXPECT_NEAR(bb.centerX(), 50, 12);
    EXPECT_LT(bb.width(), 60);
    Transform t;
    t.x = 100, t.scaleX = -2, t.rotation = 90;
    // The order is scale, rotate, move. The point (1,0) scales to (-2,0), turns to (0,-2) and
    // lands on (100,-2); (0,1) turns to (-1,0) and lands on (99,0).
    EXPECT_EQ(show(draw::transformed(draw::line(1, 0, 0, 1), t)), "M100,-2 L99,0");
    // Points move halfway towards (5,5): 0 becomes 2.5 and 10 becomes 7.5.
    EXPECT_EQ(show(draw::scaledAbout(draw::line(0, 0, 10, 10), 5, 5, 0.5, 0.5)), "M2.5,2.5 L7.5,7.5");
}

TEST(ArtDraw, OneSoftShadePerShape) {
    Graphic g;
    const draw::Path body = draw::circle(40, 40, 30);
    draw::addShaded(g, body, house::sky);
    // The order is the drawing order: the whole body in the shade colour, a smaller lit copy over
    // it, then an outline without fill on top.
    ASSERT_EQ(g.shapes.size(), 3u);
    EXPECT_EQ(g.shapes[0].fill.color, draw::shade(house::sky));
    EXPECT_EQ(g.shapes[1].fill.color, house::sky);
    const draw::Bounds outer = draw::bounds(body), lit = draw::bounds(g.shapes[1].path);
    EXPECT_GT(lit.x0, outer.x0);  // the lit copy stays inside the body...
    EXPECT_GT(lit.y0, outer.y0);
    EXPECT_LT(outer.x1 - lit.x1, outer.x1 - outer.x0);
    EXPECT_GT(outer.x1 - lit.x1, lit.x0 - outer.x0);  // ...leaving the shade on the lower right
    EXPECT_FALSE(g.shapes[2].fill.visible());
    EXPECT_EQ(g.shapes[2].stroke.color, house::ink);
    EXPECT_EQ(g.shapes[2].lineWidth, 3);

    const Color half = draw::mix(house::white, house::black, 0.5);
    EXPECT_DOUBLE_EQ(half.r, 0.5);
    const Color dim = draw::shade(Color::rgb(0xFFFFFF, 0.5), 0.5);
    EXPECT_LT(dim.r, 1);
    // Darkening changes the colour channels and leaves the opacity alone.
    EXPECT_EQ(dim.a, 0.5);
    EXPECT_EQ(draw::lighten(house::ink, 1), house::white);
}

TEST(ArtDraw, VariationDependsOnlyOnTheNumbers) {
    // a and b share numbers and name; c differs in one number and d in the name alone. Either
    // difference must give another sequence.
    draw::Variation a({3, 12}, "hair"), b({3, 12}, "hair"), c({3, 13}, "hair"), d({3, 12}, "eyes");
    std::vector<std::uint32_t> sa, sb, sc, sd;
    for (int i = 0; i < 8; ++i) sa.push_back(a.next()), sb.push_back(b.next()), sc.push_back(c.next()), sd.push_back(d.next());
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    EXPECT_NE(sa, sd);
    draw::Variation v(7);
    for (int i = 0; i < 100; ++i) {
        const int p = v.pick(5);
        // The upper bound is excluded, for pick as for range, so pick(5) can index a list of five.
        EXPECT_TRUE(p >= 0 && p < 5);
        const double r = v.range(2, 3);
        EXPECT_TRUE(r >= 2 && r < 3);
    }
    // No choices at all gives 0 instead of an error.
    EXPECT_EQ(v.pick(0), 0);
    EXPECT_EQ(draw::hashNumbers({1001}, "bg"), draw::hashNumbers({1001}, "bg"));

    // Neighbours in a strip always differ, and every choice gets used.
    for (int count = 2; count <= 12; ++count) {
        std::set<int> used;
        // Forty-one steps go round even the largest count, 12, more than three times, enough for
        // every choice to turn up.
        for (int n = 0; n <= 40; ++n) {
            const int i = draw::cycleIndex(n, count, "pets");
            ASSERT_TRUE(i >= 0 && i < count);
            EXPECT_NE(i, draw::cycleIndex(n + 1, count, "pets")) << count << " " << n;
            used.insert(i);
        }
        EXPECT_EQ(used.size(), static_cast<std::size_t>(count));
    }
    // With a single choice, neighbours cannot differ, and the index is 0.
    EXPECT_EQ(draw::cycleIndex(5, 1), 0);
    EXPECT_EQ(draw::cycleIndex(10001001, 7, "x"), draw::cycleIndex(10001001, 7, "x"));
}

TEST(ArtWidgets, ButtonInHouseStyle) {
    widgets::Button b;
    b.label = "예";
    b.x = 40, b.y = 500;
    const Graphic g = widgets::button(b);
    ASSERT_EQ(g.shapes.size(), 2u);
    const Shape& shadow = g.shapes[0];
    const Shape& face = g.shapes[1];
    EXPECT_EQ(shadow.fill.color, draw::withAlpha(house::ink, 0.2));
    EXPECT_FALSE(shadow.stroke.visible());
    EXPECT_DOUBLE_EQ(draw::bounds(shadow.path).y0 - draw::bounds(face.path).y0, 3);
    // The outline starts where the top left corner ends, so its first x less the button's x is the
    // radius.
    EXPECT_EQ(face.path[0].v[0] - 40, 14);  // the corner radius
    EXPECT_EQ(face.fill.color, house::coral);
    EXPECT_EQ(face.stroke.color, house::ink);
    EXPECT_EQ(face.lineWidth, 2);
    ASSERT_EQ(g.texts.size(), 1u);
    const StaticText& label = g.texts[0];
    EXPECT_EQ(label.text, "예");
    EXPECT_EQ(label.style.font, "NanumSquareRound");
    EXPECT_TRUE(label.style.bold);
    EXPECT_EQ(label.style.align, Align::Center);
    EXPECT_GE(label.style.size, 20);
    EXPECT_LE(label.style.size, 26);
    // The label is centred on the face, which by default is 160 wide and 56 high: hence 80 and 28.
    EXPECT_DOUBLE_EQ(label.x + label.w / 2, 40 + 80);
    EXPECT_DOUBLE_EQ(label.y + label.h / 2, 500 + 28);

    const std::pair<widgets::ButtonStyle, Color> faces[] = {
        {widgets::ButtonStyle::Primary, house::coral}, {widgets::ButtonStyle::Secondary, house::sky},
        {widgets::ButtonStyle::Muted, house::stone},   {widgets::ButtonStyle::Accent, house::sunflower},
        {widgets::ButtonStyle::Success, house::leaf},
    };
    for (const auto& [style, color] : faces) {
        b.style = style;
        // Shape 1 is the face; the style decides its colour.
        EXPECT_EQ(widgets::button(b).shapes[1].fill.color, color);
    }
}

TEST(ArtWidgets, CardTileScrimPanelLock) {
    widgets::Card c;
    c.h = 300;
    c.title = "저장";
    c.body = "1번 슬롯에 저장할까요?";
    Graphic card = widgets::card(c);
    const draw::Bounds face = draw::bounds(card.shapes[1].path);
    EXPECT_DOUBLE_EQ(face.width(), 400);
    EXPECT_DOUBLE_EQ(face.x0, 40);            // centred on the screen
    // The screen is 480 by 800, so a card 400 wide and 300 high starts at (40, 250).
    EXPECT_DOUBLE_EQ(face.y0, (800 - 300) / 2.0);
    EXPECT_EQ(card.shapes[1].path[0].v[0] - 40, 20);  // radius 20
    EXPECT_EQ(card.shapes.size(), 3u);                // shadow, face, the rule under the title
    ASSERT_EQ(card.texts.size(), 2u);
    EXPECT_EQ(card.texts[0].text, "저장");
    EXPECT_LT(card.texts[0].y, card.texts[1].y);
    EXPECT_LT(card.texts[1].y + card.texts[1].h, face.y1);

    widgets::Tile t;
    const Graphic tile = widgets::tile(t);
    EXPECT_DOUBLE_EQ(draw::bounds(tile.shapes[1].path).width(), 72);
    t.lit = true;
    // The lit state replaces the tile's own fill.
    EXPECT_EQ(widgets::tile(t).shapes[1].fill.color, house::coral);

    const Graphic scrim = widgets::scrim();
    ASSERT_EQ(scrim.shapes.size(), 1u);
    EXPECT_EQ(scrim.shapes[0].fill.color, draw::withAlpha(house::ink, 0.55));
    EXPECT_DOUBLE_EQ(draw::bounds(scrim.shapes[0].path).height(), 800);

    const Graphic panel = widgets::panel({});
    EXPECT_EQ(panel.shapes[0].lineWidth, 2);
    EXPECT_EQ(panel.shapes[0].fill.color, house::sky);

    const draw::Bounds lock = draw::bounds(widgets::lock(36, 36, 28).shapes[1].path);
    // The lock is centred at 36 with size 28, so it must keep within 14 of the centre.
    EXPECT_LE(lock.y1, 36 + 14);
    EXPECT_GE(lock.x0, 36 - 14);
}

TEST(ArtWidgets, DocumentWidgetsExpandToTheSameDrawing) {
    // Wraps one item in the smallest document that holds it and returns the graphic the parser
    // made, to compare with the same widget built directly in C++.
    auto drawOf = [](const std::string& item) {
        auto loaded = parseDocument(R"({"symbols": [{"name": "w", "placements": [{"draw": )" + item + "}]}]}", "w.json");
        return loaded.at(0).symbol.placements.at(0).graphic;
    };
    widgets::Button b;
    b.label = "아니오";
    b.style = widgets::ButtonStyle::Muted;
    // The named size is looked up here because the document gives it by name too.
    b.size = *widgets::buttonSize("small");
    b.x = 250, b.y = 520;
    EXPECT_EQ(drawOf(R"({"type": "button", "label": "아니오", "style": "muted", "size": "small", "x": 250, "y": 520})"),
              widgets::button(b));
    // An explicit "w" overrides the width of the named size and keeps its height.
    b.size.w = 130;
    EXPECT_EQ(drawOf(R"({"type": "button", "label": "아니오", "style": "muted", "size": "small", "x": 250, "y": 520, "w": 130})"),
              widgets::button(b));
    widgets::Card c;
    c.title = "알림";
    c.y = 100;
    EXPECT_EQ(drawOf(R"({"type": "card", "title": "알림", "y": 100})"), widgets::card(c));
    widgets::Panel p;
    p.fill = house::cream, p.h = 64, p.radius = 8;
    // The "strip" type is drawn by the panel widget, and its "r" is the panel's radius.
    EXPECT_EQ(drawOf(R"({"type": "strip", "fill": "cream", "h": 64, "r": 8})"), widgets::panel(p));
    EXPECT_EQ(drawOf(R"({"type": "scrim"})"), widgets::scrim());
    EXPECT_EQ(drawOf(R"({"type": "tile", "x": 8, "lit": true})"), widgets::tile({8, 0, 72, house::white, true}));
    EXPECT_EQ(drawOf(R"({"type": "lock", "cx": 5, "cy": 6})"), widgets::lock(5, 6));
    // Shapes of every item first, then the texts.
    const Graphic two = drawOf(R"([{"type": "button", "label": "예"}, {"type": "rect", "w": 5, "h": 5, "fill": "ink"}])");
    // The button brings its shadow and face and the rectangle one shape more; the label is the one
    // text.
    EXPECT_EQ(two.shapes.size(), 3u);
    EXPECT_EQ(two.texts.size(), 1u);
}

}  // namespace
}  // namespace fl::art

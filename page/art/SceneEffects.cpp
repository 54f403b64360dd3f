// Effects: comic marks and decorations centred on the origin, about 150 pixels across.

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "page/art/SceneParts.hpp"
#include "platform/art/Params.hpp"

namespace framelo::scene {

namespace {

// Draws one comic mark or decoration chosen by name. The entry point at the end reads the name
// from the request, finds the painter in a table, runs it on a fresh canvas and hands back the
// graphic collected there. The painters take nothing but the canvas and work around (0, 0) with y
// growing downwards; where shapes vary, their seeds are constants. Later shapes cover earlier
// ones, so the order of calls inside a painter is its depth order. Shared helpers build paths at
// the origin, then turn and place them.
constexpr double kPi = std::numbers::pi;

// Two mirrored curves run from the bottom tip at cy + s to the notch at cy - 0.45 s and back. With
// s = 40 the tip lies 40 below the centre and the notch 18 above it.
Path heartPath(double cx, double cy, double s) {
    draw::PathBuilder p;
    p.moveTo(cx, cy + s).curveTo(cx - s * 1.5, cy - s * 0.1, cx - s * 0.9, cy - s * 1.25, cx, cy - s * 0.45);
    p.curveTo(cx + s * 0.9, cy - s * 1.25, cx + s * 1.5, cy - s * 0.1, cx, cy + s);
    return p.close().take();
}

// The point is at cy - 1.4 s and the bottom is a half circle of radius s around cy + 0.3 s. With s
// = 10 the drop reaches 14 above and 13 below (cx, cy).
Path dropPath(double cx, double cy, double s) {
    draw::PathBuilder p;
    p.moveTo(cx, cy - s * 1.4).curveTo(cx + s * 0.3, cy - s * 0.8, cx + s, cy - s * 0.2, cx + s, cy + s * 0.3);
    p.arcTo(s, s, 0, false, true, cx - s, cy + s * 0.3);
    p.curveTo(cx - s, cy - s * 0.2, cx - s * 0.3, cy - s * 0.8, cx, cy - s * 1.4);
    return p.close().take();
}

// The path must be built around (0, 0), because that is the point it turns about before it moves
// to (x, y). The angle is in degrees and turns clockwise on the page, while the cos and sin calls
// here take radians.
Path turned(Path p, double deg, double x, double y) {
    Transform t;
    t.rotation = deg, t.x = x, t.y = y;
    return draw::transformed(p, t);
}

void shine(Canvas& c, double x, double y, double r) { c.fill(draw::ellipse(x, y, r, r * 0.65), hex(0xFFFFFF, 0.75)); }

// The shine is placed from x and y after the turn and ignores rot, so the light keeps coming from
// the upper left however the heart leans.
void heart(Canvas& c, double x, double y, double s, Color col, double rot = 0) {
    c.shaded(turned(heartPath(0, 0, s), rot, x, y), col, 0.16);
    shine(c, x - s * 0.45, y - s * 0.45, s * 0.2);
}

void sparkle(Canvas& c, double x, double y, double r, Color col) {
    c.flat(draw::star(x, y, 4, r, r * 0.3), col, 2.5);
}

// (x, y) is the centre of the first note head, and s scales the rest. A twin gets a second head
// 1.3 s to the right and 0.3 s higher; a single note gets a flag.
void note(Canvas& c, double x, double y, double s, Color col, bool twin) {
    c.flat(turned(draw::ellipse(0, 0, s * 0.55, s * 0.4), -20, x, y), col, 2.5);
    // The stem stands 0.5 s from the centre, just inside the head's half width of 0.55 s, so the
    // two stay joined at different sizes.
    c.inkLine(x + s * 0.5, y - 2, x + s * 0.5, y - s * 1.6, 3.5);
    if (twin) {
        c.flat(turned(draw::ellipse(0, 0, s * 0.55, s * 0.4), -20, x + s * 1.3, y - s * 0.3), col, 2.5);
        c.inkLine(x + s * 1.8, y - s * 0.3 - 2, x + s * 1.8, y - s * 1.9, 3.5);
        // The beam's upper corners are the tops of both stems. For s = 30 at (-42, 40) they are
        // (-27, -8) and (12, -17), and the beam is 0.4 s, or 12 px, thick.
        c.fill(draw::polygon({{x + s * 0.5, y - s * 1.6}, {x + s * 1.8, y - s * 1.9}, {x + s * 1.8, y - s * 1.5}, {x + s * 0.5, y - s * 1.2}}), ink());
    } else {
        draw::PathBuilder flag;
        flag.moveTo(x + s * 0.5, y - s * 1.6).quadTo(x + s * 1.2, y - s * 1.2, x + s * 1.0, y - s * 0.6);
        c.stroke(flag.take(), ink(), 3.5);
    }
}

// The seed shapes the lumpy edge. Callers here give each puff a seed of its own, so that clouds
// side by side do not share an outline.
void puff(Canvas& c, double x, double y, double r, Color col, std::uint32_t seed) {
    c.shaded(draw::blob(x, y, r, r * 0.8, seed, 7, 0.16), col, 0.12);
}

// Walks round the circle in 2 * points steps, with outer tips at even steps and inner corners at
// odd ones. Only the tips vary: r = 78 puts them between 66.3 and 85.8, while inner = 0.62 keeps
// the corners at 48.4.
void burst(Canvas& c, double r, Color col, int points, double inner, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "burst");
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * kPi / points;
        const double rr = i % 2 == 0 ? r * v.range(0.85, 1.1) : r * inner;
        pts.emplace_back(std::cos(a) * rr, std::sin(a) * rr);
    }
    c.shaded(draw::polygon(pts), col, 0.14);
}

void textMark(Canvas& c, const char* s, double x, double y, double w, double h, double size, Color fill) {
    c.write(s, x, y, w, h, "lettering", size, fill, 4);
}

// ---- the comic marks ----

void speed(Canvas& c) {
    for (int i = 0; i < 7; ++i) {
        // The remainder makes uneven lengths without random numbers: 90, 127, 104, 141, 118, 95,
        // 132. Each streak is a wedge with no height at x = -80 and 6 px at its right end.
        const double y = -60 + i * 20, len = 90 + (i * 37) % 60;
        c.fill(draw::polygon({{-80, y}, {-80 + len, y - 3}, {-80 + len, y + 3}}), ink());
    }
    puff(c, 50, 40, 26, white(), 3);
    puff(c, 70, 10, 18, white(), 4);
}

void hearts(Canvas& c) {
    heart(c, -22, 10, 40, hex(0xFF5A7A), -8);
    heart(c, 40, -36, 24, hex(0xF58FB4), 14);
    heart(c, 48, 40, 16, hex(0xFF8FA8), 20);
    sparkle(c, -60, -50, 12, hex(0xFFE066));
}

void sweat(Canvas& c) {
    c.shaded(turned(dropPath(0, 0, 36), 18, 6, 6), hex(0x8FD3F7), 0.15);
    shine(c, -4, 14, 8);
    c.shaded(turned(dropPath(0, 0, 14), 30, -50, -30), hex(0x8FD3F7), 0.15);
}

void sparkles(Canvas& c) {
    sparkle(c, -10, -6, 46, hex(0xFFE066));
    sparkle(c, 50, -50, 22, hex(0xFFFFFF));
    sparkle(c, 46, 46, 16, hex(0xFFE066));
    sparkle(c, -58, 50, 14, hex(0xFFFFFF));
    c.fill(draw::circle(-56, -48, 5), hex(0xFFE066));
}

void explosion(Canvas& c) {
    burst(c, 78, hex(0xFF8A3C), 11, 0.62, 1);
    // The smaller burst goes on top as the bright core, with another seed and point count so that
    // its tips do not follow those of the outer one.
    burst(c, 52, hex(0xFFE066), 9, 0.6, 2);
    textMark(c, "펑", -60, -50, 120, 100, 84, hex(0xFF5A3C));
}

void anger(Canvas& c) {
    // Four bulging veins around a gap: each the inner rim of a circle out on a diagonal.
    for (int i = 0; i < 4; ++i) {
        // The circle's centre is 120 out and its radius 70, so the vein comes within 50 px of the
        // origin. That leaves the gap in the middle.
        const double dir = (45 + i * 90) * kPi / 180, d = 120, r = 70;
        const double cx = std::cos(dir) * d, cy = std::sin(dir) * d;
        draw::PathBuilder p;
        for (int k = 0; k <= 10; ++k) {
            // dir + kPi points from the circle back to the origin. Eleven points, 0.085 rad apart,
            // spread 0.425 rad to either side of that direction.
            const double a = dir + kPi + (k - 5) * 0.085;
            const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            if (k == 0) p.moveTo(x, y);
            else p.lineTo(x, y);
        }
        const Path vein = p.take();
        // An open path has no fill to outline, so it is stroked twice: 26 px of ink, then 18 px of
        // red, which leaves 4 px of ink on both sides. Swapping the two would hide the red.
        c.stroke(vein, ink(), 26);
        c.stroke(vein, hex(0xFF3B3B), 18);
    }
}

void question(Canvas& c) {
    textMark(c, "?", -70, -80, 140, 150, 150, hex(0x5AA9E6));
    textMark(c, "?", 20, -90, 70, 70, 64, hex(0xB48CDE));
}

void exclamation(Canvas& c) {
    c.shaded(draw::polygon({{-16, -74}, {18, -74}, {8, 24}, {-6, 24}}), hex(0xFF6F61));
    c.shaded(draw::circle(1, 52, 16), hex(0xFF6F61));
    for (int s = -1; s <= 1; s += 2) {
        c.inkLine(s * 36, -60, s * 56, -74, 4);
        c.inkLine(s * 40, -30, s * 64, -30, 4);
    }
}

void notes(Canvas& c) {
    note(c, -42, 40, 30, hex(0xB48CDE), true);
    note(c, 34, -10, 26, hex(0x5AA9E6), false);
    sparkle(c, 40, 54, 12, hex(0xFFE066));
}

void dizzyStars(Canvas& c) {
    c.stroke(draw::ellipse(0, 0, 74, 26), ink(), 3);
    for (int i = 0; i < 4; ++i) {
        // The stars sit on the same 74 by 26 ellipse as the ring, a quarter turn apart. The extra
        // 0.4 rad keeps them off its far ends, and each is turned 12 degrees more than the last.
        const double a = i * kPi / 2 + 0.4;
        c.flat(draw::star(std::cos(a) * 74, std::sin(a) * 26, 5, 20, 9, i * 12.0), cycle(draw::itemPalette(), i, "dizzy"));
    }
}

void tears(Canvas& c) {
    // Both cheeks share one set of numbers; s = -1 and s = 1 mirror them across x = 0.
    for (int s = -1; s <= 1; s += 2) {
        draw::PathBuilder p;
        p.moveTo(s * 30, -60).quadTo(s * 54, -10, s * 40, 60).lineTo(s * 60, 66).quadTo(s * 76, -14, s * 44, -62).close();
        c.shaded(p.take(), hex(0x8FD3F7), 0.12);
        c.shaded(dropPath(s * 54, 76, 10), hex(0x8FD3F7), 0.12);
    }
}

void spiral(Canvas& c) {
    draw::PathBuilder p;
    for (int i = 0; i <= 80; ++i) {
        // Eighty steps of 0.2 rad make 16 rad, about two and a half turns, while the radius grows
        // from 4 to 76.
        const double a = i * 0.2, r = 4 + i * 0.9;
        if (i == 0) p.moveTo(std::cos(a) * r, std::sin(a) * r);
        else p.lineTo(std::cos(a) * r, std::sin(a) * r);
    }
    const Path sp = p.take();
    // As with the anger veins, a wide ink stroke under a narrower coloured one gives an outline,
    // here (11 - 5) / 2 = 3 px.
    c.stroke(sp, ink(), 11);
    c.stroke(sp, hex(0xB48CDE), 5);
}

void lightbulb(Canvas& c) {
    for (int i = 0; i < 7; ++i) {
        // Seven rays at 30 degree steps run from straight left over the top to straight right. The
        // lower half stays free for the base. They are centred on the bulb at (0, -20), not on the
        // origin.
        const double a = -kPi + i * kPi / 6;
        c.inkLine(std::cos(a) * 58, -20 + std::sin(a) * 58, std::cos(a) * 76, -20 + std::sin(a) * 76, 4);
    }
    c.shaded(draw::circle(0, -20, 40), hex(0xFFE066));
    // The base starts at y = 18 and the glass ends at 20, so drawing the base second hides the
    // bottom of the bulb's outline.
    c.flat(draw::rect(-18, 18, 36, 30, 6), hex(0xB9B4C0));
    c.inkLine(-18, 28, 18, 28, 2.5);
    c.inkLine(-18, 38, 18, 38, 2.5);
    c.stroke(draw::polyline({{-10, 12}, {-10, -14}, {-4, -22}, {4, -14}, {10, -22}, {10, 12}}), hex(0xFF9F3C), 3);
    shine(c, -16, -36, 9);
}

void zzz(Canvas& c) {
    textMark(c, "Z", -84, -10, 90, 90, 100, hex(0x5AA9E6));
    textMark(c, "Z", -20, -56, 70, 70, 76, hex(0x7FC8EE));
    textMark(c, "z", 30, -90, 50, 50, 56, hex(0xB48CDE));
}

void blushMark(Canvas& c) {
    for (int s = -1; s <= 1; s += 2) {
        c.fill(draw::ellipse(s * 44, 0, 34, 20), hex(0xFF8FA8, 0.6));
        for (int i = -1; i <= 1; ++i) c.line(s * 44 + i * 14 - 6, 10, s * 44 + i * 14 + 6, -10, hex(0xFF5A7A), 3.5);
    }
}

void steam(Canvas& c) {
    puff(c, -40, 10, 30, white(), 5);
    puff(c, 10, -24, 34, white(), 6);
    puff(c, 52, 20, 24, white(), 7);
    for (int i = -1; i <= 1; ++i) c.inkLine(i * 30, 50, i * 40, 74, 3);
}

void gloomMark(Canvas& c) {
    // The lines share a top at y = -70 and end in turn at -10, 16 and 42, because i % 3 adds 0, 26
    // or 52.
    for (int i = 0; i < 7; ++i) c.line(-60 + i * 20, -70, -60 + i * 20, -70 + 60 + (i % 3) * 26, hex(0x6A5A9E), 4);
    draw::PathBuilder ghost;
    ghost.moveTo(30, 70).curveTo(20, 20, 70, 10, 66, 40).curveTo(64, 60, 50, 50, 50, 76).close();
    c.flat(ghost.take(), hex(0xE4E1F5, 0.9), 2.5);
    c.fill(draw::circle(54, 34, 3), ink());
}

void brokenHeart(Canvas& c) {
    const Color col = hex(0xFF5A7A);
    draw::PathBuilder left;
    left.moveTo(-4, 48).curveTo(-70, 0, -44, -56, -4, -22).lineTo(-14, -4).lineTo(4, 10).lineTo(-8, 28).close();
    draw::PathBuilder right;
    right.moveTo(8, 48).lineTo(4, 30).lineTo(16, 12).lineTo(0, -2).lineTo(10, -22).curveTo(52, -56, 74, 0, 8, 48).close();
    // The halves turn 10 degrees in opposite directions about the origin and move 6 px apart, so
    // the crack opens widest at the top and the bottom tips stay close.
    c.shaded(turned(left.take(), -10, -6, 0), col, 0.16);
    c.shaded(turned(right.take(), 10, 6, 0), col, 0.16);
}

void dust(Canvas& c) {
    puff(c, -30, 30, 34, hex(0xE8E4EC), 8);
    puff(c, 20, 40, 26, hex(0xE8E4EC), 9);
    puff(c, 50, 20, 18, hex(0xE8E4EC), 10);
    puff(c, -64, 10, 18, hex(0xE8E4EC), 11);
    for (int i = 0; i < 3; ++i) c.inkLine(-70 + i * 10, -30 - i * 14, -10 + i * 10, -30 - i * 14, 3);
}

void fire(Canvas& c) {
    draw::PathBuilder p;
    p.moveTo(0, 70).curveTo(-70, 60, -60, -10, -30, -30).curveTo(-30, -10, -20, 0, -14, 0).curveTo(-20, -40, 0, -60, 10, -84);
    p.curveTo(14, -50, 40, -40, 36, -6).curveTo(44, -14, 48, -24, 48, -34).curveTo(74, 0, 60, 64, 0, 70).close();
    c.shaded(p.take(), hex(0xFF6A3C), 0.15);
    draw::PathBuilder q;
    q.moveTo(0, 62).curveTo(-36, 56, -34, 10, -12, -6).curveTo(-8, 16, 4, 16, 6, 0).curveTo(26, 14, 40, 50, 0, 62).close();
    // The inner flame has no outline and must follow the orange one, which would otherwise cover
    // it.
    c.fill(q.take(), hex(0xFFD23C));
}

void lightning(Canvas& c) {
    c.shaded(draw::polygon({{-8, -80}, {40, -80}, {12, -20}, {40, -20}, {-20, 80}, {0, 6}, {-30, 6}}), hex(0xFFE066));
    sparkle(c, 50, 40, 14, hex(0xFFFFFF));
}

void bloom(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        // Subtracting kPi / 2 puts the first flower at the top of the ring.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        const double x = std::cos(a) * 48, y = std::sin(a) * 48;
        for (int k = 0; k < 5; ++k) {
            const double b = k * 2 * kPi / 5;
            c.flat(draw::circle(x + std::cos(b) * 11, y + std::sin(b) * 11, 10), i % 2 ? hex(0xF58FB4) : hex(0xFFB3C4), 2);
        }
        // The centre comes after the petals to hide where their outlines meet.
        c.fill(draw::circle(x, y, 8), hex(0xFFE066));
    }
    sparkle(c, 0, 0, 20, hex(0xFFE066));
}

void ellipsis(Canvas& c) {
    for (int i = -1; i <= 1; ++i) c.shaded(draw::circle(i * 40, 0, 14), ink(), 0.0);
}

// ---- decorations ----

void confetti(Canvas& c, std::uint32_t seed) {
    // One generator supplies place, colour, shape and turn, in that order. Adding or moving a draw
    // changes every piece after it.
    draw::Variation v(static_cast<int>(seed), "confetti");
    for (int i = 0; i < 22; ++i) {
        const double x = v.range(-76, 76), y = v.range(-76, 76);
        const Color col = draw::itemPalette()[static_cast<std::size_t>(v.pick(8))];
        if (v.chance(0.6)) c.flat(turned(draw::rect(-11, -6, 22, 12, 3), v.range(0, 180), x, y), col, 2.5);
        else c.flat(draw::circle(x, y, 8), col, 2.5);
    }
}

void bubbles(Canvas& c) {
    // The rows are x, y and radius; the shine below is scaled from the radius.
    const double b[][3] = {{-30, 20, 34}, {34, -30, 24}, {40, 40, 16}, {-50, -46, 14}, {0, -70, 9}, {-66, 50, 10}};
    for (const auto& x : b) {
        c.fill(draw::circle(x[0], x[1], x[2]), hex(0xCDEBFF, 0.45));
        c.stroke(draw::circle(x[0], x[1], x[2]), hex(0x5AA9E6), 3);
        shine(c, x[0] - x[2] * 0.4, x[1] - x[2] * 0.4, x[2] * 0.22);
    }
}

void leaves(Canvas& c) {
    const Color cols[] = {hex(0xF29A4A), hex(0xE0604A), hex(0xE9C24A), hex(0xC9783A), hex(0xF2B04A)};
    for (int i = 0; i < 5; ++i) {
        // The remainder scatters the leaves down the page without random numbers: y is -46, 1, 48,
        // -5 and 42.
        const double x = -52 + i * 26, y = -46 + (i * 47) % 100;
        draw::PathBuilder p;
        p.moveTo(0, -34).quadTo(28, -8, 0, 34).quadTo(-28, -8, 0, -34).close();
        c.shaded(turned(p.take(), i * 50.0, x, y), cols[i]);
        const double a = i * 50.0 * kPi / 180;
        // The vein is worked out by hand from the same angle that turned the leaf. It runs 26 px
        // towards one tip and 30 towards the other, inside the leaf's half length of 34. A change
        // to the leaf's angle has to be made to a as well.
        c.line(x + std::sin(a) * 26, y - std::cos(a) * 26, x - std::sin(a) * 30, y + std::cos(a) * 30, draw::shade(cols[i], 0.4), 2.5);
    }
}

void balloons(Canvas& c) {
    const double b[][2] = {{-36, -30}, {20, -50}, {44, -10}};
    // The strings get a loop of their own so that no string crosses a balloon drawn earlier. They
    // all end at (0, 84).
    for (int i = 0; i < 3; ++i) {
        draw::PathBuilder s;
        s.moveTo(b[i][0], b[i][1] + 34).quadTo(b[i][0] + 8, b[i][1] + 70, 0, 84);
        c.stroke(s.take(), ink(), 2);
    }
    for (int i = 0; i < 3; ++i) {
        const Color col = cycle(draw::itemPalette(), i, "balloon");
        c.shaded(draw::ellipse(b[i][0], b[i][1], 26, 32), col);
        c.flat(draw::polygon({{b[i][0] - 5, b[i][1] + 36}, {b[i][0] + 5, b[i][1] + 36}, {b[i][0], b[i][1] + 30}}), col, 2);
        shine(c, b[i][0] - 10, b[i][1] - 14, 6);
    }
}

void rainbow(Canvas& c) {
    const Color bands[] = {hex(0xFF6F61), hex(0xFFC93C), hex(0x5CC48C), hex(0x5AA9E6), hex(0xB48CDE)};
    for (int i = 0; i < 5; ++i) {
        // The radii fall by 10 and the stroke is 10 wide, so the bands meet with no gap. The first
        // covers 65 to 75, which is why the ink arc below uses radius 75.
        const double r = 70 - i * 10;
        draw::PathBuilder arc;
        arc.moveTo(-r, 20).arcTo(r, r, 0, false, true, r, 20);
        c.stroke(arc.take(), bands[i], 10);
    }
    draw::PathBuilder out;
    out.moveTo(-75, 20).arcTo(75, 75, 0, false, true, 75, 20);
    c.stroke(out.take(), ink(), 2.5);
    // The puffs hide the cut ends of the bands, so they come last.
    puff(c, -66, 26, 24, white(), 12);
    puff(c, 66, 26, 24, white(), 13);
}

void fireworks(Canvas& c) {
    const double f[][3] = {{-20, -10, 56}, {46, 40, 30}};
    for (int k = 0; k < 2; ++k) {
        const Color col = k ? hex(0x5AA9E6) : hex(0xFF6FB0);
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            const double r0 = f[k][2] * 0.3, r1 = f[k][2];
            // Ink at 7 px under colour at 3 px leaves a 2 px edge along the ray.
            c.line(f[k][0] + std::cos(a) * r0, f[k][1] + std::sin(a) * r0, f[k][0] + std::cos(a) * r1, f[k][1] + std::sin(a) * r1, ink(), 7);
            c.line(f[k][0] + std::cos(a) * r0, f[k][1] + std::sin(a) * r0, f[k][0] + std::cos(a) * r1, f[k][1] + std::sin(a) * r1, col, 3);
            c.fill(draw::circle(f[k][0] + std::cos(a) * (r1 + 6), f[k][1] + std::sin(a) * (r1 + 6), 3), hex(0xFFE066));
        }
    }
}

// ---- the full sets' effects ----

void paperPlanes(Canvas& c) {
    for (int i = 0; i < 2; ++i) {
        const double x = i ? 30 : -30, y = i ? 30 : -20, s = i ? 0.7 : 1.0;
        Transform t;
        t.x = x, t.y = y, t.scaleX = s, t.scaleY = s, t.rotation = i ? 10 : -12;
        // The two facets share the fold from (-10, 16) to (50, -20) and the same transform, so
        // they stay joined at either size.
        c.flat(draw::transformed(draw::polygon({{-50, 0}, {50, -20}, {-10, 16}}), t), white());
        c.flat(draw::transformed(draw::polygon({{-10, 16}, {50, -20}, {0, 30}}), t), hex(0xCDEBFF));
    }
    for (int i = 0; i < 3; ++i) c.stroke(draw::polyline({{-80.0 + i * 6, 40.0 + i * 10}, {-60.0 + i * 6, 30.0 + i * 10}}), ink(), 3);
}

void shootingStars(Canvas& c) {
    for (int i = 0; i < 2; ++i) {
        const double x = i ? 40 : -10, y = i ? 30 : -30, s = i ? 18 : 30;
        // The tail goes first, under the star. For s = 30 its tip lies 135 px to the left of the
        // star and 48 px below it.
        c.fill(draw::polygon({{x - s * 0.4, y - s * 0.5}, {x - s * 4.5, y + s * 1.6}, {x + s * 0.4, y + s * 0.4}}), hex(0xFFE066, 0.6));
        c.flat(draw::star(x, y, 5, s, s * 0.45, 15), hex(0xFFE066));
    }
    sparkle(c, 60, -50, 12, hex(0xFFFFFF));
}

void loveCup(Canvas& c) {
    // The handle is a full ring drawn before the cup, whose body then hides the part that should
    // not be seen.
    c.stroke(draw::ellipse(46, 30, 14, 16), ink(), 9);
    c.stroke(draw::ellipse(46, 30, 14, 16), white(), 4);
    c.shaded(draw::rect(-40, 6, 80, 60, 14), white(), 0.1);
    c.flat(draw::ellipse(0, 8, 40, 8), hex(0xB07A55));
    heart(c, 0, 40, 14, hex(0xFF5A7A));
    for (int i = 0; i < 3; ++i) heart(c, -26 + i * 26, -30 - (i % 2) * 30, 12 + (i % 2) * 4, hex(0xF58FB4), i * 10.0 - 10);
}

void stageNotes(Canvas& c) {
    for (int i = 0; i < 3; ++i) sparkle(c, -60 + i * 60, -60 + (i % 2) * 20, 12, hex(0xFFE066));
    note(c, -40, 50, 28, hex(0xFF6FB0), true);
    note(c, 30, 10, 24, hex(0x5AA9E6), false);
    heart(c, 60, 56, 12, hex(0xFF5A7A));
}

void blossoms(Canvas& c) {
    const double f[][3] = {{-30, -20, 24}, {40, -50, 16}, {40, 30, 18}, {-50, 50, 12}, {0, 60, 10}};
    for (const auto& x : f) {
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5 - kPi / 2;
            draw::PathBuilder p;
            p.moveTo(0, 0).quadTo(-x[2] * 0.6, -x[2] * 0.6, -x[2] * 0.2, -x[2]).lineTo(0, -x[2] * 0.85).lineTo(x[2] * 0.2, -x[2]);
            p.quadTo(x[2] * 0.6, -x[2] * 0.6, 0, 0).close();
            // The petal is built pointing up, but a is measured from the positive x axis, hence
            // the extra 90. For k = 0 the angle is -90 + 90 = 0 and the petal stays upright.
            c.flat(turned(p.take(), a * 180 / kPi + 90, x[0], x[1]), hex(0xFFC9DA), 2);
        }
        c.fill(draw::circle(x[0], x[1], x[2] * 0.18), hex(0xFF8FA8));
    }
}

void coins(Canvas& c) {
    const double p[][2] = {{-30, 30}, {10, 40}, {40, 10}, {-10, -10}, {-46, -20}, {30, -40}};
    for (int i = 0; i < 6; ++i) {
        c.shaded(draw::ellipse(p[i][0], p[i][1], 20, 20), hex(0xFFC93C), 0.15);
        c.stroke(draw::ellipse(p[i][0], p[i][1], 13, 13), hex(0xE09A2C), 2.5);
        c.line(p[i][0], p[i][1] - 7, p[i][0], p[i][1] + 7, hex(0xE09A2C), 3);
    }
    sparkle(c, 58, -62, 14, hex(0xFFFFFF));
    sparkle(c, -64, 56, 10, hex(0xFFE066));
}

void magicWand(Canvas& c) {
    draw::PathBuilder trail;
    trail.moveTo(-70, 60).quadTo(-20, -20, 40, -40);
    c.stroke(trail.take(), hex(0xB48CDE, 0.6), 10);
    for (int i = 0; i < 5; ++i) sparkle(c, -60 + i * 22, 40 - i * 22, 6 + i * 2, i % 2 ? hex(0xFFE066) : hex(0xFFFFFF));
    // The wand's top end is at the local origin, so it turns about that end. The white tip on the
    // next line uses the same turn and place, and the star then covers the upper end.
    c.flat(turned(draw::rect(-5, 0, 10, 70, 4), 40, 30, -30), hex(0x3E3A47));
    c.flat(turned(draw::rect(-5, 52, 10, 18, 2), 40, 30, -30), white(), 2.5);
    c.flat(draw::star(36, -40, 5, 28, 12, 10), hex(0xFFE066));
}

void eyesOnFace(Canvas& c) {
    c.fill(draw::ellipse(-15, -8, 5, 7), ink());
    c.fill(draw::ellipse(15, -8, 5, 7), ink());
    draw::PathBuilder m;
    m.moveTo(-14, 12).quadTo(0, 26, 14, 12);
    c.stroke(m.take(), ink(), 3);
    c.fill(draw::ellipse(-28, 8, 7, 5), hex(0xFF8A5A, 0.7));
    c.fill(draw::ellipse(28, 8, 7, 5), hex(0xFF8A5A, 0.7));
}

void hotSun(Canvas& c) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.flat(turned(draw::polygon({{-9, -56}, {9, -56}, {0, -80}}), a * 180 / kPi, 0, 0), hex(0xFF9F3C), 2.5);
    }
    c.shaded(draw::circle(0, 0, 48), hex(0xFFD23C));
    eyesOnFace(c);
}

void swords(Canvas& c) {
    for (int s = -1; s <= 1; s += 2) {
        Transform t;
        // Blade, guard, grip and pommel share this turn about the origin, so a sword stays in one
        // piece and the two cross there. The second sword lies on top.
        t.rotation = s * 40;
        c.flat(draw::transformed(draw::polygon({{-7, -78}, {0, -90}, {7, -78}, {7, 30}, {-7, 30}}), t), hex(0xE8ECF4));
        c.flat(draw::transformed(draw::rect(-24, 30, 48, 10, 4), t), hex(0xFFC93C));
        c.flat(draw::transformed(draw::rect(-5, 40, 10, 30, 3), t), hex(0x8C5A3C));
        c.flat(draw::transformed(draw::circle(0, 74, 7), t), hex(0xFFC93C));
    }
    sparkle(c, 0, -40, 20, hex(0xFFFFFF));
    sparkle(c, -50, -70, 10, hex(0xFFE066));
}

void soccerBall(Canvas& c) {
    for (int i = 0; i < 4; ++i) {
        const double y = -30 + i * 20;
        c.fill(draw::polygon({{-84, y}, {-30, y - 3}, {-30, y + 3}}), ink());
    }
    c.shaded(draw::circle(20, 0, 44), white(), 0.1);
    c.fill(draw::polygon({{20, -15}, {34, -5}, {29, 12}, {11, 12}, {6, -5}}), ink());
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        c.line(20 + std::cos(a) * 15, std::sin(a) * 15, 20 + std::cos(a) * 44, std::sin(a) * 44, ink(), 2.5);
        // The patches are centred 38 px out on the ball's radius of 44, which leaves them cut
        // short of the rim.
        c.fill(turned(draw::polygon({{-8, -4}, {8, -4}, {5, 6}, {-5, 6}}), a * 180 / kPi + 90, 20 + std::cos(a) * 38, std::sin(a) * 38), ink());
    }
    // The rim is stroked again because the seams run right up to it.
    c.stroke(draw::circle(20, 0, 44), ink(), 3);
}

void footprints(Canvas& c) {
    const double p[][3] = {{-50, 60, -20}, {-20, 30, 10}, {-30, -10, -20}, {0, -40, 10}, {-10, -76, -20}};
    for (const auto& f : p) {
        Transform t;
        t.x = f[0], t.y = f[1], t.rotation = f[2];
        c.flat(draw::transformed(draw::ellipse(0, 0, 9, 14), t), hex(0x8C6446), 2.5);
        // The toes are set in the foot's own frame, 18 px ahead of the sole, and go through the
        // same transform, so they turn with it.
        for (int i = -1; i <= 1; ++i) c.fill(draw::transformed(draw::circle(i * 5, -18, 3), t), hex(0x8C6446));
    }
    textMark(c, "?", 20, -60, 70, 80, 90, hex(0xFFC93C));
}

void ghosts(Canvas& c) {
    for (int i = 0; i < 2; ++i) {
        const double x = i ? 34 : -26, y = i ? -30 : 16, s = i ? 0.7 : 1.0;
        Transform t;
        // Every feature goes through this transform and stays on the body. The ink outline is
        // added after scaling, so the smaller ghost keeps the full line width.
        t.x = x, t.y = y, t.scaleX = t.scaleY = s;
        draw::PathBuilder b;
        b.moveTo(-34, 40).lineTo(-34, -6).curveTo(-34, -50, 34, -50, 34, -6).lineTo(34, 40);
        b.quadTo(26, 30, 17, 40).quadTo(8, 30, 0, 40).quadTo(-8, 30, -17, 40).quadTo(-26, 30, -34, 40).close();
        c.shaded(draw::transformed(b.take(), t), hex(0xF4F2FA), 0.12);
        c.fill(draw::transformed(draw::ellipse(-11, -6, 5, 7), t), ink());
        c.fill(draw::transformed(draw::ellipse(11, -6, 5, 7), t), ink());
        c.fill(draw::transformed(draw::ellipse(0, 10, 6, 5), t), hex(0x6A3C8C));
        c.fill(draw::transformed(draw::ellipse(-20, 6, 6, 4), t), hex(0xFF8FA8, 0.6));
        c.fill(draw::transformed(draw::ellipse(20, 6, 6, 4), t), hex(0xFF8FA8, 0.6));
    }
}

using Effect = void (*)(Canvas&);

// The table holds functions that take just a canvas, so this wrapper fixes the seed.
void confettiMark(Canvas& c) { confetti(c, 7); }

}  // namespace

// Takes the name from the request's entry in "effects" and runs the first painter whose key
// matches exactly. An unknown name ends in std::invalid_argument, not an empty picture.
Graphic paintEffect(const PaintRequest& request) {
    const std::string name = codedEntry(request, "effects").get<std::string>();
    // The keys are the outside names and may differ from the function, as "dizzy" does for
    // dizzyStars. A new painter can be reached only once it has a row here.
    static const std::pair<const char*, Effect> effects[] = {
        {"speed", speed},         {"hearts", hearts},           {"sweat", sweat},
        {"sparkles", sparkles},   {"explosion", explosion},     {"anger", anger},
        {"question", question},   {"exclamation", exclamation}, {"notes", notes},
        {"dizzy", dizzyStars},    {"tears", tears},             {"spiral", spiral},
        {"lightbulb", lightbulb}, {"zzz", zzz},                 {"blush", blushMark},
        {"steam", steam},         {"gloom", gloomMark},         {"brokenheart", brokenHeart},
        {"dust", dust},           {"fire", fire},               {"lightning", lightning},
        {"bloom", bloom},         {"ellipsis", ellipsis},       {"confetti", confettiMark},
        {"bubbles", bubbles},     {"leaves", leaves},           {"balloons", balloons},
        {"rainbow", rainbow},     {"fireworks", fireworks},     {"coins", coins},
        {"blossoms", blossoms},   {"shootingstars", shootingStars}, {"magicwand", magicWand},
        {"stagenotes", stageNotes}, {"hotsun", hotSun},         {"paperplanes", paperPlanes},
        {"swords", swords},       {"lovecup", loveCup},         {"soccerball", soccerBall},
        {"footprints", footprints}, {"ghosts", ghosts},
    };
    Canvas c;
    for (const auto& [n, effect] : effects) {
        if (name == n) {
            effect(c);
            // take() moves the graphic out, so nothing may be painted on this canvas afterwards.
            return c.take();
        }
    }
    throw std::invalid_argument("no effect \"" + name + "\"");
}

}  // namespace framelo::scene

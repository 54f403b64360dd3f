// Outdoor and mood backgrounds: street, park, beach, sky, night city, forest, playground, comic
// backdrops.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "page/art/SceneParts.hpp"

namespace framelo::scene {

namespace {

// Paints the outdoor, mood and full-set pages straight onto a Canvas, back to front, so whatever
// is drawn later covers what came before. The entry points at the end pass a page number to a
// theme function, which derives time of day, colours and layout from it by modulo, cycle or a
// seeded draw::Variation, then calls the prop helpers here and shared ones such as sky and tree.
// No state is held here between calls; the Canvas carries the result. Coordinates grow downward,
// and many literals run to 480, so they do not follow kPage if it changes.
constexpr double kPi = std::numbers::pi;

// Hands out a reference, so itemPalette() must itself refer to a vector that outlives the call.
// flowers() indexes this vector with pick(10), so the palette needs an entry for each value
// pick(10) can give.
const std::vector<Color>& brights() { return draw::itemPalette(); }
Color bright(int n, const char* salt) { return cycle(brights(), n, salt); }

// x is the centre and y sits near the ground. With w = 150 the unit h is 48, so the body spans y -
// 62 to y - 14, the roof is at y - 91 and the wheels, radius about 20, reach y + 6. The cabin
// starts 2 units below the body's top edge so that the two shapes overlap without a gap.
void car(Canvas& c, double x, double y, double w, Color body, Time t) {
    const double h = w * 0.32;
    c.shaded(draw::rect(x - w / 2, y - h - 14, w, h, 12), lit(body, t), 0.14);
    c.shaded(draw::polygon({{x - w * 0.3, y - h - 12}, {x - w * 0.2, y - h * 1.9}, {x + w * 0.22, y - h * 1.9}, {x + w * 0.34, y - h - 12}}),
             lit(body, t), 0.1);
    c.flat(draw::polygon({{x - w * 0.24, y - h - 14}, {x - w * 0.17, y - h * 1.75}, {x - w * 0.02, y - h * 1.75}, {x - w * 0.02, y - h - 14}}),
           isDark(t) ? hex(0x3A4470) : hex(0xBFE6FA), 2.5);
    c.flat(draw::polygon({{x + w * 0.03, y - h - 14}, {x + w * 0.03, y - h * 1.75}, {x + w * 0.19, y - h * 1.75}, {x + w * 0.28, y - h - 14}}),
           isDark(t) ? hex(0x3A4470) : hex(0xBFE6FA), 2.5);
    // s takes -1 and then 1, which mirrors one wheel formula about the centre. Each hub follows
    // its own tyre so that it stays on top.
    for (int s = -1; s <= 1; s += 2) {
        c.flat(draw::circle(x + s * w * 0.3, y - 14, h * 0.42), hex(0x3E3A47));
        c.flat(draw::circle(x + s * w * 0.3, y - 14, h * 0.18), hex(0xB9B4C0), 2);
    }
    // The lamp is placed at the x + w / 2 end, so the car faces right. In the dark the glow comes
    // last and is centred 20 units past the bumper, lying over the bodywork.
    c.flat(draw::rect(x + w / 2 - 14, y - h - 4, 12, 10, 3), isDark(t) ? hex(0xFFE07A) : hex(0xFFF6E5), 2);
    if (isDark(t)) glow(c, x + w / 2 + 20, y - h + 2, 50, hex(0xFFE07A), 0.5);
}

// y is the top of the pavement, a strip 34 deep, so the carriageway starts at y + 34. Things
// standing at the kerb must use that sum: street() passes 330 here and puts its lamp and tree at
// 364. The carriageway is kPage - y tall, so it overshoots the bottom edge and leaves no bare
// strip.
void road(Canvas& c, double y, Time t, bool crossing) {
    c.flat(draw::rect(-4, y, kPage + 8, 34), lit(hex(0xD9D4DE), t));
    for (double x = 0; x < kPage; x += 40) c.line(x, y, x - 8, y + 34, lit(hex(0xC2BCC8), t), 2);
    c.flat(draw::rect(-4, y + 34, kPage + 8, kPage - y), lit(hex(0x6B6675), t));
    if (crossing) {
        // Nine stripes, from x = 60 to x = 412 in steps of 44, each 26 wide with 18 between. They
        // begin 20 below the kerb and stop 6 short of the page's bottom edge.
        for (double x = 60; x < 420; x += 44) c.fill(draw::rect(x, y + 54, 26, kPage - y - 60), hex(0xFFFFFF, 0.85));
    } else {
        for (double x = 10; x < kPage; x += 90) c.fill(draw::rect(x, y + (kPage - y) * 0.6, 50, 8), hex(0xFFFFFF, 0.85));
    }
}

// Covers everything from y down past the bottom edge, so callers draw hills, bushes and walls
// first and let this hide their feet. Tufts are placed from y + 20, which keeps their highest tips
// 10 units under the horizon line. y must not exceed 450, or the tuft range gets its bounds
// reversed.
void grass(Canvas& c, double y, Color top, Color bottom, std::uint32_t seed) {
    c.vgradient(-4, y, kPage + 8, kPage - y + 4, top, bottom);
    c.stroke(draw::line(-4, y, kPage + 4, y), ink(), kLine);
    draw::Variation v(static_cast<int>(seed), "grass");
    for (int i = 0; i < 14; ++i) {
        const double gx = v.range(10, 470), gy = v.range(y + 20, 470);
        c.stroke(draw::polyline({{gx - 6, gy - 8}, {gx, gy}, {gx + 6, gy - 10}}), draw::shade(top, 0.25), 2.5);
    }
}

// Petals sit 72 degrees apart, each a circle of radius 0.7r centred r from the middle.
// Neighbouring centres are about 1.18r apart, less than two radii, so the petals overlap. They
// begin 0.3r from the middle, and the heart of radius 0.5r is drawn last to cover that opening. A
// count of zero draws nothing.
void flowers(Canvas& c, double y0, double y1, int count, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "flowers");
    for (int i = 0; i < count; ++i) {
        const double fx = v.range(10, 470), fy = v.range(y0, y1), r = v.range(5, 8);
        const Color col = brights()[static_cast<std::size_t>(v.pick(10))];
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            c.fill(draw::circle(fx + std::cos(a) * r, fy + std::sin(a) * r, r * 0.7), col);
        }
        c.fill(draw::circle(fx, fy, r * 0.5), hex(0xFFE07A));
    }
}

void pond(Canvas& c, double cx, double cy, double rx, double ry, Time t) {
    c.flat(draw::ellipse(cx, cy, rx, ry), lit(hex(0x7FC8EE), t));
    c.stroke(draw::polyline({{cx - rx * 0.5, cy - ry * 0.2}, {cx - rx * 0.2, cy - ry * 0.2}}), hex(0xFFFFFF, 0.7), 3);
    c.stroke(draw::polyline({{cx + rx * 0.1, cy + ry * 0.3}, {cx + rx * 0.45, cy + ry * 0.3}}), hex(0xFFFFFF, 0.7), 3);
}

// Fills y0 to y1 and adds a row of ripples every 22 units. The fmod term staggers the rows: with
// y0 = 250 the first row, y = 268, is shifted by 35.6 and the next, y = 290, by 13. As the shift
// stays below 60, each row starts at or left of x = 0 and no gap opens at the left edge.
void waves(Canvas& c, double y0, double y1, Color sea, Time t) {
    c.vgradient(-4, y0, kPage + 8, y1 - y0, lit(draw::shade(sea, 0.1), t), lit(draw::lighten(sea, 0.25), t));
    for (double y = y0 + 18; y < y1 - 6; y += 22) {
        const double off = std::fmod(y * 1.7, 60);
        for (double x = -60 + off; x < kPage; x += 90) {
            draw::PathBuilder p;
            p.moveTo(x, y).quadTo(x + 12, y - 7, x + 24, y).quadTo(x + 36, y + 7, x + 48, y);
            c.stroke(p.take(), hex(0xFFFFFF, 0.7), 2.5);
        }
    }
    // The horizon is stroked after the gradient and ripples, so it stays unbroken on top of them.
    c.stroke(draw::line(-4, y0, kPage + 4, y0), ink(), kLine);
}

// (x, y) is the foot of the trunk and h its height. The crown is shifted sideways by 0.18h in the
// direction of the lean, and leaves and coconuts are placed from that crown point, so they follow
// the trunk.
void palm(Canvas& c, double x, double y, double h, bool leftLean) {
    const double s = leftLean ? -1 : 1;
    const double topX = x + s * h * 0.18, topY = y - h;
    draw::PathBuilder trunk;
    trunk.moveTo(x - 10, y).quadTo(x + s * h * 0.02, y - h * 0.5, topX - 6, topY).lineTo(topX + 6, topY);
    trunk.quadTo(x + s * h * 0.06 + 14, y - h * 0.5, x + 12, y).close();
    c.shaded(trunk.take(), hex(0xB58655));
    for (int i = 0; i < 5; ++i) {
        // Five leaves fan out around straight up in steps of 0.62 radians. The + h * 0.16 pulls
        // the tips down: for h = 250 the middle leaf ends 35 above the crown, while the outermost
        // ones end about 16 below it and 99 to the side, which gives the droop.
        const double a = -kPi / 2 + (i - 2) * 0.62;
        const double ex = topX + std::cos(a) * h * 0.42, ey = topY + std::sin(a) * h * 0.3 + h * 0.16;
        draw::PathBuilder leaf;
        leaf.moveTo(topX, topY).quadTo((topX + ex) / 2 + std::sin(a) * 20, (topY + ey) / 2 - 26, ex, ey);
        leaf.quadTo((topX + ex) / 2, (topY + ey) / 2 + 4, topX, topY + 6).close();
        c.shaded(leaf.take(), i % 2 ? hex(0x4FA85E) : hex(0x6CC070));
    }
    // Drawn after the leaves so that the coconuts cover the point where leaves and trunk meet.
    c.flat(draw::circle(topX - 6, topY + 10, 8), hex(0x8C6446), 2);
    c.flat(draw::circle(topX + 8, topY + 12, 8), hex(0x8C6446), 2);
}

// (x, y) is where the pole enters the ground. The pole is a wide ink line with a thinner white one
// on top, which leaves an ink edge on both sides; the canopy follows and hides its upper end.
void umbrella(Canvas& c, double x, double y, double w, Color a, Color b) {
    c.line(x, y, x + 8, y - w * 0.75, ink(), 5);
    c.line(x, y, x + 8, y - w * 0.75, hex(0xFFFFFF), 2);
    const double cx = x + 8, cy = y - w * 0.75;
    for (int i = 0; i < 4; ++i) {
        // Four panels of 45 degrees sweep from pi to 2 pi, the upper half since y grows downward.
        // Each panel's a1 is the next one's a0, so the panels share rim points and leave no gap.
        // Panels 0 and 2 take b, 1 and 3 take a.
        const double a0 = kPi + i * kPi / 4, a1 = a0 + kPi / 4;
        c.flat(draw::polygon({{cx, cy - w * 0.05}, {cx + std::cos(a0) * w / 2, cy + std::sin(a0) * w * 0.3 + w * 0.08},
                              {cx + std::cos(a1) * w / 2, cy + std::sin(a1) * w * 0.3 + w * 0.08}}),
               i % 2 ? a : b);
    }
}

void seagull(Canvas& c, double x, double y, double s) {
    draw::PathBuilder p;
    p.moveTo(x - s, y).quadTo(x - s / 2, y - s * 0.6, x, y).quadTo(x + s / 2, y - s * 0.6, x + s, y);
    c.stroke(p.take(), ink(), 3);
}

// y is the bottom of the hull. The hull is 20 tall whatever w is, while mast and sail grow with w,
// so a small w gives a hull that looks heavy: at w = 70 the mast tops out 63 above y.
void boat(Canvas& c, double x, double y, double w, Color sail) {
    c.shaded(draw::polygon({{x - w / 2, y - 20}, {x + w / 2, y - 20}, {x + w * 0.36, y}, {x - w * 0.36, y}}), hex(0xFF6F61));
    c.line(x, y - 20, x, y - w * 0.9, ink(), 3);
    c.shaded(draw::polygon({{x + 4, y - w * 0.88}, {x + 4, y - 26}, {x + w * 0.42, y - 26}}), sail, 0.1);
}

// s is half the width of the base, and the other sizes follow from it. The tower's bottom edge
// lies at y - 0.68s, just inside the base's top at y - 0.7s, so no seam shows between them.
void sandcastle(Canvas& c, double x, double y, double s) {
    const Color sand = hex(0xF2CE8E);
    c.shaded(draw::rect(x - s, y - s * 0.7, s * 2, s * 0.7), sand);
    c.shaded(draw::rect(x - s * 0.45, y - s * 1.3, s * 0.9, s * 0.62), sand);
    // The three battlements start at -0.45s, -0.09s and 0.27s from the centre and are 0.18s wide,
    // so the last ends at 0.45s, flush with the tower's right side.
    for (int i = 0; i < 3; ++i) c.flat(draw::rect(x - s * 0.45 + i * s * 0.36, y - s * 1.42, s * 0.18, s * 0.14), sand, 2);
    c.line(x, y - s * 1.42, x, y - s * 1.9, ink(), 2);
    c.flat(draw::polygon({{x, y - s * 1.9}, {x + s * 0.35, y - s * 1.78}, {x, y - s * 1.66}}), hex(0xFF6F61), 2);
    c.flat(draw::rect(x - s * 0.12, y - s * 0.34, s * 0.24, s * 0.34, s * 0.1), draw::shade(sand, 0.3), 2);
}

// Lays a row of blocks from left to right, standing on base. Window lights draw from the same v as
// the block sizes, so switching windows on also changes the blocks that follow for the same seed.
void skyline(Canvas& c, double base, Color fill, std::uint32_t seed, bool windows, double minH, double maxH) {
    draw::Variation v(static_cast<int>(seed), "skyline");
    double x = -10;
    while (x < kPage + 10) {
        const double w = v.range(40, 80), h = v.range(minH, maxH);
        c.flat(draw::rect(x, base - h, w, h + 4), fill, 2.5);
        if (v.chance(0.3)) c.flat(draw::rect(x + w * 0.4, base - h - 24, 5, 24), fill, 2);
        if (windows) {
            // The margins keep lights off the roof edge, the sides and the last 16 units above
            // base. A block shorter than about 28 units gets none. About 45 in 100 places are lit,
            // four out of five of those yellow.
            for (double wy = base - h + 12; wy < base - 16; wy += 18)
                for (double wx = x + 8; wx < x + w - 12; wx += 14)
                    if (v.chance(0.45)) c.fill(draw::rect(wx, wy, 7, 9), v.chance(0.8) ? hex(0xFFE07A) : hex(0x9FE3F2));
        }
        // The step can leave a gap of up to 4 or an overlap of up to 6. Since w is at least 40, x
        // moves on by at least 34 each time and the loop ends.
        x += w + v.range(-6, 4);
    }
}

// Built outward in: a translucent halo 8 units wider on each side, the dark board, then a coloured
// tube inset by 5. (x, y) is the board's corner, so allow for the halo when placing a sign near an
// edge.
void neon(Canvas& c, double x, double y, double w, double h, Color col, const char* text) {
    c.fill(draw::rect(x - 8, y - 8, w + 16, h + 16, 10), draw::withAlpha(col, 0.3));
    c.flat(draw::rect(x, y, w, h, 8), hex(0x2E2A35));
    c.stroke(draw::rect(x + 5, y + 5, w - 10, h - 10, 6), col, 3);
    // The text is half the board's height but capped at 24: a board 48 high gives 24, one 44 high
    // gives 22.
    c.write(text, x, y, w, h, "button", std::min(h * 0.5, 24.0), col);
}

// x is the top of the chute, not the middle of the slide. The ladder side reaches 0.56s to the
// left and the chute 1.1s to the right, so at x = 120 and s = 150 it spans 36 to 285. Check that
// span when pairing it with other equipment.
void slide(Canvas& c, double x, double y, double s, Color col) {
    c.flat(draw::rect(x - s * 0.5, y - s * 1.2, 8, s * 1.2), hex(0x8C8294), 2);
    c.flat(draw::rect(x - s * 0.1, y - s * 1.2, 8, s * 1.2), hex(0x8C8294), 2);
    // Rungs are 0.24s apart and stop at the fourth, 0.96s up; a fifth would fall at 1.2s, behind
    // the platform.
    for (int i = 1; i < 5; ++i) c.line(x - s * 0.5 + 4, y - i * s * 0.24, x - s * 0.1 + 4, y - i * s * 0.24, hex(0x8C8294), 4);
    c.shaded(draw::rect(x - s * 0.56, y - s * 1.26, s * 0.56, 14, 4), col);
    // One closed outline: the first two curves run down the upper edge, the next two come back up
    // the lower edge. Moving a point on one side alone changes the chute's thickness there.
    draw::PathBuilder p;
    p.moveTo(x, y - s * 1.26).quadTo(x + s * 0.3, y - s * 1.2, x + s * 0.6, y - s * 0.4).quadTo(x + s * 0.8, y - 10, x + s * 1.1, y - 10);
    p.lineTo(x + s * 1.1, y + 6).quadTo(x + s * 0.7, y + 4, x + s * 0.46, y - s * 0.36).quadTo(x + s * 0.26, y - s * 1.04, x, y - s * 1.08).close();
    c.shaded(p.take(), col);
}

// The height follows from the width (0.9w), and the feet reach 20 beyond w / 2 on either side, so
// the whole frame needs w + 40 of ground.
void swings(Canvas& c, double x, double y, double w, Color seat) {
    const double h = w * 0.9;
    c.stroke(draw::polyline({{x - w / 2 - 20, y}, {x - w / 2, y - h}, {x - w / 2 + 20, y}}), hex(0xFF6F61), 8);
    c.stroke(draw::polyline({{x + w / 2 - 20, y}, {x + w / 2, y - h}, {x + w / 2 + 20, y}}), hex(0xFF6F61), 8);
    c.flat(draw::rect(x - w / 2 - 6, y - h - 6, w + 12, 12, 4), hex(0xFF6F61));
    for (int i = 0; i < 2; ++i) {
        // The seats hang 0.22w either side of the centre, with ropes 16 to each side of sx. The
        // ropes end at y - 0.3h, which is the top of the seat, so change both together.
        const double sx = x - w * 0.22 + i * w * 0.44;
        c.line(sx - 16, y - h + 4, sx - 16, y - h * 0.3, ink(), 2.5);
        c.line(sx + 16, y - h + 4, sx + 16, y - h * 0.3, ink(), 2.5);
        c.flat(draw::rect(sx - 22, y - h * 0.3, 44, 10, 3), seat);
    }
}

void seesaw(Canvas& c, double x, double y, double w, Color col) {
    c.flat(draw::polygon({{x - 18, y}, {x, y - 34}, {x + 18, y}}), hex(0x8C8294));
    Transform t;
    // The plank and its handles are laid out flat around the origin and share this transform, so
    // the handles tilt with the plank. The pivot is 38 above the ground, 4 above the tip of the
    // support, which is drawn first and so sits behind.
    t.rotation = -10, t.x = x, t.y = y - 38;
    c.flat(draw::transformed(draw::rect(-w / 2, -6, w, 12, 4), t), col);
    c.flat(draw::transformed(draw::rect(-w / 2 + 10, -24, 8, 18), t), hex(0x5B5566), 2);
    c.flat(draw::transformed(draw::rect(w / 2 - 18, -24, 8, 18), t), hex(0x5B5566), 2);
}

void sandbox(Canvas& c, double x, double y, double w) {
    c.flat(draw::rect(x - w / 2, y - 30, w, 30, 4), hex(0xC98F5E));
    c.flat(draw::rect(x - w / 2 + 10, y - 26, w - 20, 16, 3), hex(0xF2CE8E), 2);
    c.flat(draw::polygon({{x - 20, y - 24}, {x, y - 50}, {x + 20, y - 24}}), hex(0xF2CE8E), 2);
    c.flat(draw::rect(x + 30, y - 48, 22, 22, 4), hex(0x5AA9E6), 2);
}

// x is the centre and s the half width. Four uprights split the width into thirds; s is a double,
// so the division by 3 keeps its fraction. The bars sit at 0.36s, 0.72s and 1.08s, just inside the
// frame's 1.1s height.
void jungleGym(Canvas& c, double x, double y, double s, Color col) {
    for (int i = 0; i <= 3; ++i) c.line(x - s + i * s * 2 / 3, y, x - s + i * s * 2 / 3, y - s * 1.1, col, 6);
    for (int k = 1; k <= 3; ++k) c.line(x - s, y - k * s * 0.36, x + s, y - k * s * 0.36, col, 6);
    c.stroke(draw::rect(x - s, y - s * 1.1, s * 2, s * 1.1), ink(), 2);
}

void springRider(Canvas& c, double x, double y, Color col) {
    // The coils climb in steps of 9 from y - 8 to y - 44. The body drawn next reaches down to
    // about y - 48, so it meets the top coil.
    for (int i = 0; i < 5; ++i) c.stroke(draw::ellipse(x, y - 8 - i * 9, 12, 5), hex(0x8C8294), 3);
    c.shaded(draw::blob(x, y - 72, 40, 24, 11, 6, 0.1), col);
    c.flat(draw::circle(x + 34, y - 94, 18), col);
    c.fill(draw::circle(x + 40, y - 98, 3), ink());
    c.flat(draw::rect(x - 6, y - 110, 12, 20, 4), hex(0xFFC93C), 2);
}

// ---- comic backdrops ----

void focusLines(Canvas& c, double cx, double cy, Color ground, Color lines, int count, std::uint32_t seed) {
    // The ground must come first because the lines leave the middle uncovered. Each line is a thin
    // wedge with its point towards (cx, cy), and none starts closer than 110 units, which keeps a
    // clear space for a figure.
    c.fill(draw::rect(0, 0, kPage, kPage), ground);
    draw::Variation v(static_cast<int>(seed), "focus");
    for (int i = 0; i < count; ++i) {
        // An even share of the circle plus a small jitter. With 110 lines the share is about 0.057
        // radians and the jitter at most 0.02 either way, so the lines look uneven but keep their
        // order.
        const double a = i * 2 * kPi / count + v.range(-0.02, 0.02);
        const double w = v.range(0.006, 0.02);
        // The outer radius of 480 exceeds the distance from (240, 240) to a corner of a 480 page,
        // about 339, so the blunt ends fall outside. A centre moved far off the middle may need a
        // larger r1.
        const double r0 = v.range(110, 170), r1 = 480;
        c.fill(draw::polygon({{cx + std::cos(a) * r0, cy + std::sin(a) * r0},
                              {cx + std::cos(a - w) * r1, cy + std::sin(a - w) * r1},
                              {cx + std::cos(a + w) * r1, cy + std::sin(a + w) * r1}}),
               lines);
    }
}

void speedLines(Canvas& c, Color ground, Color lines, std::uint32_t seed) {
    c.vgradient(0, 0, kPage, kPage, ground, draw::lighten(ground, 0.4));
    draw::Variation v(static_cast<int>(seed), "speed");
    for (int i = 0; i < 38; ++i) {
        // len has to be drawn before x, because it limits where a line may start: x stops at 480 -
        // 0.4 len, so at least 40 in 100 of the line stays left of 480. On the other side, the
        // shortest line at -80 still reaches x = 40.
        const double y = v.range(0, kPage), len = v.range(120, 380), x = v.range(-80, 480 - len * 0.4);
        const double th = v.range(1.5, 5);
        // A triangle with its point at the left end and a blunt edge of 2 * th at the right, so
        // all the streaks taper the same way.
        c.fill(draw::polygon({{x, y}, {x + len, y - th}, {x + len, y + th}}), lines);
    }
}

// The soft circles go down first and the four-pointed stars over them. Each star is built twice
// from the same numbers, once to fill and once for the pink edge, so keep the two calls alike.
void sparkleBackdrop(Canvas& c, int n) {
    c.vgradient(0, 0, kPage, kPage, hex(0xFFD6E8), hex(0xFFF3F8));
    draw::Variation v(n, "sparkle");
    for (int i = 0; i < 16; ++i) {
        const double r = v.range(18, 46);
        c.fill(draw::circle(v.range(0, 480), v.range(0, 480), r), hex(0xFFFFFF, v.range(0.35, 0.7)));
    }
    for (int i = 0; i < 12; ++i) {
        const double x = v.range(20, 460), y = v.range(20, 460), r = v.range(10, 24);
        c.fill(draw::star(x, y, 4, r, r * 0.22), hex(0xFFFFFF));
        c.stroke(draw::star(x, y, 4, r, r * 0.22), hex(0xF58FB4), 1.5);
    }
}

void gloom(Canvas& c, int n) {
    c.vgradient(0, 0, kPage, kPage, hex(0x3B2F5C), hex(0x8A7BB0));
    draw::Variation v(n, "gloom");
    // The step is redrawn each round and is at least 8, so the spacing is uneven yet the loop
    // ends. The lines hang from the top edge, and each gets its own length, strength and width.
    for (double x = 4; x < kPage; x += v.range(8, 18)) {
        const double len = v.range(180, 460);
        c.line(x, 0, x, len, hex(0x1E1833, v.range(0.35, 0.7)), v.range(1.5, 3.5));
    }
}

void shock(Canvas& c, int n) {
    c.fill(draw::rect(0, 0, kPage, kPage), hex(0xFFE066));
    draw::Variation v(n, "shock");
    for (int k = 0; k < 3; ++k) {
        std::vector<Point> pts;
        const double y0 = 80 + k * 150;
        // The upper edge runs left to right and the lower edge right to left, so the points go
        // once round the band and the polygon does not cross itself. Only the upper edge is
        // jittered, by up to 8, so a band is between 18 and 34 thick. Both loops must use the same
        // i range and zigzag.
        for (int i = 0; i <= 12; ++i) pts.emplace_back(-10 + i * 42, y0 + (i % 2 ? -30 : 30) + v.range(-8, 8));
        for (int i = 12; i >= 0; --i) pts.emplace_back(-10 + i * 42, y0 + (i % 2 ? -30 : 30) + 26);
        c.flat(draw::polygon(pts), k == 1 ? hex(0x2E2A35) : hex(0xFF6F61));
    }
}

// Uses no random values, so the same colours give the same page. Odd rows are shifted by 10, half
// the 20-unit spacing, for the offset dot pattern of printed tone.
void screenTone(Canvas& c, Color a, Color b, Color dot) {
    c.vgradient(0, 0, kPage, kPage, a, b);
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 24; ++col) {
            // Dots grow down the page from 1.5 to 8.4 in the last row. Below a radius of 10 dots
            // in a row do not touch; more rows or a steeper factor would make them merge.
            const double r = 1.5 + row * 0.3;
            c.fill(draw::circle(col * 20 + (row % 2) * 10 + 5, row * 20 + 10, r), dot);
        }
}

void heartsBackdrop(Canvas& c, int n) {
    c.vgradient(0, 0, kPage, kPage, hex(0xFFE0EA), hex(0xFFB8CC));
    draw::Variation v(n, "hearts");
    for (int i = 0; i < 18; ++i) {
        const double x = v.range(0, 480), y = v.range(0, 480), s = v.range(14, 40);
        draw::PathBuilder p;
        // Starts at the lower tip, rises round the left lobe to the notch at y - 0.45s, and the
        // second curve mirrors it back down. The control points of the two curves must stay
        // mirrored about x or the heart becomes lopsided.
        p.moveTo(x, y + s).curveTo(x - s * 1.5, y - s * 0.1, x - s * 0.9, y - s * 1.25, x, y - s * 0.45);
        p.curveTo(x + s * 0.9, y - s * 1.25, x + s * 1.5, y - s * 0.1, x, y + s);
        const Path heart = p.close().take();
        // Half of the hearts are translucent white; the other half split evenly between two pinks,
        // about a quarter of the total each.
        if (v.chance(0.5)) c.fill(heart, hex(0xFFFFFF, 0.6));
        else c.flat(heart, v.chance(0.5) ? hex(0xFF8FB0) : hex(0xFF6F91), 2.5);
    }
}

// ---- set pieces ----

void lighthouseBeach(Canvas& c) {
    // Only beach() with n = 4 comes here. The layout is fixed, with no page number passed in, so
    // the picture is the same on every call.
    sky(c, 0, 0, kPage, 250, Time::Day, true, 0.2, 0.25);
    cloud(c, 300, 70, 100, white(), 77);
    waves(c, 250, 350, hex(0x1F8FD0), Time::Day);
    c.shaded(draw::blob(400, 330, 90, 50, 5, 7, 0.15), hex(0x9E98A8));
    c.shaded(draw::polygon({{376, 300}, {424, 300}, {414, 140}, {386, 140}}), white(), 0.1);
    // The bands narrow by 3.5 a side for every 50 units up, close to the tower's own taper, so
    // they stay inside its walls. The .0 literals make the sums double: inside braces C++ rejects
    // a narrowing conversion from a non-constant int.
    for (int i = 0; i < 3; ++i) c.fill(draw::polygon({{378.5 + i * 3.5, 280 - i * 50.0}, {421.5 - i * 3.5, 280 - i * 50.0}, {420.0 - i * 3.5, 256 - i * 50.0}, {380.0 + i * 3.5, 256 - i * 50.0}}), hex(0xFF5A5A));
    // The bands were painted over the tower, so its outline is stroked again with the same four
    // points.
    c.stroke(draw::polygon({{376, 300}, {424, 300}, {414, 140}, {386, 140}}), ink(), 3);
    c.flat(draw::rect(382, 112, 36, 30, 4), hex(0xFFE066));
    c.flat(draw::polygon({{376, 114}, {400, 88}, {424, 114}}), hex(0xFF5A5A));
    draw::PathBuilder sand;
    sand.moveTo(-4, 350).quadTo(200, 330, kPage + 4, 372).lineTo(kPage + 4, kPage + 4).lineTo(-4, kPage + 4).close();
    c.flat(sand.take(), hex(0xF2D49B));
    c.shaded(draw::circle(110, 420, 30), white());
    for (int i = 0; i < 3; ++i) {
        draw::PathBuilder seg;
        // The three seams share their end points at the top and bottom of the ball; only the
        // control point moves, 34 to the left, straight down the middle, then 34 to the right. The
        // ball's outline is stroked afterwards to cover the seam ends.
        seg.moveTo(110, 390).quadTo(110 + (i - 1) * 34, 420, 110, 450);
        c.stroke(seg.take(), cycle(draw::itemPalette(), i, "ball"), 6);
    }
    c.stroke(draw::circle(110, 420, 30), ink(), 3);
    c.flat(draw::star(250, 440, 5, 22, 10, 10), hex(0xFF9F6B));
    c.flat(draw::star(330, 410, 5, 14, 6, -8), hex(0xF58FB4));
    c.flat(draw::ellipse(40, 466, 16, 10), hex(0xFFF6E5), 2);
}

// A fixed scene for park() page 2. The river covers the foot of the sky, and the grass at 316
// overlaps the river, which ends at 320, so no strip shows between the layers.
void cherryRiver(Canvas& c) {
    sky(c, 0, 0, kPage, 300, Time::Morning, true, 0.8, 0.2);
    c.vgradient(-4, 250, kPage + 8, 70, hex(0x8FCDF0), hex(0xCDEBFF));
    c.stroke(draw::line(-4, 250, kPage + 4, 250), ink(), 3);
    grass(c, 316, hex(0xA7E08A), hex(0x7CC46A), 12);
    draw::PathBuilder path;
    path.moveTo(-4, 380).quadTo(240, 350, kPage + 4, 390).lineTo(kPage + 4, 430).quadTo(240, 400, -4, 440).close();
    c.flat(path.take(), hex(0xF2DDB8));
    fence(c, -10, kPage + 10, 330, 40, hex(0xFFFFFF));
    for (int i = 0; i < 2; ++i) tree(c, i ? 410 : 70, i ? 470 : 460, 250, hex(0xF7B6CC), 0, static_cast<std::uint32_t>(120 + i));
    draw::Variation v(12, "petals");
    for (int i = 0; i < 30; ++i) {
        // A fresh Transform for each petal: the ellipse is built at the origin, then turned and
        // moved. An ellipse looks the same after half a turn, so 0 to 180 covers each visible
        // angle.
        Transform tr;
        tr.x = v.range(0, 480), tr.y = v.range(0, 480), tr.rotation = v.range(0, 180);
        c.flat(draw::transformed(draw::ellipse(0, 0, 7, 4), tr), hex(0xFFC9DA), 1.5);
    }
}

// An overlay without any background: forest() calls it last on its sunset valley, so tent and fire
// stand in front of the pines. The glow is added at the end to tint the logs and flames beneath
// it.
void campsite(Canvas& c) {
    c.shaded(draw::polygon({{110, 420}, {200, 290}, {290, 420}}), hex(0xFF9F6B), 0.15);
    c.flat(draw::polygon({{180, 420}, {200, 340}, {220, 420}}), hex(0x3E3A47), 2.5);
    for (int i = 0; i < 3; ++i) c.flat(draw::rect(330 + i * 8 - 20, 440 - i * 6, 50, 10, 4), hex(0x8C6446), 2);
    c.flat(draw::blob(345, 410, 20, 30, 3, 5, 0.1), hex(0xFF9F6B));
    c.fill(draw::blob(345, 418, 10, 16, 4, 5, 0.1), hex(0xFFE07A));
    glow(c, 345, 410, 90, hex(0xFFB86A), 0.45);
}

// The stars are scattered over the whole page first, so the planets and the ground painted
// afterwards hide those behind them.
void spaceScene(Canvas& c) {
    c.vgradient(0, 0, kPage, kPage, hex(0x0B0F2A), hex(0x2A1F5C));
    draw::Variation v(5, "space");
    for (int i = 0; i < 70; ++i) c.fill(draw::circle(v.range(0, 480), v.range(0, 480), v.range(0.8, 2.4)), hex(0xFFFFFF, v.range(0.5, 1)));
    for (int i = 0; i < 6; ++i) starGlint(c, v.range(20, 460), v.range(20, 300), v.range(6, 10), hex(0xFFF4C2));
    c.shaded(draw::circle(360, 130, 70), hex(0xFF9F6B), 0.2);
    c.stroke(draw::ellipse(360, 130, 120, 26), hex(0xFFE07A), 6);
    c.shaded(draw::circle(90, 90, 30), hex(0x4FC3C9), 0.2);
    draw::PathBuilder ground;
    ground.moveTo(-4, 380).quadTo(240, 330, kPage + 4, 380).lineTo(kPage + 4, kPage + 4).lineTo(-4, kPage + 4).close();
    c.flat(ground.take(), hex(0xB9B4C0));
    for (int i = 0; i < 5; ++i) c.flat(draw::ellipse(60 + i * 95, 420 + (i % 2) * 30, 26, 9), hex(0x9E98A8), 2);
}

void fairyCastle(Canvas& c) {
    sky(c, 0, 0, kPage, kPage, Time::Morning, false);
    cloud(c, 90, 120, 120, white(), 61);
    cloud(c, 400, 200, 110, hex(0xFFE9EC), 62);
    const Color wall = hex(0xF6E7F6), roof = hex(0xB48CDE);
    c.shaded(draw::rect(150, 200, 180, 180), wall, 0.1);
    for (int i = 0; i < 3; ++i) {
        // All three turrets end at y = 380, since their height is computed as 380 - top; only the
        // middle one, with top 120 rather than 170, is taller. The grass later starts at 378 and
        // covers the lower edge of walls and door.
        const double x = 130 + i * 110, w = 50, top = i == 1 ? 120 : 170;
        c.shaded(draw::rect(x, top, w, 380 - top), wall, 0.1);
        c.shaded(draw::polygon({{x - 8, top}, {x + w / 2, top - 70}, {x + w + 8, top}}), roof, 0.12);
        c.flat(draw::rect(x + 16, top + 30, 18, 26, 9), hex(0xFFE07A), 2.5);
    }
    door(c, 210, 300, 60, 80, hex(0xF58FB4));
    grass(c, 378, hex(0xA7E08A), hex(0x7CC46A), 6);
    flowers(c, 400, 470, 14, 6);
}

// The hill is painted before the castle, so the castle's straight base stands on it. The moon is a
// faint disc of radius 90 under a solid one of 62, which leaves a halo round it.
void halloweenNight(Canvas& c) {
    c.vgradient(0, 0, kPage, kPage, hex(0x1E1440), hex(0x6A3C8C));
    c.fill(draw::circle(340, 120, 90), hex(0xFFE9A8, 0.2));
    c.flat(draw::circle(340, 120, 62), hex(0xFFE07A));
    draw::PathBuilder hill;
    hill.moveTo(-4, 360).quadTo(200, 280, kPage + 4, 350).lineTo(kPage + 4, kPage + 4).lineTo(-4, kPage + 4).close();
    c.flat(hill.take(), hex(0x2E2A35));
    // the vampire's castle on the hill
    const Color dark = hex(0x3E3450);
    c.flat(draw::rect(40, 230, 170, 110), dark);
    for (int i = 0; i < 3; ++i) {
        // As in the fairy castle, height is 340 - top, so towers of different heights share one
        // base line.
        const double x = 30 + i * 70, top = i == 1 ? 130 : 180;
        c.flat(draw::rect(x, top, 50, 340 - top), dark);
        c.flat(draw::polygon({{x - 8, top}, {x + 25, top - 56}, {x + 58, top}}), hex(0x2E2A35));
        c.fill(draw::rect(x + 17, top + 24, 16, 22, 8), hex(0xFFC93C));
    }
    c.fill(draw::rect(105, 290, 40, 50, 20), hex(0x1E1833));
    // The middle pumpkin sits 20 higher than its neighbours. The face is placed relative to (x, y)
    // in fixed units that suit the 40 by 32 ellipse, so resizing the ellipse means adjusting the
    // face too.
    for (int i = 0; i < 3; ++i) {
        const double x = 180 + i * 110, y = 430 - (i % 2) * 20;
        c.shaded(draw::ellipse(x, y, 40, 32), hex(0xFF8A2C), 0.15);
        c.fill(draw::polygon({{x - 20, y - 8}, {x - 8, y - 8}, {x - 14, y - 18}}), hex(0xFFE07A));
        c.fill(draw::polygon({{x + 8, y - 8}, {x + 20, y - 8}, {x + 14, y - 18}}), hex(0xFFE07A));
        c.fill(draw::polygon({{x - 18, y + 6}, {x + 18, y + 6}, {x, y + 18}}), hex(0xFFE07A));
        c.flat(draw::rect(x - 5, y - 44, 10, 14, 3), hex(0x5CC48C), 2);
    }
}

void concertStage(Canvas& c) {
    c.fill(draw::rect(0, 0, kPage, kPage), hex(0x1F1A33));
    for (int i = 0; i < 4; ++i) {
        const double x = 60 + i * 120;
        const Color beam = cycle(draw::itemPalette(), i, "beam");
        // Both foot points depend on i, so the beams narrow and swing left across the stage: their
        // widths at the bottom are 150, 110, 70 and 30. The first, from x = 60, lands on 0 to 150;
        // the last, from x = 420, lands on 330 to 360. The feet at 380 are hidden by the stage
        // edge drawn next.
        c.fill(draw::polygon({{x - 10, 0}, {x + 10, 0}, {x + 90 - i * 50, 380}, {x - 60 - i * 10, 380}}), draw::withAlpha(beam, 0.28));
        c.flat(draw::rect(x - 16, -10, 32, 26, 4), hex(0x5B5566));
    }
    c.flat(draw::rect(-4, 360, kPage + 8, 40), hex(0x8C6446));
    c.flat(draw::rect(-4, 398, kPage + 8, 86), hex(0x2E2A35));
    // The same generator places the crowd and then the glints, so changing the number of people
    // also moves the glints.
    draw::Variation v(11, "crowd");
    for (int i = 0; i < 12; ++i) {
        const double x = 20 + i * 40, y = 450 + v.range(-6, 6);
        c.fill(draw::circle(x, y, 18), hex(0x14101F));
        c.fill(draw::rect(x - 3, y - 60, 6, 36), hex(0x14101F));
        c.fill(draw::circle(x, y - 64, 7), cycle(draw::itemPalette(), i, "stick"));
    }
    for (int i = 0; i < 8; ++i) starGlint(c, v.range(20, 460), v.range(20, 300), v.range(6, 12), hex(0xFFF4C2));
}

// Sky, sea and island form the distance; the deck, mast and cargo are painted over them. The waves
// start at 250 and cover the lower part of the sky, which runs on to 300.
void pirateShip(Canvas& c) {
    sky(c, 0, 0, kPage, 300, Time::Day, true, 0.82, 0.18);
    cloud(c, 150, 90, 110, white(), 81);
    waves(c, 250, 330, hex(0x1F8FD0), Time::Day);
    c.shaded(draw::blob(80, 262, 60, 18, 82, 6, 0.1), hex(0xF2D49B));
    palm(c, 80, 262, 70, false);
    // the deck, its rail and the mast
    floorBoards(c, 360, hex(0xB07A55), false);
    c.flat(draw::rect(-4, 300, kPage + 8, 14, 3), hex(0x8C5A3C));
    for (double x = 10; x < kPage; x += 40) c.flat(draw::rect(x, 312, 12, 44, 4), hex(0xA86E48), 2.5);
    // Comes after the posts, which reach down to 356, so this lower rail covers their feet.
    c.flat(draw::rect(-4, 352, kPage + 8, 12, 3), hex(0x8C5A3C));
    // The mast goes first, then the sail across it, then the flag over the sail, so the flag's
    // emblem stays clear of both.
    c.shaded(draw::rect(388, 0, 26, 380), hex(0x9A6B4F), 0.12);
    c.shaded(draw::polygon({{340, 30}, {470, 30}, {480, 210}, {330, 210}}), hex(0xFFF6E5), 0.1);
    c.line(330, 210, 480, 210, ink(), 3);
    c.flat(draw::rect(360, -4, 80, 50, 3), hex(0x2E2A35));
    c.fill(draw::circle(400, 16, 11), white());
    c.fill(draw::rect(394, 24, 12, 8), white());
    c.fill(draw::circle(396, 15, 3), hex(0x2E2A35));
    c.fill(draw::circle(404, 15, 3), hex(0x2E2A35));
    c.line(384, 36, 416, 44, white(), 3);
    c.line(416, 36, 384, 44, white(), 3);
    // a chest of gold and a barrel
    c.shaded(draw::rect(110, 390, 110, 60, 6), hex(0x9A6B4F));
    c.flat(draw::rect(104, 372, 122, 26, 10), hex(0x8C5A3C));
    // Coins are drawn after the lid so that they show in front of it. Every second one is raised
    // by 6 to make the heap uneven.
    for (int i = 0; i < 6; ++i) c.flat(draw::circle(126 + i * 16, 372 - (i % 2) * 6, 9), hex(0xFFC93C), 2);
    c.fill(draw::rect(156, 392, 18, 20), hex(0xFFC93C));
    c.stroke(draw::rect(156, 392, 18, 20), ink(), 2);
    c.shaded(draw::rect(280, 380, 70, 90, 16), hex(0xB07A55));
    c.line(280, 404, 350, 404, hex(0x5B5566), 5);
    c.line(280, 446, 350, 446, hex(0x5B5566), 5);
}

void desertRanch(Canvas& c) {
    c.vgradient(0, 0, kPage, 320, hex(0xFF9A6A), hex(0xFFE2A8));
    c.fill(draw::circle(150, 210, 60), hex(0xFFF3B0, 0.4));
    c.flat(draw::circle(150, 210, 38), hex(0xFFD54A));
    const Color rock = hex(0xC9664A);
    c.shaded(draw::polygon({{240, 300}, {260, 180}, {400, 180}, {420, 300}}), rock, 0.14);
    c.flat(draw::rect(250, 170, 160, 14, 3), draw::lighten(rock, 0.15));
    c.shaded(draw::polygon({{-10, 300}, {0, 220}, {90, 220}, {110, 300}}), rock, 0.14);
    // The ground starts at 296 while the rocks reach down to 300 and the sky to 320, so it hides
    // the lower edges of both.
    c.vgradient(-4, 296, kPage + 8, 188, hex(0xF2C98A), hex(0xE0A868));
    c.stroke(draw::line(-4, 296, kPage + 4, 296), ink(), 3);
    // (x, y) is the foot and h the height; every part is a fraction of h, so one shape serves both
    // sizes. Corner radii are half the width of each arm and of the trunk, which rounds off the
    // ends.
    auto cactus = [&](double x, double y, double h) {
        const Color g = hex(0x5CA858);
        c.shaded(draw::rect(x - h * 0.5, y - h * 0.6, h * 0.22, h * 0.36, h * 0.11), g);
        c.shaded(draw::rect(x + h * 0.28, y - h * 0.75, h * 0.22, h * 0.4, h * 0.11), g);
        c.shaded(draw::rect(x - h * 0.12, y - h, h * 0.26, h, h * 0.13), g);
        // These two pieces join the arms to the trunk. They overlap both and are drawn with c.fill
        // after them, so they cover the edges that would otherwise cut across the joints.
        c.fill(draw::rect(x - h * 0.34, y - h * 0.34, h * 0.24, h * 0.1), g);
        c.fill(draw::rect(x + h * 0.12, y - h * 0.45, h * 0.2, h * 0.1), g);
    };
    cactus(80, 430, 150);
    cactus(420, 400, 110);
    fence(c, 170, 360, 470, 50, hex(0xC98F5E));
    c.flat(draw::rect(300, 350, 8, 70), hex(0x8C6446), 2.5);
    c.flat(draw::rect(260, 330, 90, 34, 4), hex(0xD9A872));
    c.write("목장", 260, 330, 90, 34, "pen", 28, hex(0x6B3A2E));
    c.stroke(draw::circle(220, 440, 18), hex(0xB58655), 4);
    c.stroke(draw::circle(224, 436, 10), hex(0xB58655), 3);
}

void castleCourtyard(Canvas& c) {
    sky(c, 0, 0, kPage, 300, Time::Day, true, 0.15, 0.18);
    cloud(c, 330, 70, 110, white(), 91);
    const Color stone = hex(0xC9C4D0);
    // Painted in depth order: wall, joints, battlements, side towers, gate, banners and last the
    // paving from 350, which covers the bottom of the masonry.
    c.shaded(draw::rect(-10, 120, kPage + 20, 230), stone, 0.06);
    // Brick joints: every second row is shifted by 28, half of the 56 brick width. The seven rows
    // end at 354, a little past the wall, and the paving hides the excess.
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 9; ++k) c.stroke(draw::rect(-10 + k * 56 + (r % 2) * 28, 130 + r * 32, 56, 32), hex(0xB2ACBB), 2);
    for (double x = -10; x < kPage; x += 56) c.flat(draw::rect(x, 96, 34, 28), stone, 3);
    for (int s = 0; s < 2; ++s) {
        const double x = s ? 370 : 10;
        c.shaded(draw::rect(x, 60, 100, 290), stone, 0.08);
        for (int k = 0; k < 3; ++k) c.flat(draw::rect(x + 4 + k * 34, 38, 24, 26), stone, 3);
        c.flat(draw::rect(x + 38, 110, 24, 40, 12), hex(0x3E3A47), 2.5);
        c.line(x + 50, 38, x + 50, -4, ink(), 3);
        c.flat(draw::polygon({{x + 52, 0}, {x + 92, 10}, {x + 52, 22}}), hex(0xD63C3C), 2.5);
    }
    draw::PathBuilder gate;
    // The arc spans 140 between its ends with a radius of 70, so it is an exact half circle rising
    // to y = 160. Widening the gate means changing the radius to match.
    gate.moveTo(170, 350).lineTo(170, 230).arcTo(70, 70, 0, false, true, 310, 230).lineTo(310, 350).close();
    const Path arch = gate.take();
    c.flat(arch, hex(0x3E3A47));
    // Five bars at 23.3 divide the 140 width into six equal gaps. The gate's outline is stroked
    // again afterwards because the bars run over it, which is why its path is kept in arch.
    for (int i = 1; i < 6; ++i) c.line(170 + i * 23.3, 170, 170 + i * 23.3, 350, hex(0x8C8294), 4);
    for (int i = 0; i < 4; ++i) c.line(170, 230 + i * 30, 310, 230 + i * 30, hex(0x8C8294), 4);
    c.stroke(arch, ink(), 3);
    for (int s = 0; s < 2; ++s) {
        const double x = s ? 330 : 110;
        c.shaded(draw::polygon({{x, 150}, {x + 40, 150}, {x + 40, 250}, {x + 20, 270}, {x, 250}}), hex(0x2F4B7C));
        c.flat(draw::star(x + 20, 200, 5, 14, 6), hex(0xFFC93C), 2);
    }
    c.flat(draw::rect(-4, 350, kPage + 8, 134), hex(0xB9B4C0));
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 9; ++k) c.stroke(draw::ellipse(k * 60 + (r % 2) * 30, 372 + r * 30, 26, 11), hex(0x9E98A8), 2.5);
}

// Built from the far stand forward to the pitch. The seats' colours come from pick(10) used as an
// index, with the same demand on the palette's size as in flowers().
void stadium(Canvas& c) {
    sky(c, 0, 0, kPage, 200, Time::Day, true, 0.5, 0.3);
    c.flat(draw::rect(-4, 80, kPage + 8, 130), hex(0x8C94A6));
    draw::Variation v(10, "crowd");
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 24; ++k) c.fill(draw::circle(k * 20 + 10 + (r % 2) * 10, 96 + r * 24, 7), draw::itemPalette()[static_cast<std::size_t>(v.pick(10))]);
    c.flat(draw::rect(-4, 206, kPage + 8, 12), hex(0xFFFFFF));
    for (int s = 0; s < 2; ++s) {
        const double x = s ? 440 : 40;
        c.flat(draw::rect(x - 4, 20, 8, 66), hex(0x5B5566), 2);
        c.flat(draw::rect(x - 26, 4, 52, 22, 3), hex(0xFFF3B0));
    }
    // The two loops interleave: light stripes start at 218, dark ones at 240, each 22 tall and
    // repeated every 44. Twelve stripes take the pitch down to 482. The white lines are painted
    // over them.
    for (int i = 0; i < 6; ++i) c.fill(draw::rect(0, 218 + i * 44, kPage, 22), hex(0x6CC070));
    for (int i = 0; i < 6; ++i) c.fill(draw::rect(0, 240 + i * 44, kPage, 22), hex(0x5DB368));
    c.stroke(draw::line(-4, 218, kPage + 4, 218), ink(), 3);
    c.stroke(draw::polyline({{-10, 300}, {480, 300}}), white(), 4);
    c.stroke(draw::ellipse(240, 390, 110, 40), white(), 4);
    c.stroke(draw::line(240, 300, 240, 480), white(), 4);
    c.fill(draw::rect(160, 230, 160, 70), hex(0xFFFFFF, 0.35));
    // The net fills the goal of 160 by 70: nine uprights 20 apart, and cross lines at 230, 253,
    // 276 and 299. The posts come after it and use the same corners, so they cover the ends of the
    // net.
    for (int i = 0; i <= 8; ++i) c.line(160 + i * 20, 230, 160 + i * 20, 300, hex(0xFFFFFF, 0.8), 1.5);
    for (int i = 0; i <= 3; ++i) c.line(160, 230 + i * 23, 320, 230 + i * 23, hex(0xFFFFFF, 0.8), 1.5);
    c.stroke(draw::polyline({{160, 300}, {160, 230}, {320, 230}, {320, 300}}), white(), 6);
    c.stroke(draw::polyline({{160, 300}, {160, 230}, {320, 230}, {320, 300}}), ink(), 1.5);
}

void foggyStreet(Canvas& c) {
    c.vgradient(0, 0, kPage, kPage, hex(0x2A3050), hex(0x6A6F8C));
    c.fill(draw::circle(380, 80, 70), hex(0xFFF6C8, 0.18));
    c.flat(draw::circle(380, 80, 40), hex(0xF6EDC8));
    // Houses are 120 wide and 130 apart. Odd ones are 50 taller, and since each top is 360 - h
    // they all stand on the same line at 360.
    for (int i = 0; i < 4; ++i) {
        const double x = -20 + i * 130, h = 230 + (i % 2) * 50;
        const Color brick = i % 2 ? hex(0x8C4A3A) : hex(0x7A5A4A);
        c.shaded(draw::rect(x, 360 - h, 120, h + 4), brick, 0.08);
        c.flat(draw::polygon({{x - 6, 360 - h}, {x + 60, 360 - h - 40}, {x + 126, 360 - h}}), hex(0x3E3A47));
        c.flat(draw::rect(x + 80, 360 - h - 50, 16, 30), hex(0x5B3A2E), 2.5);
        // Six windows to a house. The sum r + k + i leaves a window dark when it divides by 3: in
        // house 0 those are the first of the top row and the second of the bottom row. Adding i
        // shifts the pattern from house to house without a random source.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k)
                c.flat(draw::rect(x + 18 + k * 52, 360 - h + 24 + r * 70, 32, 44, 3), (r + k + i) % 3 ? hex(0xFFD86A) : hex(0x3A4470), 2.5);
    }
    c.flat(draw::rect(-4, 360, kPage + 8, 124), hex(0x5B5566));
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 9; ++k) c.stroke(draw::ellipse(k * 60 + (r % 2) * 30, 382 + r * 28, 26, 10), hex(0x6B6675), 2.5);
    streetLamp(c, 260, 440, 220, true);
    // The fog comes last so that it veils houses, paving and lamp alike. Its bands get denser
    // downward, from 0.16 to 0.28.
    for (int i = 0; i < 4; ++i) c.fill(draw::rect(-4, 300 + i * 46, kPage + 8, 26, 13), hex(0xE8ECF4, 0.16 + i * 0.04));
}

// ---- themes ----

void street(Canvas& c, int n) {
    // The time of day is settled first because nearly everything below depends on it: building,
    // road and car take t, the tree's colour goes through lit, and the cloud and lamp test it.
    const Time t = timeOf(n - 1);
    sky(c, 0, 0, kPage, 330, t, true, n % 2 ? 0.2 : 0.8, 0.18);
    if (!isDark(t)) cloud(c, 330 - (n % 3) * 90, 80, 110, white(), static_cast<std::uint32_t>(n));
    draw::Variation v(n, "street");
    double x = -20;
    int i = 0;
    // Fills the width with buildings until x passes the right edge. w is at least 110 and the
    // adjustment at least -4, so each step is 106 or more and the loop ends. Starting at -20 cuts
    // off the first building, as if the street went on.
    while (x < kPage) {
        const double w = v.range(110, 150);
        // Using i + n starts each page at another kind of building. The kind also sets the height
        // range: kind 1 is the tall one, 190 to 260, the others stay below 190.
        const int kind = draw::cycleIndex(i + n, 3, "street-kind");
        const double h = kind == 0 ? v.range(140, 180) : (kind == 1 ? v.range(190, 260) : v.range(150, 190));
        building(c, x, 330, w, h, bright(i + n * 3, "wall"), bright(i + n, "roof"), t, kind, static_cast<std::uint32_t>(i * 7 + n));
        x += w + v.range(-4, 8);
        ++i;
    }
    road(c, 330, t, n % 3 == 1);
    // Even pages put the lamp at x = 60, odd ones at x = 400. The tree below appears on even pages
    // only, where n % 4 is 0 or 2, so it stands at 380 or 220 and does not collide with the lamp.
    streetLamp(c, 60 + (n % 2) * 340, 364, 190, isDark(t) || t == Time::Evening);
    if (n % 2 == 0) tree(c, 380 - (n % 4) * 80, 364, 150, lit(hex(0x6CC070), t), 0, static_cast<std::uint32_t>(n));
    // The remainder keeps the centre between 140 and 359, so a car 150 wide stays within 65 to
    // 434. Page 1 gives 193, page 5 gives 185.
    car(c, 140 + (n * 53) % 220, 446, 150, bright(n, "car"), t);
}

// n counts from 1. It must not be lower, because (n - 1) % 7 is used as an unsigned index into
// leaves and a negative remainder would turn into a huge one. Page 2 leaves early for its own
// scene.
void park(Canvas& c, int n) {
    if (n == 2) {
        cherryRiver(c);
        return;
    }
    const Time t = cycle(std::vector<Time>{Time::Day, Time::Evening, Time::Morning, Time::Day, Time::Night, Time::Day, Time::Evening}, n, "park");
    const std::vector<Color> leaves = {hex(0x6CC070), hex(0xF4A3C0), hex(0xF29A4A), hex(0x4FA85E), hex(0x6CC070), hex(0xE9C24A), hex(0xE0604A)};
    const Color leaf = lit(leaves[static_cast<std::size_t>((n - 1) % 7)], t);
    sky(c, 0, 0, kPage, 300, t, true, 0.78, 0.22);
    if (!isDark(t)) cloud(c, 150 + (n % 3) * 40, 90, 120, white(), static_cast<std::uint32_t>(n + 1));
    bush(c, 80, 300, 200, lit(hex(0x8FCB8A), t), static_cast<std::uint32_t>(n));
    bush(c, 400, 300, 220, lit(hex(0x8FCB8A), t), static_cast<std::uint32_t>(n + 2));
    grass(c, 296, lit(hex(0x8FD17E), t), lit(hex(0x62B06A), t), static_cast<std::uint32_t>(n));
    draw::PathBuilder path;
    path.moveTo(200, 296).quadTo(150, 380, 60, kPage + 4).lineTo(300, kPage + 4).quadTo(290, 380, 260, 296).close();
    c.flat(path.take(), lit(hex(0xE8D3A8), t));
    tree(c, 60 + (n % 2) * 20, 340, 230, leaf, n % 3 == 2 ? 2 : 0, static_cast<std::uint32_t>(n));
    tree(c, 420 - (n % 3) * 10, 330, 210, leaf, n % 3 == 1 ? 1 : 0, static_cast<std::uint32_t>(n + 5));
    // Every third page has a pond, the others a bench in the same corner, so the two do not
    // overlap.
    if (n % 3 == 0) pond(c, 380, 420, 80, 30, t);
    else bench(c, 370, 410, 130, hex(0xC98F5E));
    streetLamp(c, 170, 330, 170, isDark(t));
    if (!isDark(t)) flowers(c, 330, 470, 9, static_cast<std::uint32_t>(n));
    // Has to stay last: it works on the graphic built up so far, so anything drawn after it would
    // not be included. This gives even pages a different layout without a second set of
    // coordinates.
    if (n % 2 == 0) mirrorPage(c.graphic());
}

// Page 4 is a fixed scene of its own. On the others three remainders combine: n % 2 chooses the
// side and sea colour, n % 3 the boat or umbrella, and n % 4 shifts the gulls.
void beach(Canvas& c, int n) {
    if (n == 4) {
        lighthouseBeach(c);
        return;
    }
    const Time t = cycle(std::vector<Time>{Time::Day, Time::Evening, Time::Day, Time::Morning, Time::Night, Time::Day, Time::Evening}, n, "beach");
    sky(c, 0, 0, kPage, 250, t, true, n % 2 ? 0.25 : 0.72, 0.35);
    if (!isDark(t)) {
        cloud(c, 110 + (n % 3) * 120, 70, 90, white(), static_cast<std::uint32_t>(n));
        seagull(c, 300 - (n % 4) * 40, 130, 14);
        seagull(c, 340 - (n % 4) * 40, 112, 10);
    }
    waves(c, 250, 360, n % 2 ? hex(0x2F9FD6) : hex(0x3BB3C9), t);
    if (n % 3 == 1) boat(c, 370, 300, 70, white());
    draw::PathBuilder sand;
    sand.moveTo(-4, 356).quadTo(120, 340, 240, 360).quadTo(360, 378, kPage + 4, 350).lineTo(kPage + 4, kPage + 4).lineTo(-4, kPage + 4).close();
    c.flat(sand.take(), lit(hex(0xF2D49B), t));
    draw::PathBuilder foam;
    // Repeats the upper edge of the sand exactly, but left open, so the white stroke follows the
    // shoreline only. Change the curve in both places together.
    foam.moveTo(-4, 356).quadTo(120, 340, 240, 360).quadTo(360, 378, kPage + 4, 350);
    c.stroke(foam.take(), hex(0xFFFFFF, 0.9), 6);
    // Even pages have the palm on the left. Its lean is the opposite of its side, so the crown
    // always tips towards the middle of the page, and the umbrella stands on the free side.
    const bool left = n % 2 == 0;
    palm(c, left ? 70 : 410, 440, 250, !left);
    // The boat needs n % 3 == 1 and the umbrella anything else, so a page shows exactly one of
    // them.
    if (n % 3 != 1) umbrella(c, left ? 330 : 150, 440, 150, bright(n, "umbrella"), white());
    if (n % 2 == 1) sandcastle(c, left ? 200 : 260, 460, 40);
    c.fill(draw::ellipse(left ? 260 : 230, 458, 60, 10), hex(0xE0B878, 0.6));
}

// Seven fixed skies chosen by n, repeating from page 8. Here n only selects a case and is not used
// as an index, so an unexpected value such as 0 simply falls to the default.
void skyOnly(Canvas& c, int n) {
    switch ((n - 1) % 7) {
        case 0: {
            sky(c, 0, 0, kPage, kPage, Time::Day, true, 0.8, 0.2);
            cloud(c, 120, 150, 170, white(), 1);
            cloud(c, 340, 300, 200, white(), 2);
            cloud(c, 100, 400, 140, white(), 3);
            break;
        }
        case 1: {
            sky(c, 0, 0, kPage, kPage, Time::Evening, true, 0.5, 0.72);
            cloud(c, 120, 180, 150, hex(0xFFC9A8), 4);
            cloud(c, 380, 120, 130, hex(0xF6B0B8), 5);
            break;
        }
        case 2: sky(c, 0, 0, kPage, kPage, Time::Night, true, 0.7, 0.25); break;
        case 3: {  // above a sea of clouds
            c.vgradient(0, 0, kPage, kPage, hex(0x3F8FE0), hex(0xBFE6FA));
            c.fill(draw::circle(380, 110, 60), hex(0xFFF3B0, 0.5));
            c.flat(draw::circle(380, 110, 38), hex(0xFFD54A));
            // Seven clouds 80 apart but sized 150, with every second one raised by 30, so they
            // merge into one uneven layer.
            for (int i = 0; i < 7; ++i) cloud(c, -20 + i * 80, 400 - (i % 2) * 30, 150, white(), static_cast<std::uint32_t>(10 + i));
            break;
        }
        case 4: {  // rainbow
            sky(c, 0, 0, kPage, kPage, Time::Day, false);
            const std::vector<Color> bands = {hex(0xFF6F61), hex(0xFF9F6B), hex(0xFFC93C), hex(0x5CC48C), hex(0x5AA9E6), hex(0xB48CDE)};
            for (std::size_t i = 0; i < bands.size(); ++i) {
                // The radii are 280, 258 and so on to 170, and the step equals the stroke width of
                // 22, so the bands touch without gaps. i is unsigned, so the subtraction is too:
                // it holds for these six bands but would wrap from the fourteenth on.
                const double r = 280 - i * 22;
                draw::PathBuilder arc;
                arc.moveTo(240 - r, 480).arcTo(r, r, 0, false, true, 240 + r, 480);
                c.stroke(arc.take(), bands[i], 22);
            }
            // Drawn after the bands so that the clouds hide the feet of the rainbow.
            cloud(c, 60, 440, 160, white(), 21);
            cloud(c, 420, 440, 160, white(), 22);
            break;
        }
        case 5: {  // dawn
            sky(c, 0, 0, kPage, kPage, Time::Morning, true, 0.3, 0.8);
            cloud(c, 300, 200, 180, hex(0xFFFFFF), 31);
            cloud(c, 110, 110, 110, hex(0xFFE9EC), 32);
            break;
        }
        default: {  // stormless grey-blue, a plane's trail
            c.vgradient(0, 0, kPage, kPage, hex(0x7FB7E6), hex(0xE6F4FB));
            // The trail ends at (420, 90), the first point of the plane's outline, so move the two
            // together.
            c.stroke(draw::line(-10, 380, 420, 90), hex(0xFFFFFF, 0.85), 10);
            c.flat(draw::polygon({{420, 90}, {450, 70}, {458, 76}, {434, 98}}), white(), 2);
            cloud(c, 130, 150, 140, white(), 41);
            cloud(c, 360, 360, 160, white(), 42);
        }
    }
}

// Every page shares the sky, stars, moon and two rows of buildings; the switch then adds one of
// seven foregrounds over the bottom.
void nightCity(Canvas& c, int n) {
    const std::vector<SkyLook> moods = {{hex(0x171C48), hex(0x4A3C8C)}, {hex(0x0F2A44), hex(0x2F6A8C)}, {hex(0x2A1440), hex(0x8C3C7A)},
                                        {hex(0x14183A), hex(0x3C4A8C)}, {hex(0x10303A), hex(0x3C8C8C)}, {hex(0x201A3A), hex(0xC06A6A)},
                                        {hex(0x0B0F2A), hex(0x2A2F6A)}};
    // An unsigned index, so n must be at least 1, as in park(). The chosen pair also colours the
    // skylines and the river, which keeps each page in one tone.
    const SkyLook s = moods[static_cast<std::size_t>((n - 1) % 7)];
    c.vgradient(0, 0, kPage, kPage, s.top, s.bottom);
    draw::Variation v(n, "night");
    for (int i = 0; i < 40; ++i) c.fill(draw::circle(v.range(0, 480), v.range(0, 220), v.range(1, 2.2)), hex(0xFFFFFF, 0.8));
    draw::PathBuilder m;
    const double mx = n % 2 ? 100 : 370, my = 90, r = 34;
    // A crescent from two arcs between the same end points. The first is a half circle of radius
    // 34 bulging right; the way back uses radius 44.2, bulges only about 16 the same way, and so
    // leaves a sickle about 18 thick.
    m.moveTo(mx, my - r).arcTo(r, r, 0, false, true, mx, my + r).arcTo(r * 1.3, r * 1.3, 0, false, false, mx, my - r);
    c.fill(draw::circle(mx, my, 70), hex(0xFFF6C8, 0.15));
    c.flat(m.close().take(), hex(0xFFF1A8));
    // The far row is plain and stands higher up; the near one is darker, has lit windows and
    // covers its lower part. The seeds 3n and 3n + 1 differ within a page and from those of the
    // neighbouring pages.
    skyline(c, 380, draw::mix(s.top, s.bottom, 0.55), static_cast<std::uint32_t>(n * 3), false, 120, 240);
    skyline(c, 420, draw::mix(s.top, hex(0x000000), 0.2), static_cast<std::uint32_t>(n * 3 + 1), true, 80, 200);
    // Shared by the river, bridge and wheel pages. It captures v by reference and so continues the
    // sequence after the stars; the reflections depend on the stars having been drawn first.
    auto river = [&] {
        c.vgradient(-4, 420, kPage + 8, 64, draw::shade(s.bottom, 0.3), s.top);
        for (int i = 0; i < 10; ++i) c.fill(draw::rect(v.range(0, 460), v.range(430, 470), v.range(20, 50), 4), hex(0xFFE07A, 0.55));
        c.stroke(draw::line(-4, 420, kPage + 4, 420), ink(), 3);
    };
    switch ((n - 1) % 7) {
        case 0: river(); break;
        case 1:  // a street of neon signs
            c.flat(draw::rect(-4, 420, kPage + 8, 64), hex(0x2E2A35));
            neon(c, 60, 300, 120, 48, hex(0xFF6FB0), "카페");
            neon(c, 300, 330, 130, 44, hex(0x6FE0FF), "노래방");
            for (double x = 20; x < kPage; x += 90) c.fill(draw::rect(x, 450, 50, 6), hex(0xFFFFFF, 0.6));
            break;
        case 2:  // a rooftop railing in front
            c.flat(draw::rect(-4, 420, kPage + 8, 64), hex(0x3E3A47));
            c.flat(draw::rect(-4, 380, kPage + 8, 8), hex(0x8C8294));
            for (double x = 10; x < kPage; x += 30) c.line(x, 388, x, 420, hex(0x8C8294), 4);
            c.flat(draw::rect(40, 330, 70, 90, 6), hex(0x5B5566));
            c.fill(draw::ellipse(75, 330, 35, 8), hex(0x6B6675));
            c.stroke(draw::ellipse(75, 330, 35, 8), ink(), 3);
            break;
        case 3: {  // a tower on a hill
            draw::PathBuilder hill;
            hill.moveTo(-4, 440).quadTo(240, 330, kPage + 4, 440).lineTo(kPage + 4, kPage + 4).lineTo(-4, kPage + 4).close();
            c.flat(hill.take(), hex(0x1F2A3A));
            c.flat(draw::polygon({{226, 372}, {254, 372}, {246, 190}, {234, 190}}), hex(0xD9D4DE));
            c.flat(draw::ellipse(240, 190, 34, 16), hex(0xFF8A5A));
            c.flat(draw::rect(222, 160, 36, 24, 8), hex(0xD9D4DE));
            c.line(240, 160, 240, 96, ink(), 4);
            c.fill(draw::circle(240, 94, 5), hex(0xFF3B3B));
            for (int i = 0; i < 5; ++i) c.fill(draw::circle(214 + i * 13, 192, 3), hex(0xFFE07A));
            break;
        }
        case 4: {  // a lit bridge over the river
            // The water must come before the deck and towers, since it would otherwise paint over
            // whatever reaches below 420.
            river();
            c.flat(draw::rect(-4, 400, kPage + 8, 12), hex(0x5B5566));
            for (int s2 = 0; s2 < 2; ++s2) {
                const double x = s2 ? 340 : 140;
                c.flat(draw::rect(x - 8, 300, 16, 112), hex(0x8C8294));
                draw::PathBuilder cable;
                // Each cable peaks at its own tower and meets the deck at the foot of the other:
                // the left one runs from -10 over 140 to 340, the right one from 140 over 340 to
                // 490. The outer ends pass the page edges, so the bridge seems to go on.
                cable.moveTo(x - (s2 ? 200 : 150), 400).quadTo(x - 80 + (s2 ? -20 : 0), 360, x, 300).quadTo(x + 80, 360, x + (s2 ? 150 : 200), 400);
                c.stroke(cable.take(), hex(0xE8E4EC), 3);
            }
            for (double x = 0; x < kPage; x += 24) c.fill(draw::circle(x, 402, 3), hex(0xFFE07A));
            break;
        }
        case 5: {  // a big wheel in lights
            river();
            // This r hides the moon's r from above and applies inside this case only.
            const double cx = 350, cy = 290, r = 100;
            c.stroke(draw::circle(cx, cy, r), hex(0xB48CDE), 5);
            // Twelve spokes 30 degrees apart. Each cabin uses the same angle as its spoke, so it
            // sits on the spoke's end. The stand and hub are drawn afterwards and cover the lower
            // spokes and the centre.
            for (int i = 0; i < 12; ++i) {
                const double a = i * std::numbers::pi / 6;
                c.line(cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, hex(0x8C8294), 2);
                c.flat(draw::circle(cx + std::cos(a) * r, cy + std::sin(a) * r, 9), cycle(draw::itemPalette(), i, "cabin"), 2);
            }
            c.flat(draw::polygon({{cx - 50, 420}, {cx, cy}, {cx + 50, 420}}), hex(0x5B5566));
            c.flat(draw::circle(cx, cy, 10), hex(0xFFE07A), 2);
            break;
        }
        default: {  // seen from a window at home
            // The room is painted over the finished city. The wall strips leave an opening from x
            // = 36 to 444 and y = 32 to 400, which the outline traces; sill, plant and cup follow
            // in front.
            c.flat(draw::rect(-4, 400, kPage + 8, 84), hex(0x8C6446));
            c.fill(draw::rect(-4, -4, 40, kPage + 8), hex(0xE8DCC8));
            c.fill(draw::rect(444, -4, 40, kPage + 8), hex(0xE8DCC8));
            c.fill(draw::rect(-4, -4, kPage + 8, 36), hex(0xE8DCC8));
            c.stroke(draw::rect(36, 32, 408, 368), ink(), 4);
            c.fill(draw::rect(236, 32, 8, 368), hex(0xE8DCC8));
            c.stroke(draw::rect(236, 32, 8, 368), ink(), 2.5);
            c.flat(draw::rect(20, 392, 440, 16, 3), hex(0xF6F0E0));
            plant(c, 380, 392, 70, hex(0xFF6F61), 0);
            cup(c, 120, 392, 24, hex(0x5AA9E6));
        }
    }
}

// Two trees stand on the left, at 20 and 90, and three on the right, at 300, 370 and 440, which
// leaves the middle open for a stream or tent. lit is applied here, so pass the daytime colour; an
// already lit one would be treated twice.
void pines(Canvas& c, Time t, int n, Color leaves) {
    for (int i = 0; i < 5; ++i) {
        const double x = i < 2 ? 20 + i * 70 : 300 + (i - 2) * 70;
        tree(c, x, 470 - (i % 2) * 30, 200 + (i % 3) * 30, lit(leaves, t), 1, static_cast<std::uint32_t>(i + n));
    }
}

// Seven landscapes, each layered from far to near: sky, mountains, ground, then trees. In most
// cases the ground hides the feet of what lies behind it, so its place in the order matters.
void forest(Canvas& c, int n) {
    switch ((n - 1) % 7) {
        case 0: {  // a lake below the peaks
            const Time t = Time::Day;
            sky(c, 0, 0, kPage, 320, t, true, 0.7, 0.2);
            mountains(c, 290, 190, hex(0x9BB8E0), 1, 3);
            mountains(c, 330, 110, hex(0x7CAE7A), 10, 4);
            c.vgradient(-4, 330, kPage + 8, 70, hex(0x5DB8F0), hex(0xA8DDF7));
            c.stroke(draw::line(-4, 330, kPage + 4, 330), ink(), 3);
            for (int i = 0; i < 4; ++i) c.line(60 + i * 110, 352 + (i % 2) * 16, 110 + i * 110, 352 + (i % 2) * 16, hex(0xFFFFFF, 0.7), 3);
            grass(c, 396, hex(0x7CC46A), hex(0x4F9A58), 1);
            pines(c, t, n, hex(0x3F8F5A));
            break;
        }
        case 1: {  // deep in the woods, morning light through the trees
            c.vgradient(0, 0, kPage, kPage, hex(0xCFE8C0), hex(0x9CCB8A));
            for (int i = 0; i < 6; ++i) tree(c, -20 + i * 100, 330, 300, hex(0x6FA86A), 2, static_cast<std::uint32_t>(30 + i));
            // Shafts of light, drawn after the distant trees but before the grass and the front
            // trees, so they fall between the two rows. Each widens from 50 at the top to 120 at
            // the bottom.
            for (int i = 0; i < 4; ++i)
                c.fill(draw::polygon({{60.0 + i * 110, 0}, {110.0 + i * 110, 0}, {60.0 + i * 110 + 80, 480}, {i * 110.0 + 20, 480}}), hex(0xFFFBD6, 0.25));
            grass(c, 330, hex(0x8FD17E), hex(0x5DA860), 2);
            draw::PathBuilder path;
            path.moveTo(220, 330).quadTo(180, 400, 120, kPage + 4).lineTo(330, kPage + 4).quadTo(280, 400, 260, 330).close();
            c.flat(path.take(), hex(0xD9B98A));
            for (int i = 0; i < 2; ++i) tree(c, i ? 430 : 50, 480, 360, hex(0x4F9A58), 0, static_cast<std::uint32_t>(40 + i));
            for (int i = 0; i < 5; ++i) {
                const double x = 150 + i * 50, y = 420 + (i % 2) * 30;
                c.flat(draw::rect(x - 3, y - 10, 6, 12), white(), 2);
                c.flat(draw::ellipse(x, y - 12, 11, 7), i % 2 ? hex(0xFF6F61) : hex(0xFFC93C), 2);
            }
            break;
        }
        case 2: {  // autumn slopes
            sky(c, 0, 0, kPage, 300, Time::Day, true, 0.2, 0.2);
            mountains(c, 300, 220, hex(0xD98C5A), 3, 3);
            draw::Variation v(n, "autumn");
            const Color fall[] = {hex(0xE0604A), hex(0xF29A4A), hex(0xE9C24A), hex(0xC9783A)};
            // The bushes reach down to 300 at most, and the grass that follows starts there and
            // covers their base. The index i % 4 walks through the four autumn colours; the trees
            // use i + 1 to start on another one.
            for (int i = 0; i < 9; ++i) bush(c, v.range(0, 480), v.range(230, 300), v.range(60, 90), fall[i % 4], static_cast<std::uint32_t>(i));
            grass(c, 300, hex(0xD9B24A), hex(0xB08A3A), 3);
            for (int i = 0; i < 4; ++i) tree(c, 40 + i * 130, 470 - (i % 2) * 40, 230, fall[(i + 1) % 4], 0, static_cast<std::uint32_t>(50 + i));
            break;
        }
        case 3: {  // a waterfall
            sky(c, 0, 0, kPage, 300, Time::Day, true, 0.8, 0.15);
            cloud(c, 110, 70, 100, white(), 60);
            c.shaded(draw::polygon({{-10, 90}, {150, 60}, {200, 120}, {190, 420}, {-10, 420}}), hex(0x9E98A8), 0.12);
            c.shaded(draw::polygon({{300, 110}, {380, 50}, {490, 80}, {490, 420}, {290, 420}}), hex(0x9E98A8), 0.12);
            c.fill(draw::rect(196, 100, 108, 300), hex(0x8FD3F7));
            for (int i = 0; i < 6; ++i) c.line(206 + i * 18, 110, 206 + i * 18, 390, hex(0xFFFFFF, 0.75), 4);
            c.stroke(draw::rect(196, 100, 108, 300), ink(), 3);
            // The pool starts at 380, above the lower ends of both the falls (400) and the cliffs
            // (420), and so cuts them off at the water line. The white clouds then serve as spray
            // over that line.
            c.vgradient(-4, 380, kPage + 8, 104, hex(0x5DB8F0), hex(0x3A8FC8));
            c.stroke(draw::line(-4, 380, kPage + 4, 380), ink(), 3);
            for (int i = 0; i < 4; ++i) cloud(c, 200 + i * 34, 384, 46, white(), static_cast<std::uint32_t>(61 + i));
            bush(c, 60, 120, 120, hex(0x6CC070), 62);
            bush(c, 420, 110, 140, hex(0x6CC070), 63);
            tree(c, 60, 420, 180, hex(0x3F8F5A), 1, 64);
            tree(c, 430, 420, 200, hex(0x3F8F5A), 1, 65);
            break;
        }
        case 4: {  // pines at night, with fireflies
            sky(c, 0, 0, kPage, 320, Time::Night, true, 0.3, 0.2);
            mountains(c, 290, 190, lit(hex(0x9DB89A), Time::Night), 5, 4);
            grass(c, 330, lit(hex(0x7CC46A), Time::Night), lit(hex(0x4F9A58), Time::Night), 5);
            draw::PathBuilder p;
            p.moveTo(250, 330).quadTo(160, 400, 260, kPage + 4).lineTo(360, kPage + 4).quadTo(250, 400, 290, 330).close();
            c.flat(p.take(), lit(hex(0x7FC8EE), Time::Night));
            // The leaf colour is passed unlit, unlike the grass and stream colours around it,
            // because pines() applies the night light itself.
            pines(c, Time::Night, n, hex(0x3F8F5A));
            draw::Variation v(n, "fireflies");
            for (int i = 0; i < 12; ++i) glow(c, v.range(40, 440), v.range(300, 460), 10, hex(0xE8FF8A), 0.9);
            break;
        }
        case 5: {  // on a summit above the clouds
            c.vgradient(0, 0, kPage, kPage, hex(0x8FC4F0), hex(0xFFE6CF));
            c.fill(draw::circle(90, 120, 60), hex(0xFFF3B0, 0.45));
            c.flat(draw::circle(90, 120, 34), hex(0xFFE08A));
            mountains(c, 300, 140, hex(0xB4A7D6), 66, 3);
            // The clouds go in before the rock, so the summit stands out in front of them.
            for (int i = 0; i < 7; ++i) cloud(c, -20 + i * 80, 300 - (i % 2) * 20, 140, white(), static_cast<std::uint32_t>(70 + i));
            c.shaded(draw::polygon({{-10, 480}, {-10, 380}, {120, 330}, {250, 250}, {330, 310}, {490, 360}, {490, 480}}), hex(0x8C8294), 0.12);
            c.line(252, 250, 252, 170, ink(), 4);
            c.flat(draw::polygon({{254, 172}, {300, 186}, {254, 200}}), hex(0xFF6F61));
            for (int i = 0; i < 4; ++i) c.flat(draw::ellipse(100 + i * 90, 420 - (i % 2) * 20, 20, 8), hex(0x9E98A8), 2);
            break;
        }
        default: {  // a valley at sunset
            const Time t = Time::Evening;
            sky(c, 0, 0, kPage, 320, t, true, 0.5, 0.55);
            mountains(c, 300, 200, lit(hex(0x8FA8C0), t), 7, 4);
            grass(c, 300, lit(hex(0x7CC46A), t), lit(hex(0x4F9A58), t), 7);
            draw::PathBuilder p;
            p.moveTo(230, 300).quadTo(300, 400, 200, kPage + 4).lineTo(340, kPage + 4).quadTo(380, 400, 250, 300).close();
            c.flat(p.take(), lit(hex(0x7FC8EE), t));
            pines(c, t, n, hex(0x4F8F5A));
            campsite(c);
        }
    }
}

// The backdrop is the same on each page apart from light, cloud and the sky's settings; the switch
// sets the equipment. Bushes come before the fence and the ground last, so each covers the foot of
// the one behind.
void playground(Canvas& c, int n) {
    const Time t = cycle(std::vector<Time>{Time::Day, Time::Evening, Time::Morning, Time::Day, Time::Evening, Time::Day, Time::Night}, n, "play");
    sky(c, 0, 0, kPage, 300, t, true, n % 2 ? 0.85 : 0.15, 0.18);
    if (!isDark(t)) cloud(c, 240, 80, 120, white(), static_cast<std::uint32_t>(n));
    bush(c, 60, 290, 180, lit(hex(0x8FCB8A), t), static_cast<std::uint32_t>(n));
    bush(c, 420, 290, 200, lit(hex(0x8FCB8A), t), static_cast<std::uint32_t>(n + 1));
    fence(c, -10, kPage + 10, 300, 60, lit(hex(0xFFFFFF), t));
    c.vgradient(-4, 300, kPage + 8, 184, lit(hex(0xEBC896), t), lit(hex(0xD9AE74), t));
    c.stroke(draw::line(-4, 300, kPage + 4, 300), ink(), 3);
    const Color a = bright(n, "play-a"), b = bright(n + 3, "play-b");
    // Pairs are placed by hand so that the pieces share the ground. Mind the anchors: slide() is
    // placed by the top of its chute and extends mostly to the right, while the others are centred
    // on x.
    switch ((n - 1) % 7) {
        case 0: slide(c, 120, 440, 150, a); swings(c, 360, 440, 160, b); break;
        case 1: swings(c, 150, 430, 170, a); sandbox(c, 360, 450, 150); break;
        case 2: jungleGym(c, 150, 440, 90, a); seesaw(c, 360, 450, 190, b); break;
        case 3: seesaw(c, 130, 450, 180, a); slide(c, 300, 440, 130, b); break;
        case 4: sandbox(c, 130, 450, 170); springRider(c, 250, 450, a); jungleGym(c, 380, 440, 70, b); break;
        case 5: springRider(c, 110, 450, b); swings(c, 310, 440, 180, a); break;
        default: slide(c, 100, 440, 140, a); seesaw(c, 350, 450, 170, b); streetLamp(c, 230, 330, 180, true);
    }
}

// Each backdrop fills the whole page itself, so nothing is drawn beforehand. Six of the seven are
// seeded with n and vary when they come round again; the dot tone takes no n, so pages 6 and 13
// are alike.
void comic(Canvas& c, int n) {
    switch ((n - 1) % 7) {
        case 0: focusLines(c, 240, 240, white(), ink(), 110, static_cast<std::uint32_t>(n)); break;
        case 1: speedLines(c, hex(0xCDEBFF), hex(0x2E2A35, 0.8), static_cast<std::uint32_t>(n)); break;
        case 2: sparkleBackdrop(c, n); break;
        case 3: gloom(c, n); break;
        case 4: shock(c, n); break;
        case 5: screenTone(c, hex(0xE6F4FB), hex(0xB9DDF2), hex(0x3F8FD0, 0.55)); break;
        default: heartsBackdrop(c, n);
    }
}

}  // namespace

// The themes sit in the unnamed namespace and cannot be called from other source files; these thin
// functions and fullSetScene are the way in. Pages count from 1.
void streetScene(Canvas& c, int n) { street(c, n); }
void parkScene(Canvas& c, int n) { park(c, n); }
void beachScene(Canvas& c, int n) { beach(c, n); }
void skyScene(Canvas& c, int n) { skyOnly(c, n); }
void nightCityScene(Canvas& c, int n) { nightCity(c, n); }
void forestScene(Canvas& c, int n) { forest(c, n); }
void playgroundScene(Canvas& c, int n) { playground(c, n); }
void comicScene(Canvas& c, int n) { comic(c, n); }

// The full sets, each a whole page in one theme with its character, pet and effect: pirate,
// princess, astronaut, wizard, idol, cowboy, student, knight, chef, football, detective,
// vampire.
void fullSetScene(Canvas& c, int k) {
    // Sets 4, 7 and 9, the wizard, student and chef of the list above, have no case here. They go
    // to fullSetIndoor with k unchanged, and so does any number outside 1 to 12, which makes that
    // function responsible for unknown values.
    switch (k) {
        case 1: pirateShip(c); break;
        case 2: fairyCastle(c); break;
        case 3: spaceScene(c); break;
        case 5: concertStage(c); break;
        case 6: desertRanch(c); break;
        case 8: castleCourtyard(c); break;
        case 10: stadium(c); break;
        case 11: foggyStreet(c); break;
        case 12: halloweenNight(c); break;
        default: fullSetIndoor(c, k);
    }
}

}  // namespace framelo::scene

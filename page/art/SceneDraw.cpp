/*
 * Draws the scenery and furniture of item pictures as vector shapes, from skies and walls to
 * trees, houses and sofas. The prop functions reach the picture through a Canvas, which adds
 * shapes to the end of one Graphic; later shapes cover earlier ones, so both the steps inside a
 * prop and the calls between props run from back to front. A Time picks the sky colours and,
 * through lit(), tints the walls of buildings. Props that vary build a draw::Variation from a seed
 * and take their numbers from it in a fixed order. clipToPage() belongs at the end, because it
 * rewrites the shapes present when it is called and leaves texts alone.
 */
#include "page/art/SceneDraw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace framelo::scene {

namespace {

constexpr double kPi = std::numbers::pi;

Paint linear(double x0, double y0, double x1, double y1, Color a, Color b) {
    Paint p;
    p.kind = Paint::Kind::Linear;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.stops = {{0, a}, {1, b}};
    return p;
}

// Overlapping round lumps under one outline: the outline pass, a shade pass, then the lit pass
// nudged up and left, so inner seams never show.
void lumps(Canvas& c, const std::vector<Point>& centres, const std::vector<double>& radii, Color fill,
           double shade = 0.14) {
    // The outlines of all lumps go down before any plain fill. Half of each line, which is 2 *
    // kLine wide, falls inside its circle and is covered by the shade pass, so kLine remains
    // visible around the joint silhouette. Outlining and filling lump by lump would leave lines
    // across the overlaps.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        Path p = draw::circle(centres[i].first, centres[i].second, radii[i]);
        c.graphic().shapes.push_back(draw::outlined(p, fill, ink(), 2 * kLine));
    }
    // These circles have the full radius, which is what hides the inner half of the lines and
    // every seam where two lumps meet. The radii list must be as long as the list of centres,
    // since both are read with the same index.
    for (std::size_t i = 0; i < centres.size(); ++i)
        c.fill(draw::circle(centres[i].first, centres[i].second, radii[i]), draw::shade(fill, shade));
    // The smaller, shifted circle leaves a crescent of shade at the lower right. With radius 40
    // the lit circle has radius 36 and moves by 3.2 and 4, so the shade is about 9 wide there.
    for (std::size_t i = 0; i < centres.size(); ++i)
        c.fill(draw::circle(centres[i].first - radii[i] * 0.08, centres[i].second - radii[i] * 0.1, radii[i] * 0.9),
               fill);
}

// Three or four lumps in a row across width w, bigger and higher in the middle.
void lumpRow(Canvas& c, double cx, double cy, double w, double r0, double r1, double rise, bool sitting, Color fill,
             double shade, draw::Variation& v) {
    std::vector<Point> centres;
    std::vector<double> radii;
    // At least three lumps, so the division by n - 1 below never meets zero.
    const int n = 3 + v.pick(2);
    for (int i = 0; i < n; ++i) {
        // f runs from 0 to 1 across the row and bulge is 0 at both ends. Three lumps get bulges of
        // 0, 1 and 0; four get 0, 0.87, 0.87 and 0, so the two middle ones match apart from the
        // random part of the radius.
        const double f = static_cast<double>(i) / (n - 1), bulge = std::sin(f * kPi);
        const double r = w * (r0 + r1 * bulge + v.range(-0.02, 0.03));
        // The ends lie at cx - w / 2 and cx + w / 2, so the row comes out wider than w by the
        // radii of its end lumps. A sitting row is lifted by 0.8 of each radius, which puts the
        // bottom of an end lump 0.2 r below cy and makes the row look rooted in the ground.
        centres.emplace_back(cx + (f - 0.5) * w, cy - bulge * w * rise - (sitting ? r * 0.8 : 0));
        radii.push_back(r);
    }
    lumps(c, centres, radii, fill, shade);
}

}  // namespace

Color hex(unsigned rgb, double alpha) { return Color::rgb(rgb, alpha); }

void Canvas::fill(Path path, Color c) { g_.shapes.push_back(draw::filled(std::move(path), c)); }
void Canvas::fill(Path path, const Paint& paint) { g_.shapes.push_back(draw::filled(std::move(path), paint)); }

// Fill and ink outline form a single shape, so neighbouring flat parts show a line between them.
// fill() adds no outline and suits details that should melt into what lies beneath.
void Canvas::flat(Path path, Color c, double width) {
    g_.shapes.push_back(draw::outlined(std::move(path), c, ink(), width));
}

void Canvas::shaded(Path path, Color c, double shade, double width) {
    draw::addShaded(g_, path, c, shade, ink(), width);
}

void Canvas::stroke(Path path, Color c, double width) {
    g_.shapes.push_back(draw::stroked(std::move(path), c, width));
}

void Canvas::line(double x1, double y1, double x2, double y2, Color c, double width) {
    stroke(draw::line(x1, y1, x2, y2), c, width);
}

// Both gradient points share the same x, so the colour changes only from top to bottom.
void Canvas::vgradient(double x, double y, double w, double h, Color top, Color bottom) {
    fill(draw::rect(x, y, w, h), linear(x, y, x, y + h, top, bottom));
}

// Both gradient circles share a centre and the inner one has radius 0, so the colour runs evenly
// from the middle out to r. The area alone decides which part is painted.
void Canvas::radial(double cx, double cy, double r, Color inner, Color outer, Path area) {
    Paint p;
    p.kind = Paint::Kind::Radial;
    p.x0 = cx, p.y0 = cy, p.r0 = 0, p.x1 = cx, p.y1 = cy, p.r1 = r;
    p.stops = {{0, inner}, {1, outer}};
    fill(std::move(area), p);
}

void Canvas::write(const std::string& words, double x, double y, double w, double h, const char* style, double size,
                   Color colour, double outline) {
    // A copy of the house preset, so the size, colour and outline set below belong to this text
    // and leave the shared preset as it was.
    fl::art::house::TextPreset p = *fl::art::house::textPreset(style);
    p.style.size = size;
    p.style.color = colour;
    p.outlineWidth = outline;
    p.outline = ink();
    text(draw::centredText(words, x, y, w, h, p));
}

void Canvas::append(const Graphic& more) {
    g_.shapes.insert(g_.shapes.end(), more.shapes.begin(), more.shapes.end());
    g_.texts.insert(g_.texts.end(), more.texts.begin(), more.texts.end());
}

// ---- times of day ----

Time timeOf(int index) {
    static const Time order[] = {Time::Day, Time::Evening, Time::Night, Time::Morning};
    // Wraps any index into the four times, negative ones too. C++ keeps the sign in a remainder,
    // so -1 % 4 is -1; adding 4 and taking the remainder again gives 3, which is Morning.
    return order[((index % 4) + 4) % 4];
}

// Evening counts as light: building() lights its windows at Night and at no other time.
bool isDark(Time t) { return t == Time::Night; }

Color lit(Color c, Time t) {
    switch (t) {
        case Time::Morning: return draw::mix(c, hex(0xFFE6D0), 0.12);
        case Time::Day: return c;
        // The second mix works on the result of the first, so the order of the two tints matters
        // to the final colour.
        case Time::Evening: return draw::mix(draw::mix(c, hex(0xF08A5D), 0.22), hex(0x4A3A5A), 0.08);
        case Time::Night: return draw::mix(c, hex(0x27305E), 0.52);
    }
    return c;
}

SkyLook skyOf(Time t) {
    switch (t) {
        case Time::Morning: return {hex(0x9FD3F2), hex(0xFFE1C4)};
        case Time::Day: return {hex(0x5DB8F0), hex(0xCFEFFF)};
        case Time::Evening: return {hex(0x6A5A9E), hex(0xFFA46E)};
        case Time::Night: return {hex(0x171C48), hex(0x3C4A8C)};
    }
    // Reached when the value matches none of the cases; the colours are those of Day.
    return {hex(0x5DB8F0), hex(0xCFEFFF)};
}

void starGlint(Canvas& c, double cx, double cy, double r, Color fill) {
    c.fill(draw::star(cx, cy, 4, r, r * 0.28), fill);
}

// bodyX and bodyY are fractions of the area, so 0.72 and 0.3 place the sun or moon to the right in
// the upper third whatever the size. Without a body the stars are left out as well, since they
// belong to the same branch as the moon.
void sky(Canvas& c, double x, double y, double w, double h, Time t, bool body, double bodyX, double bodyY) {
    const SkyLook s = skyOf(t);
    c.vgradient(x, y, w, h, s.top, s.bottom);
    if (!body) return;
    const double bx = x + w * bodyX, by = y + h * bodyY;
    // Keeps the body readable in small windows and modest in large skies. An area of 60 by 80
    // would give 6.6 and gets 10; one of 600 by 600 would give 66 and gets 38.
    const double r = std::clamp(std::min(w, h) * 0.11, 10.0, 38.0);
    switch (t) {
        case Time::Day:
            c.fill(draw::circle(bx, by, r * 1.5), hex(0xFFF3B0, 0.45));
            c.flat(draw::circle(bx, by, r), hex(0xFFD54A));
            break;
        case Time::Morning:
            c.fill(draw::circle(bx, by, r * 1.6), hex(0xFFF1D6, 0.5));
            c.flat(draw::circle(bx, by, r * 0.9), hex(0xFFE08A));
            break;
        case Time::Evening:
            c.fill(draw::circle(bx, by, r * 1.7), hex(0xFFC27A, 0.4));
            c.flat(draw::circle(bx, by, r * 1.15), hex(0xFF8A4C));
            break;
        case Time::Night: {
            // The seed comes from the width, height and x, so two windows of one size side by side
            // get different seeds. y plays no part in it.
            draw::Variation v(static_cast<int>(w * 7 + h * 3 + x), "stars");
            // The number of stars grows with the area: 130 by 100 gives 13000 / 2600 = 5, plus 3,
            // so 8. The added 3 keeps a tiny pane from having none.
            for (int i = 0; i < static_cast<int>(w * h / 2600) + 3; ++i) {
                const double sx = x + v.range(0.03, 0.97) * w, sy = y + v.range(0.03, 0.9) * h;
                if (v.chance(0.3)) starGlint(c, sx, sy, v.range(4, 7), hex(0xFFF4C2));
                else c.fill(draw::circle(sx, sy, v.range(1.2, 2.2)), hex(0xFFFFFF, 0.85));
            }
            draw::PathBuilder m;
            // A crescent made of two arcs between the same top and bottom points. The way back
            // uses the opposite sweep, so both arcs bulge to the same side, and its radius of 1.3
            // r makes it flatter; the moon is what lies between them.
            m.moveTo(bx, by - r).arcTo(r, r, 0, false, true, bx, by + r).arcTo(r * 1.3, r * 1.3, 0, false, false, bx, by - r);
            // The halo is added before the crescent so that it glows behind it.
            c.fill(draw::circle(bx + r * 0.2, by, r * 1.5), hex(0xFFF6C8, 0.18));
            c.flat(m.close().take(), hex(0xFFF1A8));
            break;
        }
    }
}

// The row is 0.95 of size wide between the outer centres. For size 100 the end lumps have a radius
// of about 26 and a middle one about 38, before the small random change.
void cloud(Canvas& c, double cx, double cy, double size, Color fill, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "cloud");
    lumpRow(c, cx, cy, size * 0.95, 0.27, 0.13, 0.12, false, fill, 0.1, v);
}

// ---- props ----

void window(Canvas& c, double x, double y, double w, double h, Time t, Color frame, bool curtains, Color curtain) {
    c.flat(draw::rect(x - 6, y - 6, w + 12, h + 12, 4), frame);
    sky(c, x, y, w, h, t, true, 0.72, 0.3);
    if (t == Time::Day || t == Time::Morning) cloud(c, x + w * 0.3, y + h * 0.62, w * 0.42, white(), 7);
    c.stroke(draw::rect(x, y, w, h), ink(), kLine);
    c.fill(draw::rect(x + w / 2 - 3, y, 6, h), frame);
    c.fill(draw::rect(x, y + h * 0.45 - 3, w, 6), frame);
    c.stroke(draw::rect(x + w / 2 - 3, y, 6, h), ink(), 2);
    c.stroke(draw::rect(x, y + h * 0.45 - 3, w, 6), ink(), 2);
    c.flat(draw::rect(x - 12, y + h + 4, w + 24, 10, 3), draw::shade(frame, 0.08));
    if (curtains) {
        for (int side = 0; side < 2; ++side) {
            // Each curtain is 0.18 w wide and hangs 16 beyond its side of the glass. For w = 200
            // the left one covers x - 16 to x + 20 at the top and the right one x + 180 to x +
            // 216.
            const double cx0 = side == 0 ? x - 16 : x + w - w * 0.18 + 16;
            const double cw = w * 0.18;
            draw::PathBuilder p;
            p.moveTo(cx0, y - 14).lineTo(cx0 + cw, y - 14);
            p.quadTo(side == 0 ? cx0 + cw * 0.6 : cx0 + cw * 1.1, y + h * 0.55, cx0 + cw + (side == 0 ? 6 : -4), y + h + 18);
            p.lineTo(cx0 + (side == 0 ? -2 : -6), y + h + 18);
            p.close();
            c.shaded(p.take(), curtain, 0.18);
        }
        // The rail comes last to cover the upper edges of both curtains: it spans y - 20 to y - 12
        // and they begin at y - 14.
        c.flat(draw::rect(x - 26, y - 20, w + 52, 8, 4), draw::shade(frame, 0.25));
    }
}

// Here y is the top of the door, not the floor. The frame starts 6 higher and is 6 taller than the
// door, so both end level at y + h.
void door(Canvas& c, double x, double y, double w, double h, Color fill) {
    c.flat(draw::rect(x - 6, y - 6, w + 12, h + 6, 2), draw::shade(fill, 0.25));
    c.shaded(draw::rect(x, y, w, h), fill, 0.12);
    c.stroke(draw::rect(x + w * 0.15, y + h * 0.08, w * 0.7, h * 0.36, 4), draw::shade(fill, 0.3), 3);
    c.stroke(draw::rect(x + w * 0.15, y + h * 0.52, w * 0.7, h * 0.4, 4), draw::shade(fill, 0.3), 3);
    c.flat(draw::circle(x + w * 0.84, y + h * 0.5, 5), hex(0xFFC93C), 2);
}

void picture(Canvas& c, double x, double y, double w, double h, Color frame, Color art, int kind) {
    c.flat(draw::rect(x, y, w, h, 2), frame);
    // The mount lies 7 inside the frame on each side, so a picture needs to be more than 14 wide
    // and high for anything to show.
    const double ix = x + 7, iy = y + 7, iw = w - 14, ih = h - 14;
    c.flat(draw::rect(ix, iy, iw, ih), draw::lighten(art, 0.75), 2);
    // Wraps kind as timeOf() does, so a seed or a counter can be passed directly; -1 selects the
    // heart in the default case.
    switch (((kind % 4) + 4) % 4) {
        case 0:
            c.fill(draw::polygon({{ix, iy + ih}, {ix + iw * 0.35, iy + ih * 0.35}, {ix + iw * 0.6, iy + ih * 0.7},
                                  {ix + iw * 0.78, iy + ih * 0.5}, {ix + iw, iy + ih}}),
                   art);
            c.fill(draw::circle(ix + iw * 0.75, iy + ih * 0.25, std::min(iw, ih) * 0.12), hex(0xFFC93C));
            break;
        case 1:
            c.line(ix + iw / 2, iy + ih * 0.5, ix + iw / 2, iy + ih * 0.95, hex(0x5CC48C), 3);
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * kPi / 5;
                // Both offsets are scaled by the width iw, which keeps the ring of petals round in
                // a picture that is not square.
                c.fill(draw::circle(ix + iw / 2 + std::cos(a) * iw * 0.14, iy + ih * 0.38 + std::sin(a) * iw * 0.14,
                                    iw * 0.11),
                       art);
            }
            c.fill(draw::circle(ix + iw / 2, iy + ih * 0.38, iw * 0.08), hex(0xFFC93C));
            break;
        case 2:
            c.fill(draw::circle(ix + iw * 0.35, iy + ih * 0.45, std::min(iw, ih) * 0.25), art);
            c.fill(draw::rect(ix + iw * 0.5, iy + ih * 0.3, iw * 0.35, ih * 0.5), hex(0xFFC93C, 0.9));
            break;
        default: {
            const double s = std::min(iw, ih) * 0.32, cx = ix + iw / 2, cy = iy + ih * 0.45;
            draw::PathBuilder p;
            // The heart starts at its lower tip, climbs the left side to the notch and comes down
            // the right side with mirrored control points. Change the factors in pairs or the
            // halves no longer match.
            p.moveTo(cx, cy + s).curveTo(cx - s * 1.6, cy - s * 0.2, cx - s * 0.6, cy - s * 1.3, cx, cy - s * 0.4);
            p.curveTo(cx + s * 0.6, cy - s * 1.3, cx + s * 1.6, cy - s * 0.2, cx, cy + s);
            c.fill(p.close().take(), art);
        }
    }
}

void clock(Canvas& c, double cx, double cy, double r, Color rim) {
    c.flat(draw::circle(cx, cy, r), rim);
    c.flat(draw::circle(cx, cy, r * 0.78), white(), 2);
    // Steps of 3 out of 12 leave four marks, one every 90 degrees.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * kPi / 6;
        c.fill(draw::circle(cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, 2), ink());
    }
    c.inkLine(cx, cy, cx, cy - r * 0.55, 3);
    c.inkLine(cx, cy, cx + r * 0.4, cy + r * 0.1, 3);
}

// x is the middle of the pot and y its bottom edge. The greenery starts at the pot's top edge and
// is drawn first, so the pot and its rim cover the ends of the stems.
void plant(Canvas& c, double x, double y, double size, Color pot, int kind) {
    const double pw = size * 0.55, ph = size * 0.45;
    const double top = y - ph;
    switch (((kind % 3) + 3) % 3) {
        case 0:
            lumps(c, {{x - size * 0.2, top - size * 0.25}, {x + size * 0.2, top - size * 0.28}, {x, top - size * 0.5}},
                  {size * 0.28, size * 0.27, size * 0.3}, hex(0x6CC070));
            break;
        case 1:
            for (int i = -2; i <= 2; ++i) {
                // The blades fan out, with the middle one tallest. For size 100 they rise 100, 82
                // and 64 above the pot going outwards, and the tips stand 20 apart while the feet
                // stand 10 apart.
                const double lx = x + i * size * 0.1, tipX = x + i * size * 0.2, tipY = top - size * (1.0 - std::abs(i) * 0.18);
                draw::PathBuilder p;
                p.moveTo(lx - size * 0.07, top).quadTo(lx - size * 0.09, (top + tipY) / 2, tipX, tipY);
                p.quadTo(lx + size * 0.09, (top + tipY) / 2, lx + size * 0.07, top).close();
                c.shaded(p.take(), i % 2 == 0 ? hex(0x4FA85E) : hex(0x7CC46A), 0.15, 2.5);
            }
            break;
        default:
            c.line(x, top, x, top - size * 0.55, hex(0x4FA85E), 4);
            c.line(x, top - size * 0.3, x - size * 0.2, top - size * 0.42, hex(0x4FA85E), 4);
            for (int i = 0; i < 3; ++i) {
                const double fx = x + (i - 1) * size * 0.22, fy = top - size * (0.55 + (i == 1 ? 0.12 : 0));
                c.flat(draw::star(fx, fy, 6, size * 0.14, size * 0.08), i == 1 ? hex(0xF58FB4) : hex(0xFFC93C), 2);
                c.fill(draw::circle(fx, fy, size * 0.04), hex(0xFF6F61));
            }
    }
    draw::PathBuilder p;
    p.moveTo(x - pw / 2, top).lineTo(x + pw / 2, top).lineTo(x + pw * 0.38, y).lineTo(x - pw * 0.38, y).close();
    c.shaded(p.take(), pot, 0.18);
    c.flat(draw::rect(x - pw / 2 - 3, top - 6, pw + 6, 10, 3), draw::shade(pot, 0.1));
}

// y is the shelf the books stand on and h the room above it. The row fills from the left, and the
// space left over at the right end stays empty.
void books(Canvas& c, double x, double y, double w, double h, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "books");
    const auto& pal = draw::itemPalette();
    double bx = x + 2;
    while (bx < x + w - 10) {
        const double bw = v.range(9, 16), bh = h * v.range(0.62, 0.95);
        // Ends the row at the first book that does not fit. With w = 60, a book 12 wide starting
        // at x + 47 would reach x + 59, past the limit of x + 58.
        if (bx + bw > x + w - 2) break;
        // The chance is tested first, so it uses up a random number whether or not there is room
        // to lie down. Swapping the two conditions would change every later book of the row for a
        // given seed.
        if (v.chance(0.12) && bx + bh < x + w - 2) {  // a book lying down
            // A lying book swaps its sides: bh becomes the width and bw the height, and bx moves
            // on by bh accordingly.
            c.flat(draw::rect(bx, y - bw, bh, bw), pal[static_cast<std::size_t>(v.pick(static_cast<int>(pal.size())))], 2);
            bx += bh + 2;
            continue;
        }
        c.flat(draw::rect(bx, y - bh, bw, bh), pal[static_cast<std::size_t>(v.pick(static_cast<int>(pal.size())))], 2);
        bx += bw + 1;
    }
}

void bookshelf(Canvas& c, double x, double y, double w, double h, Color wood, std::uint32_t seed) {
    c.shaded(draw::rect(x, y, w, h), wood, 0.1);
    c.flat(draw::rect(x + 8, y + 8, w - 16, h - 16), draw::shade(wood, 0.35), 2);
    // One shelf for each 70 of height, but at least two. A height of 230 gives three, each (230 -
    // 16) / 3 or about 71 high.
    const int shelves = std::max(2, static_cast<int>(h / 70));
    const double sh = (h - 16) / shelves;
    for (int i = 0; i < shelves; ++i) {
        const double by = y + 8 + sh * (i + 1);
        // Each shelf gets its own seed, or all rows would hold the same books. The feet stand at
        // by - 4 and the board, drawn afterwards, begins at by - 5, so no gap shows between them.
        books(c, x + 8, by - 4, w - 16, sh - 12, seed + static_cast<std::uint32_t>(i) * 31);
        c.flat(draw::rect(x + 4, by - 5, w - 8, 8), wood, 2);
    }
}

void lamp(Canvas& c, double x, double y, double h, Color shadeColor, bool on) {
    // The light goes first to lie behind the lamp. Its outer colour is the inner one at alpha 0,
    // so it fades out at the circle's edge without a rim or a change of hue.
    if (on) c.radial(x, y - h + 10, h * 0.7, hex(0xFFE9A8, 0.55), hex(0xFFE9A8, 0), draw::circle(x, y - h + 10, h * 0.7));
    c.flat(draw::rect(x - 20, y - 8, 40, 8, 3), hex(0x6B5B73));
    c.flat(draw::rect(x - 3, y - h + 20, 6, h - 26), hex(0x8C8294), 2);
    draw::PathBuilder p;
    // The shade rises 14 above y - h, so the whole lamp is h + 14 tall. Its lower edge at y - h +
    // 22 covers the top of the pole, which begins at y - h + 20.
    p.moveTo(x - 18, y - h - 14).lineTo(x + 18, y - h - 14).lineTo(x + 30, y - h + 22).lineTo(x - 30, y - h + 22).close();
    c.shaded(p.take(), on ? draw::lighten(shadeColor, 0.25) : shadeColor, 0.15);
}

void table(Canvas& c, double x, double y, double w, double h, Color wood) {
    c.flat(draw::rect(x - w / 2 + 10, y - h, 10, h), draw::shade(wood, 0.2));
    c.flat(draw::rect(x + w / 2 - 20, y - h, 10, h), draw::shade(wood, 0.2));
    // The top surface lies at y - h - 12, which is the height to use for anything placed on the
    // table. The board reaches 2 below the tops of the legs and hides them.
    c.shaded(draw::rect(x - w / 2, y - h - 12, w, 14, 4), wood, 0.15);
}

void chair(Canvas& c, double x, double y, double size, Color seat, bool facingLeft) {
    // s mirrors the chair: the back stands on the side away from where the chair faces.
    const double s = facingLeft ? -1 : 1;
    const double back = x - s * size * 0.32;
    // A rectangle needs its left edge, whichever way the chair faces. With x = 0 and size 100 the
    // post covers -40 to -32 facing right and 32 to 40 facing left.
    c.flat(draw::rect(std::min(back, back - s * 8), y - size * 1.2, 8, size * 1.2), draw::shade(seat, 0.25));
    c.flat(draw::rect(x + s * size * 0.28 - 4, y - size * 0.55, 8, size * 0.55), draw::shade(seat, 0.25));
    c.shaded(draw::rect(x - size * 0.38, y - size * 0.62, size * 0.76, 12, 4), seat);
    // The back rest is 14 wide but its offset is 12, so the extra 2 is taken off when facing
    // right. With x = 0 and size 100 this gives -46 to -32 and, mirrored, 32 to 46.
    c.shaded(draw::rect(std::min(back, back - s * 12) - (facingLeft ? 0 : 2), y - size * 1.25, 14, size * 0.5, 5), seat);
}

// The height follows from the width. The back and seat come before the arms, which cover their
// ends, and the feet reach 4 below y.
void sofa(Canvas& c, double x, double y, double w, Color fill) {
    const double h = w * 0.42;
    c.shaded(draw::rect(x - w / 2 + 10, y - h - 10, w - 20, h * 0.75, 18), fill);
    c.shaded(draw::rect(x - w / 2 + 16, y - h * 0.5, w - 32, h * 0.35, 10), draw::lighten(fill, 0.12));
    c.line(x, y - h * 0.48, x, y - h * 0.18, draw::shade(fill, 0.35), 3);
    c.shaded(draw::rect(x - w / 2, y - h * 0.62, 30, h * 0.55, 12), fill);
    c.shaded(draw::rect(x + w / 2 - 30, y - h * 0.62, 30, h * 0.55, 12), fill);
    c.flat(draw::rect(x - w / 2 + 14, y - h * 0.12, w - 28, h * 0.12), draw::shade(fill, 0.2));
    c.flat(draw::rect(x - w / 2 + 18, y - 4, 10, 8), hex(0x6B4F3A), 2);
    c.flat(draw::rect(x + w / 2 - 28, y - 4, 10, 8), hex(0x6B4F3A), 2);
}

// Seen from the side, with the tall head end on the left. Sheet, pillow and blanket are layered in
// that order, and the front rail goes over them all.
void bed(Canvas& c, double x, double y, double w, Color frame, Color sheet, Color blanket) {
    const double h = w * 0.36;
    c.shaded(draw::rect(x - w / 2, y - h * 1.75, 22, h * 1.75, 6), frame);
    c.flat(draw::rect(x + w / 2 - 16, y - h * 0.95, 16, h * 0.95, 4), frame);
    c.shaded(draw::rect(x - w / 2 + 18, y - h * 0.85, w - 30, h * 0.45, 8), sheet, 0.1);
    c.shaded(draw::rect(x - w / 2 + 26, y - h * 1.12, w * 0.26, h * 0.36, 12), white(), 0.12);
    draw::PathBuilder b;
    b.moveTo(x - w / 2 + w * 0.36, y - h * 0.95).quadTo(x + w * 0.1, y - h * 1.1, x + w / 2 - 10, y - h * 0.86);
    b.lineTo(x + w / 2 - 10, y - h * 0.25).lineTo(x - w / 2 + w * 0.32, y - h * 0.25).close();
    c.shaded(b.take(), blanket, 0.18);
    // The rail begins above the blanket's lower edge and hides it: with w = 200, h is 72, the
    // blanket ends at y - 18 and the rail starts at y - 21.6.
    c.flat(draw::rect(x - w / 2 + 10, y - h * 0.3, w - 16, h * 0.3, 3), draw::shade(frame, 0.1));
}

void rug(Canvas& c, double x, double y, double w, double h, Color fill, Color pattern) {
    c.flat(draw::ellipse(x, y, w / 2, h / 2), fill);
    // The ring lies 12 inside the rug at the sides and 6 at the top and bottom, so the rug must be
    // more than 24 wide and 12 high.
    c.stroke(draw::ellipse(x, y, w / 2 - 12, h / 2 - 6), pattern, 4);
}

void cup(Canvas& c, double x, double y, double s, Color col) {
    c.flat(draw::rect(x - s * 0.4, y - s, s * 0.8, s, s * 0.15), col, 2.5);
    c.stroke(draw::ellipse(x + s * 0.48, y - s * 0.55, s * 0.16, s * 0.2), ink(), 2.5);
}

void monitor(Canvas& c, double x, double y, double w, Color screen) {
    // The stand takes 0.3 h below the screen, so the monitor's top edge is at y - 1.3 h; the glare
    // below is placed from that height.
    const double h = w * 0.62;
    c.flat(draw::rect(x - w * 0.22, y - 6, w * 0.44, 6, 2), hex(0x5B5566), 2);
    c.flat(draw::rect(x - 5, y - h * 0.3, 10, h * 0.3), hex(0x5B5566), 2);
    c.shaded(draw::rect(x - w / 2, y - h * 0.3 - h, w, h, 5), hex(0x3E3A47), 0.1);
    c.fill(draw::rect(x - w / 2 + 6, y - h * 0.3 - h + 6, w - 12, h - 12, 2), screen);
    c.fill(draw::polygon({{x - w / 2 + 10, y - h * 1.3 + 10}, {x - w / 2 + 10 + w * 0.25, y - h * 1.3 + 10},
                          {x - w / 2 + 10, y - h * 1.3 + 10 + h * 0.3}}),
           hex(0xFFFFFF, 0.35));
}

void tree(Canvas& c, double x, double y, double h, Color leaves, int kind, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "tree");
    const Color bark = hex(0x8C6446);
    switch (((kind % 3) + 3) % 3) {
        case 0: {
            c.shaded(draw::polygon({{x - h * 0.05, y}, {x - h * 0.035, y - h * 0.55}, {x + h * 0.035, y - h * 0.55}, {x + h * 0.05, y}}),
                     bark);
            std::vector<Point> cs;
            std::vector<double> rs;
            for (int i = 0; i < 5; ++i) {
                // Five lumps fan out around straight up, 0.75 radians apart, so the outermost lean
                // about 86 degrees to either side.
                const double a = -kPi / 2 + (i - 2) * 0.75;
                cs.emplace_back(x + std::cos(a) * h * 0.2 + v.range(-4, 4), y - h * 0.62 + std::sin(a) * h * 0.15);
                rs.push_back(h * v.range(0.17, 0.22));
            }
            // The middle lump fills the hole inside the fan and is added last, so its lit side
            // lies over the others.
            cs.emplace_back(x, y - h * 0.66);
            rs.push_back(h * 0.24);
            lumps(c, cs, rs, leaves);
            break;
        }
        case 1: {
            c.flat(draw::rect(x - h * 0.04, y - h * 0.2, h * 0.08, h * 0.2), bark);
            for (int i = 0; i < 3; ++i) {
                // Three tiers from the bottom up, each narrower than the one below. For h = 100
                // their bases are at 15, 40 and 65 above the ground and 72, 56 and 40 wide; a tier
                // is 42 tall, so each one covers the tip below it and the tree ends at 107.
                const double by = y - h * (0.15 + i * 0.25), tw = h * (0.36 - i * 0.08);
                c.shaded(draw::polygon({{x - tw, by}, {x, by - h * 0.42}, {x + tw, by}}), draw::shade(leaves, 0.06 * i), 0.15);
            }
            break;
        }
        default: {
            c.shaded(draw::rect(x - h * 0.035, y - h * 0.45, h * 0.07, h * 0.45), bark);
            c.shaded(draw::ellipse(x, y - h * 0.64, h * 0.17, h * 0.34), leaves, 0.16);
            c.stroke(draw::polyline({{x, y - h * 0.5}, {x - h * 0.06, y - h * 0.62}}), draw::shade(leaves, 0.35), 3);
            c.stroke(draw::polyline({{x, y - h * 0.66}, {x + h * 0.06, y - h * 0.76}}), draw::shade(leaves, 0.35), 3);
        }
    }
}

void bush(Canvas& c, double x, double y, double w, Color leaves, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "bush");
    // The row is narrower than w because the end lumps add their radii on both sides. It sits on
    // y, unlike a cloud, whose end lumps are centred on its line.
    lumpRow(c, x, y, w * 0.7, 0.31, 0.11, 0.11, true, leaves, 0.14, v);
}

void streetLamp(Canvas& c, double x, double y, double h, bool on) {
    if (on) c.radial(x, y - h, h * 0.45, hex(0xFFE9A8, 0.6), hex(0xFFE9A8, 0), draw::circle(x, y - h, h * 0.45));
    c.flat(draw::rect(x - 10, y - 10, 20, 10, 2), hex(0x4A4654));
    c.flat(draw::rect(x - 4, y - h + 8, 8, h - 16), hex(0x5B5566), 2);
    c.flat(draw::rect(x - 12, y - h - 16, 24, 26, 6), on ? hex(0xFFE07A) : hex(0xE8E4EC));
    c.flat(draw::rect(x - 16, y - h - 22, 32, 8, 4), hex(0x4A4654));
}

void bench(Canvas& c, double x, double y, double w, Color wood) {
    c.flat(draw::rect(x - w / 2 + 10, y - 34, 8, 34), hex(0x4A4654), 2);
    c.flat(draw::rect(x + w / 2 - 18, y - 34, 8, 34), hex(0x4A4654), 2);
    c.flat(draw::rect(x - w / 2 + 10, y - 78, 8, 44), hex(0x4A4654), 2);
    c.flat(draw::rect(x + w / 2 - 18, y - 78, 8, 44), hex(0x4A4654), 2);
    for (int i = 0; i < 2; ++i) c.shaded(draw::rect(x - w / 2, y - 76 + i * 18, w, 12, 3), wood, 0.12);
    // The seat is drawn last to cover the place at y - 34 where the back posts stand on the legs.
    c.shaded(draw::rect(x - w / 2 - 4, y - 40, w + 8, 12, 3), wood, 0.12);
}

void fence(Canvas& c, double x0, double x1, double y, double h, Color fill) {
    c.flat(draw::rect(x0, y - h * 0.75, x1 - x0, 10), draw::shade(fill, 0.1), 2.5);
    c.flat(draw::rect(x0, y - h * 0.35, x1 - x0, 10), draw::shade(fill, 0.1), 2.5);
    // Pales are 18 wide and start every 34, which leaves gaps of 16. From x0 = 0 to x1 = 100 they
    // start at 6, 40 and 74, and the last ends at 92.
    for (double x = x0 + 6; x < x1 - 4; x += 34) {
        c.flat(draw::polygon({{x, y}, {x, y - h + 10}, {x + 9, y - h}, {x + 18, y - h + 10}, {x + 18, y}}), fill, 2.5);
    }
}

// x is the left edge and y the ground, with the walls rising to y - h. The roof or awning sticks
// out beyond the walls. Colours pass through lit(), so one wall colour serves all times of day.
void building(Canvas& c, double x, double y, double w, double h, Color wall, Color roof, Time t, int kind,
              std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "building");
    const Color wallLit = lit(wall, t);
    const bool dark = isDark(t);
    // Draws one window from its top left corner. At night each call takes a number from v to
    // decide whether a light is on, so the order of the calls decides which windows glow. By day
    // no number is taken and the glass gets a reflection instead.
    auto pane = [&](double px, double py, double pw, double ph) {
        const bool on = dark ? v.chance(0.7) : false;
        const Color glass = on ? hex(0xFFE07A) : (dark ? hex(0x3A4470) : lit(hex(0xBFE6FA), t));
        c.flat(draw::rect(px, py, pw, ph, 2), glass, 2.5);
        if (!dark) c.fill(draw::polygon({{px + 3, py + 3}, {px + pw * 0.45, py + 3}, {px + 3, py + ph * 0.5}}), hex(0xFFFFFF, 0.5));
    };
    switch (((kind % 3) + 3) % 3) {
        case 0: {  // a house with a gable
            c.shaded(draw::rect(x, y - h, w, h), wallLit, 0.1);
            c.shaded(draw::polygon({{x - 12, y - h + 2}, {x + w / 2, y - h - w * 0.42}, {x + w + 12, y - h + 2}}), lit(roof, t), 0.15);
            const double dw = w * 0.24;
            door(c, x + w * 0.62, y - h * 0.48, dw, h * 0.48, lit(hex(0x9A6B4F), t));
            pane(x + w * 0.14, y - h * 0.72, w * 0.3, h * 0.26);
            // A second window fits below the first when the house is tall enough: with w = 100,
            // from a height above 90.
            if (h > w * 0.9) pane(x + w * 0.14, y - h * 0.35, w * 0.3, h * 0.22);
            break;
        }
        case 1: {  // a block of flats
            c.shaded(draw::rect(x, y - h, w, h), wallLit, 0.08);
            c.flat(draw::rect(x - 4, y - h - 10, w + 8, 12), lit(roof, t));
            // A column for about each 34 of width and a row for each 40 of height, at least two of
            // both. A block of 120 by 200 gets 3 columns of 40 and 4 rows, and the lowest windows
            // end 42 above the ground.
            const int cols = std::max(2, static_cast<int>(w / 34));
            const int rows = std::max(2, static_cast<int>((h - 30) / 40));
            const double cw = w / cols;
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < cols; ++col) pane(x + col * cw + cw * 0.2, y - h + 14 + r * 40, cw * 0.6, 24);
            break;
        }
        default: {  // a shop with an awning
            c.shaded(draw::rect(x, y - h, w, h), wallLit, 0.08);
            // ay is the top of the awning and aw its height. The window and door hang from ay + aw
            // and are drawn first; the window stops 6 above the ground while the door reaches it.
            const double aw = h * 0.16, ay = y - h * 0.62;
            pane(x + w * 0.08, ay + aw + 8, w * 0.5, y - ay - aw - 14);
            door(c, x + w * 0.66, ay + aw + 6, w * 0.24, y - ay - aw - 6, lit(hex(0x7A5A8C), t));
            const int stripes = 6;
            for (int i = 0; i < stripes; ++i) {
                // Six stripes share the shop's width plus 6 on each side, starting with the roof
                // colour and alternating with white.
                const double sx = x - 6 + i * (w + 12) / stripes;
                c.flat(draw::polygon({{sx, ay}, {sx + (w + 12) / stripes, ay}, {sx + (w + 12) / stripes, ay + aw}, {sx, ay + aw}}),
                       i % 2 ? lit(white(), t) : lit(roof, t), 2);
            }
            c.flat(draw::rect(x + w * 0.15, y - h + 10, w * 0.7, ay - (y - h) - 20, 4), lit(hex(0xFFF6E5), t), 2.5);
            if (!dark) pane(x + w * 0.2, y - h + 16, 0.01, 0.01);
        }
    }
}

void mountains(Canvas& c, double y, double h, Color fill, std::uint32_t seed, int peaks) {
    draw::Variation v(static_cast<int>(seed), "mountains");
    std::vector<Point> pts{{-10, y}};
    // The range runs from -10 to kPage + 10, so its outline at the sides falls off the page. peaks
    // must be at least 1.
    const double step = (kPage + 20) / peaks;
    std::vector<Point> tops;
    for (int i = 0; i < peaks; ++i) {
        // A shift of at most 0.2 step keeps the points in order from left to right. Each dip lies
        // half a step before its own peak, so even if two neighbours move towards each other the
        // dip stays 0.1 step right of the previous peak. A larger shift could make the ridge fold
        // back.
        const double px = -10 + step * (i + 0.5) + v.range(-step * 0.2, step * 0.2);
        const double py = y - h * v.range(0.55, 1.0);
        pts.emplace_back(px - step * 0.5, y - h * v.range(0.1, 0.3));
        pts.emplace_back(px, py);
        // The summits are kept aside because the snow caps can only go on once the whole range is
        // filled.
        tops.emplace_back(px, py);
    }
    pts.emplace_back(kPage + 10, y - h * 0.2);
    pts.emplace_back(kPage + 10, y);
    c.shaded(draw::polygon(pts), fill, 0.12);
    for (const auto& [px, py] : tops) {
        const double s = h * 0.16;
        c.flat(draw::polygon({{px - s, py + s * 1.1}, {px, py}, {px + s, py + s * 1.1}, {px + s * 0.4, py + s * 0.8},
                              {px, py + s * 1.2}, {px - s * 0.4, py + s * 0.8}}),
               hex(0xFAFAFF), 2);
    }
}

void floorBoards(Canvas& c, double y, Color wood, bool tiles) {
    // Starts 4 outside the page and ends 4 beyond it, which takes the outline off the page at the
    // sides and bottom.
    c.flat(draw::rect(-4, y, kPage + 8, kPage - y + 4), wood);
    const Color seam = draw::shade(wood, 0.22);
    if (tiles) {
        for (double yy = y + 36; yy < kPage; yy += 44) c.line(0, yy, kPage, yy, seam, 2);
        for (double xx = 30; xx < kPage; xx += 60) c.line(xx, y, xx, kPage, seam, 2);
    } else {
        for (double yy = y + 28; yy < kPage; yy += 30) c.line(0, yy, kPage, yy, seam, 2);
        int row = 0;
        for (double yy = y; yy < kPage; yy += 30, ++row)
            for (double xx = (row % 2 ? 40 : 100); xx < kPage; xx += 140) c.line(xx, yy, xx, std::min(yy + 30, kPage), seam, 2);
    }
    // The skirting is drawn last and spans y - 8 to y + 4, covering the join between wall and
    // floor.
    c.flat(draw::rect(-4, y - 8, kPage + 8, 12), draw::shade(wood, 0.3));
}

void wallStripes(Canvas& c, double y0, double y1, Color wall, int kind) {
    c.fill(draw::rect(-4, y0 - 4, kPage + 8, y1 - y0 + 8), wall);
    // Kind 0 has no case of its own and stays a plain wall.
    switch (((kind % 4) + 4) % 4) {
        case 1:
            for (double x = 0; x < kPage; x += 48) c.fill(draw::rect(x, y0, 22, y1 - y0), draw::lighten(wall, 0.22));
            break;
        case 2: {
            // The panelling takes the lower 40 percent. From y0 = 0 to y1 = 300 it begins at 180,
            // and its panels run from 196 to 286.
            const double mid = y0 + (y1 - y0) * 0.6;
            c.fill(draw::rect(-4, mid, kPage + 8, y1 - mid), draw::shade(wall, 0.12));
            for (double x = 20; x < kPage; x += 60) c.stroke(draw::rect(x, mid + 16, 40, y1 - mid - 30, 3), draw::shade(wall, 0.25), 2);
            c.flat(draw::rect(-4, mid - 5, kPage + 8, 10), draw::lighten(wall, 0.3), 2);
            break;
        }
        case 3:
            for (double y = y0 + 20; y < y1; y += 40)
                for (double x = (static_cast<int>((y - y0) / 40) % 2 ? 30 : 10); x < kPage; x += 40)
                    c.fill(draw::circle(x, y, 4), draw::lighten(wall, 0.3));
            break;
        default: break;
    }
}

void glow(Canvas& c, double cx, double cy, double r, Color light, double alpha) {
    c.radial(cx, cy, r, draw::withAlpha(light, alpha), draw::withAlpha(light, 0), draw::circle(cx, cy, r));
}

// ---- clipping to the page ----

namespace {

// The path as straight segments: one list of points per subpath, and whether it was closed.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// Turns a path into points so that it can be cut by straight edges. at follows the pen through the
// commands, because a curve stores its control points and end but not its start.
std::vector<Polyline> flatten(const Path& path) {
    std::vector<Polyline> out;
    Point at{0, 0};
    for (const fl::art::PathCmd& cmd : path) {
        switch (cmd.op) {
            case fl::art::PathCmd::Op::Move:
                out.push_back({});
                at = {cmd.v[0], cmd.v[1]};
                out.back().points.push_back(at);
                break;
            case fl::art::PathCmd::Op::Line:
                // A path that draws before any move starts at the origin, the first value of at.
                if (out.empty()) out.push_back({{at}, false});
                at = {cmd.v[0], cmd.v[1]};
                out.back().points.push_back(at);
                break;
            case fl::art::PathCmd::Op::Curve: {
                if (out.empty()) out.push_back({{at}, false});
                const Point p0 = at, p1{cmd.v[0], cmd.v[1]}, p2{cmd.v[2], cmd.v[3]}, p3{cmd.v[4], cmd.v[5]};
                const double length = std::hypot(p1.first - p0.first, p1.second - p0.second) +
                                      std::hypot(p2.first - p1.first, p2.second - p1.second) +
                                      std::hypot(p3.first - p2.first, p3.second - p2.second);
                // The way along the control points is at least as long as the curve, so it gives a
                // safe upper estimate. About 6 units go to each piece: a length of 100 gives 17
                // pieces. Short curves still get 4, and from 192 on the number stays at 32.
                const int steps = std::clamp(static_cast<int>(std::ceil(length / 6)), 4, 32);
                // Starts at 1 because the start of the curve is already the last point in the
                // list.
                for (int i = 1; i <= steps; ++i) {
                    const double t = static_cast<double>(i) / steps, u = 1 - t;
                    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                    out.back().points.emplace_back(a * p0.first + b * p1.first + c * p2.first + d * p3.first,
                                                   a * p0.second + b * p1.second + c * p2.second + d * p3.second);
                }
                at = p3;
                break;
            }
            case fl::art::PathCmd::Op::Close:
                if (!out.empty()) {
                    out.back().closed = true;
                    // Closing takes the pen back to the start of the subpath, so a curve that
                    // follows begins there.
                    at = out.back().points.front();
                }
                break;
        }
    }
    return out;
}

// One side of the clip square: a point is inside when side(p) >= 0.
struct Edge {
    int axis;       // 0 x, 1 y
    double limit;
    double sign;    // +1 keeps coordinates above the limit, -1 below
    double side(const Point& p) const { return sign * ((axis == 0 ? p.first : p.second) - limit); }
    Point cut(const Point& a, const Point& b) const {
        // The share of the way from a to b at which the line meets the limit. The points must lie
        // on opposite sides, or the divisor could be 0. With limit 0, sign +1, a at -2 and b at 6,
        // t is -2 / -8 = 0.25, which lands on 0.
        const double t = side(a) / (side(a) - side(b));
        return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
    }
};

std::vector<Edge> edgesOf(double lo, double hi) { return {{0, lo, 1}, {0, hi, -1}, {1, lo, 1}, {1, hi, -1}}; }

// A filled area cut to the square (Sutherland and Hodgman).
std::vector<Point> clipArea(std::vector<Point> poly, const std::vector<Edge>& edges) {
    for (const Edge& e : edges) {
        if (poly.empty()) break;
        std::vector<Point> next;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point& a = poly[i];
            // The remainder joins the last point to the first, so the list must not rely on a
            // repeated first point to be closed.
            const Point& b = poly[(i + 1) % poly.size()];
            const bool ina = e.side(a) >= 0, inb = e.side(b) >= 0;
            // Keeping a when it is inside and adding the crossing when the side changes covers all
            // four cases. The points stay in order, and each edge works on the result of the one
            // before. A shape wholly outside one edge ends up empty.
            if (ina) next.push_back(a);
            if (ina != inb) next.push_back(e.cut(a, b));
        }
        poly = std::move(next);
    }
    return poly;
}

// A line cut to the square: the runs that lie inside.
void clipLine(const std::vector<Point>& line, const std::vector<Edge>& edges, std::vector<std::vector<Point>>& runs) {
    std::vector<Point> run;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Point a = line[i - 1], b = line[i];
        bool visible = true;
        for (const Edge& e : edges) {
            const double sa = e.side(a), sb = e.side(b);
            // The ends may already have been shortened by an earlier edge. Testing the shortened
            // piece is what rejects a line that passes a corner without entering the square.
            if (sa < 0 && sb < 0) {
                visible = false;
                break;
            }
            if (sa < 0) a = e.cut(a, b);
            else if (sb < 0) b = e.cut(a, b);
        }
        if (!visible) {
            if (run.size() > 1) runs.push_back(std::move(run));
            // Also puts the list back into a known state after it was moved from.
            run.clear();
            continue;
        }
        // An uncut segment starts with an exact copy of the previous end point, so comparing for
        // equality is enough. A difference means that the line left the square and came back in,
        // and a new run has to start.
        if (run.empty() || run.back() != a) {
            if (run.size() > 1) runs.push_back(std::move(run));
            run = {a};
        }
        run.push_back(b);
    }
    if (run.size() > 1) runs.push_back(std::move(run));
}

}  // namespace

// Shapes that lie wholly within the limits are kept as they are, curves included. One that crosses
// them is split into up to two shapes, its area and its outline, which take its place in the same
// stacking order.
void clipToPage(Graphic& g, double margin) {
    const double lo = -margin, hi = kPage + margin;
    const std::vector<Edge> edges = edgesOf(lo, hi);
    std::vector<fl::art::Shape> out;
    out.reserve(g.shapes.size());
    for (fl::art::Shape& s : g.shapes) {
        const draw::Bounds b = draw::bounds(s.path);
        // A line is centred on its path, so half its width sticks out. Without this a shape
        // touching the border could pass as being inside while its outline runs over.
        const double reach = s.stroke.visible() ? s.lineWidth / 2 : 0;
        if (b.x0 - reach >= lo && b.y0 - reach >= lo && b.x1 + reach <= hi && b.y1 + reach <= hi) {
            out.push_back(std::move(s));
            continue;
        }
        if (b.x1 < lo || b.y1 < lo || b.x0 > hi || b.y0 > hi) continue;  // wholly outside
        const std::vector<Polyline> parts = flatten(s.path);
        if (s.fill.visible()) {
            draw::PathBuilder area;
            // Subpaths are cut one by one but gathered in a single path, so they are still filled
            // together as one area.
            for (const Polyline& part : parts) {
                const std::vector<Point> cut = clipArea(part.points, edges);
                if (cut.size() >= 3) area.append(draw::polygon(cut));
            }
            if (!area.empty()) {
                // The copy keeps the other properties of the shape, and a gradient stays where it
                // was. The stroke is removed because the cut area now has sides along the border,
                // which must not be inked.
                fl::art::Shape fill = s;
                fill.path = area.take();
                fill.stroke = Paint::none();
                fill.lineWidth = 0;
                out.push_back(std::move(fill));
            }
        }
        if (s.stroke.visible() && s.lineWidth > 0) {
            draw::PathBuilder lines;
            for (const Polyline& part : parts) {
                std::vector<Point> pts = part.points;
                // clipLine() joins only neighbouring points, so a closed subpath needs its first
                // point again at the end or its last side would be missing.
                if (part.closed && !pts.empty()) pts.push_back(pts.front());
                std::vector<std::vector<Point>> runs;
                clipLine(pts, edges, runs);
                for (const auto& run : runs) lines.append(draw::polyline(run));
            }
            if (!lines.empty()) {
                // Added after the area, so that the outline stays on top of the fill.
                fl::art::Shape line = s;
                line.path = lines.take();
                line.fill = Paint::none();
                out.push_back(std::move(line));
            }
        }
    }
    g.shapes = std::move(out);
}

}  // namespace framelo::scene

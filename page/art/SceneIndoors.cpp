// Indoor backgrounds: home, school, shops, kitchen, office, station, hospital.

#include <algorithm>
#include <cmath>

#include "page/art/SceneParts.hpp"

namespace framelo::scene {

namespace {

// Paints full-page backgrounds, for the most part rooms, chosen by number. The scene functions at
// the end turn the number into a layout and a time of day, call the matching painter and in some
// cases mirror the finished page. A painter works back to front on the canvas: wall and floor,
// fittings, furniture, light. The number also picks colours and seeds there, so two pages with one
// layout can still differ. Positions are page pixels with y growing downwards, and kFloor is where
// the wall usually meets the floor; furniture and doors are placed to end on that line.
constexpr double kFloor = 340;

// The list is built on the first call and shared by reference afterwards, so callers must not
// expect a copy. It must never be empty, because cycle() reads it with at().
const std::vector<Color>& wallColours() {
    static const std::vector<Color> w = {hex(0xFBE3C8), hex(0xDDEFE3), hex(0xE4E1F5), hex(0xFFE9EC), hex(0xE2F1F8),
                                         hex(0xF6F0D8), hex(0xEADFD3), hex(0xD9E8F0)};
    return w;
}
const std::vector<Color>& floorColours() {
    static const std::vector<Color> f = {hex(0xC98F5E), hex(0xB07A55), hex(0xD9A872), hex(0xA98274), hex(0xC4A27A)};
    return f;
}
const std::vector<Color>& softColours() {
    static const std::vector<Color> s = {hex(0x5AA9E6), hex(0xFF6F61), hex(0x5CC48C), hex(0xB48CDE), hex(0xFFC93C),
                                         hex(0xF58FB4), hex(0x4FC3C9), hex(0xFF9F6B)};
    return s;
}
// Returns a copy, so a caller may pass a temporary list, as noticeBoard does. The salt takes part
// in the choice, so wall, curtain and rug need not step through their lists together as n grows.
Color pick(const std::vector<Color>& list, int n, const char* salt) { return cycle(list, n, salt); }

// Tints both colours for the time of day, then lays the wall down to kFloor and the floor below
// it. It covers the page, so it has to come before anything else in a room.
void room(Canvas& c, Color wall, Color floor, int wallKind, Time t, bool tiles = false) {
    wallStripes(c, 0, kFloor, lit(wall, t), wallKind);
    floorBoards(c, kFloor, lit(floor, t), tiles);
}

// A lamp-lit night dims everything but the lamp's pool.
void nightShade(Canvas& c, Time t) {
    // The wash covers the whole page and whatever has been painted so far, so painters call it
    // last. At other times it does nothing.
    if (t == Time::Night) c.fill(draw::rect(0, 0, kPage, kPage), hex(0x1A1F45, 0.12));
}

// x is the middle and y the floor line. The cabinet is 40 px high and the set ends 8 px above it.
// With w = 80 the set is 46.4 px high and its top is at y - 94.4.
void tv(Canvas& c, double x, double y, double w, bool on) {
    const double h = w * 0.58;
    c.flat(draw::rect(x - w * 0.55, y - 40, w * 1.1, 40, 4), hex(0x9A6B4F));
    c.flat(draw::rect(x - w * 0.45, y - 30, w * 0.4, 20, 3), hex(0x7E5640), 2);
    c.flat(draw::rect(x + w * 0.05, y - 30, w * 0.4, 20, 3), hex(0x7E5640), 2);
    c.shaded(draw::rect(x - w / 2, y - 48 - h, w, h, 6), hex(0x34303D), 0.1);
    // The panel is inset 7 px on each side of the casing: y - 41 - h is the casing's top plus 7.
    c.fill(draw::rect(x - w / 2 + 7, y - 41 - h, w - 14, h - 14, 3), on ? hex(0x7FD3F7) : hex(0x4A4656));
    if (on) {
        c.fill(draw::circle(x - w * 0.15, y - 48 - h * 0.5, h * 0.18), hex(0xFFC93C));
        c.fill(draw::rect(x, y - 48 - h * 0.65, w * 0.28, h * 0.3, 3), hex(0xFF6F61));
    }
}

void hooks(Canvas& c, double x, double y, double w, int coats) {
    c.flat(draw::rect(x, y, w, 14, 3), hex(0x9A6B4F));
    for (int i = 0; i < coats; ++i) {
        // Spreads the coats from x + 24 to x + w - 24. With x = 28, w = 120 and three coats they
        // hang at 52, 88 and 124. The max() keeps a single coat from dividing by zero.
        const double cx = x + 24 + i * (w - 48) / std::max(1, coats - 1);
        const Color col = pick(softColours(), i + coats, "coat");
        c.shaded(draw::polygon({{cx - 10, y + 12}, {cx + 10, y + 12}, {cx + 24, y + 110}, {cx - 24, y + 110}}), col);
        c.fill(draw::circle(cx, y + 7, 4), ink());
    }
}

// The glass is the frame's ellipse shrunk by 9 px, so both radii must be larger than 9.
void mirrorFrame(Canvas& c, double cx, double cy, double rx, double ry, Color frame) {
    c.flat(draw::ellipse(cx, cy, rx, ry), frame);
    c.flat(draw::ellipse(cx, cy, rx - 9, ry - 9), hex(0xD8EEF7), 2);
    c.fill(draw::polygon({{cx - rx * 0.4, cy - ry * 0.5}, {cx - rx * 0.1, cy - ry * 0.6}, {cx - rx * 0.5, cy + ry * 0.1}}),
           hex(0xFFFFFF, 0.7));
}

// ---- home ----

void bedroom(Canvas& c, int n, Time t) {
    const Color wall = pick(wallColours(), n, "home-wall");
    room(c, wall, pick(floorColours(), n, "home-floor"), n % 4, t);
    window(c, 46, 62, 130, 128, t, hex(0xFFFFFF), true, pick(softColours(), n, "curtain"));
    picture(c, 300, 70, 110, 80, hex(0xC98F5E), pick(softColours(), n + 3, "art"), n);
    rug(c, 180, 430, 250, 56, pick(softColours(), n + 5, "rug"), hex(0xFFFFFF, 0.7));
    // The blanket, rug, lamp and curtain start from different offsets of n as well as different
    // salts, which helps to keep one room from using a single colour throughout.
    const Color blanket = pick(softColours(), n + 1, "blanket");
    bed(c, 340, 400, 250, hex(0xB07A55), hex(0xFFFFFF), blanket);
    table(c, 150, 372, 60, 36, hex(0xC98F5E));
    lamp(c, 150, 324, 56, pick(softColours(), n + 2, "lamp"), isDark(t));
    // Last on purpose: the wash has to lie over the furniture too.
    nightShade(c, t);
}

void livingRoom(Canvas& c, int n, Time t) {
    room(c, pick(wallColours(), n, "live-wall"), pick(floorColours(), n, "live-floor"), (n + 1) % 4, t);
    window(c, 318, 60, 120, 140, t, hex(0xFFFFFF), true, pick(softColours(), n + 4, "curtain"));
    picture(c, 60, 96, 70, 90, hex(0x8C6446), pick(softColours(), n, "art"), n + 1);
    picture(c, 150, 70, 100, 74, hex(0x8C6446), pick(softColours(), n + 2, "art"), n + 2);
    rug(c, 240, 440, 320, 60, pick(softColours(), n + 6, "rug"), hex(0xFFFFFF, 0.6));
    sofa(c, 190, 392, 270, pick(softColours(), n + 3, "sofa"));
    // The plant and the television share the right-hand corner, and these two tests are opposites,
    // so exactly one is drawn. Page 2 gets the plant and page 6 the television.
    if (n % 3 != 0) plant(c, 400, 380, 90, hex(0xE07B5A), n);
    if (n % 3 == 0) tv(c, 400, 400, 80, isDark(t));
    lamp(c, 40, 390, 190, hex(0xFFE08A), isDark(t));
    nightShade(c, t);
}

void study(Canvas& c, int n, Time t) {
    room(c, pick(wallColours(), n, "study-wall"), pick(floorColours(), n, "study-floor"), (n + 2) % 4, t);
    bookshelf(c, 310, 90, 150, 258, hex(0xB07A55), static_cast<std::uint32_t>(n));
    // Curtains are off here, so hex(0) merely fills the curtain colour's place in the call.
    window(c, 66, 56, 150, 110, t, hex(0xFFFFFF), false, hex(0));
    clock(c, 254, 80, 26, pick(softColours(), n, "clock"));
    // The desk top starts at y = 282. The monitor and the lamp below stand on that same number, so
    // they have to move with it.
    c.shaded(draw::rect(30, 282, 250, 16, 4), hex(0xC98F5E), 0.15);
    c.flat(draw::rect(44, 296, 12, 70), hex(0x9A6B4F));
    c.flat(draw::rect(200, 296, 70, 70, 3), hex(0xB07A55));
    c.stroke(draw::line(206, 330, 264, 330), ink(), 2.5);
    monitor(c, 120, 282, 110, isDark(t) ? hex(0x7FD3F7) : hex(0xBFE6FA));
    lamp(c, 236, 282, 40, pick(softColours(), n + 2, "lamp"), isDark(t));
    // The chair comes after the desk so that it stands in front of it.
    chair(c, 140, 420, 90, pick(softColours(), n + 1, "chair"), false);
    nightShade(c, t);
}

void hall(Canvas& c, int n, Time t) {
    room(c, pick(wallColours(), n, "hall-wall"), hex(0xB9B4C0), (n + 3) % 4, t, true);
    // 96 + 244 = 340, so the door ends on kFloor. A change to its top needs a matching change to
    // its height.
    door(c, 170, 96, 130, 244, lit(pick(softColours(), n, "door"), t));
    mirrorFrame(c, 390, 150, 46, 66, hex(0xC98F5E));
    hooks(c, 28, 110, 120, 3);
    c.shaded(draw::rect(320, 290, 140, 50, 4), hex(0xB07A55), 0.12);
    for (int i = 0; i < 3; ++i)
        c.flat(draw::ellipse(345 + i * 45, 352, 18, 8), pick(softColours(), n + i, "shoe"));
    plant(c, 120, 362, 80, hex(0x5AA9E6), n + 1);
    nightShade(c, t);
}

// ---- school ----

void chalkboard(Canvas& c, double x, double y, double w, double h, Color board, int n) {
    // The frame reaches 10 px beyond the board on every side. x, y, w and h describe the writing
    // surface alone.
    c.flat(draw::rect(x - 10, y - 10, w + 20, h + 20, 4), hex(0xB07A55));
    c.flat(draw::rect(x, y, w, h), board);
    draw::Variation v(n, "chalk");
    for (int i = 0; i < 3; ++i) {
        // The lines are 30 px apart at y + 26, 56 and 86 whatever h is, so the board must be
        // taller than that. Their lengths are random shares of the width, seeded by n.
        const double ly = y + 26 + i * 30, lw = w * v.range(0.35, 0.75);
        c.line(x + 24, ly, x + 24 + lw, ly, hex(0xFFFFFF, 0.75), 3);
    }
    c.stroke(draw::circle(x + w - 60, y + h / 2, 22), hex(0xFFE08A, 0.8), 3);
    c.flat(draw::rect(x + 10, y + h + 4, w - 20, 10, 2), hex(0x9A6B4F));
    c.fill(draw::rect(x + 40, y + h, 26, 6), white());
}

// x is the middle and y the floor. The legs go first and reach 4 px up behind the top, which hides
// their upper ends.
void desk(Canvas& c, double x, double y, double w, Color top) {
    c.flat(draw::rect(x - w / 2 + 6, y - 50, 8, 50), hex(0x8C8294), 2);
    c.flat(draw::rect(x + w / 2 - 14, y - 50, 8, 50), hex(0x8C8294), 2);
    c.shaded(draw::rect(x - w / 2, y - 60, w, 14, 3), top, 0.12);
    c.flat(draw::rect(x - w / 2 + 10, y - 48, w - 20, 20, 2), hex(0x8C8294), 2);
}

void lockers(Canvas& c, double x, double y, double w, double h, Color fill, int count) {
    // The width is shared out evenly: 300 px for six lockers gives 50 each. The vents are inset 10
    // px at both ends, so a locker must be wider than 20 px.
    const double lw = w / count;
    for (int i = 0; i < count; ++i) {
        c.shaded(draw::rect(x + i * lw, y, lw, h), fill, 0.1);
        for (int k = 0; k < 3; ++k) c.line(x + i * lw + 10, y + 14 + k * 8, x + i * lw + lw - 10, y + 14 + k * 8, draw::shade(fill, 0.35), 2);
        c.fill(draw::rect(x + i * lw + lw - 14, y + h * 0.5, 5, 18), ink());
    }
}

void noticeBoard(Canvas& c, double x, double y, double w, double h, int n) {
    c.flat(draw::rect(x, y, w, h, 3), hex(0xD9A872));
    for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and the whole-number i / 2 the row, giving two by two. On an 80 by
        // 90 board the notes start 12 and 50.4 px from the left.
        const double px = x + 12 + (i % 2) * w * 0.48, py = y + 12 + (i / 2) * h * 0.46;
        c.flat(draw::rect(px, py, w * 0.4, h * 0.38), pick(std::vector<Color>{hex(0xFFFFFF), hex(0xFFF2A8), hex(0xCDEBFF), hex(0xFFD7E0)}, i + n, "note"), 2);
        c.fill(draw::circle(px + w * 0.2, py + 4, 4), hex(0xFF6F61));
        c.line(px + 8, py + h * 0.18, px + w * 0.32, py + h * 0.18, hex(0x2E2A35, 0.5), 2);
    }
}

void classroom(Canvas& c, int n, Time t) {
    room(c, pick(wallColours(), n, "class-wall"), hex(0xC98F5E), 2, t);
    chalkboard(c, 110, 60, 260, 150, n % 2 ? hex(0x2F6B4F) : hex(0x34495E), n);
    window(c, 408, 60, 60, 150, t, hex(0xFFFFFF), false, hex(0));
    clock(c, 60, 80, 26, hex(0xFF6F61));
    noticeBoard(c, 16, 130, 80, 90, n);
    // Desks and chairs share the same 150 px spacing. The chairs stand 50 px lower on the page and
    // are drawn second, so they sit in front.
    for (int i = 0; i < 3; ++i) desk(c, 90 + i * 150, 420, 120, hex(0xD9A872));
    for (int i = 0; i < 3; ++i) chair(c, 90 + i * 150, 470, 70, hex(0x5AA9E6), false);
}

void corridor(Canvas& c, int n, Time t) {
    room(c, pick(wallColours(), n, "corr-wall"), hex(0xB9C4C9), 2, t, true);
    for (int i = 0; i < 3; ++i) window(c, 30 + i * 150, 50, 120, 90, t, hex(0xFFFFFF), false, hex(0));
    // The lockers end at 180 + 160 = 340, on the floor line.
    lockers(c, 20, 180, 300, 160, lit(pick(softColours(), n, "locker"), t), 6);
    noticeBoard(c, 340, 180, 120, 110, n);
}

void library(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xEADFD3), t), hex(0xA98274), 0, t);
    // n * 10 + i gives the three shelves different seeds and keeps them apart from those of other
    // pages: page 3 uses 30 to 32 and page 11 uses 110 to 112.
    for (int i = 0; i < 3; ++i) bookshelf(c, 10 + i * 160, 40, 140, 300, hex(0x9A6B4F), static_cast<std::uint32_t>(n * 10 + i));
    c.shaded(draw::rect(70, 396, 340, 18, 4), hex(0xD9A872));
    c.flat(draw::rect(90, 412, 14, 66), hex(0xB07A55));
    c.flat(draw::rect(376, 412, 14, 66), hex(0xB07A55));
    books(c, 150, 398, 100, 30, static_cast<std::uint32_t>(n));
    // This lamp is on at any time of day, unlike the ones in the home rooms, which follow isDark.
    lamp(c, 320, 398, 40, hex(0x5CC48C), true);
    nightShade(c, t);
}

void gym(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE8E4EC), t), hex(0xE0B07A), 0, t);
    // The wall pads end at 250 + 90 = 340, on the floor line, and n shifts their colours along.
    for (int i = 0; i < 6; ++i) c.flat(draw::rect(10 + i * 78, 250, 66, 90, 4), lit(pick(softColours(), i + n, "pad"), t));
    for (int i = 0; i < 4; ++i) window(c, 24 + i * 118, 30, 80, 50, t, hex(0xFFFFFF), false, hex(0));
    c.flat(draw::rect(186, 100, 108, 72, 3), white());
    c.stroke(draw::rect(218, 124, 44, 32), hex(0xFF6F61), 3);
    c.flat(draw::rect(214, 170, 52, 8), hex(0xFF6F61));
    // The net's upper corners, x = 218 and 262, are just inside the ends of the rim above, and y =
    // 178 is the rim's lower edge.
    c.stroke(draw::polyline({{218, 178}, {226, 214}, {254, 214}, {262, 178}}), white(), 3);
    c.stroke(draw::ellipse(240, 430, 130, 30), white(), 4);
    c.flat(draw::circle(360, 420, 26), hex(0xFF9F6B));
    c.stroke(draw::line(334, 420, 386, 420), ink(), 2);
    c.stroke(draw::line(360, 394, 360, 446), ink(), 2);
}

// Built in layers: sky, cloud, distant buildings, the roof deck and then the railing. Changing
// that order would put the city in front of the fence.
void rooftop(Canvas& c, int n, Time t) {
    sky(c, 0, 0, kPage, 330, t, true, n % 2 ? 0.2 : 0.78, 0.28);
    cloud(c, 130, 120, 120, white(), static_cast<std::uint32_t>(n));
    // The buildings stand on y = 300, where the deck begins. The remainder varies their heights
    // without random numbers: 60, 97, 64, 101 and 68.
    for (int i = 0; i < 5; ++i) building(c, -20 + i * 110, 300, 90, 60 + (i * 37) % 70, hex(0xD9E1EA), hex(0x8C8294), t, 1, static_cast<std::uint32_t>(i + n));
    c.flat(draw::rect(-4, 300, kPage + 8, 184), lit(hex(0xB9B4C0), t));
    for (double y = 330; y < kPage; y += 40) c.line(0, y, kPage, y, lit(hex(0x9E98A8), t), 2);
    c.flat(draw::rect(-4, 232, kPage + 8, 8), lit(hex(0x5CC48C), t));
    // The bars run from 240 to 300 and meet the two rails. The lower rail follows them and covers
    // their feet.
    for (double x = 10; x < kPage; x += 24) c.line(x, 240, x, 300, lit(hex(0x5CC48C), t), 3);
    c.flat(draw::rect(-4, 296, kPage + 8, 8), lit(hex(0x5CC48C), t));
    c.shaded(draw::rect(360, 330, 90, 90, 8), lit(hex(0x5AA9E6), t));
    c.flat(draw::rect(350, 320, 110, 14, 4), lit(hex(0x4A8CC4), t));
}

void schoolyard(Canvas& c, int n, Time t) {
    sky(c, 0, 0, kPage, 300, t, true, 0.85, 0.2);
    c.shaded(draw::rect(60, 110, 360, 210), lit(hex(0xF6E7D0), t), 0.08);
    c.shaded(draw::polygon({{190, 112}, {240, 50}, {290, 112}}), lit(hex(0xFF6F61), t));
    clock(c, 240, 88, 18, hex(0xFFFFFF));
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 6; ++i) {
            // Leaves out the two middle windows of the lower row. They would span x = 192 to 284,
            // where the door stands from 200 to 280.
            if (r == 1 && (i == 2 || i == 3)) continue;
            // After dark the panes turn warm yellow and skip the tint, so they look lit from
            // inside.
            c.flat(draw::rect(80 + i * 56, 140 + r * 80, 36, 44, 2), isDark(t) ? hex(0xFFE07A) : lit(hex(0xBFE6FA), t), 2.5);
        }
    door(c, 200, 236, 80, 84, lit(hex(0x5AA9E6), t));
    // The ground starts at 318 while the school and its door end at 320, so it covers their lower
    // outlines. The ink line at 320 then marks the edge.
    c.vgradient(0, 318, kPage, 162, lit(hex(0xE3C08F), t), lit(hex(0xD4A66E), t));
    c.stroke(draw::line(0, 320, kPage, 320), ink(), 3);
    tree(c, 34, 360, 180, lit(hex(0x6CC070), t), 0, static_cast<std::uint32_t>(n));
    tree(c, 446, 370, 170, lit(hex(0x5DB368), t), 0, static_cast<std::uint32_t>(n + 3));
    c.stroke(draw::ellipse(240, 420, 150, 34), hex(0xFFFFFF, 0.8), 4);
}

void lab(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE2F1F8), t), hex(0xB9C4C9), 0, t, true);
    c.flat(draw::rect(60, 60, 170, 120, 3), white());
    // Four rows of six coloured cells make the wall chart. Their colours depend on the cell alone,
    // so the chart is the same on every lab page.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 6; ++k) c.fill(draw::rect(70 + k * 26, 70 + r * 26, 20, 18), pick(softColours(), r * 6 + k, "cell"));
    window(c, 300, 60, 140, 110, t, hex(0xFFFFFF), false, hex(0));
    c.shaded(draw::rect(20, 330, 440, 22, 3), hex(0x3E3A47), 0.1);
    c.flat(draw::rect(40, 350, 400, 100, 3), hex(0xE8E4EC));
    for (int i = 0; i < 3; ++i) c.stroke(draw::rect(60 + i * 130, 366, 100, 70, 3), hex(0xB9B4C0), 3);
    const double fx[] = {90, 170, 300, 380};
    for (int i = 0; i < 4; ++i) {
        const Color liquid = pick(softColours(), i + n, "liquid");
        // Even places get a conical flask and odd ones a tube. Both end at y = 330, the top of the
        // bench.
        if (i % 2 == 0) {
            c.flat(draw::polygon({{fx[i] - 8, 270}, {fx[i] + 8, 270}, {fx[i] + 8, 296}, {fx[i] + 26, 330}, {fx[i] - 26, 330}, {fx[i] - 8, 296}}), hex(0xEAF6FB));
            // The liquid follows the slanting glass: at y = 316 the flask is about 18.6 px wide to
            // either side and the liquid 18. If the flask's shape changes, these corners must
            // change too.
            c.fill(draw::polygon({{fx[i] - 18, 316}, {fx[i] + 18, 316}, {fx[i] + 24, 328}, {fx[i] - 24, 328}}), liquid);
        } else {
            c.flat(draw::rect(fx[i] - 12, 270, 24, 60, 10), hex(0xEAF6FB));
            c.fill(draw::rect(fx[i] - 9, 300, 18, 27, 8), liquid);
        }
    }
}

void musicRoom(Canvas& c, int n, Time t) {
    room(c, lit(pick(wallColours(), n + 2, "music-wall"), t), hex(0xA98274), 2, t);
    c.flat(draw::rect(80, 50, 320, 130, 3), white());
    for (int i = 0; i < 5; ++i) c.line(96, 80 + i * 16, 384, 80 + i * 16, ink(), 2);
    const double nx[] = {140, 200, 260, 320};
    for (int i = 0; i < 4; ++i) {
        // The remainder steps the notes down the staff: ny is 88, 101, 114 and 127, with the heads
        // 22 px lower.
        const double ny = 88 + (i * 13) % 48;
        c.fill(draw::ellipse(nx[i], ny + 22, 10, 7), ink());
        c.line(nx[i] + 9, ny + 22, nx[i] + 9, ny - 16, ink(), 3);
    }
    c.shaded(draw::rect(40, 230, 260, 110, 6), hex(0x2E2A35), 0.1);
    c.flat(draw::rect(52, 290, 236, 40), white(), 2);
    // Twelve white keys share the 236 px keyboard, about 19.7 px each.
    for (int k = 0; k < 12; ++k) c.line(52 + k * 19.7, 290, 52 + k * 19.7, 330, ink(), 2);
    // Black keys follow the piano pattern, in which seven white keys make an octave. None comes
    // after the third and the seventh, so k = 2, 6 and 9 are skipped.
    for (int k = 0; k < 12; ++k)
        if (k % 7 != 2 && k % 7 != 6) c.fill(draw::rect(64 + k * 19.7, 290, 11, 24), ink());
    c.flat(draw::rect(60, 340, 14, 80), hex(0x2E2A35));
    c.flat(draw::rect(266, 340, 14, 80), hex(0x2E2A35));
    c.shaded(draw::ellipse(390, 380, 40, 70), lit(hex(0xD9A872), t));
    c.flat(draw::rect(384, 240, 12, 90), hex(0x8C6446));
    c.flat(draw::circle(390, 384, 14), hex(0x2E2A35));
}

// ---- shops ----

void counter(Canvas& c, double x, double y, double w, double h, Color front, Color top) {
    // The top overhangs the front by 8 px at each side and starts 12 px above y. Things on the
    // counter therefore stand at y - 12: the cafe's counter at 300 has its cups at 288.
    c.shaded(draw::rect(x, y, w, h), front, 0.1);
    c.flat(draw::rect(x - 8, y - 12, w + 16, 16, 3), top);
}

// Fills a rack from top to bottom, with goods choosing the shape: 0 boxes, 1 bottles, 2 bread,
// anything else round items. rows must be at least 1, since the height is divided by it.
void shelfRow(Canvas& c, double x, double y, double w, double h, int rows, std::uint32_t seed, int goods) {
    c.shaded(draw::rect(x, y, w, h), hex(0xE8E4EC), 0.08);
    draw::Variation v(static_cast<int>(seed), "goods");
    const double rh = h / rows;
    for (int r = 0; r < rows; ++r) {
        const double by = y + rh * (r + 1) - 6;
        // Items are 24 px apart, and the limit of x + w - 22 keeps the last one inside the rack. A
        // rack 76 px wide takes two, at 8 and 32.
        for (double gx = x + 8; gx < x + w - 22; gx += 24) {
            const Color col = draw::itemPalette()[static_cast<std::size_t>(v.pick(10))];
            // Colour and height are drawn for every item, even for bread, which uses neither. One
            // seed therefore gives the same run of numbers for any kind of goods.
            const double gh = rh * v.range(0.45, 0.75);
            switch (goods) {
                case 0: c.flat(draw::rect(gx, by - gh, 18, gh, 3), col, 2); break;  // boxes
                case 1:                                                            // bottles
                    c.flat(draw::rect(gx + 3, by - gh, 12, gh, 5), col, 2);
                    c.flat(draw::rect(gx + 6, by - gh - 8, 6, 9), hex(0xFFFFFF), 2);
                    break;
                case 2: c.flat(draw::ellipse(gx + 9, by - 12, 11, 12), hex(0xE0A95E), 2); break;  // bread
                default: c.flat(draw::circle(gx + 9, by - 11, 10), col, 2);                        // flowers, fruit
            }
        }
        // The board follows the goods and covers their lower edges, so they seem to stand on it.
        c.flat(draw::rect(x, by, w, 8), hex(0xB9B4C0), 2);
    }
}

void menuBoard(Canvas& c, double x, double y, double w, double h, int n) {
    c.flat(draw::rect(x, y, w, h, 4), hex(0x2E2A35));
    draw::Variation v(n, "menu");
    for (int i = 0; i < 4; ++i) {
        // The four lines share the height less 30 px. For h = 130 they are 25 px apart, at y + 22,
        // 47, 72 and 97.
        const double ly = y + 22 + i * (h - 30) / 4;
        c.line(x + 16, ly, x + 16 + w * v.range(0.3, 0.5), ly, hex(0xFFFFFF, 0.8), 3);
        c.fill(draw::circle(x + w - 24, ly, 4), hex(0xFFC93C));
    }
}

void cafe(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xEADFD3), t), hex(0x8C6446), 2, t);
    menuBoard(c, 40, 50, 170, 130, n);
    window(c, 280, 50, 170, 120, t, hex(0x8C6446), false, hex(0));
    for (int i = 0; i < 3; ++i) {
        c.line(120 + i * 120, 0, 120 + i * 120, 210, ink(), 2);
        // The shade starts at y = 210, where its cord ends. The glow comes after both, so it lies
        // over them.
        c.flat(draw::polygon({{100 + i * 120, 230}, {140 + i * 120, 230}, {130 + i * 120, 210}, {110 + i * 120, 210}}), hex(0xFFC93C));
        if (isDark(t)) glow(c, 120 + i * 120, 240, 60, hex(0xFFE08A), 0.5);
    }
    counter(c, 20, 300, 440, 160, lit(hex(0xB07A55), t), hex(0xEADFD3));
    c.shaded(draw::rect(300, 226, 90, 70, 8), hex(0x8C8294));
    c.flat(draw::rect(318, 262, 54, 10), hex(0x3E3A47), 2);
    cup(c, 344, 294, 22, white());
    for (int i = 0; i < 3; ++i) cup(c, 80 + i * 44, 288, 26, pick(softColours(), i + n, "cup"));
    c.flat(draw::polygon({{220, 288}, {270, 288}, {262, 256}, {228, 256}}), hex(0xEAF6FB));
    c.flat(draw::ellipse(245, 256, 22, 8), hex(0xEAF6FB));
}

void bakery(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xFBE3C8), t), hex(0xC98F5E), 1, t);
    shelfRow(c, 30, 60, 420, 200, 3, static_cast<std::uint32_t>(n), 2);
    counter(c, 60, 320, 360, 140, lit(hex(0xFFFFFF), t), hex(0xD9A872));
    // The glass front is painted before the bread and cakes, so they keep their full colours in
    // spite of the pane.
    c.flat(draw::rect(90, 340, 300, 90, 4), hex(0xEAF6FB, 0.9));
    for (int i = 0; i < 5; ++i) {
        c.flat(draw::ellipse(120 + i * 60, 410, 24, 14), hex(0xE0A95E));
        c.stroke(draw::line(110 + i * 60, 404, 126 + i * 60, 414), draw::shade(hex(0xE0A95E), 0.3), 2);
        // The temporary list is fine here because pick returns a copy.
        c.flat(draw::circle(120 + i * 60, 376, 14), pick(std::vector<Color>{hex(0xF58FB4), hex(0xFFF2A8), hex(0x8C6446)}, i, "cake"));
    }
}

void store(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xF0F4F8), t), hex(0xE8E4EC), 0, t, true);
    c.flat(draw::rect(-4, 0, kPage + 8, 40), hex(0x5CC48C));
    c.fill(draw::rect(-4, 40, kPage + 8, 10), hex(0xFF6F61));
    shelfRow(c, 20, 90, 200, 250, 4, static_cast<std::uint32_t>(n), 0);
    c.shaded(draw::rect(250, 70, 210, 270, 4), hex(0xD9E1EA), 0.06);
    for (int i = 0; i < 2; ++i) {
        c.flat(draw::rect(262 + i * 98, 84, 88, 242, 3), hex(0xCDEBFF, 0.8));
        // Each cooler door has its own seed, so the two do not show the same bottles. The rack is
        // inset 6 px at the sides of its pane.
        shelfRow(c, 268 + i * 98, 96, 76, 220, 4, static_cast<std::uint32_t>(n + i + 9), 1);
    }
}

void bookshop(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xF6F0D8), t), hex(0xA98274), 0, t);
    bookshelf(c, 10, 40, 180, 300, hex(0x8C6446), static_cast<std::uint32_t>(n + 4));
    bookshelf(c, 290, 40, 180, 300, hex(0x8C6446), static_cast<std::uint32_t>(n + 7));
    window(c, 200, 60, 80, 130, t, hex(0x8C6446), false, hex(0));
    c.shaded(draw::rect(150, 380, 180, 16, 3), hex(0xD9A872));
    c.flat(draw::rect(170, 394, 140, 70), hex(0xB07A55));
    // The books stand at 382, 2 px below the top edge of the table at 380, and are drawn after it.
    books(c, 160, 382, 160, 34, static_cast<std::uint32_t>(n + 1));
}

void flowerShop(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE6F4E4), t), hex(0xC4A27A), 3, t);
    window(c, 150, 50, 180, 130, t, hex(0xFFFFFF), false, hex(0));
    shelfRow(c, 20, 80, 110, 240, 3, static_cast<std::uint32_t>(n), 3);
    shelfRow(c, 350, 80, 110, 240, 3, static_cast<std::uint32_t>(n + 5), 3);
    for (int i = 0; i < 5; ++i) {
        const double x = 80 + i * 80;
        // The plant kinds run from 0 to 4 and the sizes alternate between 90 and 110, so
        // neighbours differ whatever n is.
        plant(c, x, 440, 90 + (i % 2) * 20, pick(softColours(), i + n, "pot"), i);
    }
    counter(c, 150, 280, 180, 60, lit(hex(0xFFFFFF), t), hex(0x5CC48C));
}

void iceCream(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xFFE9EC), t), hex(0xFFFFFF), 1, t, true);
    c.flat(draw::rect(-4, 0, kPage + 8, 36), hex(0xF58FB4));
    // The circles are 40 px across and 40 px apart, centred on the strip's lower edge, so their
    // lower halves make an unbroken scalloped awning.
    for (double x = 0; x < kPage; x += 40) c.fill(draw::circle(x + 20, 36, 20), hex(0xF58FB4));
    counter(c, 30, 250, 420, 210, lit(hex(0xFFFFFF), t), hex(0x5AA9E6));
    c.flat(draw::rect(50, 200, 380, 50, 4), hex(0xEAF6FB, 0.85));
    const std::vector<Color> flavours = {hex(0xF58FB4), hex(0xFFF2A8), hex(0x8C6446), hex(0x9BE3B0), hex(0xB48CDE), hex(0xFF9F6B)};
    // The tubs use the flavours in their listed order. The loop count must not go beyond the six
    // entries, since i is the index.
    for (int i = 0; i < 6; ++i) c.flat(draw::blob(84 + i * 62, 232, 24, 12, static_cast<std::uint32_t>(i + n), 7, 0.12), flavours[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i) {
        const double x = 120 + i * 120;
        c.flat(draw::polygon({{x - 18, 110}, {x + 18, 110}, {x, 170}}), hex(0xE0A95E));
        // The remainder keeps the index within the six flavours as n grows and gives the cones
        // different scoops from page to page.
        c.flat(draw::circle(x, 100, 22), flavours[static_cast<std::size_t>((i + n) % 6)]);
    }
}

void clothesShop(Canvas& c, int n, Time t) {
    room(c, lit(pick(wallColours(), n + 5, "cloth-wall"), t), hex(0xD9A872), 1, t);
    c.flat(draw::rect(30, 110, 420, 8, 3), hex(0x8C8294));
    for (int i = 0; i < 8; ++i) {
        const double x = 60 + i * 50;
        const Color col = pick(softColours(), i + n, "shirt");
        c.stroke(draw::polyline({{x, 118}, {x, 128}}), ink(), 2);
        // The shirt is one polygon: shoulders at y = 130, sleeves out to 26 px, and a body 32 px
        // wide down to 220. Its hook starts at 118, the lower edge of the rail.
        c.shaded(draw::polygon({{x - 20, 130}, {x + 20, 130}, {x + 26, 150}, {x + 16, 154}, {x + 16, 220}, {x - 16, 220}, {x - 16, 154}, {x - 26, 150}}), col);
    }
    mirrorFrame(c, 400, 280, 40, 80, hex(0xFFC93C));
    c.shaded(draw::rect(40, 300, 220, 50, 4), hex(0xFFFFFF));
    for (int i = 0; i < 4; ++i) c.flat(draw::rect(56 + i * 50, 280, 40, 22, 3), pick(softColours(), i + n + 3, "fold"), 2);
}

// ---- kitchen ----

void fridge(Canvas& c, double x, double y, double w, double h, Color fill) {
    // x and y are the top left corner. The line at 0.36 h splits the two doors and the handles
    // must stay on their own side of it. For h = 280 the split is 100.8 px down, the upper handle
    // ends at 70 and the lower one starts at 123.2.
    c.shaded(draw::rect(x, y, w, h, 10), fill, 0.1);
    c.line(x, y + h * 0.36, x + w, y + h * 0.36, ink(), 3);
    c.flat(draw::rect(x + w - 18, y + 30, 8, 40, 3), hex(0xB9B4C0), 2);
    c.flat(draw::rect(x + w - 18, y + h * 0.44, 8, 60, 3), hex(0xB9B4C0), 2);
    c.flat(draw::rect(x + 16, y + h * 0.5, 30, 24), hex(0xFFF2A8), 2);
    c.fill(draw::circle(x + 26, y + h * 0.5, 4), hex(0xFF6F61));
}

// The doors share the width evenly, so doors must not be 0. Each handle is centred 16 px above the
// lower edge of its door.
void cabinets(Canvas& c, double x, double y, double w, double h, Color fill, int doors) {
    const double dw = w / doors;
    for (int i = 0; i < doors; ++i) {
        c.shaded(draw::rect(x + i * dw, y, dw, h, 3), fill, 0.1);
        c.fill(draw::rect(x + i * dw + dw / 2 - 12, y + h - 16, 24, 5), ink());
    }
}

// x is the middle of the hob and y the worktop. With pot set, a steaming pot stands on the left
// burner and a pan on the right; otherwise just the burners show.
void stove(Canvas& c, double x, double y, double w, bool pot, Color potColour) {
    c.fill(draw::ellipse(x - w * 0.22, y - 4, w * 0.16, 5), ink());
    c.fill(draw::ellipse(x + w * 0.22, y - 4, w * 0.16, 5), ink());
    if (pot) {
        c.shaded(draw::rect(x - w * 0.4, y - 50, w * 0.36, 44, 6), potColour);
        c.flat(draw::rect(x - w * 0.44, y - 56, w * 0.44, 8, 3), draw::shade(potColour, 0.15));
        c.stroke(draw::polyline({{x - w * 0.26, y - 62}, {x - w * 0.24, y - 80}, {x - w * 0.28, y - 96}}), hex(0xFFFFFF, 0.8), 3);
        c.flat(draw::ellipse(x + w * 0.22, y - 10, w * 0.2, 7), hex(0x3E3A47));
        c.line(x + w * 0.4, y - 10, x + w * 0.62, y - 16, ink(), 5);
    }
}

void kitchenRoom(Canvas& c, int n, Time t) {
    // kitchenScene does not mirror pages where n % 3 is 1, so this layout decides for itself. Page
    // 4 is flipped here, 1 and 7 are not, and none is flipped twice.
    const bool flip = n == 4;
    const Color cab = pick(softColours(), n, "cab");
    wallStripes(c, 0, kFloor, lit(pick(wallColours(), n, "kit-wall"), t), 0);
    // splashback tiles
    c.fill(draw::rect(0, 180, kPage, 100), lit(hex(0xFFFFFF), t));
    for (double x = 0; x < kPage; x += 30) c.line(x, 180, x, 280, lit(hex(0xD9E1EA), t), 2);
    for (double y = 180; y < 280; y += 25) c.line(0, y, kPage, y, lit(hex(0xD9E1EA), t), 2);
    // This floor starts at 400, not kFloor, because the fridge (120 + 280) and the lower cabinets
    // (290 + 110) end there.
    floorBoards(c, kFloor + 60, lit(hex(0xE8E4EC), t), true);
    cabinets(c, 120, 40, 340, 120, lit(cab, t), 4);
    window(c, 160, 190, 110, 70, t, hex(0xFFFFFF), false, hex(0));
    fridge(c, 10, 120, 100, 280, lit(hex(0xE2F1F8), t));
    cabinets(c, 120, 290, 340, 110, lit(cab, t), 4);
    // The worktop follows the cabinets and covers their top edge. The stove and the sink come
    // next, as both rest on it.
    c.flat(draw::rect(114, 276, 352, 16, 3), lit(hex(0xB9B4C0), t));
    stove(c, 390, 278, 110, true, pick(softColours(), n + 2, "pot"));
    c.flat(draw::rect(190, 278, 60, 10, 3), hex(0x8C8294), 2);
    c.stroke(draw::polyline({{240, 278}, {240, 256}, {222, 256}}), ink(), 4);
    for (int i = 0; i < 3; ++i) {
        const double x = 300 + i * 20;
        c.line(x, 170, x, 190, ink(), 2);
    }
    // Has to stay last, since shapes added afterwards would not be mirrored with the rest.
    if (flip) mirrorPage(c.graphic());
}

void diningKitchen(Canvas& c, int n, Time t) {
    room(c, lit(pick(wallColours(), n, "dine-wall"), t), pick(floorColours(), n, "dine-floor"), 1, t);
    // Both rows of cabinets use the same colour choice, so they match. The lower one ends at 230 +
    // 110 = 340, on the floor line.
    cabinets(c, 260, 40, 200, 110, lit(pick(softColours(), n, "cab"), t), 2);
    cabinets(c, 260, 230, 200, 110, lit(pick(softColours(), n, "cab"), t), 2);
    c.flat(draw::rect(254, 218, 212, 14, 3), lit(hex(0xB9B4C0), t));
    stove(c, 330, 220, 100, true, pick(softColours(), n + 1, "pot"));
    window(c, 50, 60, 140, 110, t, hex(0xFFFFFF), true, pick(softColours(), n + 4, "curtain"));
    c.line(150, 0, 150, 200, ink(), 2);
    c.flat(draw::polygon({{120, 230}, {180, 230}, {166, 200}, {134, 200}}), hex(0xFFC93C));
    if (isDark(t)) glow(c, 150, 240, 90, hex(0xFFE08A), 0.45);
    // The table top is 80 px above y, at 350, and the plates and the glass are set around y = 340
    // to rest on it.
    table(c, 150, 430, 220, 80, hex(0xC98F5E));
    c.flat(draw::ellipse(110, 340, 30, 8), white());
    c.flat(draw::ellipse(190, 340, 30, 8), white());
    c.flat(draw::rect(140, 316, 20, 22, 4), hex(0xEAF6FB), 2);
    // The left chair faces right and the right one left, so both are turned to the table.
    chair(c, 40, 460, 80, lit(hex(0xB07A55), t), false);
    chair(c, 262, 460, 80, lit(hex(0xB07A55), t), true);
}

// A room with paper lattice doors, floor cushions and a low table.
void hanokRoom(Canvas& c, int n, Time t) {
    wallStripes(c, 0, kFloor, lit(hex(0xF3E6CC), t), 0);
    c.flat(draw::rect(-4, -4, kPage + 8, 34), lit(hex(0x8C6446), t));
    for (int d = 0; d < 2; ++d) {
        const double x = 60 + d * 190;
        c.flat(draw::rect(x, 60, 170, 270), lit(hex(0x9A6B4F), t));
        // After dark the paper takes a warm colour without the night tint, as though a lamp were
        // on behind it.
        c.fill(draw::rect(x + 10, 70, 150, 250), isDark(t) ? hex(0xFFE9B0) : lit(hex(0xFFFBF0), t));
        // Three bars split the 150 px sheet into four columns of 37.5, and the five below split
        // its 250 px into six rows of about 41.7.
        for (int i = 1; i < 4; ++i) c.line(x + 10 + i * 37.5, 70, x + 10 + i * 37.5, 320, lit(hex(0x9A6B4F), t), 3);
        for (int i = 1; i < 6; ++i) c.line(x + 10, 70 + i * 41.7, x + 160, 70 + i * 41.7, lit(hex(0x9A6B4F), t), 3);
        // The lattice bars end on the paper's edge, so the outline is drawn again over their ends.
        c.stroke(draw::rect(x + 10, 70, 150, 250), ink(), 2);
    }
    floorBoards(c, kFloor, lit(hex(0xE0B874), t), true);
    c.shaded(draw::rect(150, 386, 180, 22, 6), lit(hex(0x8C4A3A), t), 0.15);
    c.flat(draw::rect(166, 406, 14, 30), lit(hex(0x6B3A2E), t));
    c.flat(draw::rect(300, 406, 14, 30), lit(hex(0x6B3A2E), t));
    c.flat(draw::ellipse(210, 384, 20, 6), white(), 2.5);
    c.flat(draw::rect(250, 368, 26, 18, 6), hex(0x5CC48C), 2.5);
    // s = -1 and s = 1 put the cushions at x = 46 to 134 and 346 to 434, clear of the table at 150
    // to 330. They also pick their colours from n - 1 and n + 1.
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::rect(240 + s * 150 - 44, 420, 88, 40, 12), lit(pick(softColours(), n + s, "cushion"), t));
    if (isDark(t)) glow(c, 240, 200, 200, hex(0xFFE08A), 0.25);
}

void islandKitchen(Canvas& c, int n, Time t) {
    room(c, pick(wallColours(), n, "island-wall"), hex(0xD9D4DE), 3, t, true);
    // The colour is tinted once here and used for the upper and lower cabinets, so the two rows
    // match.
    const Color cab = lit(pick(softColours(), n + 3, "cab"), t);
    cabinets(c, 20, 40, 180, 110, cab, 2);
    window(c, 250, 50, 190, 110, t, hex(0xFFFFFF), false, hex(0));
    cabinets(c, 20, 230, 440, 110, cab, 5);
    c.flat(draw::rect(14, 218, 452, 14, 3), lit(hex(0xB9B4C0), t));
    stove(c, 110, 218, 110, true, pick(softColours(), n, "pot"));
    for (int i = 0; i < 3; ++i) {
        // The pendants hang at 140, 240 and 340, above the island, which spans 80 to 400. After
        // dark each gets its own pool of light.
        const double x = 140 + i * 100;
        c.line(x, 0, x, 170, ink(), 2);
        c.flat(draw::ellipse(x, 186, 24, 16), lit(hex(0xFFC93C), t));
        if (isDark(t)) glow(c, x, 196, 70, hex(0xFFE08A), 0.45);
    }
    // The island comes after the wall units and the pendants because it stands nearest to the
    // viewer; only the stools are in front of it.
    c.shaded(draw::rect(80, 360, 320, 80, 6), lit(hex(0xF0F0F4), t), 0.1);
    c.flat(draw::rect(70, 348, 340, 16, 4), lit(hex(0x8C6446), t));
    c.flat(draw::ellipse(180, 346, 26, 8), hex(0xFFFFFF), 2);
    for (int i = 0; i < 3; ++i) c.flat(draw::circle(290 + i * 18, 336, 9), pick(softColours(), i + 2, "fruit"), 2);
    for (int i = 0; i < 3; ++i) {
        const double x = 130 + i * 110;
        c.flat(draw::rect(x - 20, 430, 40, 10, 4), lit(hex(0x5B5566), t));
        c.flat(draw::rect(x - 3, 440, 6, 40), lit(hex(0x5B5566), t), 2);
    }
}

// ---- office ----

void blinds(Canvas& c, double x, double y, double w, double h, Time t) {
    // The window is painted first with its sky, and the slats then cover its upper 55 per cent.
    // For h = 130 that makes seven slats, 6 px high with 4 px of sky between them.
    window(c, x, y, w, h, t, hex(0xE8E4EC), false, hex(0));
    for (double yy = y + 6; yy < y + h * 0.55; yy += 10) c.fill(draw::rect(x, yy, w, 6), hex(0xF0F0F4, 0.95));
}

// x is the middle and y the underside of the desk top. The monitor goes first so that the top
// covers its foot, and the chair goes last, in front.
void officeDesk(Canvas& c, double x, double y, double w, Color screen, Color chairColour, int n) {
    monitor(c, x - w * 0.12, y - 12, w * 0.46, screen);
    c.shaded(draw::rect(x - w / 2, y - 14, w, 14, 3), hex(0xE8E4EC), 0.1);
    c.flat(draw::rect(x - w / 2 + 6, y, w * 0.36, 70, 2), hex(0xD9E1EA));
    c.line(x - w / 2 + 12, y + 32, x - w / 2 + w * 0.36, y + 32, ink(), 2);
    c.flat(draw::rect(x + w / 2 - 14, y, 8, 70), hex(0xB9B4C0), 2);
    cup(c, x + w * 0.3, y - 14, 16, pick(softColours(), n, "mug"));
    // The parity of n turns the chair. openOffice passes n and n + 1, so its two chairs face
    // opposite ways.
    chair(c, x + w * 0.05, y + 96, 70, chairColour, n % 2 == 0);
}

void openOffice(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE6EAF0), t), hex(0x9AA3B5), 0, t, true);
    blinds(c, 40, 50, 180, 130, t);
    blinds(c, 260, 50, 180, 130, t);
    plant(c, 240, 330, 110, hex(0xFFFFFF), 1);
    officeDesk(c, 110, 330, 180, isDark(t) ? hex(0x7FD3F7) : hex(0xBFE6FA), pick(softColours(), n, "chair"), n);
    officeDesk(c, 370, 330, 180, isDark(t) ? hex(0x7FD3F7) : hex(0xCDEBFF), pick(softColours(), n + 1, "chair"), n + 1);
}

void meetingRoom(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xEFEAE2), t), hex(0x8C8294), 0, t);
    c.flat(draw::rect(90, 50, 300, 170, 4), white());
    c.stroke(draw::polyline({{120, 190}, {180, 140}, {230, 160}, {300, 90}, {360, 110}}), hex(0x5AA9E6), 4);
    // The bars stand on y = 190: the top moves up 20 px for every 20 px of added height. The last
    // runs from 110 to 190.
    for (int i = 0; i < 4; ++i) c.flat(draw::rect(130 + i * 50, 190 - i * 20 - 20, 26, 20 + i * 20), pick(softColours(), i + n, "bar"), 2);
    c.flat(draw::rect(120, 222, 240, 8, 2), hex(0xB9B4C0));
    clock(c, 440, 80, 24, hex(0x5AA9E6));
    c.shaded(draw::ellipse(240, 390, 200, 42), hex(0x9A6B4F), 0.12);
    for (int i = 0; i < 4; ++i) {
        const double x = 90 + i * 100;
        // The chair backs and the papers share x, so each seat has its own sheet on the table.
        c.flat(draw::rect(x - 24, 440, 48, 40, 8), pick(softColours(), n + 2, "chair"));
        c.flat(draw::rect(x - 30, 372, 60, 20, 3), white(), 2);
    }
}

void bossOffice(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE4DCD0), t), hex(0x8C6446), 2, t);
    window(c, 60, 40, 360, 170, t, hex(0x5B5566), false, hex(0));
    // The skyline is painted over the window and must fit inside it. The last building ends at
    // 408, within the frame's 420, and the tallest is 108 px against 170 of glass.
    for (int i = 0; i < 6; ++i) building(c, 70 + i * 58, 212, 48, 50 + (i * 29) % 60, hex(0xB9C4D6), hex(0x5B5566), t, 1, static_cast<std::uint32_t>(i + n));
    // The buildings stand on 212, just past the window's lower edge, so the frame is stroked again
    // on top.
    c.stroke(draw::rect(60, 40, 360, 170), ink(), 3);
    c.shaded(draw::rect(60, 290, 360, 24, 4), hex(0x6B4F3A), 0.12);
    c.shaded(draw::rect(80, 312, 320, 130, 4), hex(0x8C6446), 0.1);
    c.flat(draw::rect(200, 270, 80, 22, 3), hex(0xFFC93C));
    c.flat(draw::rect(110, 262, 50, 30, 4), hex(0x3E3A47));
    plant(c, 450, 380, 100, hex(0x3E3A47), 1);
    // The shelf starts 20 px off the page, so the left edge cuts it and the room seems to go on.
    bookshelf(c, -20, 230, 60, 200, hex(0x6B4F3A), static_cast<std::uint32_t>(n));
}

void breakRoom(Canvas& c, int n, Time t) {
    room(c, lit(pick(wallColours(), n, "break-wall"), t), hex(0xB9C4C9), 3, t, true);
    c.shaded(draw::rect(40, 90, 120, 250, 8), lit(hex(0xFF6F61), t), 0.12);
    c.flat(draw::rect(56, 110, 88, 140, 3), hex(0xEAF6FB));
    // Bottles from the shop rack fill the machine's window. The rack is inset by 4 px at the sides
    // and 6 at the top and bottom, so the pane still frames it.
    shelfRow(c, 60, 116, 80, 128, 3, static_cast<std::uint32_t>(n), 1);
    c.flat(draw::rect(60, 270, 80, 30, 3), hex(0x3E3A47));
    c.shaded(draw::rect(200, 180, 90, 110, 8), hex(0x8C8294));
    c.flat(draw::rect(220, 230, 50, 30, 3), hex(0x3E3A47));
    cup(c, 245, 286, 18, white());
    c.flat(draw::rect(190, 286, 110, 54), hex(0xE8E4EC));
    c.shaded(draw::rect(340, 130, 70, 90, 20), hex(0xCDEBFF, 0.9));
    c.flat(draw::rect(350, 220, 50, 120, 4), hex(0xE8E4EC));
    table(c, 330, 450, 150, 70, hex(0xFFFFFF));
}

// ---- station ----

void train(Canvas& c, double x, double y, double w, double h, Color stripe, Time t) {
    c.shaded(draw::rect(x, y, w, h, 20), lit(hex(0xE8E4EC), t), 0.08);
    c.fill(draw::rect(x, y + h * 0.62, w, h * 0.12), stripe);
    // Windows are 80 px wide and 110 px apart. For the train at x = -40 with w = 560 they start at
    // -10, 100, 210, 320 and 430, and the limit keeps the last inside the body.
    for (double wx = x + 30; wx < x + w - 70; wx += 110) {
        c.flat(draw::rect(wx, y + 24, 80, h * 0.36, 6), isDark(t) ? hex(0xFFE9A8) : hex(0x9FD3F2));
    }
    // The stripe runs right up to the edges of the body, so the outline is stroked again to lie
    // over it.
    c.stroke(draw::rect(x, y, w, h, 20), ink(), 3);
}

void platformTiles(Canvas& c, double y, Time t) {
    c.flat(draw::rect(-4, y, kPage + 8, kPage - y + 4), lit(hex(0xC9C4D0), t));
    // The joints slant 30 px to the left on their way down, which gives the flat floor some depth.
    for (double x = 0; x < kPage; x += 48) c.line(x, y, x - 30, kPage, lit(hex(0xB2ACBB), t), 2);
    c.fill(draw::rect(-4, y + 10, kPage + 8, 14), hex(0xFFC93C));
    // y + 17 is the middle of the yellow strip, which runs from y + 10 to y + 24. If the strip
    // moves, the dots must move too.
    for (double x = 0; x < kPage; x += 16) c.fill(draw::circle(x + 8, y + 17, 2.5), draw::shade(hex(0xFFC93C), 0.3));
}

// The plate is always 40 px high and the text is centred in the same box, so w has to leave room
// for the words at size 20.
void sign(Canvas& c, double x, double y, double w, const char* text, Color fill) {
    c.flat(draw::rect(x, y, w, 40, 6), fill);
    c.write(text, x, y, w, 40, "button", 20, white());
}

void subwayPlatform(Canvas& c, int n, Time t, bool withTrain) {
    wallStripes(c, 0, 330, lit(hex(0xE2F1F8), t), 0);
    for (double y = 0; y < 330; y += 24) c.line(0, y, kPage, y, lit(hex(0xCAD9E2), t), 2);
    for (double x = 0; x < kPage; x += 48) c.line(x, 0, x, 330, lit(hex(0xCAD9E2), t), 2);
    // One colour serves the band on the wall and the stripe on the train, so they belong to the
    // same line.
    const Color line = pick(softColours(), n, "line");
    c.fill(draw::rect(-4, 120, kPage + 8, 24), line);
    if (withTrain) {
        // The train is wider than the page at both ends, so it looks like the middle of a longer
        // one. Its lower edge, 150 + 200, meets the platform at 350.
        train(c, -40, 150, 560, 200, line, t);
    } else {
        c.flat(draw::rect(-4, 150, kPage + 8, 180), hex(0x3E3A47));
        // The tunnel is a whole ellipse that reaches down to 420; the platform painted later hides
        // its lower part.
        c.flat(draw::ellipse(240, 300, 160, 120), hex(0x1F1C26));
        c.flat(draw::rect(-4, 310, kPage + 8, 20), hex(0x8C8294), 2);
    }
    sign(c, 150, 40, 180, n % 2 ? "시청역" : "공원역", hex(0x2E2A35));
    platformTiles(c, 350, t);
    bench(c, 380, 460, 120, pick(softColours(), n + 2, "bench"));
}

void trainInside(Canvas& c, int n, Time t) {
    const Time outside = t;
    // At night the inside keeps its daytime colour, as its lamps are on, while the windows still
    // get the real time and show a dark sky.
    c.fill(draw::rect(0, 0, kPage, kPage), lit(hex(0xEEF0F2), t == Time::Night ? Time::Day : t));
    for (int i = 0; i < 3; ++i) {
        const double x = 20 + i * 160;
        window(c, x, 80, 120, 110, outside, hex(0xB9B4C0), false, hex(0));
    }
    c.line(-4, 30, kPage + 4, 30, hex(0x8C8294), 6);
    for (double x = 40; x < kPage; x += 60) {
        c.line(x, 30, x, 56, hex(0x8C8294), 3);
        // The rings hang at the ends of straps that run from the rail at y = 30 to 56. A ring of
        // radius 9 around 64 overlaps the strap by a pixel, so no gap shows.
        c.stroke(draw::circle(x, 64, 9), pick(softColours(), n, "strap"), 4);
    }
    const Color seat = pick(softColours(), n + 1, "seat");
    c.shaded(draw::rect(-10, 250, kPage + 20, 70, 14), seat, 0.12);
    c.shaded(draw::rect(-10, 316, kPage + 20, 40, 10), draw::shade(seat, 0.1), 0.1);
    // The lines split the long bench every 120 px and cross both the back and the seat, so they
    // come after both.
    for (int i = 1; i < 4; ++i) c.line(i * 120, 252, i * 120, 352, draw::shade(seat, 0.35), 3);
    c.flat(draw::rect(-4, 356, kPage + 8, 128), hex(0x9AA3B5));
    for (double x = 0; x < kPage; x += 40) c.line(x, 356, x + 40, kPage, hex(0x8C94A6), 2);
    c.flat(draw::rect(160, 226, 8, 130), hex(0xB9B4C0), 2);
}

void busStop(Canvas& c, int n, Time t) {
    sky(c, 0, 0, kPage, 340, t, true, 0.2, 0.2);
    // The houses stand on y = 340, where the pavement starts. The remainder varies their heights:
    // 150, 191, 152 and 193.
    for (int i = 0; i < 4; ++i) building(c, -10 + i * 125, 340, 110, 150 + (i * 41) % 80, pick(wallColours(), i + n, "bld"), hex(0x8C8294), t, i % 3, static_cast<std::uint32_t>(i + n));
    c.flat(draw::rect(-4, 340, kPage + 8, 40), lit(hex(0xD9D4DE), t));
    c.flat(draw::rect(-4, 380, kPage + 8, 104), lit(hex(0x6B6675), t));
    for (double x = 20; x < kPage; x += 80) c.fill(draw::rect(x, 428, 44, 8), hex(0xFFFFFF, 0.85));
    c.flat(draw::rect(100, 200, 280, 16, 3), lit(hex(0x5AA9E6), t));
    c.flat(draw::rect(110, 216, 8, 150), hex(0x8C8294), 2);
    c.flat(draw::rect(362, 216, 8, 150), hex(0x8C8294), 2);
    // The pane is less than half opaque, so the houses stay visible through it. The bench follows
    // and stands in front of the glass.
    c.fill(draw::rect(118, 216, 244, 110), hex(0xCDEBFF, 0.45));
    c.stroke(draw::rect(118, 216, 244, 110), ink(), 2);
    bench(c, 240, 366, 160, hex(0xC98F5E));
    c.flat(draw::rect(420, 200, 8, 170), hex(0x5B5566), 2);
    c.flat(draw::circle(424, 196, 26), hex(0x5CC48C));
    c.write("버스", 398, 184, 52, 26, "button", 18, white());
}

void outdoorPlatform(Canvas& c, int n, Time t) {
    sky(c, 0, 0, kPage, 300, t, true, 0.8, 0.25);
    cloud(c, 120, 90, 110, white(), static_cast<std::uint32_t>(n));
    mountains(c, 260, 90, lit(hex(0x8FBF9F), t), static_cast<std::uint32_t>(n), 4);
    c.flat(draw::rect(-4, 260, kPage + 8, 70), lit(hex(0xA89A8C), t));
    // The sleepers go under the rails, so they are laid first. They start off the page at -10 to
    // leave no bare stretch at the edge.
    for (double x = -10; x < kPage; x += 36) c.flat(draw::rect(x, 276, 22, 40, 2), lit(hex(0x8C6446), t), 2);
    c.line(-4, 284, kPage + 4, 284, hex(0x5B5566), 5);
    c.line(-4, 308, kPage + 4, 308, hex(0x5B5566), 5);
    platformTiles(c, 330, t);
    // The posts follow the platform, which starts at 330, and end at 340, so they stand on it. The
    // roof painted after them hides their upper ends.
    c.flat(draw::rect(60, 140, 8, 200), hex(0x5B5566), 2);
    c.flat(draw::rect(400, 140, 8, 200), hex(0x5B5566), 2);
    c.shaded(draw::polygon({{30, 150}, {450, 150}, {470, 126}, {10, 126}}), lit(hex(0xFF6F61), t));
    sign(c, 170, 160, 140, "바다역", hex(0x5AA9E6));
    clock(c, 110, 200, 22, hex(0xFFFFFF));
}

void ticketHall(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE8E4EC), t), hex(0xC9C4D0), 0, t, true);
    sign(c, 40, 40, 400, "나가는 곳", hex(0x5CC48C));
    // The board has room for three rows, 34 px apart from y = 126. The right-hand bars change
    // colour with n and the left-hand ones do not.
    c.flat(draw::rect(40, 110, 400, 120, 4), hex(0x2E2A35));
    for (int i = 0; i < 3; ++i) {
        c.fill(draw::rect(56, 126 + i * 34, 150, 20), hex(0xFFC93C, 0.9));
        c.fill(draw::rect(240, 126 + i * 34, 180, 20), pick(softColours(), i + n, "board"));
    }
    for (int i = 0; i < 4; ++i) {
        const double x = 40 + i * 115;
        c.shaded(draw::rect(x, 270, 40, 120, 6), hex(0xB9C4D6));
        c.fill(draw::rect(x + 10, 284, 20, 10), hex(0x5CC48C));
        // The barrier is attached to the right side of its gate at x + 40 and reaches 40 px into
        // the 75 px passage before the next gate.
        c.flat(draw::polygon({{x + 40, 300}, {x + 80, 292}, {x + 80, 304}, {x + 40, 312}}), hex(0xFF6F61), 2);
    }
}

// ---- hospital ----

void cross(Canvas& c, double cx, double cy, double s, Color fill) {
    // One outline with twelve corners, because two crossed bars would show their ink lines in the
    // middle. The arms are a third of s wide: s = 60 gives arms 20 px wide and 60 px long.
    c.flat(draw::polygon({{cx - s / 6, cy - s / 2}, {cx + s / 6, cy - s / 2}, {cx + s / 6, cy - s / 6}, {cx + s / 2, cy - s / 6},
                          {cx + s / 2, cy + s / 6}, {cx + s / 6, cy + s / 6}, {cx + s / 6, cy + s / 2}, {cx - s / 6, cy + s / 2},
                          {cx - s / 6, cy + s / 6}, {cx - s / 2, cy + s / 6}, {cx - s / 2, cy - s / 6}, {cx - s / 6, cy - s / 6}}),
           fill, 2.5);
}

// y is the floor and h the full height. The tube hangs to 160 px below the top, so h must be
// larger than that; the patient's room passes 240.
void ivStand(Canvas& c, double x, double y, double h) {
    c.flat(draw::rect(x - 3, y - h, 6, h), hex(0xB9B4C0), 2);
    c.flat(draw::rect(x - 28, y - 6, 56, 6, 2), hex(0xB9B4C0), 2);
    c.flat(draw::rect(x - 30, y - h, 60, 5, 2), hex(0xB9B4C0), 2);
    c.flat(draw::rect(x + 8, y - h + 6, 24, 40, 8), hex(0xEAF6FB, 0.9), 2);
    c.stroke(draw::polyline({{x + 20, y - h + 46}, {x + 24, y - h + 120}, {x + 10, y - h + 160}}), ink(), 2);
}

// x is the middle and y the floor. The head end, on the left, is 50 px higher than the foot.
// Mattress, pillow, blanket and side rail follow in that order, each partly over the one before.
void hospitalBed(Canvas& c, double x, double y, double w, Color blanket) {
    c.flat(draw::rect(x - w / 2, y - 150, 14, 150, 4), hex(0xB9C4D6));
    c.flat(draw::rect(x + w / 2 - 14, y - 100, 14, 100, 4), hex(0xB9C4D6));
    c.shaded(draw::rect(x - w / 2 + 10, y - 90, w - 20, 40, 6), white(), 0.08);
    c.shaded(draw::rect(x - w / 2 + 20, y - 116, 70, 30, 12), white(), 0.1);
    // The blanket starts past the pillow and is w - 120 wide, so the bed must be wider than 120
    // px. For w = 260 it covers 140.
    c.shaded(draw::rect(x - w / 2 + 96, y - 100, w - 120, 46, 10), blanket, 0.15);
    c.flat(draw::rect(x - w / 2 + 10, y - 54, w - 20, 14), hex(0xB9C4D6));
    c.stroke(draw::rect(x - 20, y - 120, 90, 34, 6), hex(0x8C94A6), 3);
    c.flat(draw::circle(x - w / 2 + 30, y - 8, 8), hex(0x5B5566));
    c.flat(draw::circle(x + w / 2 - 30, y - 8, 8), hex(0x5B5566));
}

void patientRoom(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xE6F4EE), t), hex(0xC9D6D0), 2, t, true);
    window(c, 290, 50, 150, 130, t, hex(0xFFFFFF), true, hex(0xCDEBFF));
    c.line(10, 40, 240, 40, hex(0x8C8294), 4);
    for (int i = 0; i < 3; ++i) {
        const double x = 14 + i * 34;
        // The panels are 34 px wide and set side by side, and each leans 6 px to the right at the
        // hem so that the curtain seems to hang in folds.
        c.flat(draw::polygon({{x, 42}, {x + 34, 42}, {x + 40, 330}, {x + 4, 330}}), lit(hex(0xB7E0D0), t), 2.5);
    }
    hospitalBed(c, 250, 420, 260, lit(pick(softColours(), n, "blanket"), t));
    ivStand(c, 430, 440, 240);
    clock(c, 200, 90, 24, hex(0x5CC48C));
    nightShade(c, t);
}

// n is taken to match the other painters and then dropped, so this corridor depends on the time of
// day alone.
void hospitalCorridor(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xEEF4F2), t), hex(0xC9D6D0), 0, t, true);
    c.fill(draw::rect(-4, 250, kPage + 8, 20), hex(0x5CC48C));
    c.flat(draw::rect(-4, 224, kPage + 8, 10, 4), hex(0xB9B4C0));
    for (int i = 0; i < 3; ++i) {
        // 120 + 220 = 340 puts the doors on the floor line. They come after the handrail and the
        // green band, which therefore seem to stop at each door.
        door(c, 30 + i * 160, 120, 90, 220, lit(hex(0xCDEBFF), t));
        c.flat(draw::rect(40 + i * 160, 70, 70, 30, 4), white(), 2.5);
        c.fill(draw::rect(50 + i * 160, 80, 30 + (i * 10) % 20, 10), hex(0x8C94A6));
    }
    sign(c, 150, 10, 180, "진료실", hex(0x5CC48C));
    (void)n;
}

void reception(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xEAF3F8), t), hex(0xC9D6D0), 1, t, true);
    c.flat(draw::circle(240, 110, 60), white());
    // The cross is 76 px across and sits at the centre of a disc of 120, so it keeps a white
    // margin all round.
    cross(c, 240, 110, 76, hex(0xFF6F61));
    counter(c, 40, 260, 400, 140, lit(hex(0xFFFFFF), t), hex(0x5AA9E6));
    c.fill(draw::rect(40, 320, 400, 20), hex(0x5AA9E6, 0.6));
    // The counter at 260 has its top surface at 248, and the monitor stands there. The files
    // further down end there as well, at 232 + 16.
    monitor(c, 340, 248, 70, hex(0xBFE6FA));
    plant(c, 450, 460, 90, hex(0xFFFFFF), 1);
    for (int i = 0; i < 3; ++i) c.flat(draw::rect(60 + i * 60, 232, 40, 16, 2), pick(softColours(), i + n, "file"), 2);
}

void doctorOffice(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xF2F0EA), t), hex(0xB9B4C0), 0, t, true);
    c.flat(draw::rect(40, 60, 110, 150, 3), white());
    // One size per line of the eye chart, falling from top to bottom. The loop below reads five,
    // so the two must change together.
    const double sizes[] = {34, 24, 18, 13, 9};
    for (int i = 0; i < 5; ++i) {
        c.write(i % 2 ? "E  Ш" : "Ш  E", 40, 70 + i * 26, 110, 26, "title", sizes[i], ink());
    }
    c.flat(draw::rect(190, 60, 140, 110, 4), hex(0x3E3A47));
    c.fill(draw::rect(200, 70, 120, 90, 3), hex(0xCDEBFF, 0.9));
    c.stroke(draw::ellipse(260, 115, 30, 38), hex(0xFFFFFF), 3);
    // The bars lie over the rounded chest outline, centred on the same x = 260, and make the ribs
    // of the X-ray picture.
    for (int i = 0; i < 4; ++i) c.line(236, 95 + i * 12, 284, 95 + i * 12, hex(0xFFFFFF, 0.8), 2);
    window(c, 370, 60, 90, 130, t, hex(0xFFFFFF), false, hex(0));
    c.shaded(draw::rect(50, 300, 300, 20, 3), hex(0xB07A55));
    c.flat(draw::rect(70, 318, 120, 130, 3), hex(0x9A6B4F));
    monitor(c, 260, 302, 80, hex(0xBFE6FA));
    c.stroke(draw::polyline({{110, 300}, {100, 280}, {130, 270}, {140, 290}}), ink(), 3);
    chair(c, 400, 440, 90, pick(softColours(), n, "chair"), true);
}

void waitingRoom(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xEAF6F0), t), hex(0xC9D6D0), 2, t, true);
    c.flat(draw::rect(140, 50, 200, 110, 4), hex(0x2E2A35));
    // The number on the display grows by 7 with each page: n = 5 shows 135.
    c.write(std::to_string(100 + n * 7), 140, 60, 200, 90, "title", 44, hex(0xFFC93C));
    for (int i = 0; i < 5; ++i) {
        const double x = 50 + i * 80;
        const Color seat = pick(softColours(), n, "seat");
        c.shaded(draw::rect(x, 290, 64, 56, 10), seat, 0.12);
        c.shaded(draw::rect(x, 340, 64, 20, 6), draw::shade(seat, 0.1), 0.1);
    }
    // The beam follows the seats and covers their lower edges, which end at 340 + 20 = 360.
    c.flat(draw::rect(40, 358, 400, 8), hex(0x8C8294));
    c.flat(draw::rect(60, 366, 8, 70), hex(0x8C8294), 2);
    c.flat(draw::rect(410, 366, 8, 70), hex(0x8C8294), 2);
    plant(c, 450, 460, 100, hex(0xFFFFFF), 0);
}

void pharmacy(Canvas& c, int n, Time t) {
    room(c, lit(hex(0xF0F8F4), t), hex(0xD9E1EA), 0, t, true);
    shelfRow(c, 30, 50, 420, 200, 3, static_cast<std::uint32_t>(n), 0);
    counter(c, 60, 300, 360, 160, lit(hex(0xFFFFFF), t), hex(0x5CC48C));
    cross(c, 240, 370, 60, hex(0x5CC48C));
    for (int i = 0; i < 4; ++i) {
        const double x = 100 + i * 28;
        // The bottles end at 264 + 24 = 288, the top of the counter set at 300.
        c.flat(draw::rect(x, 264, 22, 24, 6), hex(0xFFFFFF), 2);
        c.fill(draw::rect(x, 264, 22, 10), pick(softColours(), i + n, "pill"));
    }
}

// ---- the full sets' rooms ----

void garland(Canvas& c, double y, int flags, int seed) {
    // The string's control point is 60 px down, so a quadratic curve sags by half of that, 30 px,
    // in the middle.
    draw::PathBuilder line;
    line.moveTo(-4, y).quadTo(240, y + 60, kPage + 4, y);
    c.stroke(line.take(), ink(), 2);
    for (int i = 0; i < flags; ++i) {
        // Spreads the flags from x = 20 to 460. flags must be at least 2, since the step divides
        // by flags - 1; ten flags hang about 48.9 px apart.
        const double x = 20 + i * (440.0 / (flags - 1));
        // Follows the string exactly: f runs from -1 to 1 across its 488 px, so yy is y at the
        // ends and y + 30 at x = 240. A change to the curve above needs the same change here.
        const double f = (x - 240) / 244, yy = y + 30 * (1 - f * f);
        c.flat(draw::polygon({{x - 14, yy - 2}, {x + 14, yy - 2}, {x, yy + 26}}), cycle(draw::itemPalette(), i + seed, "garland"), 2);
    }
}

void schoolSet(Canvas& c) {
    room(c, hex(0xDDEFE3), hex(0xC98F5E), 2, Time::Day);
    garland(c, 6, 10, 0);
    chalkboard(c, 90, 70, 300, 160, hex(0x2F6B4F), 3);
    // chalkboard has already drawn its scribbles, so this patch in the board's own colour wipes
    // the middle clean for the greeting. The two colours must stay the same.
    c.fill(draw::rect(100, 80, 280, 140), hex(0x2F6B4F));
    c.write("즐거운 학교", 100, 96, 280, 70, "pen", 50, white());
    c.stroke(draw::star(140, 190, 5, 18, 8), hex(0xFFE08A), 3);
    c.stroke(draw::star(340, 190, 5, 18, 8), hex(0xFFB3C4), 3);
    c.line(180, 196, 300, 196, hex(0xFFFFFF, 0.7), 3);
    window(c, 414, 80, 50, 150, Time::Day, hex(0xFFFFFF), false, hex(0));
    clock(c, 46, 100, 26, hex(0x5AA9E6));
    c.shaded(draw::rect(150, 300, 180, 90, 4), hex(0xB07A55), 0.12);
    c.flat(draw::rect(140, 290, 200, 16, 4), hex(0xD9A872));
    c.flat(draw::circle(300, 276, 14), hex(0xFF5A5A));
    c.line(300, 262, 304, 254, ink(), 3);
    books(c, 170, 290, 70, 36, 5);
    plant(c, 40, 360, 80, hex(0xFFC93C), 2);
    // The desks come last and stand at y = 476, in front of the rest of the classroom.
    for (int i = 0; i < 2; ++i) desk(c, 90 + i * 300, 476, 130, hex(0xD9A872));
}

// A wizard's tower room: stone, a moonlit arch, a bubbling cauldron, floating candles.
void wizardRoom(Canvas& c) {
    c.fill(draw::rect(0, 0, kPage, kPage), hex(0x4A4468));
    // Every other row moves 30 px, half a stone, so the joints do not line up. Eleven rows of 32
    // px reach 352, just past the floor line at 340.
    for (int r = 0; r < 11; ++r)
        for (int k = 0; k < 9; ++k) c.stroke(draw::rect(-20 + k * 60 + (r % 2) * 30, r * 32, 60, 32), hex(0x3A3558), 2.5);
    draw::PathBuilder arch;
    // The half circle of radius 80 springs from y = 120, so the arch peaks at y = 40, where the
    // centre bar further down begins.
    arch.moveTo(160, 250).lineTo(160, 120).arcTo(80, 80, 0, false, true, 320, 120).lineTo(320, 250).close();
    const Path w = arch.take();
    c.fill(w, hex(0x1B2150));
    c.fill(draw::circle(280, 110, 30), hex(0xFFF6C8, 0.2));
    c.fill(draw::circle(280, 110, 20), hex(0xFFF1A8));
    // The remainders scatter the stars without random numbers, keeping x within 180 to 299 and y
    // within 60 to 229.
    for (int i = 0; i < 8; ++i) starGlint(c, 180 + (i * 37) % 120, 60 + (i * 53) % 170, 5, hex(0xFFF4C2));
    c.line(240, 40, 240, 250, hex(0x6B5B8C), 6);
    // The arch is filled first and stroked only now, so its outline lies over the moon, the stars
    // and the ends of the bar.
    c.stroke(w, ink(), 4);
    c.flat(draw::rect(150, 246, 180, 14, 3), hex(0x6B5B8C));
    bookshelf(c, 10, 80, 120, 260, hex(0x6B4330), 44);
    bookshelf(c, 350, 80, 120, 260, hex(0x6B4330), 45);
    // The shelves end at 80 + 260 = 340. The floor starts there and also hides the last row of
    // stones.
    floorBoards(c, 340, hex(0x6B5B73), true);
    c.flat(draw::ellipse(240, 430, 170, 36), hex(0x6A3C8C));
    for (int i = 0; i < 5; ++i) c.flat(draw::star(120 + i * 60, 430 + (i % 2 ? 10 : -10), 5, 10, 4), hex(0xFFC93C), 2);
    // the cauldron
    glow(c, 240, 330, 110, hex(0x9BFF8A), 0.35);
    c.shaded(draw::ellipse(240, 386, 70, 50), hex(0x3E3A47), 0.12);
    c.flat(draw::ellipse(240, 346, 74, 16), hex(0x2E2A35));
    c.fill(draw::ellipse(240, 346, 62, 10), hex(0x8BE06A));
    // The radii shrink from 9 to 6 as i grows, and i % 2 lifts every other bubble by 22 px.
    for (int i = 0; i < 4; ++i) c.flat(draw::circle(206 + i * 22, 322 - (i % 2) * 22, 9 - i), hex(0xA8F08A), 2.5);
    for (int i = 0; i < 3; ++i) {
        const double x = 90 + i * 150, y = 50 + (i % 2) * 30;
        // The light is centred on the flame at y - 12 and drawn first, so the candle stays crisp
        // on top.
        glow(c, x, y - 12, 30, hex(0xFFE08A), 0.5);
        c.flat(draw::rect(x - 7, y - 4, 14, 36, 3), hex(0xFFF6E5), 2.5);
        c.flat(draw::ellipse(x, y - 12, 5, 9), hex(0xFFC93C), 2);
    }
}

void dessertCafe(Canvas& c) {
    room(c, hex(0xFFEFE8), hex(0xC98F5E), 1, Time::Day);
    garland(c, 6, 8, 5);
    window(c, 40, 70, 150, 120, Time::Day, hex(0xF58FB4), true, hex(0xFFFFFF));
    c.flat(draw::rect(250, 60, 200, 50, 10), hex(0x8C6446));
    c.write("달콤 카페", 250, 60, 200, 50, "pen", 38, hex(0xFFF6E5));
    counter(c, 240, 200, 220, 140, hex(0xFFFFFF), hex(0xF58FB4));
    // The case ends at y = 200 and so overlaps the counter top, which starts at 188. The cakes
    // follow the glass and keep their full colours.
    c.flat(draw::rect(252, 150, 196, 50, 6), hex(0xEAF6FB, 0.85));
    const std::vector<Color> cakes = {hex(0xF58FB4), hex(0xFFF2A8), hex(0x8C6446), hex(0x9BE3B0)};
    for (int i = 0; i < 4; ++i) {
        const double x = 276 + i * 48;
        // i indexes the four cake colours directly, so the list and the loop count must change
        // together.
        c.shaded(draw::rect(x - 16, 170, 32, 26, 4), cakes[static_cast<std::size_t>(i)]);
        c.flat(draw::circle(x, 166, 6), hex(0xFF3B3B), 2);
    }
    // With y = 440 and a height of 90 the table top is at 350; the cup and the cake plate are set
    // a little above that.
    table(c, 130, 440, 150, 90, hex(0xFFFFFF));
    cup(c, 100, 338, 24, hex(0xF58FB4));
    c.flat(draw::ellipse(160, 340, 26, 7), white(), 2);
    c.shaded(draw::rect(146, 318, 28, 20, 4), hex(0xFFF2A8));
    chair(c, 30, 470, 90, hex(0xF58FB4), false);
    chair(c, 232, 470, 90, hex(0xF58FB4), true);
    plant(c, 450, 470, 90, hex(0xFFFFFF), 2);
}

}  // namespace

// Only 4 and 7 have rooms of their own. Any other k gets the dessert cafe, with no error for a
// number that was not meant.
void fullSetIndoor(Canvas& c, int k) {
    switch (k) {
        case 4: wizardRoom(c); break;
        case 7: schoolSet(c); break;
        default: dessertCafe(c);
    }
}

void homeScene(Canvas& c, int n) {
    // Page 17 leaves before the general rule, which would make it a fifth bedroom: 16 % 4 is 0.
    if (n == 17) {
        hanokRoom(c, n, Time::Evening);
        return;
    }
    // Pages count from 1. The type picks one of four rooms and the round counts how often the set
    // has been used: n = 6 gives type 1 and round 1, the second living room.
    const int type = (n - 1) % 4, round = (n - 1) / 4;
    // Adding the round moves the time on by one each time a room returns: the bedroom has index 0
    // on page 1 and index 1 on page 5.
    const Time t = timeOf(round + type);
    switch (type) {
        case 0: bedroom(c, n, t); break;
        case 1: livingRoom(c, n, t); break;
        case 2: study(c, n, t); break;
        default: hall(c, n, t);
    }
    // Every second round is mirrored, pages 5 to 8 and 13 to 16. It runs after the room is
    // complete, since it works on the shapes already collected.
    if (round % 2 == 1) mirrorPage(c.graphic());
}

void schoolScene(Canvas& c, int n) {
    const int type = (n - 1) % 8;
    // The first eight pages are in daylight. After that, odd types get morning and even ones
    // evening: page 9 is an evening classroom and page 10 a morning corridor.
    const Time t = (n - 1) / 8 == 0 ? Time::Day : (type % 2 ? Time::Morning : Time::Evening);
    switch (type) {
        case 0: classroom(c, n, t); break;
        case 1: corridor(c, n, t); break;
        case 2: library(c, n, t); break;
        case 3: gym(c, n, t); break;
        case 4: rooftop(c, n, t); break;
        case 5: schoolyard(c, n, t); break;
        case 6: lab(c, n, t); break;
        default: musicRoom(c, n, t);
    }
    // Mirrors the second set of eight, pages 9 to 16, so that a layout comes back with its
    // furniture on the other side.
    if ((n - 1) / 8 == 1) mirrorPage(c.graphic());
}

// Seven shops in turn. The time mostly comes from t, which is evening for page 7, the clothes
// shop; the store is always shown at night and the flower shop in the morning.
void shopScene(Canvas& c, int n) {
    const Time t = n == 7 ? Time::Evening : Time::Day;
    switch ((n - 1) % 7) {
        case 0: cafe(c, n, t); break;
        case 1: bakery(c, n, t); break;
        case 2: store(c, n, Time::Night); break;
        case 3: bookshop(c, n, t); break;
        case 4: flowerShop(c, n, Time::Morning); break;
        case 5: iceCream(c, n, t); break;
        default: clothesShop(c, n, t);
    }
}

void kitchenScene(Canvas& c, int n) {
    const Time t = timeOf(n - 1);
    // Page 1 is the plain kitchen, 2 the one with an island and 3 the dining kitchen, and then
    // they repeat.
    switch (n % 3) {
        case 0: diningKitchen(c, n, t); break;
        case 1: kitchenRoom(c, n, t); break;
        default: islandKitchen(c, n, t);
    }
    // Flips repeats of two layouts: pages 5, 6, 8 and 9, for example. The plain kitchen is left
    // out because it flips itself on page 4, and a second flip would undo that.
    if (n > 3 && n % 3 != 1) mirrorPage(c.graphic());
}

void officeScene(Canvas& c, int n) {
    // Four rooms and four times of day would keep step, so page 5 would have the time of page 1.
    // The added (n - 1) / 4 shifts it: page 1 has index 0 and page 5 index 5, one further in the
    // cycle.
    const Time t = timeOf((n - 1) / 4 + (n - 1));
    switch ((n - 1) % 4) {
        case 0: openOffice(c, n, t); break;
        case 1: meetingRoom(c, n, t); break;
        case 2: bossOffice(c, n, t); break;
        default: breakRoom(c, n, t);
    }
    // From the second set on, pages are mirrored as well as shown at a different time.
    if (n > 4) mirrorPage(c.graphic());
}

// Two painters serve twice within the seven: the subway platform with and without a train, and the
// carriage by day and by night.
void stationScene(Canvas& c, int n) {
    switch ((n - 1) % 7) {
        case 0: subwayPlatform(c, n, Time::Day, true); break;
        case 1: trainInside(c, n, Time::Day); break;
        case 2: busStop(c, n, Time::Evening); break;
        case 3: subwayPlatform(c, n, Time::Day, false); break;
        case 4: outdoorPlatform(c, n, Time::Morning); break;
        case 5: ticketHall(c, n, Time::Day); break;
        default: trainInside(c, n, Time::Night);
    }
}

// The patient's room opens the set of seven by day and closes it at night, and n still gives the
// two different blanket choices. The doctor's office is shown in the morning and the others by
// day.
void hospitalScene(Canvas& c, int n) {
    switch ((n - 1) % 7) {
        case 0: patientRoom(c, n, Time::Day); break;
        case 1: hospitalCorridor(c, n, Time::Day); break;
        case 2: reception(c, n, Time::Day); break;
        case 3: doctorOffice(c, n, Time::Morning); break;
        case 4: waitingRoom(c, n, Time::Day); break;
        case 5: pharmacy(c, n, Time::Day); break;
        default: patientRoom(c, n, Time::Night);
    }
}

}  // namespace framelo::scene

// Character pictures: the bodies and every part family, drawn on one shared skeleton so that
// any part lines up on any body.
//
// Origin: the body centre, at the navel. A character stands about 300 px tall at scale 1:
// the crown of the head near y -140, the soles at y +150, so the page's starting point
// (240, 225) shows a whole character and scaling or turning keeps it about its middle.
// Every part is drawn in those same coordinates on fixed anchors (the skeleton below);
// the items of one family are chosen from their look in items_char.json, and whatever a
// look leaves open varies with the item number only.

#include "page/art/ItemPainters.hpp"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/art/Params.hpp"
#include "platform/art/Style.hpp"
#include "platform/art/SvgPath.hpp"

namespace framelo {
namespace {

using fl::art::Color;
using fl::art::Graphic;
using fl::art::PaintRequest;
using fl::art::Transform;
using fl::art::draw::Path;
using fl::art::draw::PathBuilder;
using json = nlohmann::json;
namespace draw = fl::art::draw;
namespace house = fl::art::house;

constexpr double kPi = 3.14159265358979323846;

// ---- the skeleton: every anchor a part is drawn on ----
namespace sk {
// The head ellipse spans x -56 to 56 and y -132 to -28. Faces and hair are placed against this
// centre, and the hood ring is a scaled copy of this ellipse, so a change here moves the hood and
// the hair but leaves the eye, brow, mouth and cheek anchors below where they are.
constexpr double headY = -80, headRx = 56, headRy = 52;  // head centre (0, headY)
constexpr double eyeX = 21, eyeY = -70;
constexpr double browX = 22, browY = -92;
constexpr double mouthY = -47;
constexpr double cheekX = 37, cheekY = -55;
constexpr double earX = 55, earY = -72;
constexpr double crownY = headY - headRy;  // -132
// The neck starts at y -36, which is 8 units above the lowest point of the head at -28. That
// overlap is hidden because paintBody paints the head after the neck.
constexpr double neckTop = -36, neckBottom = -14, neckHalf = 10;
constexpr double shoulderY = -18, shoulderX = 34;
constexpr double waistY = 28, waistX = 27;
constexpr double hipY = 50, hipX = 32;
constexpr double crotchY = 64;
constexpr double kneeY = 92;
constexpr double ankleY = 130;
// legX is the leg centre at the hip. legPath moves the centre one unit inwards by the ankle, so
// the leg ends at x 16, while the foot sits at x 19 and sticks out slightly to the side.
constexpr double legX = 17;                           // leg centre at the hip
constexpr double footX = 19, footY = 140, soleY = 149;
// Arms run straight from this joint to the wrist, about 62 units. Sleeves are cut from the same
// line by fraction, so they stay on the arm if either end moves. The hand circle is centred a
// little past the wrist and covers the arm's round end.
constexpr double armTopX = 30, armTopY = -9;          // shoulder joint
constexpr double wristX = 50, wristY = 50;
constexpr double handX = 52, handY = 58, handR = 9.5;
}  // namespace sk

// ---- drawing helpers ----

const Color kInk = house::ink;
// The usual outline width. A stroke is centred on the edge of its shape, so half of it, 1.5, falls
// inside; patternOn uses that same 1.5 as its inset.
constexpr double kLine = 3;

// Falls back in three cases: the key is missing, its value is not a string, or parseColor gives no
// colour for the text. A bad colour in a look therefore costs one default colour, not the whole
// picture.
Color colorOf(const json& look, const char* key, Color fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_string()) return fallback;
    return house::parseColor(it->get<std::string>()).value_or(fallback);
}

// The fallback stands in for a missing or non-string value only. A key that is present with an
// empty string returns that empty string, which then matches no style name and takes the last
// branch of a painter's chain.
std::string textOf(const json& look, const char* key, const std::string& fallback = {}) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

// Returns the number without a limit. lookOf needs that for "first", whose usual value of 1001 for
// the second group would be cut to 1000 by numberOf below. Sizes of garments should go through
// numberOf instead.
double rawNumberOf(const json& look, const char* key, double fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

// A size or position of a garment, kept to a few times the character's height: patterns and
// buttons are laid at fixed steps over it.
double numberOf(const json& look, const char* key, double fallback) {
    return std::clamp(rawNumberOf(look, key, fallback), -1000.0, 1000.0);
}

// The look of item n: entry n - first of the group's "looks" (a group starts at 1 or 1001).
json lookOf(const PaintRequest& req) {
    // The result is a copy, so callers may keep it after the request's parameters are gone. It is
    // always a JSON object, possibly an empty one, which lets the painters call the readers above
    // without checking its type.
    const json& params = fl::art::paramsOf(req);
    const int n = req.numbers.empty() ? req.index : req.numbers.front();
    // Without a "first" parameter the group is guessed from the number itself: item 5 counts from
    // 1 and gives offset 4, item 1003 counts from 1001 and gives offset 2.
    const int first = static_cast<int>(rawNumberOf(params, "first", n >= 1000 ? 1001 : 1));
    auto it = params.find("looks");
    // The emptiness test also protects the remainder below, since a count of 0 would divide by
    // zero. With no usable list the painters get an empty object and draw their defaults.
    if (it == params.end() || !it->is_array() || it->empty()) return json::object();
    const auto count = static_cast<int>(it->size());
    // The remainder is taken twice because in C++ it keeps the sign of a negative left side. With
    // 3 looks, item 0 and first 1: -1 % 3 is -1, adding 3 gives 2, so the last look is used.
    // Numbers past the end wrap in the same way: item 4 gets look 0 again.
    const int i = ((n - first) % count + count) % count;
    json look = (*it)[static_cast<std::size_t>(i)];
    return look.is_object() ? look : json::object();
}

// The same number that lookOf starts from, used as the seed for small variations. Two items that
// wrap round to the same look still differ in the jitter of their dots or freckles.
int itemNumber(const PaintRequest& req) { return req.numbers.empty() ? req.index : req.numbers.front(); }

Path svg(const std::string& d) { return fl::art::parsePath(d); }

// Mirrors about x 0, the character's centre line, not about the path's own middle. An eye-height
// shape at x -21 therefore lands at x 21, and the mirrored path runs the other way round.
Path mirrored(const Path& p) {
    Transform t;
    t.scaleX = -1;
    return draw::transformed(p, t);
}

Path moved(const Path& p, double dx, double dy) { return draw::translated(p, dx, dy); }

// Shifts the pivot to the origin, turns there and shifts back, because the turn itself is about
// (0, 0). The angle is in degrees; callers that work in radians convert first.
Path rotatedAbout(const Path& p, double cx, double cy, double deg) {
    Transform t;
    t.rotation = deg;
    return draw::translated(draw::transformed(draw::translated(p, -cx, -cy), t), cx, cy);
}

// A flat-cartoon shape: fill, one soft shade, ink outline.
void shaded(Graphic& g, const Path& p, Color fill, double amount = 0.16, double width = kLine) {
    draw::addShaded(g, p, fill, amount, kInk, width);
}
// One fill and one outline as a single shape, without the soft shade. Shapes are painted in the
// order they are pushed, so call order in this file is layering order.
void flat(Graphic& g, const Path& p, Color fill, double width = kLine) {
    g.shapes.push_back(draw::outlined(p, fill, kInk, width));
}
void fill(Graphic& g, const Path& p, Color c) { g.shapes.push_back(draw::filled(p, c)); }
void line(Graphic& g, const Path& p, double width = kLine, Color c = kInk) {
    g.shapes.push_back(draw::stroked(p, c, width));
}
// Both sides: the path as given (the character's right, x < 0) and its mirror image.
void bothSides(const Path& p, const std::function<void(const Path&)>& put) {
    // The callback runs twice, first for the given path and then for its mirror image, so on any
    // overlap the mirrored one lies on top. A path centred on x 0 would be painted twice in the
    // same place.
    put(p);
    put(mirrored(p));
}

// A tapered capsule from a to b, wa and wb wide at its ends.
Path limb(double ax, double ay, double bx, double by, double wa, double wb) {
    // The two ends must differ, because len divides the normal below. Widths are full widths, not
    // half widths, and are halved here to give the end radii.
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    // (nx, ny) is a unit vector at right angles to the limb. For the arm, dx -20 and dy 59 give a
    // length of 62.3 and a normal of about (-0.95, -0.32), so with a width of 16 the outline
    // starts 8 units out from the shoulder joint on that side.
    const double nx = -dy / len, ny = dx / len;
    const double ra = wa / 2, rb = wb / 2;
    PathBuilder b;
    b.moveTo(ax + nx * ra, ay + ny * ra).lineTo(bx + nx * rb, by + ny * rb);
    // A half circle closes each end and bulges away from the limb, so the shape reaches half its
    // end width beyond the point given. Anything that must stop before a joint has to allow for
    // that, as the long sleeve does.
    b.arcTo(rb, rb, 0, false, false, bx - nx * rb, by - ny * rb);
    b.lineTo(ax - nx * ra, ay - ny * ra);
    b.arcTo(ra, ra, 0, false, false, ax + nx * ra, ay + ny * ra);
    return b.close().take();
}

// A point a fraction t of the way from a to b.
std::pair<double, double> along(double ax, double ay, double bx, double by, double t) {
    return {ax + (bx - ax) * t, ay + (by - ay) * t};
}

// A width profile: half widths at heights, top first; the shape is symmetric about x 0.
struct Profile {
    // Heights must rise from first to last. The lookup stops at the first point at or below the
    // wanted height, and top() and bottom() simply read the two ends of the list.
    std::vector<std::pair<double, double>> pts;  // (y, half width)
    // Half widths are measured from here. Tops and skirts leave it at 0, while a trouser leg sets
    // it to 17.5 on its own side.
    double cx = 0;                               // the centre line

    // Interpolates straight between the two neighbouring points and holds the end widths above and
    // below the list. On the plain torso, y 14 lies halfway between (0, 33) and (28, 27) and gives
    // 30. Two points at one height return the second width, which avoids dividing by zero.
    double halfWidth(double y) const {
        if (pts.empty()) return 0;
        if (y <= pts.front().first) return pts.front().second;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            if (y <= pts[i].first) {
                const auto [y0, w0] = pts[i - 1];
                const auto [y1, w1] = pts[i];
                return y1 == y0 ? w1 : w0 + (w1 - w0) * (y - y0) / (y1 - y0);
            }
        }
        return pts.back().second;
    }
    // top() and bottom() need at least one point, unlike halfWidth, which answers 0 for an empty
    // list. shirtProfile takes care to leave a point behind for this reason.
    double top() const { return pts.front().first; }
    double bottom() const { return pts.back().first; }

    // The band between two heights, following the sides; inset pulls it in from them.
    Path band(double y0, double y1, double inset = 0) const {
        // Clips the band to the profile, so a caller may ask for a little more than the garment
        // covers and still get a shape that ends at its edge.
        y0 = std::max(y0, top());
        y1 = std::min(y1, bottom());
        std::vector<draw::Point> left, right;
        // Adds one point on each side at height y. The inset stops at the centre line: a half
        // width of 1 with an inset of 1.5 gives 0, not sides that have swapped places.
        auto addAt = [&](double y) {
            const double w = std::max(0.0, halfWidth(y) - inset);
            left.emplace_back(cx - w, y);
            right.emplace_back(cx + w, y);
        };
        // The two end heights are added separately from the profile's own heights in between.
        // Those inner points make a band bend with the waist instead of cutting straight across,
        // and the strict comparisons keep an end from being added twice.
        addAt(y0);
        for (const auto& [y, w] : pts)
            if (y > y0 && y < y1) addAt(y);
        addAt(y1);
        std::vector<draw::Point> poly = left;
        // The right side is appended from the bottom up, so the outline goes down the left and
        // back up the right. In the same order as the left it would cross itself.
        for (auto it = right.rbegin(); it != right.rend(); ++it) poly.push_back(*it);
        return draw::polygon(poly);
    }
    Path outline() const { return band(top(), bottom()); }
};

// Stripes, dots and the like laid over a profile's shape, kept inside its outline.
void patternOn(Graphic& g, const Profile& pr, const std::string& pattern, Color c, double y0, double y1,
               int seed) {
    // An unknown pattern name also draws nothing, since no branch below matches it. Callers paint
    // the garment first and call this afterwards, so the pattern lies over both its fill and its
    // outline.
    if (pattern.empty() || pattern == "none") return;
    y0 = std::max(y0, pr.top());
    y1 = std::min(y1, pr.bottom());
    if (pattern == "stripes" || pattern == "bands") {
        // Two sizes of the same thing: stripes are 5 high every 12 units, bands are 9 high every
        // 22.
        const double step = pattern == "stripes" ? 12 : 22;
        const double h = pattern == "stripes" ? 5 : 9;
        // A stripe is drawn only if it fits whole above y1. For a shirt with the default hem, y0
        // is -17 and y1 is 56: stripes start at -9.8 and then every 12 down to 50.2, which ends at
        // 55.2, so there are six. The inset of 1.5 keeps the colour off the inner half of the
        // outline.
        for (double y = y0 + step * 0.6; y + h < y1; y += step) fill(g, pr.band(y, y + h, 1.5), c);
    } else if (pattern == "band") {
        const double mid = (y0 + y1) / 2;
        fill(g, pr.band(mid - 7, mid + 7, 1.5), c);
    } else if (pattern == "dots" || pattern == "hearts" || pattern == "stars" || pattern == "flowers") {
        // Seeded by the item number, so the slight irregularity of the motifs belongs to the item.
        draw::Variation v(seed, "pattern");
        int row = 0;
        for (double y = y0 + 9; y < y1 - 6; y += 15, ++row) {
            // Keeps the motifs 7 units in from the sides, because only their centres are tested.
            // Where the garment is narrower than that, w turns negative and the inner loop does
            // not run at all.
            const double w = pr.halfWidth(y) - 7;
            // Odd rows start half a step, 7.5, further in, which sets the motifs like bricks
            // instead of in plain columns.
            for (double x = -w + (row % 2 ? 7.5 : 0); x <= w; x += 15) {
                const double px = pr.cx + x + v.range(-1, 1), py = y + v.range(-1, 1);
                if (pattern == "dots") fill(g, draw::circle(px, py, 3.2), c);
                else if (pattern == "stars") fill(g, draw::star(px, py, 5, 4.6, 2.1), c);
                else if (pattern == "flowers") {
                    // Five petals stand 72 degrees apart on a circle of radius 2.6 around the
                    // motif. The yellow centre comes last so that it covers the place where they
                    // meet.
                    for (int k = 0; k < 5; ++k) {
                        const double a = k * 2 * kPi / 5;
                        fill(g, draw::circle(px + 2.6 * std::cos(a), py + 2.6 * std::sin(a), 2.1), c);
                    }
                    fill(g, draw::circle(px, py, 1.6), house::sunflower);
                } else {
                    // A small heart: from the tip 3.5 below the centre up the left side to the
                    // notch 1.8 above it, and down the right side again. It is about the size of
                    // the star and the dot, so the same margins suit all of them.
                    fill(g, svg("M " + std::to_string(px) + " " + std::to_string(py + 3.5) +
                                " C " + std::to_string(px - 6) + " " + std::to_string(py - 1) + " " +
                                std::to_string(px - 2.5) + " " + std::to_string(py - 5) + " " +
                                std::to_string(px) + " " + std::to_string(py - 1.8) + " C " +
                                std::to_string(px + 2.5) + " " + std::to_string(py - 5) + " " +
                                std::to_string(px + 6) + " " + std::to_string(py - 1) + " " +
                                std::to_string(px) + " " + std::to_string(py + 3.5) + " Z"),
                         c);
                }
            }
        }
    } else if (pattern == "check") {
        // The colour is see-through on purpose of the pattern: where a row crosses a column the
        // two layers add up and the crossing looks darker, as in woven cloth.
        const Color cc = draw::withAlpha(c, 0.45);
        for (double y = y0 + 6; y + 5 < y1; y += 14) fill(g, pr.band(y, y + 5, 1.5), cc);
        for (double x = -42; x <= 42; x += 14) {
            // Finds how far down this column may run by testing the garment's width at every unit
            // of height. The start values are reversed, so a column that fits nowhere leaves yb
            // below ya and is not drawn. At x 28 the half width must be at least 32.5.
            double ya = 1e9, yb = -1e9;
            for (double y = y0; y <= y1; y += 1)
                if (std::fabs(x) + 3 <= pr.halfWidth(y) - 1.5) ya = std::min(ya, y), yb = std::max(yb, y);
            if (yb > ya) fill(g, draw::rect(pr.cx + x - 2.5, ya, 5, yb - ya), cc);
        }
    } else if (pattern == "zigzag") {
        // One zigzag line across the middle. Its points are 8 apart and lie in turn 5 below and 5
        // above mid, and the 0.1 in the loop's limit lets a last point that falls on the right end
        // through despite rounding.
        const double mid = (y0 + y1) / 2;
        const double w = pr.halfWidth(mid) - 2;
        std::vector<draw::Point> pts;
        for (double x = -w; x <= w + 0.1; x += 8) pts.emplace_back(pr.cx + x, mid + ((static_cast<int>((x + w) / 8)) % 2 ? -5 : 5));
        line(g, draw::polyline(pts), 4, c);
    }
}

// ---- shared body pieces, also the bases that clothes follow ----

Path headPath() { return draw::ellipse(0, sk::headY, sk::headRx, sk::headRy); }

// from and to are fractions of the way from shoulder to wrist, and widen is added to the full
// width. The bare arm goes from 16 wide to 13. A short sleeve with widen 5 and to 0.42 goes from
// 21 to about 19.7 and ends near (-38, 16), so it keeps the arm's own taper.
Path armPath(double widen = 0, double from = 0, double to = 1) {
    auto [ax, ay] = along(-sk::armTopX, sk::armTopY, -sk::wristX, sk::wristY, from);
    auto [bx, by] = along(-sk::armTopX, sk::armTopY, -sk::wristX, sk::wristY, to);
    return limb(ax, ay, bx, by, 16 + widen - 3 * from, 16 + widen - 3 * to);
}

// Here from and to are heights, not fractions. The width falls by 6 over the 80 units between hip
// and ankle. The default start at y 44 lies above the hip, so t0 is slightly negative and the leg
// begins a touch wider than 26, tucked under the torso and shorts.
Path legPath(double widen = 0, double from = sk::hipY - 6, double to = sk::ankleY) {
    const double t0 = (from - sk::hipY) / (sk::ankleY - sk::hipY), t1 = (to - sk::hipY) / (sk::ankleY - sk::hipY);
    const double x0 = -sk::legX + 1 * t0, x1 = -sk::legX + 1 * t1;
    return limb(x0, from, x1, to, 26 + widen - 6 * t0, 26 + widen - 6 * t1);
}

// widen is added to each side, so 3 makes the garment 6 wider in all, unlike armPath and legPath,
// where it counts once. The seven points run from y -21 to y 56. shirtProfile relies on the last
// one being the extra point below the hip, which it removes.
Profile torsoProfile(double widen = 0) {
    return Profile{{{sk::shoulderY - 3, 19 + widen},
                    {sk::shoulderY + 1, 29 + widen},
                    {sk::shoulderY + 6, sk::shoulderX + widen},
                    {sk::shoulderY + 18, sk::shoulderX - 1 + widen},
                    {sk::waistY, sk::waistX + widen},
                    {sk::hipY, sk::hipX + widen},
                    {sk::hipY + 6, sk::hipX + widen}}};
}

Path footPath() { return draw::ellipse(-sk::footX, sk::footY, 14, 8.5); }

// ---- bodies ----

Graphic paintBody(const PaintRequest& req) {
    // Paints from back to front: legs and feet, arms and hands, torso, vest, shorts, neck, ears,
    // head, and last the extra marks on the skin. Each later piece hides the cut end of an earlier
    // one, so moving a step shows a joint.
    const json look = lookOf(req);
    const Color skin = colorOf(look, "skin", Color::rgb(0xFFDDC4));
    const Color under = colorOf(look, "under", Color::rgb(0xF7F4EE));
    const Color shorts = colorOf(look, "shorts", Color::rgb(0xBFCBE0));
    const std::string ears = textOf(look, "ears", "round");
    const std::string extra = textOf(look, "extra");
    Graphic g;
    // Legs and feet.
    bothSides(legPath(), [&](const Path& p) { shaded(g, p, skin); });
    // Feet come after the legs so that the ellipse covers the rounded end of the leg at the ankle.
    bothSides(footPath(), [&](const Path& p) { shaded(g, p, skin); });
    // Arms and hands, behind the torso.
    bothSides(armPath(), [&](const Path& p) { shaded(g, p, skin); });
    // The hand circle is painted over the end of the arm, which hides the outline across the
    // wrist.
    bothSides(draw::circle(-sk::handX, sk::handY, sk::handR), [&](const Path& p) { shaded(g, p, skin); });
    // Torso in its plain vest and shorts.
    const Profile torso = torsoProfile();
    shaded(g, torso.outline(), skin);
    // The vest's lower edge at y 44 is hidden later, because the shorts start at y 38. Its
    // neckline dips in the middle and leaves skin showing below the neck.
    shaded(g, svg("M -20 -21 L -12 -21 C -10 -10 10 -10 12 -21 L 20 -21 L 30 -6 L 27 28 L 31 44 L -31 44 L -27 28 L -30 -6 Z"),
           under, 0.1);
    PathBuilder sh;
    // The waist edge lies at y 38, the leg openings at y 72, and the notch between the legs rises
    // to y 64. The shorts are one unit wider than the hip on each side so that no skin shows at
    // the edge.
    sh.moveTo(-sk::hipX - 1, sk::hipY - 12).lineTo(sk::hipX + 1, sk::hipY - 12).lineTo(sk::hipX + 3, sk::crotchY + 8)
        .lineTo(3, sk::crotchY + 8).lineTo(0, sk::crotchY).lineTo(-3, sk::crotchY + 8).lineTo(-sk::hipX - 3, sk::crotchY + 8)
        .close();
    shaded(g, sh.take(), shorts, 0.12);
    // Neck, ears and head.
    shaded(g, draw::rect(-sk::neckHalf, sk::neckTop, sk::neckHalf * 2, sk::neckBottom - sk::neckTop + 4, 3), skin, 0.25);
    // Ears are painted before the head, which then covers their inner half: a round ear spans x
    // -64 to -46 while the edge of the head is near -55 at that height.
    auto ear = [&](const Path& p) { shaded(g, p, skin, 0.2); };
    // Names other than round, elf and pointed give a body without ears, which suits a hidden or
    // replaced ear.
    if (ears == "round") {
        bothSides(draw::ellipse(-sk::earX, sk::earY, 9, 12), ear);
    } else if (ears == "elf") {
        bothSides(svg("M -48 -84 C -62 -88 -78 -104 -86 -112 C -80 -94 -72 -72 -52 -60 Z"), ear);
    } else if (ears == "pointed") {
        bothSides(svg("M -50 -86 L -74 -96 L -52 -62 Z"), ear);
    }
    shaded(g, headPath(), skin, 0.12);
    if (ears == "round") {
        bothSides(svg("M -58 -78 C -62 -74 -61 -68 -57 -66"), [&](const Path& p) { line(g, p, 2.2, draw::shade(skin, 0.35)); });
    }
    if (extra == "freckles") {
        // The first pair sits at a fixed, mirrored place. The six that follow are shifted by up to
        // 1 sideways and 3 up or down from the item number, so the two cheeks do not match
        // exactly.
        draw::Variation v(itemNumber(req), "freckles");
        bothSides(draw::circle(-32, -58, 1.6), [&](const Path& p) { fill(g, p, draw::shade(skin, 0.35)); });
        for (double dx : {-38.0, -30.0, -35.0, 30.0, 38.0, 34.0})
            fill(g, draw::circle(dx + v.range(-1, 1), -53 + v.range(-3, 3), 1.6), draw::shade(skin, 0.35));
    } else if (extra == "robot") {
        // Bolts at the neck and an antenna above the head.
        bothSides(draw::circle(-sk::neckHalf - 2, -26, 4), [&](const Path& p) { flat(g, p, Color::rgb(0x9AA5B1), 2.5); });
        // The antenna's rod starts at the crown, y -132, and rises 20 units to meet the ball drawn
        // after it, which hides the rod's upper end.
        line(g, svg("M 0 -132 L 0 -152"), 3);
        flat(g, draw::circle(0, -156, 6), house::coral, 2.5);
        // The path is left open on the side towards the head, so the plate gets no ink line where
        // it meets the face.
        bothSides(svg("M -56 -84 L -62 -84 L -62 -64 L -56 -64"), [&](const Path& p) { flat(g, p, Color::rgb(0x9AA5B1), 2.5); });
    } else if (extra == "star") {
        flat(g, draw::star(34, -60, 5, 6, 2.8), house::sunflower, 2);
    } else if (extra == "plaster") {
        flat(g, draw::rect(-9, -62, 18, 7, 3), Color::rgb(0xF3D5B0), 2);
    } else if (extra == "scar") {
        line(g, svg("M 30 -86 L 40 -66"), 2.2, draw::shade(skin, 0.4));
        line(g, svg("M 31 -79 L 38 -81 M 33 -73 L 40 -75"), 2, draw::shade(skin, 0.4));
    }
    return g;
}


// ---- face ----

std::string num(double v) {
    // Two decimals are plenty at this scale and keep the path text short. The size given to
    // snprintf limits the output to the buffer, and coordinates of a few digits come nowhere near
    // it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A path from SVG data written around (0, 0), placed at (x, y).
Path at(double x, double y, const std::string& d) { return moved(svg(d), x, y); }

// r is close to the half width rather than equal to it. The tip lies 0.9 r below the centre and
// the notch 0.45 r above: with r 8 that is 7.2 below and 3.6 above, with sides about 7 out.
Path heartPath(double cx, double cy, double r) {
    return at(cx, cy, "M 0 " + num(r * 0.9) + " C " + num(-r * 1.6) + " " + num(-r * 0.2) + " " + num(-r * 0.7) + " " +
                          num(-r * 1.3) + " 0 " + num(-r * 0.45) + " C " + num(r * 0.7) + " " + num(-r * 1.3) + " " +
                          num(r * 1.6) + " " + num(-r * 0.2) + " 0 " + num(r * 0.9) + " Z");
}

void shine(Graphic& g, double x, double y, double r) { fill(g, draw::circle(x, y, r), house::white); }

// One eye at (cx, sk::eyeY); side -1 is the character's right (the viewer's left).
void eye(Graphic& g, const std::string& style, double cx, int side, Color iris) {
    // A style is a chain of layers around (cx, cy). side is needed wherever the drawing must point
    // away from the nose, such as lashes, lids and the slight outward shift of the iris; the rest
    // is the same for both eyes.
    const double cy = sk::eyeY;
    const Color dark = kInk;
    auto sclera = [&](double rx, double ry) { flat(g, draw::ellipse(cx, cy, rx, ry), house::white, 2.5); };
    if (style == "dot") {
        fill(g, draw::ellipse(cx, cy, 5.5, 7.5), dark);
        // Highlights are offset to the same side in both eyes, not mirrored, as if one light fell
        // on the face.
        shine(g, cx - 1.8, cy - 3, 1.8);
    } else if (style == "big" || style == "sparkle" || style == "teary" || style == "lashes-big") {
        sclera(10, 12.5);
        // The four large styles share this base and then add their own extra below. The iris sits
        // half a unit outwards and a little low, and the pupil is a darker tone of the iris colour
        // instead of plain ink.
        fill(g, draw::ellipse(cx + side * 0.5, cy + 1.5, 7.5, 10), iris);
        fill(g, draw::ellipse(cx + side * 0.5, cy + 3, 4.5, 6), draw::shade(iris, 0.55));
        shine(g, cx - 2.5, cy - 3, 3);
        shine(g, cx + 3, cy + 5, 1.5);
        line(g, at(cx, cy, "M -11 -6 C -7 -15 7 -15 11 -6"), 4);
        // Multiplying by side sends the lash outwards in each eye: from x 10 to 15 on the viewer's
        // right, from -10 to -15 on the left.
        if (style == "lashes-big") line(g, at(cx, cy, "M " + num(side * 10) + " -8 L " + num(side * 15) + " -12"), 3);
        if (style == "sparkle") flat(g, draw::star(cx + side * 9, cy - 12, 4, 5, 1.8), house::sunflower, 1.5);
        if (style == "teary") {
            flat(g, at(cx + side * 2, cy + 12, "M 0 0 C 4 6 4 10 0 10 C -4 10 -4 6 0 0 Z"), Color::rgb(0x9FD8F5), 2);
        }
    } else if (style == "round") {
        sclera(8.5, 9.5);
        fill(g, draw::circle(cx, cy + 1, 6), iris);
        fill(g, draw::circle(cx, cy + 1, 3), dark);
        shine(g, cx - 2, cy - 2, 2);
    } else if (style == "happy") {
        // Happy and closed eyes are the same idea turned over: here the curve arches upwards, and
        // for closed it sags.
        line(g, at(cx, cy, "M -8 3 C -5 -7 5 -7 8 3"), 3.5);
    } else if (style == "closed") {
        line(g, at(cx, cy, "M -8 -1 C -5 6 5 6 8 -1"), 3.5);
    } else if (style == "wink") {
        // The one style where the two eyes differ: the eye on the viewer's left stays open as a
        // dot, the other is folded into an arrow that points outwards.
        if (side < 0) {
            fill(g, draw::ellipse(cx, cy, 5.5, 7.5), dark);
            shine(g, cx - 1.8, cy - 3, 1.8);
        } else {
            line(g, at(cx, cy, "M -8 -4 L 7 0 L -8 4"), 3.5);
        }
    } else if (style == "sleepy") {
        fill(g, at(cx, cy, "M -8 0 C -8 8 8 8 8 0 Z"), dark);
        line(g, at(cx, cy, "M -10 0 L 10 0"), 3);
    } else if (style == "star") {
        flat(g, draw::star(cx, cy, 5, 9, 4.2), iris, 2.5);
        shine(g, cx - 2, cy - 2, 1.5);
    } else if (style == "heart") {
        flat(g, heartPath(cx, cy, 8), iris, 2.5);
        shine(g, cx - 3, cy - 4, 1.7);
    } else if (style == "angry") {
        // A round eye under a lid that slopes down towards the nose.
        const double o = side;  // the outer corner's side
        // The upper edge falls from y -6 at the outer corner to -1 at the inner one, which gives
        // the frown. With side -1 the outer corner is at x -6, with side 1 at x 6, so both lids
        // slope down to the nose.
        fill(g, at(cx, cy, "M " + num(o * 6) + " -6 L " + num(-o * 6) + " -1 C " + num(-o * 6) + " 8 " + num(o * 6) +
                               " 8 " + num(o * 6) + " -6 Z"),
             dark);
        line(g, at(cx, cy, "M " + num(o * 9) + " -8 L " + num(-o * 9) + " -1"), 3.5);
    } else if (style == "cat") {
        // Here the iris colour fills the whole almond, with a narrow upright slit as the pupil and
        // no white.
        flat(g, at(cx, cy, "M -10 0 C -6 -9 6 -9 10 0 C 6 9 -6 9 -10 0 Z"), iris, 2.5);
        fill(g, draw::ellipse(cx, cy, 1.8, 6.5), dark);
        shine(g, cx - 4, cy - 3, 1.6);
    } else if (style == "spiral") {
        line(g, at(cx, cy, "M 0 0 C 2 -2 4 1 2 3 C -1 6 -6 2 -5 -2 C -4 -7 4 -9 7 -4 C 10 1 7 8 1 9"), 2.5);
    } else if (style == "surprised") {
        sclera(9, 10);
        fill(g, draw::circle(cx, cy, 2.8), dark);
    } else if (style == "lashes") {
        fill(g, draw::ellipse(cx, cy, 5.5, 7.5), dark);
        shine(g, cx - 1.8, cy - 3, 1.8);
        line(g, at(cx, cy, "M " + num(side * 4) + " -6 L " + num(side * 9) + " -10 M " + num(side * 6) + " -3 L " +
                               num(side * 11) + " -5"), 2.5);
    } else if (style == "xx") {
        line(g, at(cx, cy, "M -6 -6 L 6 6 M 6 -6 L -6 6"), 3.5);
    } else if (style == "narrow") {
        fill(g, at(cx, cy, "M -9 -2 C -5 -5 5 -5 9 -2 C 5 3 -5 3 -9 -2 Z"), house::white);
        fill(g, draw::ellipse(cx + side * 1, cy - 1, 3.5, 3.2), iris);
        line(g, at(cx, cy, "M -10 -2 C -5 -6 5 -6 10 -2"), 3.5);
        line(g, at(cx, cy, "M -7 2 C -3 4 3 4 7 2"), 2);
    } else if (style == "shades") {
        // Big mirrored visor eyes: a dark lens with a glint.
        flat(g, at(cx, cy, "M -12 -7 L 12 -7 C 12 5 8 9 0 9 C -8 9 -12 5 -12 -7 Z"), Color::rgb(0x3B3F5C), 2.5);
        line(g, at(cx, cy, "M -7 -3 L -2 -3"), 2.5, house::white);
    } else if (style == "button") {
        flat(g, draw::circle(cx, cy, 7), dark, 2);
        shine(g, cx - 2.5, cy - 2.5, 2.2);
        shine(g, cx + 2.5, cy + 2.5, 1.1);
    } else {
        // Unknown styles get a plain dark oval without a highlight, so a misspelt name still
        // leaves a face with eyes.
        fill(g, draw::ellipse(cx, cy, 5.5, 7.5), dark);
    }
}

Graphic paintEyes(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "dot");
    const Color iris = colorOf(look, "iris", Color::rgb(0x7A4E35));
    Graphic g;
    // The eyes are drawn by two calls and not with bothSides, because mirroring would put the
    // highlights on opposite sides and could not give a wink.
    eye(g, style, -sk::eyeX, -1, iris);
    eye(g, style, sk::eyeX, 1, iris);
    return g;
}

Graphic paintEyebrows(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "arc");
    const Color c = colorOf(look, "color", Color::rgb(0x5B3A29));
    Graphic g;
    // An open stroke has no fill to outline, so the outline is made by drawing it twice: first in
    // ink, 2.5 wider, then in colour. That leaves a rim of 1.25 on each side.
    auto brow = [&](const Path& p, double w) {
        bothSides(p, [&](const Path& q) {
            line(g, q, w + 2.5);
            line(g, q, w, c);
        });
    };
    // The strokes are written for the brow on the viewer's left, where the left end is the outer
    // one. The angry stroke goes from -3 at that end to 4 at the nose, the worried one from 3 up
    // to -5, and bothSides turns them for the other brow.
    const double x = -sk::browX, y = sk::browY;
    if (style == "arc") brow(at(x, y, "M -8 2 C -4 -3 4 -3 8 1"), 3);
    else if (style == "thick") brow(at(x, y, "M -9 2 C -4 -4 4 -4 9 1"), 6);
    else if (style == "thin") brow(at(x, y, "M -8 1 C -4 -2 4 -2 8 0"), 1.5);
    else if (style == "angry") brow(at(x, y, "M -9 -3 L 9 4"), 4.5);
    else if (style == "worried") brow(at(x, y, "M -9 3 C -3 2 4 -1 8 -5"), 3.5);
    else if (style == "raised") brow(at(x, y - 5, "M -8 3 C -4 -4 4 -4 8 2"), 3);
    else if (style == "straight") brow(at(x, y, "M -9 0 L 9 0"), 4);
    else if (style == "dots") {
        // Dots, bushy and sharp are closed shapes and take a normal outline, so they do not go
        // through the two-stroke brow helper.
        bothSides(draw::ellipse(x + 1, y, 5, 3.2), [&](const Path& q) { flat(g, q, c, 2); });
    } else if (style == "wavy") brow(at(x, y, "M -9 1 C -6 -3 -3 -3 0 0 C 3 3 6 3 9 -1"), 3);
    else if (style == "bushy") {
        bothSides(at(x, y, "M -10 3 C -9 -4 -2 -6 3 -5 C 7 -5 10 -2 10 2 C 5 0 -2 0 -10 3 Z"),
                  [&](const Path& q) { flat(g, q, c, 2.5); });
    } else if (style == "short") brow(at(x + 2, y, "M -4 1 C -2 -2 2 -2 4 0"), 4);
    else if (style == "sharp") {
        bothSides(at(x, y, "M -10 3 L 8 -4 L 10 -1 Z"), [&](const Path& q) { flat(g, q, c, 2.2); });
    } else brow(at(x, y, "M -8 2 C -4 -3 4 -3 8 1"), 3);
    return g;
}

Graphic paintMouth(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "smile");
    // Used by pout, kiss and lipstick. Open mouths use the two fixed colours below whatever the
    // look's "color" says, and line mouths are drawn in ink.
    const Color lip = colorOf(look, "color", Color::rgb(0xE65A6A));
    const Color inside = Color::rgb(0x8E2F43);
    const Color tongue = Color::rgb(0xF58FA0);
    Graphic g;
    // Path data for a mouth is written around (0, 0) and placed on the mouth anchor, so all styles
    // move together if mouthY changes.
    auto m = [&](const std::string& d) { return at(0, sk::mouthY, d); };
    if (style == "smile") line(g, m("M -8 -2 C -4 4 4 4 8 -2"), 3);
    else if (style == "grin") {
        // Order matters in the open mouths: the dark inside with its outline, then the tongue,
        // then the teeth, which lie over the upper edge.
        flat(g, m("M -11 -3 C -11 10 11 10 11 -3 Z"), inside, 2.5);
        fill(g, m("M -6 5 C -3 2 3 2 6 5 C 3 8 -3 8 -6 5 Z"), tongue);
        flat(g, m("M -11 -3 L 11 -3 L 10 0 L -10 0 Z"), house::white, 1.5);
    } else if (style == "o") flat(g, draw::ellipse(0, sk::mouthY + 1, 4.5, 5.5), inside, 2.5);
    else if (style == "frown") line(g, m("M -8 3 C -4 -3 4 -3 8 3"), 3);
    else if (style == "cat") line(g, m("M -9 -2 C -7 3 -2 3 0 -1 C 2 3 7 3 9 -2"), 3);
    else if (style == "tongue") {
        line(g, m("M -9 -2 C -4 3 4 3 9 -2"), 3);
        // The tongue hangs from the smile a little to the viewer's right and is painted after it,
        // so its flat upper edge lies just under the line of the mouth.
        flat(g, m("M 0 1 L 8 1 C 8 8 1 8 1 3 Z"), tongue, 2.2);
    } else if (style == "teeth") {
        flat(g, m("M -11 -3 C -8 5 8 5 11 -3 Z"), house::white, 2.5);
        line(g, m("M -10 -1 L 10 -1"), 1.5);
    } else if (style == "flat") line(g, m("M -7 0 L 7 0"), 3);
    else if (style == "wavy") line(g, m("M -10 0 C -7 -4 -4 -4 -2 0 C 0 4 3 4 5 0 C 7 -4 9 -3 10 -1"), 2.8);
    else if (style == "laugh") {
        flat(g, m("M -12 -4 C -10 12 10 12 12 -4 C 4 -1 -4 -1 -12 -4 Z"), inside, 2.5);
        fill(g, m("M -6 6 C -3 3 3 3 6 6 C 3 9 -3 9 -6 6 Z"), tongue);
    } else if (style == "pout") {
        flat(g, m("M -5 0 C -5 -4 5 -4 5 0 C 5 4 -5 4 -5 0 Z"), lip, 2.5);
        line(g, m("M -3 0 L 3 0"), 1.5);
    } else if (style == "kiss") {
        flat(g, heartPath(1, sk::mouthY, 5.5), lip, 2.2);
    } else if (style == "smirk") line(g, m("M -7 1 C -2 3 4 2 9 -4"), 3);
    else if (style == "shout") {
        flat(g, m("M -8 -6 C -9 8 -4 11 0 11 C 4 11 9 8 8 -6 C 3 -8 -3 -8 -8 -6 Z"), inside, 2.5);
        fill(g, m("M -5 7 C -2 4 2 4 5 7 C 2 10 -2 10 -5 7 Z"), tongue);
    } else if (style == "fang") {
        line(g, m("M -9 -2 C -4 4 4 4 9 -2"), 3);
        flat(g, m("M 3 1.6 L 7 0.6 L 5 6 Z"), house::white, 1.5);
        flat(g, m("M -3 1.6 L -7 0.6 L -5 6 Z"), house::white, 1.5);
    } else if (style == "w") {
        flat(g, m("M -7 -2 C -7 6 7 6 7 -2 Z"), inside, 2.5);
    } else if (style == "lipstick") {
        flat(g, m("M -10 0 C -6 -5 -2 -4 0 -2 C 2 -4 6 -5 10 0 C 6 5 -6 5 -10 0 Z"), lip, 2.5);
        line(g, m("M -8 0 C -3 1 3 1 8 0"), 1.5);
    } else if (style == "beard") {
        // The beard takes its own "beard" colour. The smile is drawn after it, because the beard's
        // shape comes up around the mouth and would hide the line.
        flat(g, m("M -16 -6 C -16 14 -6 20 0 20 C 6 20 16 14 16 -6 C 10 -2 4 4 0 4 C -4 4 -10 -2 -16 -6 Z"),
             colorOf(look, "beard", Color::rgb(0x6B4330)), 2.5);
        line(g, m("M -6 -1 C -2 2 2 2 6 -1"), 3);
    } else line(g, m("M -8 -2 C -4 4 4 4 8 -2"), 3);
    return g;
}

Graphic paintBlush(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "ovals");
    const Color c = colorOf(look, "color", Color::rgb(0xF7A1B5));
    Graphic g;
    // The anchor of the cheek on the viewer's left. Styles drawn through each get the other cheek
    // by mirroring.
    const double x = -sk::cheekX, y = sk::cheekY;
    auto each = [&](const Path& p, const std::function<void(const Path&)>& put) { bothSides(p, put); };
    // The ovals are partly see-through so that the colour mixes with whatever skin tone lies below
    // it.
    if (style == "ovals") each(draw::ellipse(x, y, 9, 5.5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.75)); });
    else if (style == "circles") each(draw::circle(x, y, 6.5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.85)); });
    else if (style == "hatch") {
        // Three short slanted strokes. Mirroring makes the strokes on the two cheeks lean in
        // opposite directions.
        each(at(x, y, "M -7 4 L -3 -4 M -1 4 L 3 -4 M 5 4 L 9 -4"), [&](const Path& p) { line(g, p, 2.5, c); });
    } else if (style == "big") each(draw::ellipse(x, y + 1, 12, 7), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.5)); });
    else if (style == "hearts") each(heartPath(x, y, 5), [&](const Path& p) { flat(g, p, c, 1.8); });
    else if (style == "stars") each(draw::star(x, y, 5, 6, 2.7), [&](const Path& p) { flat(g, p, c, 1.8); });
    else if (style == "freckles") {
        each(draw::circle(x - 4, y - 2, 1.7), [&](const Path& p) { fill(g, p, c); });
        each(draw::circle(x + 2, y - 3, 1.7), [&](const Path& p) { fill(g, p, c); });
        each(draw::circle(x - 1, y + 2, 1.7), [&](const Path& p) { fill(g, p, c); });
        each(draw::circle(x + 5, y + 1, 1.5), [&](const Path& p) { fill(g, p, c); });
    } else if (style == "swirl") {
        each(at(x, y, "M 0 0 C 2 -2 4 1 2 3 C -1 5 -5 2 -4 -2 C -3 -6 5 -7 7 -2"), [&](const Path& p) { line(g, p, 2.2, c); });
    } else if (style == "sparkle") {
        each(draw::star(x, y, 4, 7, 1.8), [&](const Path& p) { fill(g, p, c); });
        each(draw::star(x + 8, y - 6, 4, 3.5, 1), [&](const Path& p) { fill(g, p, c); });
    } else if (style == "sweat") {
        // The drop is drawn on one side only, high at the temple on the viewer's right, while the
        // blush under it covers both cheeks.
        flat(g, at(46, -96, "M 0 0 C 5 7 5 12 0 12 C -5 12 -5 7 0 0 Z"), Color::rgb(0x9FD8F5), 2);
        each(draw::ellipse(x, y, 8, 5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.6)); });
    } else if (style == "bandage") {
        // The plaster sits on the cheek at the viewer's right, tilted by 20 degrees about its own
        // middle at (36, -55). For that reason the blush below is a plain fill on the other cheek,
        // not a mirrored pair.
        flat(g, rotatedAbout(draw::rect(26, -60, 20, 9, 3), 36, -55, -20), Color::rgb(0xF3D5B0), 2);
        line(g, at(36, -55, "M -2 -2 L 2 2 M 2 -2 L -2 2"), 1.2);
        fill(g, draw::ellipse(x, y, 8, 5), draw::withAlpha(c, 0.6));
    } else if (style == "dots") {
        each(draw::circle(x - 3, y, 2.6), [&](const Path& p) { fill(g, p, c); });
        each(draw::circle(x + 4, y, 2.6), [&](const Path& p) { fill(g, p, c); });
    } else if (style == "paint") {
        each(at(x, y, "M -9 -1 L 9 -4 M -9 5 L 9 2"), [&](const Path& p) { line(g, p, 3.5, c); });
    } else each(draw::ellipse(x, y, 9, 5.5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.75)); });
    return g;
}

// ---- hair ----
// Hair is drawn in head coordinates: (0, 0) is the head centre, the head reaching 56 to each
// side and 52 up and down; the brows sit at y -12, the eyes at +10, the ears at x ±55.

Path onHead(const std::string& d) { return at(0, sk::headY, d); }

// A closed outline through pts whose every edge bulges outwards: curls and fluff.
Path bumpy(const std::vector<draw::Point>& pts, double bulge) {
    // Needs at least one point, and neighbouring points must differ, because each edge is divided
    // by its length. The list must not repeat its first point at the end: the index wraps, so the
    // closing edge is made here.
    PathBuilder b;
    b.moveTo(pts[0].first, pts[0].second);
    const std::size_t n = pts.size();
    // Outwards is to the left of the direction of travel for a clockwise outline on screen.
    for (std::size_t i = 0; i < n; ++i) {
        const auto [x0, y0] = pts[i];
        const auto [x1, y1] = pts[(i + 1) % n];
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, len = std::hypot(x1 - x0, y1 - y0);
        // The edge direction turned by a quarter. On the upper edge of a clockwise outline the
        // direction is to the right and this gives (0, -1), which is up and so outwards. Points
        // listed the other way round would make the bumps point inwards.
        const double nx = (y1 - y0) / len, ny = -(x1 - x0) / len;
        // A quadratic curve comes half as far as its control point. With bulge 0.28 and an edge of
        // 16 the control point lies about 4.5 out and the bump is about 2.2 high, so longer edges
        // get larger curls.
        b.quadTo(mx + nx * bulge * len, my + ny * bulge * len, x1, y1);
    }
    return b.close().take();
}

// Points around an ellipse from angle a0 to a1 (degrees, 0 to the right, clockwise on screen).
std::vector<draw::Point> arcPoints(double cx, double cy, double rx, double ry, double a0, double a1, int steps) {
    std::vector<draw::Point> out;
    // Both ends are included, so the result has steps + 1 points. Angles may run past 360: from
    // 150 to 390 goes from the lower left over the top to the lower right. Increasing angles give
    // the clockwise order that bumpy expects.
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
        out.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return out;
}

// A braid: a chain of overlapping lobes from (x0, y0) to (x1, y1).
void braid(Graphic& g, double x0, double y0, double x1, double y1, double w, Color c, Color tie) {
    // The number of lobes follows from the length. A front braid is about 82 long and 15 wide: 82
    // / 12 gives 6 lobes, 13.7 apart and 14.4 high, so they overlap slightly. Very short braids
    // still get three.
    const int lobes = std::max(3, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / (w * 0.8)));
    for (int i = 0; i < lobes; ++i) {
        // Half a step is added so that the lobes sit in the middle of their share of the length,
        // not on the end points.
        const double t = (i + 0.5) / lobes;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        shaded(g, draw::ellipse(x, y, w / 2, w * 0.48), c, 0.14, 2.5);
    }
    // The tie covers the end of the last lobe, and the loose tuft is painted after it, hanging
    // from the end point.
    flat(g, draw::ellipse(x1, y1 + 2, w * 0.38, w * 0.22), tie, 2.5);
    shaded(g, at(x1, y1 + 4, "M -6 0 C -8 10 -4 16 0 18 C 4 16 8 10 6 0 Z"), c, 0.14, 2.5);
}

// Holds outlines without colours, so the style functions describe shape alone and paintHairParts
// applies the colours in one place. The four lists are also its four layers.
struct HairParts {
    std::vector<Path> shapes;   // hair masses, shaded
    std::vector<Path> strands;  // inner lines
    std::vector<Path> ties;     // bands, bobbles, clips in the accent colour
    std::vector<Path> shines;   // light strokes
};

// Outlines start at the lower left, go over the crown to the lower right and come back along the
// fringe, so one closed shape gives both the cap of hair and the hairline. Within a style, shapes
// pushed first lie behind the later ones.
HairParts frontHair(const std::string& style) {
    HairParts h;
    auto S = [&](const std::string& d) { h.shapes.push_back(onHead(d)); };
    auto L = [&](const std::string& d) { h.strands.push_back(onHead(d)); };
    auto shineArc = [&]() { h.shines.push_back(onHead("M -34 -44 C -24 -52 -12 -55 -2 -55")); };
    if (style == "sidepart") {
        S("M -60 16 C -67 -20 -58 -52 -30 -61 C -8 -67 22 -66 42 -56 C 62 -44 67 -14 60 16 L 52 16 "
          "C 53 0 51 -10 47 -18 C 32 -22 14 -28 -8 -42 C -16 -30 -32 -22 -46 -18 C -51 -8 -53 2 -52 16 Z");
        L("M -8 -42 C -4 -50 2 -56 10 -60");
        L("M 20 -30 C 30 -34 38 -40 42 -48");
        shineArc();
    } else if (style == "hime") {
        // The fringe is cut straight at y -17, just above the brows at -12, and the side locks
        // fall past the cheeks to y 42.
        S("M -62 42 C -67 -10 -62 -50 -32 -60 C -12 -66 12 -66 32 -60 C 62 -50 67 -10 62 42 L 49 42 "
          "L 49 -17 L -49 -17 L -49 42 Z");
        L("M -20 -17 L -20 -40 M 4 -17 L 4 -44 M 26 -17 L 26 -38");
        shineArc();
    } else if (style == "spiky") {
        S("M -60 10 L -70 -18 L -58 -28 L -68 -50 L -44 -52 L -46 -74 L -22 -62 L -12 -82 L 4 -63 L 22 -80 "
          "L 27 -58 L 52 -68 L 45 -46 L 68 -42 L 57 -26 L 68 -10 L 58 10 L 51 10 L 50 -14 L 38 -8 L 33 -22 "
          "L 18 -11 L 10 -26 L -2 -13 L -10 -28 L -22 -13 L -30 -24 L -44 -12 L -52 -18 L -52 10 Z");
        L("M -10 -28 L -14 -44 M 10 -26 L 14 -42");
    } else if (style == "curtain") {
        S("M -62 32 C -68 -20 -56 -58 -20 -62 C -6 -64 6 -64 20 -62 C 56 -58 68 -20 62 32 L 52 32 "
          "C 53 4 48 -8 40 -13 C 24 -18 8 -30 0 -46 C -8 -30 -24 -18 -40 -13 C -48 -8 -53 4 -52 32 Z");
        L("M 0 -46 C 0 -54 0 -58 0 -62");
        L("M -26 -20 C -34 -28 -40 -36 -44 -46 M 26 -20 C 34 -28 40 -36 44 -46");
        shineArc();
    } else if (style == "swept") {
        S("M -60 22 C -67 -20 -57 -56 -24 -62 C 10 -68 50 -56 60 -30 C 66 -14 65 6 60 22 L 52 22 "
          "C 53 6 50 -8 45 -16 L 36 -24 L 30 -15 L 18 -26 L 10 -17 L -2 -28 L -12 -16 L -22 -26 L -34 -8 "
          "L -40 -18 L -50 2 L -52 22 Z");
        L("M 30 -15 C 34 -30 40 -42 46 -50 M 10 -17 C 14 -34 20 -46 28 -56 M -12 -16 C -8 -34 -2 -48 8 -58");
        shineArc();
    } else if (style == "curly" || style == "afro") {
        const bool afro = style == "afro";
        // The outer curls follow an ellipse from the lower left over the top to the lower right:
        // 13 points for curly, 15 on a larger and higher ellipse for afro. The fringe points then
        // continue from right to left, which keeps the whole outline clockwise for bumpy.
        std::vector<draw::Point> pts = arcPoints(0, afro ? -18 : -8, afro ? 80 : 64, afro ? 62 : 58, 150, 390, afro ? 14 : 12);
        // The fringe: a line of curls across the forehead, from right to left.
        for (double x = 48; x >= -48.1; x -= 16) pts.emplace_back(x, -20 + (static_cast<int>(x) % 32 == 0 ? 2 : -3));
        // These points were computed in head coordinates without onHead, so the shift to the head
        // centre is made here.
        h.shapes.push_back(moved(bumpy(pts, 0.28), 0, sk::headY));
        L("M -30 -40 C -26 -44 -22 -44 -18 -40 M 10 -48 C 14 -52 18 -52 22 -48 M -6 -30 C -2 -34 2 -34 6 -30");
    } else if (style == "pixie") {
        S("M -58 0 C -65 -26 -56 -54 -28 -61 C -6 -66 24 -64 42 -55 C 62 -42 65 -20 58 0 L 51 0 "
          "C 51 -8 49 -14 45 -18 L 36 -14 L 30 -22 L 18 -14 L 10 -24 L -4 -16 L -12 -26 L -28 -16 L -36 -24 "
          "L -46 -16 C -50 -12 -52 -6 -52 0 Z");
        // A separate tuft that stands up from the crown. It comes after the cap and so lies over
        // its upper edge.
        S("M 4 -60 C -2 -78 10 -90 24 -84 C 30 -80 26 -72 20 -74 C 24 -80 16 -84 12 -78 C 8 -72 12 -64 14 -60 Z");
        shineArc();
    } else if (style == "zigzag") {
        S("M -61 20 C -67 -22 -56 -56 -26 -62 C -8 -66 12 -66 30 -61 C 58 -52 67 -20 61 20 L 52 20 "
          "L 50 -12 L 42 -24 L 34 -12 L 24 -24 L 14 -12 L 4 -24 L -6 -12 L -16 -24 L -26 -12 L -36 -24 "
          "L -44 -12 L -50 -16 L -52 20 Z");
        shineArc();
    } else if (style == "slick") {
        // The inner edge stays between y -36 and -41 or so, which leaves the forehead bare for
        // hair combed back.
        S("M -58 2 C -64 -30 -56 -56 -26 -62 C 0 -67 32 -64 50 -54 C 64 -42 64 -16 58 2 L 52 2 "
          "C 52 -14 50 -28 44 -36 C 26 -43 -26 -43 -44 -36 C -50 -28 -52 -14 -52 2 Z");
        L("M -36 -40 C -20 -52 10 -54 36 -46 M -30 -50 C -10 -58 16 -58 34 -54");
    } else if (style == "bowl") {
        S("M -62 16 C -68 -30 -50 -63 0 -63 C 50 -63 68 -30 62 16 L 54 16 L 54 -11 "
          "C 30 -17 -30 -17 -54 -11 L -54 16 Z");
        L("M -30 -14 L -32 -36 M -10 -16 L -10 -40 M 10 -16 L 10 -40 M 30 -14 L 32 -36");
        shineArc();
    } else if (style == "lock") {
        // Not symmetric: the hair on the viewer's left runs down to y 100 as one long lock beside
        // the face, while the right side ends at y 16 like a short cut.
        S("M -62 22 C -67 -20 -58 -54 -28 -62 C -6 -67 24 -66 42 -57 C 62 -45 67 -14 60 16 L 52 16 "
          "C 53 0 51 -10 47 -18 C 34 -20 18 -24 4 -32 C -8 -22 -22 -18 -34 -16 "
          "C -36 10 -34 40 -30 70 C -34 86 -44 98 -52 100 C -50 86 -52 74 -58 60 C -62 48 -62 34 -62 22 Z");
        L("M -40 0 C -42 30 -44 60 -48 88");
        shineArc();
    } else if (style == "wavybob") {
        S("M -64 42 C -72 30 -64 22 -68 10 C -72 -30 -56 -58 -24 -62 C 0 -66 24 -64 40 -58 "
          "C 64 -48 72 -24 68 10 C 64 22 72 30 64 42 C 58 48 52 42 50 36 L 50 -14 "
          "C 40 -10 34 -22 24 -18 C 14 -14 8 -26 -2 -20 C -12 -14 -20 -26 -30 -18 C -40 -10 -46 -20 -50 -14 "
          "L -50 36 C -52 42 -58 48 -64 42 Z");
        L("M -58 -10 C -62 6 -58 22 -60 36 M 58 -10 C 62 6 58 22 60 36");
        shineArc();
    } else if (style == "crop") {
        S("M -56 -2 C -60 -36 -40 -58 0 -58 C 40 -58 60 -36 56 -2 L 52 -2 C 50 -18 46 -28 40 -33 "
          "C 20 -37 -20 -37 -40 -33 C -46 -28 -50 -18 -52 -2 Z");
    } else if (style == "braids") {
        // This gives the cap with its centre parting. The braids themselves need a tie colour and
        // many small shapes, so paintHairFront adds them afterwards.
        S("M -60 22 C -67 -20 -58 -54 -30 -61 C -8 -66 12 -66 30 -61 C 58 -52 67 -20 60 22 L 51 22 "
          "C 52 2 50 -10 46 -17 C 28 -21 6 -20 0 -30 C -6 -20 -28 -21 -46 -17 C -50 -10 -52 2 -51 22 Z");
        L("M 0 -30 L 0 -60");
        shineArc();
    } else if (style == "quiff") {
        S("M -58 10 C -64 -30 -56 -52 -36 -58 C -32 -82 8 -96 38 -78 C 48 -72 46 -62 36 -60 "
          "C 60 -52 66 -20 60 10 L 52 10 C 52 -10 48 -24 40 -30 C 20 -36 -20 -34 -40 -30 "
          "C -48 -24 -52 -10 -52 10 Z");
        L("M -28 -60 C -16 -76 6 -84 28 -76 M -34 -46 C -20 -58 4 -62 30 -58");
    } else if (style == "longstraight" || style == "himelong") {
        const bool hime = style == "himelong";
        // The text is put together in the middle of a curve command. The first piece ends with
        // that curve's x, 50, and the chosen fringe begins with its y: "-17 L -50 -17" for a
        // straight cut, "-12 C ..." for a parted one. The last piece starts from x -50 in both
        // cases.
        S(std::string("M -66 112 C -70 60 -68 0 -64 -20 C -60 -50 -36 -62 0 -63 C 36 -62 60 -50 64 -20 "
                      "C 68 0 70 60 66 112 L 50 112 C 52 70 52 30 50 ") +
          (hime ? "-17 L -50 -17 " : "-12 C 30 -16 10 -30 0 -44 C -10 -30 -30 -16 -50 -12 ") +
          "C -52 30 -52 70 -50 112 Z");
        L("M -58 20 C -60 50 -60 80 -58 108 M 58 20 C 60 50 60 80 58 108");
        if (!hime) L("M 0 -44 L 0 -62");
        shineArc();
    } else if (style == "messy") {
        S("M -60 14 C -66 4 -72 -4 -64 -14 C -72 -26 -66 -40 -56 -44 C -58 -58 -44 -66 -32 -62 "
          "C -24 -74 -6 -74 2 -64 C 12 -76 32 -72 36 -60 C 50 -64 62 -52 58 -42 C 70 -36 70 -20 62 -12 "
          "C 70 -2 66 10 58 14 L 51 14 C 52 0 50 -10 44 -16 C 38 -8 30 -8 28 -18 C 20 -10 12 -12 10 -22 "
          "C 2 -12 -8 -14 -10 -24 C -18 -12 -28 -14 -30 -22 C -36 -12 -44 -12 -46 -18 C -50 -8 -52 2 -52 14 Z");
        L("M -22 -36 C -18 -44 -10 -48 -4 -48 M 14 -40 C 20 -46 28 -46 32 -42");
    } else if (style == "odango") {
        // The two buns are pushed before the cap, so the cap covers where they join the head.
        S("M -58 -56 C -72 -72 -62 -98 -40 -98 C -20 -98 -14 -76 -22 -62 Z");
        S("M 58 -56 C 72 -72 62 -98 40 -98 C 20 -98 14 -76 22 -62 Z");
        S("M -61 14 C -67 -30 -50 -62 0 -62 C 50 -62 67 -30 61 14 L 53 14 C 53 -4 50 -12 46 -16 "
          "C 34 -14 26 -22 20 -18 C 10 -12 4 -24 -4 -18 C -12 -12 -22 -24 -30 -16 C -36 -12 -42 -16 -46 -16 "
          "C -50 -12 -53 -4 -53 14 Z");
        shineArc();
    } else {
        // Unknown styles get this plain cap: the outline of the side parting with a straight
        // fringe.
        S("M -60 16 C -67 -20 -58 -52 -30 -61 C -8 -67 22 -66 42 -56 C 62 -44 67 -14 60 16 L 52 16 "
          "C 53 0 51 -10 47 -18 L -46 -18 C -51 -8 -53 2 -52 16 Z");
    }
    return h;
}

// Unlike frontHair, an unknown style returns empty lists here and nothing is drawn, since hair
// behind the head is optional.
HairParts backHair(const std::string& style) {
    HairParts h;
    auto S = [&](const std::string& d) { h.shapes.push_back(onHead(d)); };
    auto L = [&](const std::string& d) { h.strands.push_back(onHead(d)); };
    auto T = [&](const std::string& d) { h.ties.push_back(onHead(d)); };
    if (style == "long") {
        // Ends at y 132 to 140 from the head centre, which is y 52 to 60 on the character, about
        // the height of the hips.
        S("M -62 -20 C -66 -56 -36 -64 0 -64 C 36 -64 66 -56 62 -20 C 70 30 74 90 68 132 "
          "C 40 140 -40 140 -68 132 C -74 90 -70 30 -62 -20 Z");
        L("M -52 40 C -54 80 -56 110 -56 130 M 52 40 C 54 80 56 110 56 130");
    } else if (style == "ponytail") {
        S("M -58 0 C -64 -50 -30 -62 0 -62 C 30 -62 64 -50 58 0 C 54 20 -54 20 -58 0 Z");
        // The tail leaves the crown on the viewer's right and swings out past the head's edge at x
        // 56, because anything nearer the middle would be hidden by the head.
        S("M 30 -54 C 66 -70 92 -40 86 10 C 82 50 70 80 78 110 C 56 100 50 60 56 20 C 60 -10 52 -34 30 -40 Z");
        T("M 24 -58 C 32 -66 42 -62 40 -50 C 36 -42 26 -44 24 -58 Z");
        L("M 72 -20 C 76 10 68 50 66 80");
    } else if (style == "twintails") {
        S("M -58 0 C -64 -50 -30 -62 0 -62 C 30 -62 64 -50 58 0 C 54 20 -54 20 -58 0 Z");
        for (int side : {-1, 1}) {
            // k is put in front of the digits of every x in these strings, so one set of positive
            // numbers makes both tails. New x values must be written the same way, positive and
            // with k before them, or one side goes out of place.
            const std::string k = side < 0 ? "-" : "";
            S("M " + k + "50 -30 C " + k + "86 -40 " + k + "100 -6 " + k + "92 40 C " + k + "86 80 " + k + "90 110 " + k +
              "98 130 C " + k + "74 124 " + k + "62 90 " + k + "64 50 C " + k + "66 20 " + k + "62 -4 " + k + "46 -14 Z");
            T("M " + k + "44 -36 C " + k + "56 -42 " + k + "62 -30 " + k + "58 -20 C " + k + "50 -12 " + k + "40 -22 " + k +
              "44 -36 Z");
            L("M " + k + "80 0 C " + k + "80 40 " + k + "76 80 " + k + "84 120");
        }
    } else if (style == "bob") {
        S("M -64 -10 C -68 -56 -34 -64 0 -64 C 34 -64 68 -56 64 -10 C 70 20 72 50 64 64 "
          "C 40 74 -40 74 -64 64 C -72 50 -70 20 -64 -10 Z");
        L("M -56 20 C -58 40 -58 52 -56 62 M 56 20 C 58 40 58 52 56 62");
    } else if (style == "wavy") {
        S("M -62 -20 C -66 -56 -36 -64 0 -64 C 36 -64 66 -56 62 -20 C 74 0 64 20 74 40 C 82 60 68 80 78 100 "
          "C 84 118 72 132 60 136 C 30 144 -30 144 -60 136 C -72 132 -84 118 -78 100 C -68 80 -82 60 -74 40 "
          "C -64 20 -74 0 -62 -20 Z");
        L("M -58 30 C -66 50 -58 70 -66 90 M 58 30 C 66 50 58 70 66 90");
    } else if (style == "braid") {
        // Gives the mass of hair behind the head; paintHairBack adds the hanging braid.
        S("M -60 0 C -64 -50 -30 -62 0 -62 C 30 -62 64 -50 60 0 C 60 30 40 40 0 40 C -40 40 -60 30 -60 0 Z");
    } else if (style == "bun") {
        S("M -58 0 C -64 -50 -30 -62 0 -62 C 30 -62 64 -50 58 0 C 54 20 -54 20 -58 0 Z");
        S("M -26 -60 C -34 -86 -12 -100 0 -100 C 12 -100 34 -86 26 -60 Z");
        T("M -24 -62 C -10 -56 10 -56 24 -62 L 22 -68 C 10 -63 -10 -63 -22 -68 Z");
    } else if (style == "lowtail") {
        S("M -58 0 C -64 -50 -30 -62 0 -62 C 30 -62 64 -50 58 0 C 54 20 -54 20 -58 0 Z");
        S("M -36 22 C -54 44 -58 84 -50 126 C -40 106 -34 76 -22 46 Z");
        T("M -40 18 C -32 12 -22 18 -24 28 C -28 34 -38 32 -40 18 Z");
    }
    return h;
}

void paintHairParts(Graphic& g, const HairParts& h, Color c, Color tie) {
    // Layers from the bottom up: hair masses, inner lines, light strokes, ties. The strand and
    // shine colours are worked out from the hair colour, so a look has to name just one.
    for (const Path& p : h.shapes) shaded(g, p, c, 0.16);
    for (const Path& p : h.strands) line(g, p, 2.2, draw::shade(c, 0.35));
    for (const Path& p : h.shines) line(g, p, 4, draw::withAlpha(draw::lighten(c, 0.55), 0.85));
    for (const Path& p : h.ties) flat(g, p, tie, 2.5);
}

Graphic paintHairFront(const PaintRequest& req) {
    const json look = lookOf(req);
    const Color c = colorOf(look, "color", Color::rgb(0x5B3A29));
    const Color tie = colorOf(look, "tie", house::coral);
    const std::string style = textOf(look, "style", "sidepart");
    Graphic g;
    HairParts h = frontHair(style);
    // The braids start beside the cheeks at y -66 and end at y 16 on the chest. They are painted
    // after the cap so that their upper ends lie over it.
    if (style == "braids") {
        paintHairParts(g, h, c, tie);
        for (int side : {-1, 1}) braid(g, side * 54, sk::headY + 14, side * 58, sk::headY + 96, 15, c, tie);
        return g;
    }
    if (style == "odango") {
        paintHairParts(g, h, c, tie);
        // Two slanted bands cover the foot of each bun. They need the side factor in their text,
        // so they are made here and not listed as ties in frontHair.
        for (int side : {-1, 1}) flat(g, onHead("M " + num(side * 20) + " -62 L " + num(side * 58) + " -56 L " + num(side * 56) +
                                                 " -50 L " + num(side * 24) + " -56 Z"), tie, 2.5);
        return g;
    }
    paintHairParts(g, h, c, tie);
    return g;
}

Graphic paintHairBack(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style");
    // No style means no back hair, whereas a missing style for the front gives a side parting. A
    // short haircut can simply leave the key out.
    if (style.empty() || style == "none") return {};
    const Color c = colorOf(look, "color", Color::rgb(0x5B3A29));
    const Color tie = colorOf(look, "tie", house::coral);
    Graphic g;
    paintHairParts(g, backHair(style), c, tie);
    // The braid starts behind the head at (20, -50) and leans out to x 46 at y 110, which brings
    // it out beside the body instead of straight down behind it.
    if (style == "braid") braid(g, 20, sk::headY + 30, 46, sk::headY + 190, 17, c, tie);
    return g;
}

// ---- clothes ----

struct Cloth {
    Color color, accent, patternColor;
    std::string pattern;
};

// The main colour must be read first, because the accent is by default a darker and the pattern a
// lighter tone of it. One colour in the look is therefore enough for a matching garment.
Cloth clothOf(const json& look, Color fallback) {
    Cloth c;
    c.color = colorOf(look, "color", fallback);
    c.accent = colorOf(look, "accent", draw::shade(c.color, 0.3));
    c.pattern = textOf(look, "pattern", "none");
    c.patternColor = colorOf(look, "patternColor", draw::lighten(c.color, 0.6));
    return c;
}

// "details" is a list of names in the look. A missing list, or one that is not an array, counts as
// having no details, and entries that are not strings are passed over.
bool has(const json& look, const std::string& detail) {
    auto it = look.find("details");
    if (it == look.end() || !it->is_array()) return false;
    for (const json& d : *it)
        if (d.is_string() && d.get<std::string>() == detail) return true;
    return false;
}

// The shirt body: the torso widened, from the shoulders down to the hem, flaring below the hips.
Profile shirtProfile(double hem, double flare = 0, double widen = 3) {
    // The last torso point, at y 56, is dropped so that the hem alone decides where the garment
    // ends. Both branches below then add exactly one hem point, which keeps the list filled and in
    // rising order.
    Profile pr = torsoProfile(widen);
    pr.pts.pop_back();
    if (hem <= sk::hipY) {
        // The width must be read before the points below the hem go, since it is interpolated from
        // them. With hem 40 it lies between (28, 30) and (50, 35) and gives about 32.7, so a
        // cropped shirt still follows the waist.
        const double w = pr.halfWidth(hem);
        while (!pr.pts.empty() && pr.pts.back().first >= hem) pr.pts.pop_back();
        pr.pts.emplace_back(hem, w);
    } else {
        // Below the hips the sides run straight from the hip point to the hem. With the default
        // widen of 3 the hem is 35 plus the flare on each side.
        pr.pts.emplace_back(hem, sk::hipX + widen + flare);
    }
    return pr;
}

// A garment's outline from its profile, with the neckline cut into the top edge.
Path garmentPath(const Profile& pr, const std::string& neck) {
    // At the top a shirt is 22 wide on each side, and the widest neckline reaches 18, so a strip
    // of shoulder always remains. A wider neckline would need a look at that margin.
    const double top = pr.top(), w0 = pr.halfWidth(top), hem = pr.bottom();
    PathBuilder b;
    b.moveTo(-w0, top);
    // The neckline is drawn from left to right as part of the top edge. High and turtle necks run
    // straight across, and names without a cut of their own, such as collar, hood or sailor, use
    // the round scoop in the last line.
    if (neck == "v") b.lineTo(-10, top).lineTo(0, top + 22).lineTo(10, top);
    else if (neck == "deepv") b.lineTo(-12, top).lineTo(0, top + 36).lineTo(12, top);
    else if (neck == "wide") b.lineTo(-18, top).curveTo(-12, top + 13, 12, top + 13, 18, top);
    else if (neck == "square") b.lineTo(-16, top).lineTo(-16, top + 12).lineTo(16, top + 12).lineTo(16, top);
    else if (neck == "high" || neck == "turtle") b.lineTo(-10, top).lineTo(10, top);
    else b.lineTo(-11, top).curveTo(-9, top + 10, 9, top + 10, 11, top);
    b.lineTo(w0, top);
    // Goes down the right side, across the hem and up the left side. The top and hem points are
    // left out on the way up because they are already in the path, and close() supplies the last
    // edge.
    for (const auto& [y, w] : pr.pts)
        if (y > top) b.lineTo(pr.cx + w, y);
    b.lineTo(pr.cx - pr.halfWidth(hem), hem);
    for (auto it = pr.pts.rbegin(); it != pr.pts.rend(); ++it)
        if (it->first > top && it->first < hem) b.lineTo(pr.cx - it->second, it->first);
    return b.close().take();
}

void sleeves(Graphic& g, const std::string& kind, Color c, Color cuff) {
    if (kind == "none" || kind.empty()) return;
    if (kind == "puffy" || kind == "cap") {
        // Puffy and cap sleeves are a single ellipse over the shoulder joint and have no cuff,
        // hence the early return.
        const double r = kind == "puffy" ? 13 : 10;
        bothSides(draw::ellipse(-sk::armTopX - 3, sk::armTopY + 3, r, r * 0.9), [&](const Path& p) { shaded(g, p, c); });
        return;
    }
    // A long sleeve stops short of the wrist so that its rounded end leaves the hand free.
    const double to = kind == "short" ? 0.42 : kind == "elbow" ? 0.64 : 0.8;
    // Widens the sleeve against the arm so that its outline clears the skin on both sides.
    const double widen = kind == "wide" ? 10 : 5;
    // A long sleeve ends at 0.8 of the 62 units, about 50, and its round end adds about 9 more.
    // That makes 59 and leaves the wrist and hand in view; an end at 1 would cover much of the
    // hand.
    bothSides(armPath(widen, 0, to), [&](const Path& p) { shaded(g, p, c); });
    if (kind == "long" || kind == "wide")
        bothSides(armPath(widen + 1, 0.7, 0.8), [&](const Path& p) { flat(g, p, cuff); });
}

// A skirt from the waist: hem is its lower edge, width its half width there.
void skirt(Graphic& g, double hem, double width, const Cloth& c, const std::string& kind, int seed) {
    // The skirt starts 2 units above the waist and is 4 wider than it on each side. The waistband
    // painted at the end covers this edge.
    const double top = sk::waistY - 2, tw = sk::waistX + 4;
    if (kind == "tutu") {
        // The points go along the waist from left to right and back along the hem from right to
        // left, the clockwise order that makes the ruffles point outwards.
        std::vector<draw::Point> pts;
        pts.emplace_back(-tw, top);
        pts.emplace_back(tw, top);
        // Nine points across, counted: a width near 0 must not make the step vanish.
        for (int k = 0; width > 0 && k <= 8; ++k) {
            // k from 0 to 8 takes x from width to -width in quarters. With width 58 and hem 80,
            // the middle point is at y 80 and the outer ones rise to about 73, so the hem curves
            // up at the sides.
            const double x = width - k * width / 4;
            pts.emplace_back(x, hem - std::fabs(x) * 0.12);
        }
        Path p = bumpy(pts, 0.16);
        shaded(g, p, c.color, 0.14);
        // A second, lighter layer is the same shape shrunk towards the middle of the waist, so its
        // upper edge stays in place while the lower ruffles show beneath it.
        shaded(g, draw::scaledAbout(p, 0, top, 0.8, 0.75), draw::lighten(c.color, 0.35), 0.1, 2);
        return;
    }
    // This straight-sided profile serves the pattern and the seams. The drawn shape has the same
    // sides but a hem that sags a little below them.
    const Profile pr{{{top, tw}, {hem, width}}};
    PathBuilder b;
    b.moveTo(-tw, top).lineTo(tw, top).lineTo(width, hem);
    if (kind == "tiered") {
        b.curveTo(width * 0.5, hem + 6, -width * 0.5, hem + 6, -width, hem);
    } else {
        b.curveTo(width * 0.4, hem + 5, -width * 0.4, hem + 5, -width, hem);
    }
    b.close();
    shaded(g, b.take(), c.color, 0.14);
    // The pattern starts 6 units down, where the waistband will end, and is painted before the
    // pleats and seams so that they stay visible on top of it.
    patternOn(g, pr, c.pattern, c.patternColor, top + 6, hem, seed);
    if (kind == "pleated") {
        // Each pleat keeps its share of the width from waist to hem, so the lines fan out: with
        // width 46, the fold at 0.66 goes from x 20 at the waist to x 30 at the hem.
        for (double t : {-0.66, -0.33, 0.0, 0.33, 0.66})
            line(g, draw::line(t * tw, top + 6, t * width, hem + 2), 2, draw::shade(c.color, 0.35));
    } else if (kind == "tiered") {
        // Seams at 40 and 70 percent of the height. With hem 90 they lie at y 51.6 and 70.8, and
        // their ends take the width there from the profile.
        for (double f : {0.4, 0.7}) {
            const double y = top + (hem - top) * f, w = pr.halfWidth(y);
            line(g, svg("M " + num(-w) + " " + num(y) + " C " + num(-w * 0.4) + " " + num(y + 4) + " " + num(w * 0.4) +
                        " " + num(y + 4) + " " + num(w) + " " + num(y)),
                 2.5, draw::shade(c.color, 0.35));
        }
    }
    flat(g, draw::rect(-tw, top, tw * 2, 6, 2), c.accent, 2.5);
}

void topDetails(Graphic& g, const json& look, const Cloth& c, const Profile& pr, const std::string& neck) {
    // The checks run in a fixed order that does not depend on the order in the look, and a garment
    // may have several details at once. Later ones cover earlier ones, so a new detail belongs at
    // the place that matches its layer. Most positions count from top or hem, so they follow the
    // garment's length.
    const double top = pr.top(), hem = pr.bottom();
    const Color white = house::white;
    if (neck == "turtle") flat(g, draw::rect(-12, -34, 24, 16, 5), c.color);
    // A collar can come from the neck kind or from the details list, so it can be combined with a
    // different neckline.
    if (neck == "collar" || has(look, "collar")) {
        const Color cc = colorOf(look, "collarColor", white);
        bothSides(draw::polygon({{-13, top - 2}, {-1, top + 10}, {-16, top + 14}}), [&](const Path& p) { flat(g, p, cc, 2.5); });
    }
    if (neck == "hood") {
        flat(g, svg("M -26 -22 C -24 -30 -14 -32 0 -32 C 14 -32 24 -30 26 -22 C 16 -16 -16 -16 -26 -22 Z"),
             draw::shade(c.color, 0.15), 2.5);
    }
    if (neck == "frill") {
        // Two points along the top and then seven from right to left along the lower edge,
        // clockwise again for bumpy. The loop's limit of -22.1 leaves room for rounding.
        std::vector<draw::Point> pts = {{-22, top - 1}, {22, top - 1}};
        for (double x = 22; x >= -22.1; x -= 7.3) pts.emplace_back(x, top + 8 - std::fabs(x) * 0.1);
        flat(g, bumpy(pts, 0.25), colorOf(look, "collarColor", white), 2.5);
    }
    if (neck == "sailor") {
        const Color sc = colorOf(look, "collarColor", Color::rgb(0x2F4B7C));
        // The collar is one outline with a V opening down to top + 24. The white trim, the knot
        // below it and the ribbon follow afterwards, since they lie on its surface.
        flat(g, draw::polygon({{-30, top}, {-11, top}, {0, top + 24}, {11, top}, {30, top}, {30, top + 10}, {8, top + 30},
                               {-8, top + 30}, {-30, top + 10}}),
             sc, 2.5);
        line(g, draw::polyline({{-27, top + 6}, {-8, top + 25}}), 2, white);
        line(g, draw::polyline({{27, top + 6}, {8, top + 25}}), 2, white);
        flat(g, svg("M 0 " + num(top + 26) + " L -9 " + num(top + 40) + " L 0 " + num(top + 34) + " L 9 " + num(top + 40) + " Z"),
             colorOf(look, "ribbon", house::coral), 2.5);
    }
    if (has(look, "lapels")) {
        const Color shirt = colorOf(look, "shirt", white);
        // First the shirt in the opening, then its edge, then the two lapels over that edge. The
        // tie comes next in the function and so lies over the shirt.
        fill(g, draw::polygon({{-11, top}, {0, top + 30}, {11, top}}), shirt);
        line(g, draw::polyline({{-11, top}, {0, top + 30}, {11, top}}), 2.5);
        bothSides(draw::polygon({{-11, top}, {-22, top + 2}, {-14, top + 14}, {-18, top + 18}, {0, top + 40}}),
                  [&](const Path& p) { flat(g, p, draw::shade(c.color, 0.12), 2.5); });
    }
    if (has(look, "tie")) {
        flat(g, draw::polygon({{-4, top + 6}, {4, top + 6}, {6, top + 36}, {0, top + 44}, {-6, top + 36}}),
             colorOf(look, "tieColor", house::coral), 2.5);
        // The knot is painted after the blade and hides its upper end.
        flat(g, draw::polygon({{-5, top + 1}, {5, top + 1}, {3, top + 7}, {-3, top + 7}}), colorOf(look, "tieColor", house::coral), 2.5);
    }
    if (has(look, "bowtie") || has(look, "bow")) {
        const Color bc = colorOf(look, "bowColor", house::coral);
        const double y = top + 6;
        flat(g, svg("M 0 " + num(y) + " L -12 " + num(y - 7) + " L -12 " + num(y + 7) + " Z"), bc, 2.5);
        flat(g, svg("M 0 " + num(y) + " L 12 " + num(y - 7) + " L 12 " + num(y + 7) + " Z"), bc, 2.5);
        flat(g, draw::circle(0, y, 3.5), bc, 2.5);
        // bow is the bowtie with two hanging tails added, so a look needs only one of the two
        // names.
        if (has(look, "bow"))
            bothSides(svg("M -2 " + num(y + 2) + " L -8 " + num(y + 22) + " L -3 " + num(y + 20) + " Z"), [&](const Path& p) { flat(g, p, bc, 2.2); });
    }
    if (has(look, "placket")) line(g, draw::line(0, top + 10, 0, hem - 2), 2.2, draw::shade(c.color, 0.4));
    if (has(look, "buttons")) {
        // Buttons sit every 12 units and stop 4 above the hem. With the default hem of 58 they run
        // from y -7 to y 53, six in all. The limit in numberOf is what keeps this loop short for
        // an extreme hem.
        for (double y = top + 14; y < hem - 4; y += 12) flat(g, draw::circle(0, y, 2.6), colorOf(look, "buttonColor", white), 1.8);
    }
    if (has(look, "double")) {
        for (double y = top + 16; y < hem - 10; y += 14)
            for (double x : {-9.0, 9.0}) flat(g, draw::circle(x, y, 2.6), colorOf(look, "buttonColor", white), 1.8);
    }
    if (has(look, "zip")) {
        line(g, draw::line(0, top + 8, 0, hem - 1), 2.5);
        flat(g, draw::rect(-2.5, top + 14, 5, 8, 1.5), Color::rgb(0xD8D8E0), 1.8);
    }
    if (has(look, "drawstrings")) {
        bothSides(svg("M -7 " + num(top + 4) + " L -8 " + num(top + 26)), [&](const Path& p) { line(g, p, 2.2); });
        bothSides(draw::circle(-8, top + 28, 2.2), [&](const Path& p) { flat(g, p, white, 1.6); });
    }
    if (has(look, "kangaroo")) {
        // Measured from the hem, so the pocket stays near the lower edge on short and long tops
        // alike.
        flat(g, draw::polygon({{-20, hem - 26}, {20, hem - 26}, {24, hem - 6}, {-24, hem - 6}}), draw::shade(c.color, 0.1), 2.5);
    }
    if (has(look, "pocket")) flat(g, draw::rect(-24, top + 18, 12, 12, 2), draw::shade(c.color, 0.1), 2.2);
    if (has(look, "pockets")) {
        bothSides(draw::rect(-26, hem - 22, 14, 13, 2), [&](const Path& p) { flat(g, p, draw::shade(c.color, 0.1), 2.2); });
    }
    if (has(look, "quilt")) {
        // Sewn seams every 13 units, each as wide as the garment at its own height and sagging
        // slightly to suggest padding.
        for (double y = top + 16; y < hem - 4; y += 13) {
            const double w = pr.halfWidth(y) - 1;
            line(g, svg("M " + num(-w) + " " + num(y) + " C " + num(-w / 2) + " " + num(y + 3) + " " + num(w / 2) + " " +
                        num(y + 3) + " " + num(w) + " " + num(y)),
                 2.2, draw::shade(c.color, 0.35));
        }
    }
    if (has(look, "belt")) {
        // Unlike most details the belt is tied to the body: it sits at y 34 whatever the hem is.
        // Taking it from the profile makes its ends follow the sides.
        const double y = sk::waistY + 6;
        fill(g, pr.band(y - 4, y + 4), colorOf(look, "beltColor", Color::rgb(0x6B4330)));
        line(g, pr.band(y - 4, y + 4), 2.5);
        flat(g, draw::rect(-6, y - 6, 12, 12, 2), house::sunflower, 2.2);
    }
    if (has(look, "sash")) {
        flat(g, draw::polygon({{-30, top + 6}, {-22, top + 2}, {30, hem - 18}, {24, hem - 10}}), colorOf(look, "sashColor", house::sunflower), 2.5);
    }
    if (has(look, "emblem")) {
        flat(g, svg("M 12 " + num(top + 16) + " L 24 " + num(top + 16) + " L 24 " + num(top + 24) + " C 24 " + num(top + 30) + " 18 " +
                    num(top + 32) + " 18 " + num(top + 32) + " C 18 " + num(top + 32) + " 12 " + num(top + 30) + " 12 " +
                    num(top + 24) + " Z"),
             colorOf(look, "emblemColor", house::sunflower), 2);
    }
    // Star, heart and number share the "printColor" key and nearly the same place on the chest,
    // but each has its own default colour.
    if (has(look, "star")) flat(g, draw::star(0, top + 30, 5, 11, 5), colorOf(look, "printColor", house::sunflower), 2.5);
    if (has(look, "heart")) flat(g, heartPath(0, top + 30, 10), colorOf(look, "printColor", house::coral), 2.5);
    if (has(look, "number")) {
        const Color nc = colorOf(look, "printColor", house::white);
        // A one and a nought in bold block strokes.
        line(g, svg("M -11 " + num(top + 20) + " L -6 " + num(top + 16) + " L -6 " + num(top + 40)), 5, kInk);
        // The same stroke again, thinner and in colour, over the ink one of width 5, which leaves
        // an ink edge of 1.25 around the digits. The nought below is done in the same way.
        line(g, svg("M -11 " + num(top + 20) + " L -6 " + num(top + 16) + " L -6 " + num(top + 40)), 2.5, nc);
        g.shapes.push_back(draw::stroked(draw::ellipse(7, top + 28, 6, 11), kInk, 5));
        g.shapes.push_back(draw::stroked(draw::ellipse(7, top + 28, 6, 11), nc, 2.5));
    }
    if (has(look, "ribbon")) {
        const Color rc = colorOf(look, "ribbonColor", house::coral);
        flat(g, svg("M 0 " + num(top + 8) + " C -8 " + num(top) + " -16 " + num(top + 4) + " -14 " + num(top + 12) + " C -12 " +
                    num(top + 18) + " -4 " + num(top + 14) + " 0 " + num(top + 8) + " Z"), rc, 2.2);
        flat(g, svg("M 0 " + num(top + 8) + " C 8 " + num(top) + " 16 " + num(top + 4) + " 14 " + num(top + 12) + " C 12 " +
                    num(top + 18) + " 4 " + num(top + 14) + " 0 " + num(top + 8) + " Z"), rc, 2.2);
        // The two tails end at different heights, 34 and 30 below the top, so that the ribbon does
        // not look stiff.
        line(g, svg("M -1 " + num(top + 10) + " L -6 " + num(top + 34) + " M 1 " + num(top + 10) + " L 8 " + num(top + 30)), 3, rc);
    }
    if (has(look, "jeogori")) {
        // The crossed front and the long ribbon of a hanbok jacket.
        line(g, svg("M -11 " + num(top) + " L 12 " + num(top + 24)), 2.5);
        flat(g, draw::rect(-30, -18, 8, 8, 2), colorOf(look, "collarColor", white), 2);
        const Color rc = colorOf(look, "ribbonColor", house::coral);
        // Both ribbon ends start near (12, top + 22), where the crossed front line stops, and the
        // loop painted last covers their upper ends.
        flat(g, svg("M 10 " + num(top + 22) + " L 4 " + num(top + 58) + " L 10 " + num(top + 56) + " L 14 " + num(top + 24) + " Z"), rc, 2.2);
        flat(g, svg("M 12 " + num(top + 22) + " L 22 " + num(top + 54) + " L 16 " + num(top + 54) + " L 10 " + num(top + 24) + " Z"), rc, 2.2);
        flat(g, draw::ellipse(12, top + 22, 6, 4), rc, 2.2);
    }
    if (has(look, "armour")) {
        line(g, svg("M 0 " + num(top + 6) + " L 0 " + num(hem - 4)), 2.2, draw::shade(c.color, 0.4));
        // Two curved plate edges at fixed distances from the shoulders, y 13 and 27, with the
        // width taken from the profile. The shoulder pieces follow and overlap the sleeves, which
        // were drawn before the body.
        for (double y : {top + 34.0, top + 48.0}) {
            const double w = pr.halfWidth(y) - 1;
            line(g, svg("M " + num(-w) + " " + num(y) + " C " + num(-w / 2) + " " + num(y + 5) + " " + num(w / 2) + " " + num(y + 5) +
                        " " + num(w) + " " + num(y)),
                 2.2, draw::shade(c.color, 0.4));
        }
        bothSides(draw::ellipse(-34, -12, 14, 11), [&](const Path& p) { shaded(g, p, draw::lighten(c.color, 0.1)); });
        flat(g, draw::star(0, top + 22, 4, 7, 2.5), colorOf(look, "emblemColor", house::coral), 2);
    }
    if (has(look, "highcollar")) {
        const Color cc = colorOf(look, "collarColor", Color::rgb(0xB3262E));
        // Adds just the raised collar. The cape that belongs to the same detail is painted in
        // drawTop, because it has to lie behind the body.
        bothSides(svg("M -14 -22 L -54 -46 L -50 -12 L -30 -14 Z"), [&](const Path& p) { flat(g, p, cc, 2.5); });
    }
    if (has(look, "scarf")) {
        const Color sc = colorOf(look, "scarfColor", house::coral);
        flat(g, svg("M -20 -24 C -10 -14 10 -14 20 -24 L 22 -16 C 10 -6 -10 -6 -22 -16 Z"), sc, 2.5);
        flat(g, svg("M 8 -12 L 16 -12 L 20 14 L 10 14 Z"), sc, 2.5);
    }
    if (has(look, "bandana")) {
        flat(g, svg("M -18 -22 L 18 -22 L 0 4 Z"), colorOf(look, "bandanaColor", Color::rgb(0xD63C3C)), 2.5);
        fill(g, draw::circle(-4, -14, 1.5), white);
        fill(g, draw::circle(4, -14, 1.5), white);
        fill(g, draw::circle(0, -6, 1.5), white);
    }
    if (has(look, "vest")) {
        const Color vc = colorOf(look, "vestColor", Color::rgb(0x8C5A3C));
        // Two panels that stop 4 units short of the middle on each side, so a strip of shirt with
        // its buttons or tie stays visible between them.
        bothSides(svg("M -11 " + num(top) + " L -30 " + num(top + 2) + " L -34 " + num(top + 20) + " L -31 " + num(hem - 2) +
                      " L -4 " + num(hem - 2) + " L -4 " + num(top + 30) + " Z"),
                  [&](const Path& p) { shaded(g, p, vc); });
    }
    if (has(look, "apron")) {
        // Painted last so that it covers the other details. It reaches 26 units below the hem and
        // so hangs over whatever is worn under the top.
        flat(g, svg("M -16 " + num(top + 10) + " L 16 " + num(top + 10) + " L 22 " + num(hem + 26) + " L -22 " + num(hem + 26) + " Z"),
             colorOf(look, "apronColor", white), 2.5);
    }
}

// A top: sleeves, the body with its pattern, then its details. Long tops can carry a skirt.
void drawTop(Graphic& g, const json& look, int seed) {
    // Layers from back to front: an attached skirt, the cape, the sleeves, the shirt body, its
    // pattern, the hem band, the details. The body comes after the sleeves and covers their round
    // ends at the shoulder.
    const Cloth c = clothOf(look, house::coral);
    const std::string neck = textOf(look, "neck", "crew");
    const double hem = numberOf(look, "hem", 58);
    // Tops longer than y 70 flare by default, so they fall like a dress. A hem at 100 adds 40 *
    // 0.35 = 14 to each side.
    const double flare = numberOf(look, "flare", hem > 70 ? (hem - 60) * 0.35 : 0);
    // The skirt is a small look of its own with its own size, kind and pattern; only its colour
    // falls back to that of the top. It is drawn before the body, which hides its waistband where
    // the two overlap.
    if (auto it = look.find("skirt"); it != look.end() && it->is_object()) {
        const json& sk2 = *it;
        Cloth sc = clothOf(sk2, c.color);
        skirt(g, numberOf(sk2, "hem", 100), numberOf(sk2, "width", 52), sc, textOf(sk2, "kind", "plain"), seed);
    }
    if (has(look, "highcollar")) {
        const Color cape = colorOf(look, "capeColor", Color::rgb(0x2E2A35));
        bothSides(svg("M -24 -20 L -58 -10 L -68 96 L -40 90 Z"), [&](const Path& p) { shaded(g, p, cape, 0.2); });
    }
    const Color sleeve = colorOf(look, "sleeveColor", c.color);
    sleeves(g, textOf(look, "sleeves", "short"), sleeve, colorOf(look, "cuffColor", draw::shade(sleeve, 0.15)));
    // One profile serves the outline, the pattern, the hem band and the details, which is why they
    // all agree on the garment's edge.
    const Profile pr = shirtProfile(hem, flare);
    shaded(g, garmentPath(pr, neck), c.color);
    patternOn(g, pr, c.pattern, c.patternColor, pr.top() + 4, hem - 2, seed);
    if (has(look, "hemband")) {
        fill(g, pr.band(hem - 7, hem), c.accent);
        line(g, pr.band(hem - 7, hem), 2.5);
    }
    topDetails(g, look, c, pr, neck);
}

Graphic paintTop(const PaintRequest& req) {
    Graphic g;
    const json look = lookOf(req);
    // An explicit "none" gives an empty picture, while a look without a style is still drawn as a
    // shirt.
    if (textOf(look, "style") == "none") return g;
    drawTop(g, look, itemNumber(req));
    return g;
}

// Pants, shorts and skirts from the waist down.
void drawBottom(Graphic& g, const json& look, int seed) {
    const Cloth c = clothOf(look, Color::rgb(0x4F7CC4));
    const std::string kind = textOf(look, "kind", "long");
    // These kinds go to skirt and return. Plain, mini and maxi differ just in their default length
    // and width; pleated, tutu and tiered are also drawn differently there.
    if (kind == "skirt" || kind == "pleated" || kind == "tutu" || kind == "tiered" || kind == "maxi" || kind == "mini") {
        const double hem = numberOf(look, "hem", kind == "maxi" ? 134 : kind == "mini" ? 72 : kind == "tutu" ? 80 : 90);
        const double width = numberOf(look, "width", kind == "maxi" ? 50 : kind == "tutu" ? 58 : kind == "mini" ? 38 : 46);
        skirt(g, hem, width, c, kind, seed);
        return;
    }
    // Without a "hem" the kind sets the length: 80 for shorts, 108 for capri, otherwise 132, just
    // past the ankle.
    const double hem = numberOf(look, "hem", kind == "shorts" ? 80 : kind == "capri" ? 108 : sk::ankleY + 2);
    // Added to each half width of the leg. Leggings stay 1 unit off the skin, baggy ones 9, and
    // kinds not named here use 4.
    const double widen = kind == "leggings" ? 1 : kind == "baggy" || kind == "pumpkin" ? 9 : 4;
    const double flareAt = numberOf(look, "flareHem", 0);
    for (int side : {-1, 1}) {
        // The leg narrows slowly towards the hem and keeps a half width of at least 10 before any
        // flare. Long trousers come to 12 + 4 - 4.1 = 11.9; leggings would come to 8.9 and are
        // held at 10, since the ankle itself is 10 on each side.
        Profile leg{{{sk::hipY - 10, 14 + widen}, {hem, std::max(10.0, 12 + widen - 4 * (hem - sk::hipY) / 80) + flareAt}},
                    side * (sk::legX + 0.5)};
        // The puffed leg replaces the normal one, and continue skips pattern, cuffs, stripes and
        // pads, which are all fitted to the straight leg.
        if (kind == "pumpkin") {
            shaded(g, draw::ellipse(side * 19, 64, 20, 18), c.color, 0.14);
            continue;
        }
        shaded(g, leg.outline(), c.color, 0.14);
        // Adding side to the seed gives the two legs different jitter, so dots on one are not a
        // copy of those on the other.
        patternOn(g, leg, c.pattern, c.patternColor, sk::hipY, hem - 2, seed + side);
        if (has(look, "cuffs")) {
            fill(g, leg.band(hem - 7, hem), c.accent);
            line(g, leg.band(hem - 7, hem), 2.5);
        }
        if (has(look, "stripe")) {
            // The stripe runs 5 units inside the outer edge, both at the hip and near the hem, so
            // it follows the leg when that is wide or flared.
            const double x = side * (sk::legX + leg.halfWidth(hem - 10) - 5);
            line(g, draw::line(side * (sk::legX + 13 + widen - 5), sk::hipY, x, hem - 2), 3.5, colorOf(look, "stripeColor", house::white));
        }
        if (has(look, "kneepads")) flat(g, draw::rect(side * sk::legX - 10, 88, 20, 14, 4), c.accent, 2.5);
        if (has(look, "sidepockets")) flat(g, draw::rect(side * (sk::legX + 4) - 6, 84, 12, 14, 2), draw::shade(c.color, 0.1), 2.2);
    }
    // The seat joins the legs under the waistband.
    const double hw = sk::hipX + widen - 1;
    // The seat is one shape from the waist to just under the crotch. Painting it after the legs
    // hides their upper ends and the line where they meet.
    PathBuilder seat;
    seat.moveTo(-sk::waistX - 3, sk::waistY).lineTo(sk::waistX + 3, sk::waistY).lineTo(hw, sk::hipY).lineTo(hw, sk::hipY + 10)
        .lineTo(2, sk::crotchY + 2).lineTo(-2, sk::crotchY + 2).lineTo(-hw, sk::hipY + 10).lineTo(-hw, sk::hipY).close();
    if (kind == "pumpkin") {
        shaded(g, draw::ellipse(0, 50, 40, 22), c.color, 0.14);
        for (double x : {-22.0, 0.0, 22.0}) line(g, draw::line(x * 0.7, 32, x, 68), 2, draw::shade(c.color, 0.35));
    } else {
        shaded(g, seat.take(), c.color, 0.12);
        line(g, draw::line(0, sk::waistY + 6, 0, sk::crotchY - 4), 2, draw::shade(c.color, 0.4));
    }
    // The waistband covers the upper edge of the seat. Below, a belt is painted over it in exactly
    // the same place, with a taller buckle.
    flat(g, draw::rect(-sk::waistX - 3, sk::waistY - 2, (sk::waistX + 3) * 2, 7, 2), c.accent, 2.5);
    if (has(look, "pockets")) {
        bothSides(svg("M -22 36 C -18 42 -14 44 -10 44"), [&](const Path& p) { line(g, p, 2.2, draw::shade(c.color, 0.45)); });
    }
    if (has(look, "belt")) {
        flat(g, draw::rect(-sk::waistX - 3, sk::waistY - 2, (sk::waistX + 3) * 2, 7, 2), colorOf(look, "beltColor", Color::rgb(0x6B4330)), 2.5);
        flat(g, draw::rect(-7, sk::waistY - 4, 14, 11, 2), house::sunflower, 2.2);
    }
    if (kind == "overalls") {
        // The bib and straps lie over the top, so these pants go on the upper layer.
        flat(g, draw::rect(-17, -4, 34, 36, 3), c.color, 3);
        // The pocket lies on the bib, which itself overlaps the waistband so that the two look
        // like one piece. The straps go up to the shoulders at y -21, and the buttons are painted
        // last to cover where they join the bib.
        flat(g, draw::rect(-8, 4, 16, 11, 2), draw::shade(c.color, 0.1), 2.2);
        bothSides(draw::polygon({{-17, -2}, {-11, -2}, {-19, -21}, {-26, -19}}), [&](const Path& p) { flat(g, p, c.color, 2.5); });
        bothSides(draw::circle(-13, 0, 2.8), [&](const Path& p) { flat(g, p, house::sunflower, 1.8); });
    }
}

Graphic paintPants(const PaintRequest& req) {
    Graphic g;
    const json look = lookOf(req);
    // Trousers are switched off through "kind", because that is the key drawBottom uses for its
    // styles; tops and shoes use "style".
    if (textOf(look, "kind") == "none") return g;
    drawBottom(g, look, itemNumber(req));
    return g;
}

// One shoe on the character's right foot (the viewer's left); mirrored for the other.
void shoe(Graphic& g, const json& look) {
    const std::string style = textOf(look, "style", "sneaker");
    const Color c = colorOf(look, "color", house::coral);
    const Color accent = colorOf(look, "accent", house::white);
    const Color sole = colorOf(look, "sole", draw::lighten(c, 0.7));
    // All coordinates below are offsets from this foot centre at x -19. The shapes need not be
    // symmetric, since paintShoes mirrors the finished shoe.
    const double fx = -sk::footX;
    // Low shoes: a rounded front view around the foot; boots add a shaft up the leg.
    const std::string low = "M " + num(fx - 16) + " 148 C " + num(fx - 19) + " 138 " + num(fx - 14) + " 128 " + num(fx - 2) +
                            " 128 C " + num(fx + 10) + " 128 " + num(fx + 15) + " 138 " + num(fx + 12) + " 148 Z";
    // The shaft reaches down to y 134, below the top of the low shoe at y 128. It must be drawn
    // before the shoe so that the overlap disappears under it.
    auto shaft = [&](double topY, double w, Color col) {
        shaded(g, draw::rect(fx - w, topY, w * 2, 134 - topY, 4), col, 0.14);
    };
    // Three shoes on one base: high tops add a shaft and a round badge, cleats add studs under the
    // sole.
    if (style == "sneaker" || style == "hightop" || style == "cleats") {
        if (style == "hightop") shaft(110, 12, c);
        shaded(g, svg(low), c, 0.14);
        flat(g, draw::rect(fx - 17, 143, 30, 7, 3.5), sole, 2.5);
        flat(g, svg("M " + num(fx - 9) + " 142 C " + num(fx - 9) + " 133 " + num(fx + 5) + " 133 " + num(fx + 5) + " 142 Z"),
             accent, 2);
        line(g, svg("M " + num(fx - 6) + " 131 L " + num(fx + 2) + " 131 M " + num(fx - 6) + " 135 L " + num(fx + 2) + " 135"), 2);
        if (style == "cleats")
            for (double dx : {-12.0, -2.0, 8.0}) fill(g, draw::rect(fx + dx - 2, 149, 4, 4, 1), kInk);
        if (style == "hightop") flat(g, draw::circle(fx, 118, 4.5), accent, 2);
    } else if (style == "boot" || style == "tallboot" || style == "rainboot" || style == "cowboy" || style == "snowboot" ||
               style == "armour" || style == "riding") {
        // Shaft height by style: 114 for the plain boot, 94 for tall, riding and armour, which is
        // just below the knee at 92, and 102 for the remaining ones.
        const double topY = style == "boot" ? 114 : style == "tallboot" || style == "riding" || style == "armour" ? 94
                                                                                                             : 102;
        shaft(topY, style == "snowboot" ? 15 : 13, c);
        shaded(g, svg(low), c, 0.14);
        if (style == "rainboot") line(g, svg("M " + num(fx - 8) + " " + num(topY + 8) + " L " + num(fx - 8) + " " + num(topY + 22)), 3,
                                      draw::withAlpha(house::white, 0.8));
        if (style == "cowboy") {
            line(g, svg("M " + num(fx - 6) + " " + num(topY + 10) + " C " + num(fx) + " " + num(topY + 18) + " " + num(fx) + " " +
                        num(topY + 4) + " " + num(fx + 6) + " " + num(topY + 12)),
                 2, accent);
            flat(g, draw::star(fx + 1, 127, 5, 4, 1.8), house::sunflower, 1.6);
        }
        if (style == "snowboot") flat(g, draw::rect(fx - 16, topY - 2, 32, 10, 5), accent, 2.5);
        if (style == "armour") {
            for (double y : {topY + 12, topY + 24}) line(g, draw::line(fx - 12, y, fx + 12, y), 2.2, draw::shade(c, 0.4));
            flat(g, draw::ellipse(fx, topY + 2, 15, 7), draw::lighten(c, 0.15), 2.5);
        }
        if (style == "riding") flat(g, draw::rect(fx - 14, topY, 28, 6, 2), accent, 2.2);
        // The dark sole is common to all boots and comes last, so it covers the lower edge of the
        // shoe.
        flat(g, draw::rect(fx - 17, 144, 30, 6, 3), draw::shade(c, 0.35), 2.5);
    } else if (style == "sandal" || style == "flipflop") {
        // Sandals draw no upper, just a sole and straps, so the bare foot of the body underneath
        // shows between them.
        flat(g, draw::rect(fx - 16, 144, 30, 6, 3), sole, 2.5);
        if (style == "sandal") {
            flat(g, draw::rect(fx - 14, 136, 26, 5, 2), c, 2.2);
            flat(g, draw::rect(fx - 12, 128, 22, 5, 2), c, 2.2);
        } else {
            line(g, svg("M " + num(fx - 10) + " 144 L " + num(fx - 2) + " 134 L " + num(fx + 8) + " 144"), 3.5, c);
        }
    } else if (style == "maryjane" || style == "loafer" || style == "flat" || style == "pump") {
        // A lower cut than the basic shape: the upper edge is at y 134 instead of 128 and leaves
        // more of the instep free.
        const std::string shoeD = "M " + num(fx - 16) + " 148 C " + num(fx - 18) + " 140 " + num(fx - 14) + " 134 " + num(fx - 2) +
                                  " 134 C " + num(fx + 10) + " 134 " + num(fx + 14) + " 140 " + num(fx + 12) + " 148 Z";
        shaded(g, svg(shoeD), c, 0.14);
        if (style == "maryjane") {
            line(g, svg("M " + num(fx - 12) + " 134 L " + num(fx + 8) + " 130"), 3.5, c);
            // A thin dark line along the middle of the strap gives it some depth without a full
            // outline.
            line(g, svg("M " + num(fx - 12) + " 134 L " + num(fx + 8) + " 130"), 1.2, draw::shade(c, 0.5));
            flat(g, draw::circle(fx + 6, 131, 2.4), accent, 1.6);
        } else if (style == "loafer") {
            flat(g, draw::rect(fx - 9, 136, 14, 5, 2), draw::shade(c, 0.25), 2);
        } else if (style == "flat") {
            flat(g, svg("M " + num(fx - 2) + " 138 L " + num(fx - 9) + " 134 L " + num(fx - 9) + " 142 Z M " + num(fx - 2) + " 138 L " +
                        num(fx + 5) + " 134 L " + num(fx + 5) + " 142 Z"),
                 accent, 1.8);
        } else {
            flat(g, draw::polygon({{fx - 2, 148}, {fx + 2, 148}, {fx + 1, 152}, {fx - 1, 152}}), draw::shade(c, 0.3), 1.5);
        }
    } else if (style == "slipper") {
        shaded(g, draw::blob(fx - 2, 140, 17, 11, 7, 9, 0.1), c, 0.12);
        if (has(look, "ears")) {
            bothSides(draw::ellipse(-5, 126, 4, 9), [&](const Path&) {});
            flat(g, draw::ellipse(fx - 7, 127, 4, 9), c, 2.2);
            flat(g, draw::ellipse(fx + 3, 127, 4, 9), c, 2.2);
        }
        fill(g, draw::circle(fx - 6, 138, 1.6), kInk);
        fill(g, draw::circle(fx + 2, 138, 1.6), kInk);
        fill(g, draw::circle(fx - 2, 142, 2), accent);
    } else if (style == "skate") {
        shaft(112, 12, c);
        shaded(g, svg(low), c, 0.14);
        flat(g, draw::rect(fx - 16, 144, 28, 5, 2), Color::rgb(0x9AA5B1), 2);
        // The wheels hang below the plate at y 152, a little lower than the usual sole line at
        // 149.
        for (double dx : {-10.0, 6.0}) flat(g, draw::circle(fx + dx, 152, 4), accent, 2);
    } else if (style == "clog") {
        shaded(g, draw::ellipse(fx - 2, 140, 17, 10), c, 0.14);
        for (double dx : {-8.0, 0.0, 8.0}) fill(g, draw::circle(fx - 2 + dx, 138, 2.2), draw::shade(c, 0.3));
    } else {
        shaded(g, svg(low), c, 0.14);
    }
    // The flat style already draws a bow in its accent colour, so the extra one is left out there.
    if (has(look, "bow") && style != "flat") {
        flat(g, svg("M " + num(fx - 2) + " 134 L " + num(fx - 9) + " 129 L " + num(fx - 9) + " 139 Z M " + num(fx - 2) + " 134 L " +
                    num(fx + 5) + " 129 L " + num(fx + 5) + " 139 Z"),
             colorOf(look, "bowColor", house::coral), 1.8);
    }
}

Graphic paintShoes(const PaintRequest& req) {
    const json look = lookOf(req);
    if (textOf(look, "style") == "none") return {};
    Graphic left, g;
    shoe(left, look);
    for (const auto& s : left.shapes) g.shapes.push_back(s);
    // The first shoe's shapes are copied one by one and only their paths are mirrored, so colours,
    // widths and layer order stay the same. The loop variable is a copy on purpose: left must not
    // change while it is being read.
    for (auto s : left.shapes) {
        s.path = mirrored(s.path);
        g.shapes.push_back(std::move(s));
    }
    return g;
}

// A hood around the face, worn over the hair, with the ears or crest of its animal.
void hood(Graphic& g, const std::string& kind, Color c, Color inner, Color accent) {
    // Ears are painted before the hood itself, which then covers their lower ends. Kinds without a
    // branch here, such as penguin and plain, get their marks after the hood instead.
    auto ears = [&](const Path& p, Color col) { bothSides(p, [&](const Path& q) { shaded(g, q, col); }); };
    if (kind == "bear" || kind == "panda" || kind == "tiger" || kind == "mouse") {
        const double r = kind == "mouse" ? 19 : 14;
        ears(draw::circle(-44, -134, r), kind == "panda" ? kInk : c);
        bothSides(draw::circle(-44, -134, r * 0.5), [&](const Path& q) { fill(g, q, inner); });
    } else if (kind == "cat" || kind == "fox") {
        ears(svg("M -52 -118 L -50 -158 L -20 -136 Z"), c);
        bothSides(svg("M -46 -126 L -46 -146 L -30 -134 Z"), [&](const Path& q) { fill(g, q, inner); });
    } else if (kind == "bunny") {
        ears(draw::ellipse(-24, -162, 11, 30), c);
        bothSides(draw::ellipse(-24, -160, 5, 20), [&](const Path& q) { fill(g, q, inner); });
    } else if (kind == "dino") {
        for (int i = 0; i < 5; ++i) {
            // Five spikes at 200, 235, 270, 305 and 340 degrees, from the left over the top to the
            // right. Each is drawn pointing up and then turned by its angle plus 90: at 270, the
            // top, that makes a full turn and leaves it upright, and the others lean outwards.
            const double a = (200 + i * 35) * kPi / 180;
            const double x = 66 * std::cos(a), y = -84 + 62 * std::sin(a);
            flat(g, rotatedAbout(draw::polygon({{x - 9, y + 6}, {x, y - 14}, {x + 9, y + 6}}), x, y, (a * 180 / kPi) + 90),
                 accent, 2.5);
        }
    } else if (kind == "frog") {
        ears(draw::circle(-28, -138, 14), c);
        bothSides(draw::circle(-28, -138, 9), [&](const Path& q) { flat(g, q, house::white, 2); });
        bothSides(draw::circle(-27, -137, 4.5), [&](const Path& q) { fill(g, q, kInk); });
    }
    Path ring = headPath();
    // The head ellipse enlarged to 67 by 62 and then raised by 4, so the hood stands out around
    // the head and covers the hair, mostly at the top.
    ring = draw::scaledAbout(ring, 0, sk::headY, 1.2, 1.2);
    ring = moved(ring, 0, -4);
    const Path face = draw::ellipse(0, -72, 45, 42);
    // The hood and the face opening are joined into one path. With the even-odd rule set below,
    // the inner ellipse becomes a hole, and the face already painted by another part stays visible
    // through it.
    Path both = ring;
    for (const auto& cmd : face) both.push_back(cmd);
    fl::art::Shape shade = draw::filled(both, draw::shade(c, 0.16));
    shade.evenOdd = true;
    g.shapes.push_back(shade);
    // The light area is the same ring, slightly smaller and shifted up and to the left. The darker
    // shape beneath shows along the lower right as a shadow. The face hole is added unshifted so
    // that both layers share one opening.
    Path lit = draw::translated(draw::scaledAbout(ring, 0, sk::headY - 4, 0.94, 0.94), -2, -3);
    for (const auto& cmd : face) lit.push_back(cmd);
    fl::art::Shape litShape = draw::filled(lit, c);
    litShape.evenOdd = true;
    g.shapes.push_back(litShape);
    // Both outlines are drawn after the fills, because the light layer would otherwise cover part
    // of them.
    line(g, ring);
    line(g, face, 3);
    if (kind == "tiger") {
        for (double x : {-18.0, 0.0, 18.0}) line(g, draw::line(x, -150, x * 0.8, -136), 3.5, kInk);
    }
    if (kind == "penguin") flat(g, draw::polygon({{-7, -124}, {7, -124}, {0, -114}}), house::sunflower, 2.2);
    if (kind == "plain") {
        // The plain hood has no animal marks and gets two drawstrings with small knobs instead.
        bothSides(svg("M -30 -34 L -32 -10"), [&](const Path& p) { line(g, p, 2.5); });
        bothSides(draw::circle(-32, -8, 2.5), [&](const Path& p) { flat(g, p, accent, 1.8); });
    }
}

Graphic paintOutfit(const PaintRequest& req) {
    Graphic g;
    const json look = lookOf(req);
    const int seed = itemNumber(req);
    // A named empty object is needed because bottom and top are references: they must point to
    // something that lives as long as the function. contains is asked first since the index
    // operator on a const object must not be used with a missing key.
    const json none = json::object();
    const json& bottom = look.contains("bottom") && look["bottom"].is_object() ? look["bottom"] : none;
    const json& top = look.contains("top") && look["top"].is_object() ? look["top"] : none;
    // Dungarees are worn over the shirt; every other bottom goes under it.
    const bool over = textOf(bottom, "kind") == "overalls";
    // An absent or empty part is skipped. Passing an empty look on would draw a default shirt or
    // trousers.
    if (!bottom.empty() && !over) drawBottom(g, bottom, seed);
    if (!top.empty()) drawTop(g, top, seed);
    if (!bottom.empty() && over) drawBottom(g, bottom, seed);
    // The extras of an outfit are read from the outfit's own look, not from its top, and lie over
    // both garments.
    if (has(look, "belly")) flat(g, draw::ellipse(0, 26, 20, 24), colorOf(look, "bellyColor", house::white), 2.5);
    if (has(look, "tail")) {
        flat(g, svg("M 30 56 C 50 60 60 80 52 96 C 46 84 38 72 28 66 Z"), colorOf(look, "hoodColor", house::coral), 2.5);
    }
    const std::string h = textOf(look, "hood");
    if (!h.empty() && h != "none") {
        // The hood's colour falls back first to the colour of the top and then to coral, so a
        // costume is of one colour unless it says otherwise. The hood is painted last because it
        // must cover the collar.
        const Color hc = colorOf(look, "hoodColor", colorOf(look.value("top", json::object()), "color", house::coral));
        hood(g, h, hc, colorOf(look, "hoodInner", Color::rgb(0xF7B7C4)), colorOf(look, "hoodAccent", house::leaf));
    }
    return g;
}

// ---- accessories ----
// Hats sit on the crown over the hair (whose top reaches about y -142), glasses on the eyes,
// things held in the right hand at (52, 58).

void glasses(Graphic& g, const std::string& shape, Color frame, Color lens) {
    // Returns the lens outline for one eye, centred on the eye anchor. The name round has no line
    // of its own and falls through to the circle.
    auto lensPath = [&](double cx) {
        const double cy = sk::eyeY;
        if (shape == "star") return draw::star(cx, cy, 5, 17, 8.5);
        if (shape == "heart") return heartPath(cx, cy + 1, 13);
        if (shape == "square") return draw::rect(cx - 14, cy - 10, 28, 20, 4);
        if (shape == "shades") return at(cx, cy, "M -16 -9 L 16 -9 C 16 5 10 11 0 11 C -10 11 -16 5 -16 -9 Z");
        return draw::circle(cx, cy, 12.5);
    };
    // The side pieces and the bridge are drawn first, so the rims cover their ends.
    bothSides(svg("M -44 -72 L -56 -76"), [&](const Path& p) { line(g, p, 3); });
    line(g, svg("M -9 -72 C -4 -76 4 -76 9 -72"), 3);
    for (double cx : {-sk::eyeX, sk::eyeX}) {
        g.shapes.push_back(draw::filled(lensPath(cx), lens));
        // The rim is two strokes on the same line, ink 5.5 wide and colour 2.5 wide, which gives a
        // coloured frame with 1.5 of ink on both sides.
        g.shapes.push_back(draw::stroked(lensPath(cx), kInk, 5.5));
        g.shapes.push_back(draw::stroked(lensPath(cx), frame, 2.5));
        // A glint is drawn only on lenses that are more than half opaque: sunglasses and the
        // tinted star and heart lenses get one, the clear ones at 0.25 do not.
        if (lens.a > 0.5) line(g, at(cx, sk::eyeY, "M -6 -4 L -2 -6"), 2.5, draw::withAlpha(house::white, 0.85));
    }
}

// The stick grows upwards from the centre of the hand. For the lollipop, len 34 puts its upper end
// at y 24, inside the sweet, whose lower edge is at y 27.
void heldStick(Graphic& g, double len) { flat(g, draw::rect(sk::handX - 2, sk::handY - len, 4, len, 2), Color::rgb(0xF7F4EE), 2); }

Graphic paintAccessory(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "glasses");
    const Color c = colorOf(look, "color", house::coral);
    const Color accent = colorOf(look, "accent", house::white);
    Graphic g;
    // Two short forms for path text: S adds the soft shade, F is flat. Each accessory is painted
    // in the order its lines stand, and most cover a joint with the piece that follows.
    auto S = [&](const std::string& d, Color col) { shaded(g, svg(d), col); };
    auto F = [&](const std::string& d, Color col) { flat(g, svg(d), col); };
    if (style == "glasses") glasses(g, "round", c, draw::withAlpha(house::white, 0.25));
    else if (style == "sunglasses") glasses(g, "shades", c, Color::rgb(0x3B3F5C));
    else if (style == "starglasses") glasses(g, "star", c, draw::withAlpha(accent, 0.55));
    else if (style == "heartglasses") glasses(g, "heart", c, draw::withAlpha(accent, 0.6));
    else if (style == "squareglasses") glasses(g, "square", c, draw::withAlpha(house::white, 0.25));
    else if (style == "monocle") {
        line(g, svg("M 34 -60 C 40 -40 44 -30 40 -10"), 2, house::sunflower);
        g.shapes.push_back(draw::filled(draw::circle(sk::eyeX, sk::eyeY, 13), draw::withAlpha(house::white, 0.25)));
        g.shapes.push_back(draw::stroked(draw::circle(sk::eyeX, sk::eyeY, 13), kInk, 5.5));
        g.shapes.push_back(draw::stroked(draw::circle(sk::eyeX, sk::eyeY, 13), house::sunflower, 2.5));
    } else if (style == "cap") {
        // The dome first, then the peak towards the viewer's left, then button, seam and badge on
        // top of them.
        S("M -60 -112 C -62 -150 -30 -164 4 -164 C 40 -164 62 -148 60 -112 Z", c);
        F("M -60 -114 C -80 -114 -96 -108 -98 -102 C -80 -98 -40 -104 -20 -110 Z", draw::shade(c, 0.15));
        flat(g, draw::circle(2, -164, 5), accent, 2.5);
        line(g, svg("M 2 -160 L 2 -114"), 2, draw::shade(c, 0.35));
        flat(g, draw::rect(20, -138, 18, 12, 3), accent, 2);
    } else if (style == "beanie") {
        S("M -62 -112 C -64 -158 -30 -170 0 -170 C 30 -170 64 -158 62 -112 Z", c);
        fill(g, svg("M -61 -140 C -30 -146 30 -146 61 -140 L 62 -128 C 30 -134 -30 -134 -62 -128 Z"), accent);
        flat(g, draw::rect(-64, -120, 128, 14, 6), draw::shade(c, 0.15));
        shaded(g, draw::blob(0, -174, 12, 11, 3, 8, 0.15), accent);
    } else if (style == "bow") {
        for (int side : {-1, 1}) {
            const std::string k = side < 0 ? "-" : "";
            S("M 40 -128 C " + std::string(side < 0 ? "26 -148 14 -146 16 -128 C 14 -110 26 -108 40 -128 Z"
                                                    : "54 -148 66 -146 64 -128 C 66 -110 54 -108 40 -128 Z"),
              c);
            (void)k;
        }
        flat(g, draw::circle(40, -128, 6), draw::shade(c, 0.15));
        fill(g, draw::circle(22, -132, 2.2), accent);
        fill(g, draw::circle(58, -132, 2.2), accent);
    } else if (style == "headphones") {
        line(g, svg("M -62 -84 C -66 -150 66 -150 62 -84"), 12);
        // The same arc as above at half the width, so the band appears in colour with an ink edge
        // of 3 on each side. Other headbands below are made the same way.
        line(g, svg("M -62 -84 C -66 -150 66 -150 62 -84"), 6, c);
        bothSides(draw::rect(-74, -96, 20, 36, 8), [&](const Path& p) { shaded(g, p, c); });
        bothSides(draw::rect(-66, -90, 8, 24, 4), [&](const Path& p) { fill(g, p, accent); });
    } else if (style == "catears" || style == "bunnyears" || style == "horns" || style == "bearears") {
        // Four styles share one band, which is painted first so that the ears or horns stand over
        // it. The last branch inside is the one for horns.
        line(g, svg("M -58 -104 C -50 -146 50 -146 58 -104"), 8);
        line(g, svg("M -58 -104 C -50 -146 50 -146 58 -104"), 4, c);
        if (style == "catears") {
            bothSides(svg("M -50 -124 L -48 -162 L -20 -140 Z"), [&](const Path& p) { shaded(g, p, c); });
            bothSides(svg("M -45 -130 L -44 -150 L -30 -139 Z"), [&](const Path& p) { fill(g, p, accent); });
        } else if (style == "bunnyears") {
            bothSides(draw::ellipse(-22, -168, 10, 30), [&](const Path& p) { shaded(g, p, c); });
            bothSides(draw::ellipse(-22, -166, 4.5, 20), [&](const Path& p) { fill(g, p, accent); });
        } else if (style == "bearears") {
            bothSides(draw::circle(-42, -142, 13), [&](const Path& p) { shaded(g, p, c); });
            bothSides(draw::circle(-42, -142, 6), [&](const Path& p) { fill(g, p, accent); });
        } else {
            bothSides(svg("M -40 -134 C -50 -150 -48 -164 -40 -172 C -40 -158 -30 -148 -24 -140 Z"), [&](const Path& p) { shaded(g, p, c); });
        }
    } else if (style == "crown" || style == "tiara") {
        if (style == "crown") {
            S("M -36 -126 L -40 -166 L -20 -146 L 0 -172 L 20 -146 L 40 -166 L 36 -126 Z", c);
            // The middle jewel is coral and the outer two are blue; comparing with 0 is exact here
            // because the values come straight from the list.
            for (double x : {-20.0, 0.0, 20.0}) flat(g, draw::circle(x, -136, 4), x == 0 ? house::coral : house::sky, 2);
        } else {
            S("M -40 -126 C -30 -134 -16 -150 0 -158 C 16 -150 30 -134 40 -126 C 20 -132 -20 -132 -40 -126 Z", c);
            flat(g, draw::circle(0, -144, 5), accent, 2);
        }
    } else if (style == "tophat") {
        S("M -34 -130 L -30 -198 L 30 -198 L 34 -130 Z", c);
        fill(g, svg("M -33 -146 L 33 -146 L 33.5 -136 L -33.5 -136 Z"), accent);
        flat(g, draw::ellipse(0, -128, 58, 9), draw::shade(c, 0.1));
    } else if (style == "strawhat" || style == "cowboyhat") {
        if (style == "cowboyhat") {
            // For both hats the brim is painted before the crown, which then hides the middle of
            // the brim. The hat band after the branches is shared, so the two crowns need about
            // the same width at that height.
            S("M -92 -118 C -80 -98 80 -98 92 -118 C 70 -112 40 -116 0 -118 C -40 -116 -70 -112 -92 -118 Z", c);
            S("M -40 -114 C -46 -150 -30 -166 -14 -160 C -6 -156 6 -156 14 -160 C 30 -166 46 -150 40 -114 Z", c);
        } else {
            flat(g, draw::ellipse(0, -118, 92, 20), c);
            S("M -44 -120 C -46 -158 -26 -168 0 -168 C 26 -168 46 -158 44 -120 Z", c);
        }
        fill(g, svg("M -43 -132 C -20 -136 20 -136 43 -132 L 44 -122 C 20 -126 -20 -126 -44 -122 Z"), accent);
    } else if (style == "flowercrown") {
        for (int i = 0; i < 7; ++i) {
            // Seven flowers at steps of 23.3 degrees from 200 to about 340, an arc over the top of
            // the head. Odd ones are coral, numbers 2 and 4 yellow, and 0 and 6 at the ends pink.
            const double a = (200 + i * 23.3) * kPi / 180, x = 60 * std::cos(a), y = -86 + 54 * std::sin(a);
            const Color pc = i % 2 ? house::coral : i % 3 ? house::sunflower : Color::rgb(0xF7A8C8);
            for (int k = 0; k < 5; ++k) {
                const double b = k * 2 * kPi / 5;
                flat(g, draw::circle(x + 5 * std::cos(b), y + 5 * std::sin(b), 4.2), pc, 1.8);
            }
            fill(g, draw::circle(x, y, 3), i % 2 ? house::sunflower : house::white);
        }
        for (int i = 0; i < 6; ++i) {
            // Six leaves fill the gaps: starting at 211 with the same step puts them about halfway
            // between two flowers. They are painted after the flowers.
            const double a = (211 + i * 23.3) * kPi / 180, x = 62 * std::cos(a), y = -86 + 56 * std::sin(a);
            flat(g, rotatedAbout(draw::ellipse(x, y, 6, 3), x, y, a * 180 / kPi), house::leaf, 1.6);
        }
    } else if (style == "scarf") {
        S("M -30 -28 C -14 -16 14 -16 30 -28 L 32 -14 C 14 -2 -14 -2 -32 -14 Z", c);
        S("M 10 -10 L 24 -12 L 30 28 L 14 30 Z", c);
        for (double y : {0.0, 12.0}) line(g, draw::line(14 + y * 0.2, y, 27 + y * 0.1, y - 2), 3, accent);
    } else if (style == "beret") {
        S("M -60 -116 C -70 -150 -20 -170 20 -162 C 56 -156 70 -132 56 -114 C 20 -122 -20 -122 -60 -116 Z", c);
        line(g, svg("M 8 -164 L 10 -174"), 4);
    } else if (style == "halo") {
        g.shapes.push_back(draw::stroked(draw::ellipse(0, -172, 34, 9), kInk, 9));
        g.shapes.push_back(draw::stroked(draw::ellipse(0, -172, 34, 9), c, 4.5));
    } else if (style == "headband") {
        flat(g, svg("M -57 -100 C -40 -114 40 -114 57 -100 L 56 -88 C 40 -102 -40 -102 -56 -88 Z"), c);
        fill(g, svg("M -56 -96 C -40 -108 40 -108 56 -96 L 56 -92 C 40 -104 -40 -104 -56 -92 Z"), accent);
    } else if (style == "mask") {
        F("M -30 -62 C -10 -66 10 -66 30 -62 L 28 -38 C 10 -28 -10 -28 -28 -38 Z", c);
        line(g, svg("M -22 -54 L 22 -54 M -22 -46 L 22 -46"), 1.8, draw::shade(c, 0.35));
        bothSides(svg("M -30 -60 L -54 -70 M -28 -42 L -52 -64"), [&](const Path& p) { line(g, p, 2); });
    } else if (style == "eyepatch" || style == "pirate") {
        // The strap and patch serve both styles; the pirate then gets a hat over the upper end of
        // the strap.
        line(g, svg("M -56 -96 L 56 -60"), 3);
        F("M 10 -80 C 22 -84 34 -80 34 -70 C 34 -58 14 -56 10 -66 Z", kInk);
        if (style == "pirate") {
            S("M -80 -118 C -60 -170 60 -170 80 -118 C 40 -134 -40 -134 -80 -118 Z", c);
            flat(g, draw::circle(0, -140, 9), house::white, 2);
            fill(g, draw::circle(-3, -142, 2), kInk);
            fill(g, draw::circle(3, -142, 2), kInk);
            line(g, svg("M -10 -126 L 10 -134 M -10 -134 L 10 -126"), 3, house::white);
            line(g, svg("M -76 -120 C -40 -134 40 -134 76 -120"), 3, house::sunflower);
        }
    } else if (style == "partyhat") {
        S("M -26 -128 L 4 -188 L 30 -126 Z", c);
        line(g, svg("M -16 -146 L 20 -140 M -6 -166 L 12 -162"), 4, accent);
        shaded(g, draw::blob(4, -192, 8, 8, 5, 7, 0.2), house::sunflower);
    } else if (style == "earmuffs") {
        line(g, svg("M -60 -80 C -66 -150 66 -150 60 -80"), 8);
        line(g, svg("M -60 -80 C -66 -150 66 -150 60 -80"), 4, accent);
        bothSides(draw::blob(-62, -74, 17, 18, 9, 9, 0.12), [&](const Path& p) { shaded(g, p, c); });
    } else if (style == "necklace") {
        line(g, svg("M -22 -24 C -14 -4 14 -4 22 -24"), 2);
        for (int i = 0; i <= 8; ++i) {
            // The beads follow a parabola that stands in for the curve of the thread: at the
            // middle bead, t 0.5, it gives y -10, while the thread is at -9. At both ends it gives
            // exactly -24.
            const double t = i / 8.0, x = -22 + 44 * t, y = -24 + 80 * t * (1 - t) * 0.58 * 1.2;
            flat(g, draw::circle(x, y, 3.4), c, 1.6);
        }
        if (has(look, "pendant")) flat(g, heartPath(0, 0, 6), accent, 2);
    } else if (style == "bowtie") {
        F("M 0 -16 L -14 -24 L -14 -8 Z", c);
        F("M 0 -16 L 14 -24 L 14 -8 Z", c);
        flat(g, draw::circle(0, -16, 4), draw::shade(c, 0.15));
    } else if (style == "mustache") {
        F("M 0 -56 C -6 -62 -16 -62 -22 -54 C -26 -50 -30 -52 -30 -56 C -28 -46 -16 -46 -8 -50 C -4 -52 -2 -52 0 -52 "
          "C 2 -52 4 -52 8 -50 C 16 -46 28 -46 30 -56 C 30 -52 26 -50 22 -54 C 16 -62 6 -62 0 -56 Z", c);
    } else if (style == "balloon") {
        // The string starts in the hand, near (52, 56), and runs up to the knot. The balloon is
        // painted after it and covers its end.
        line(g, svg("M 52 56 C 60 20 48 -10 60 -40"), 2);
        shaded(g, draw::ellipse(62, -68, 22, 26), c, 0.18);
        flat(g, draw::polygon({{58, -42}, {66, -42}, {62, -36}}), c, 2);
        line(g, svg("M 52 -80 C 54 -86 58 -88 62 -88"), 3, draw::withAlpha(house::white, 0.8));
    } else if (style == "lollipop") {
        heldStick(g, 34);
        flat(g, draw::circle(sk::handX, sk::handY - 46, 15), c);
        line(g, at(sk::handX, sk::handY - 46, "M 0 0 C 3 -3 7 0 5 4 C 2 9 -6 6 -6 0 C -6 -8 6 -11 10 -4"), 3, accent);
    } else if (style == "flower") {
        for (int k = 0; k < 5; ++k) {
            // Taking off a quarter turn puts the first petal straight above the centre.
            const double b = k * 2 * kPi / 5 - kPi / 2;
            shaded(g, draw::circle(50 + 9 * std::cos(b), -110 + 9 * std::sin(b), 8), c, 0.12);
        }
        flat(g, draw::circle(50, -110, 5), accent, 2);
    } else if (style == "hairpin" || style == "bat") {
        if (style == "bat") {
            F("M 38 -128 C 30 -140 18 -140 12 -130 C 18 -130 20 -124 24 -122 C 28 -126 32 -124 38 -118 "
              "C 44 -124 48 -126 52 -122 C 56 -124 58 -130 64 -130 C 58 -140 46 -140 38 -128 Z", c);
            fill(g, draw::circle(35, -126, 1.5), house::coral);
            fill(g, draw::circle(41, -126, 1.5), house::coral);
        } else {
            flat(g, draw::star(40, -118, 5, 11, 5), c, 2.5);
            flat(g, draw::star(20, -124, 5, 6, 2.8), accent, 2);
        }
    } else if (style == "helmet") {
        // A space helmet: a clear bubble around the head on a collar ring.
        g.shapes.push_back(draw::filled(draw::circle(0, -84, 78), draw::withAlpha(Color::rgb(0xCDEBFA), 0.18)));
        // The outline is a separate stroke so that it stays solid, while the bubble itself is
        // filled at 0.18 opacity and leaves the face visible. The collar ring comes last and
        // covers the lowest part of the bubble.
        g.shapes.push_back(draw::stroked(draw::circle(0, -84, 78), kInk, 3));
        line(g, svg("M -52 -128 C -40 -146 -20 -154 0 -156"), 5, draw::withAlpha(house::white, 0.9));
        flat(g, svg("M -50 -22 C -30 -8 30 -8 50 -22 L 48 -10 C 30 4 -30 4 -48 -10 Z"), c);
    } else if (style == "knight") {
        // The outline runs round the top of the head and back along y -110, which leaves the face
        // open below the brow.
        S("M -64 -90 C -66 -150 -36 -168 0 -168 C 36 -168 66 -150 64 -90 L 48 -86 L 48 -110 L -48 -110 L -48 -86 Z", c);
        line(g, svg("M 0 -168 L 0 -112"), 2.5, draw::shade(c, 0.4));
        S("M -10 -168 C -6 -196 20 -206 30 -190 C 18 -190 8 -180 8 -168 Z", accent);
        flat(g, draw::rect(-50, -116, 100, 8, 3), draw::shade(c, 0.2));
    } else if (style == "chefhat") {
        S("M -40 -126 L -38 -150 C -60 -156 -60 -192 -30 -190 C -24 -214 24 -214 30 -190 C 60 -192 60 -156 38 -150 "
          "L 40 -126 Z", c);
        flat(g, draw::rect(-42, -136, 84, 14, 4), draw::shade(c, 0.06));
    } else if (style == "wizardhat") {
        S("M -74 -118 C -40 -130 40 -130 74 -118 C 50 -108 -50 -108 -74 -118 Z", c);
        S("M -40 -122 C -30 -160 -8 -190 24 -214 C 20 -190 30 -150 40 -122 Z", c);
        flat(g, draw::star(6, -150, 5, 8, 3.5), accent, 2);
        flat(g, draw::star(-14, -132, 5, 5, 2.2), accent, 1.8);
    } else if (style == "headset") {
        line(g, svg("M -60 -84 C -66 -150 66 -150 60 -84"), 7);
        line(g, svg("M -60 -84 C -66 -150 66 -150 60 -84"), 3, c);
        bothSides(draw::rect(-68, -90, 14, 22, 6), [&](const Path& p) { shaded(g, p, c); });
        line(g, svg("M -60 -70 C -56 -50 -40 -42 -22 -44"), 3);
        flat(g, draw::circle(-20, -44, 4), c, 2);
        flat(g, draw::star(44, -120, 5, 9, 4), accent, 2);
    } else if (style == "detective") {
        S("M -62 -110 C -64 -154 -30 -166 0 -166 C 30 -166 64 -154 62 -110 C 30 -116 -30 -116 -62 -110 Z", c);
        F("M -62 -112 C -70 -104 -76 -98 -74 -92 C -66 -98 -58 -104 -50 -108 Z", draw::shade(c, 0.15));
        F("M 62 -112 C 70 -104 76 -98 74 -92 C 66 -98 58 -104 50 -108 Z", draw::shade(c, 0.15));
        line(g, svg("M -60 -128 C -30 -134 30 -134 60 -128"), 3, draw::shade(c, 0.4));
        // Besides the hat this style holds a magnifying glass: the handle goes from the hand to
        // the rim, and the lens is painted over its end at half opacity.
        line(g, svg("M 52 56 L 66 24"), 5);
        g.shapes.push_back(draw::filled(draw::circle(72, 12, 14), draw::withAlpha(Color::rgb(0xCDEBFA), 0.5)));
        g.shapes.push_back(draw::stroked(draw::circle(72, 12, 14), kInk, 5.5));
        g.shapes.push_back(draw::stroked(draw::circle(72, 12, 14), accent, 2.5));
    } else if (style == "whistle") {
        flat(g, svg("M -60 -104 C -40 -116 40 -116 60 -104 L 59 -94 C 40 -106 -40 -106 -59 -94 Z"), c);
        line(g, svg("M -14 -26 C -10 0 0 10 4 12 C 8 10 14 0 14 -26"), 2, accent);
        flat(g, draw::rect(-2, 10, 14, 9, 4), house::sunflower, 2);
    } else if (style == "schoolbow") {
        for (double side : {-1.0, 1.0}) {
            S(side < 0 ? "M 38 -132 C 22 -154 6 -150 8 -132 C 6 -114 22 -110 38 -132 Z"
                       : "M 38 -132 C 54 -154 70 -150 68 -132 C 70 -114 54 -110 38 -132 Z",
              c);
        }
        flat(g, draw::rect(32, -138, 12, 12, 3), draw::shade(c, 0.15));
        flat(g, draw::circle(-22, 0, 6), accent, 2);
    } else {
        // An unknown style ends up as round glasses, the same as the default.
        glasses(g, "round", c, draw::withAlpha(house::white, 0.25));
    }
    return g;
}
}  // namespace

// The painters have no linkage outside this file, so this function is the way in. It must run
// before a picture is asked for by one of these names. The strings are lookup keys and have to
// match what the requests use. All painters share one form: they take a request and return a
// Graphic.
void registerCharacterPainters() {
    fl::art::registerPainter("charBody", paintBody);
    fl::art::registerPainter("charEyes", paintEyes);
    fl::art::registerPainter("charEyebrows", paintEyebrows);
    fl::art::registerPainter("charMouth", paintMouth);
    fl::art::registerPainter("charBlush", paintBlush);
    fl::art::registerPainter("charHairFront", paintHairFront);
    fl::art::registerPainter("charHairBack", paintHairBack);
    fl::art::registerPainter("charTop", paintTop);
    fl::art::registerPainter("charPants", paintPants);
    fl::art::registerPainter("charShoes", paintShoes);
    fl::art::registerPainter("charOutfit", paintOutfit);
    fl::art::registerPainter("charAccessory", paintAccessory);
}

}  // namespace framelo

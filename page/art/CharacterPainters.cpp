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
constexpr double headY = -80, headRx = 56, headRy = 52;  // head centre (0, headY)
constexpr double eyeX = 21, eyeY = -70;
constexpr double browX = 22, browY = -92;
constexpr double mouthY = -47;
constexpr double cheekX = 37, cheekY = -55;
constexpr double earX = 55, earY = -72;
constexpr double crownY = headY - headRy;  // -132
constexpr double neckTop = -36, neckBottom = -14, neckHalf = 10;
constexpr double shoulderY = -18, shoulderX = 34;
constexpr double waistY = 28, waistX = 27;
constexpr double hipY = 50, hipX = 32;
constexpr double crotchY = 64;
constexpr double kneeY = 92;
constexpr double ankleY = 130;
constexpr double legX = 17;                           // leg centre at the hip
constexpr double footX = 19, footY = 140, soleY = 149;
constexpr double armTopX = 30, armTopY = -9;          // shoulder joint
constexpr double wristX = 50, wristY = 50;
constexpr double handX = 52, handY = 58, handR = 9.5;
}  // namespace sk

// ---- drawing helpers ----

const Color kInk = house::ink;
constexpr double kLine = 3;

Color colorOf(const json& look, const char* key, Color fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_string()) return fallback;
    return house::parseColor(it->get<std::string>()).value_or(fallback);
}

std::string textOf(const json& look, const char* key, const std::string& fallback = {}) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

double numberOf(const json& look, const char* key, double fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

// The look of item n: entry n - first of the group's "looks" (a group starts at 1 or 1001).
json lookOf(const PaintRequest& req) {
    const json& params = fl::art::paramsOf(req);
    const int n = req.numbers.empty() ? req.index : req.numbers.front();
    const int first = static_cast<int>(numberOf(params, "first", n >= 1000 ? 1001 : 1));
    auto it = params.find("looks");
    if (it == params.end() || !it->is_array() || it->empty()) return json::object();
    const auto count = static_cast<int>(it->size());
    const int i = ((n - first) % count + count) % count;
    json look = (*it)[static_cast<std::size_t>(i)];
    return look.is_object() ? look : json::object();
}

int itemNumber(const PaintRequest& req) { return req.numbers.empty() ? req.index : req.numbers.front(); }

Path svg(const std::string& d) { return fl::art::parsePath(d); }

Path mirrored(const Path& p) {
    Transform t;
    t.scaleX = -1;
    return draw::transformed(p, t);
}

Path moved(const Path& p, double dx, double dy) { return draw::translated(p, dx, dy); }

Path rotatedAbout(const Path& p, double cx, double cy, double deg) {
    Transform t;
    t.rotation = deg;
    return draw::translated(draw::transformed(draw::translated(p, -cx, -cy), t), cx, cy);
}

// A flat-cartoon shape: fill, one soft shade, ink outline.
void shaded(Graphic& g, const Path& p, Color fill, double amount = 0.16, double width = kLine) {
    draw::addShaded(g, p, fill, amount, kInk, width);
}
void flat(Graphic& g, const Path& p, Color fill, double width = kLine) {
    g.shapes.push_back(draw::outlined(p, fill, kInk, width));
}
void fill(Graphic& g, const Path& p, Color c) { g.shapes.push_back(draw::filled(p, c)); }
void line(Graphic& g, const Path& p, double width = kLine, Color c = kInk) {
    g.shapes.push_back(draw::stroked(p, c, width));
}
// Both sides: the path as given (the character's right, x < 0) and its mirror image.
void bothSides(const Path& p, const std::function<void(const Path&)>& put) {
    put(p);
    put(mirrored(p));
}

// A tapered capsule from a to b, wa and wb wide at its ends.
Path limb(double ax, double ay, double bx, double by, double wa, double wb) {
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    const double ra = wa / 2, rb = wb / 2;
    PathBuilder b;
    b.moveTo(ax + nx * ra, ay + ny * ra).lineTo(bx + nx * rb, by + ny * rb);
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
    std::vector<std::pair<double, double>> pts;  // (y, half width)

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
    double top() const { return pts.front().first; }
    double bottom() const { return pts.back().first; }

    // The band between two heights, following the sides; inset pulls it in from them.
    Path band(double y0, double y1, double inset = 0) const {
        y0 = std::max(y0, top());
        y1 = std::min(y1, bottom());
        std::vector<draw::Point> left, right;
        auto addAt = [&](double y) {
            const double w = std::max(0.0, halfWidth(y) - inset);
            left.emplace_back(-w, y);
            right.emplace_back(w, y);
        };
        addAt(y0);
        for (const auto& [y, w] : pts)
            if (y > y0 && y < y1) addAt(y);
        addAt(y1);
        std::vector<draw::Point> poly = left;
        for (auto it = right.rbegin(); it != right.rend(); ++it) poly.push_back(*it);
        return draw::polygon(poly);
    }
    Path outline() const { return band(top(), bottom()); }
};

// Stripes, dots and the like laid over a profile's shape, kept inside its outline.
void patternOn(Graphic& g, const Profile& pr, const std::string& pattern, Color c, double y0, double y1,
               int seed) {
    if (pattern.empty() || pattern == "none") return;
    y0 = std::max(y0, pr.top());
    y1 = std::min(y1, pr.bottom());
    if (pattern == "stripes" || pattern == "bands") {
        const double step = pattern == "stripes" ? 12 : 22;
        const double h = pattern == "stripes" ? 5 : 9;
        for (double y = y0 + step * 0.6; y + h < y1; y += step) fill(g, pr.band(y, y + h, 1.5), c);
    } else if (pattern == "band") {
        const double mid = (y0 + y1) / 2;
        fill(g, pr.band(mid - 7, mid + 7, 1.5), c);
    } else if (pattern == "dots" || pattern == "hearts" || pattern == "stars" || pattern == "flowers") {
        draw::Variation v(seed, "pattern");
        int row = 0;
        for (double y = y0 + 9; y < y1 - 6; y += 15, ++row) {
            const double w = pr.halfWidth(y) - 8;
            for (double x = -w + (row % 2 ? 7.5 : 0); x <= w; x += 15) {
                const double px = x + v.range(-1, 1), py = y + v.range(-1, 1);
                if (pattern == "dots") fill(g, draw::circle(px, py, 3.2), c);
                else if (pattern == "stars") fill(g, draw::star(px, py, 5, 4.6, 2.1), c);
                else if (pattern == "flowers") {
                    for (int k = 0; k < 5; ++k) {
                        const double a = k * 2 * kPi / 5;
                        fill(g, draw::circle(px + 2.6 * std::cos(a), py + 2.6 * std::sin(a), 2.1), c);
                    }
                    fill(g, draw::circle(px, py, 1.6), house::sunflower);
                } else {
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
        const Color cc = draw::withAlpha(c, 0.45);
        for (double y = y0 + 6; y + 5 < y1; y += 14) fill(g, pr.band(y, y + 5, 1.5), cc);
        for (double x = -40; x <= 40; x += 14) {
            Path v;
            std::vector<draw::Point> poly;
            for (double y = y0; y <= y1; y += 2) {
                const double w = pr.halfWidth(y) - 1.5;
                if (std::fabs(x) + 2.5 > w) continue;
                poly.emplace_back(x - 2.5, y);
            }
            if (poly.size() < 2) continue;
            const double ya = poly.front().second, yb = poly.back().second;
            fill(g, draw::rect(x - 2.5, ya, 5, yb - ya), cc);
        }
    } else if (pattern == "zigzag") {
        const double mid = (y0 + y1) / 2;
        const double w = pr.halfWidth(mid) - 2;
        std::vector<draw::Point> pts;
        for (double x = -w; x <= w + 0.1; x += 8) pts.emplace_back(x, mid + ((static_cast<int>((x + w) / 8)) % 2 ? -5 : 5));
        line(g, draw::polyline(pts), 4, c);
    }
}

// ---- shared body pieces, also the bases that clothes follow ----

Path headPath() { return draw::ellipse(0, sk::headY, sk::headRx, sk::headRy); }

Path armPath(double widen = 0, double from = 0, double to = 1) {
    auto [ax, ay] = along(-sk::armTopX, sk::armTopY, -sk::wristX, sk::wristY, from);
    auto [bx, by] = along(-sk::armTopX, sk::armTopY, -sk::wristX, sk::wristY, to);
    return limb(ax, ay, bx, by, 16 + widen - 3 * from, 16 + widen - 3 * to);
}

Path legPath(double widen = 0, double from = sk::hipY - 6, double to = sk::ankleY) {
    const double t0 = (from - sk::hipY) / (sk::ankleY - sk::hipY), t1 = (to - sk::hipY) / (sk::ankleY - sk::hipY);
    const double x0 = -sk::legX + 1 * t0, x1 = -sk::legX + 1 * t1;
    return limb(x0, from, x1, to, 26 + widen - 6 * t0, 26 + widen - 6 * t1);
}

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
    const json look = lookOf(req);
    const Color skin = colorOf(look, "skin", Color::rgb(0xFFDDC4));
    const Color under = colorOf(look, "under", Color::rgb(0xF7F4EE));
    const Color shorts = colorOf(look, "shorts", Color::rgb(0xBFCBE0));
    const std::string ears = textOf(look, "ears", "round");
    const std::string extra = textOf(look, "extra");
    Graphic g;
    // Legs and feet.
    bothSides(legPath(), [&](const Path& p) { shaded(g, p, skin); });
    bothSides(footPath(), [&](const Path& p) { shaded(g, p, skin); });
    // Arms and hands, behind the torso.
    bothSides(armPath(), [&](const Path& p) { shaded(g, p, skin); });
    bothSides(draw::circle(-sk::handX, sk::handY, sk::handR), [&](const Path& p) { shaded(g, p, skin); });
    // Torso in its plain vest and shorts.
    const Profile torso = torsoProfile();
    shaded(g, torso.outline(), skin);
    shaded(g, svg("M -20 -21 L -12 -21 C -10 -10 10 -10 12 -21 L 20 -21 L 30 -6 L 27 28 L 31 44 L -31 44 L -27 28 L -30 -6 Z"),
           under, 0.1);
    PathBuilder sh;
    sh.moveTo(-sk::hipX - 1, sk::hipY - 12).lineTo(sk::hipX + 1, sk::hipY - 12).lineTo(sk::hipX + 3, sk::crotchY + 8)
        .lineTo(3, sk::crotchY + 8).lineTo(0, sk::crotchY).lineTo(-3, sk::crotchY + 8).lineTo(-sk::hipX - 3, sk::crotchY + 8)
        .close();
    shaded(g, sh.take(), shorts, 0.12);
    // Neck, ears and head.
    shaded(g, draw::rect(-sk::neckHalf, sk::neckTop, sk::neckHalf * 2, sk::neckBottom - sk::neckTop + 4, 3), skin, 0.25);
    auto ear = [&](const Path& p) { shaded(g, p, skin, 0.2); };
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
        draw::Variation v(itemNumber(req), "freckles");
        bothSides(draw::circle(-32, -58, 1.6), [&](const Path& p) { fill(g, p, draw::shade(skin, 0.35)); });
        for (double dx : {-38.0, -30.0, -35.0, 30.0, 38.0, 34.0})
            fill(g, draw::circle(dx + v.range(-1, 1), -53 + v.range(-3, 3), 1.6), draw::shade(skin, 0.35));
    } else if (extra == "robot") {
        // Bolts at the neck and an antenna above the head.
        bothSides(draw::circle(-sk::neckHalf - 2, -26, 4), [&](const Path& p) { flat(g, p, Color::rgb(0x9AA5B1), 2.5); });
        line(g, svg("M 0 -132 L 0 -152"), 3);
        flat(g, draw::circle(0, -156, 6), house::coral, 2.5);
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
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A path from SVG data written around (0, 0), placed at (x, y).
Path at(double x, double y, const std::string& d) { return moved(svg(d), x, y); }

Path heartPath(double cx, double cy, double r) {
    return at(cx, cy, "M 0 " + num(r * 0.9) + " C " + num(-r * 1.6) + " " + num(-r * 0.2) + " " + num(-r * 0.7) + " " +
                          num(-r * 1.3) + " 0 " + num(-r * 0.45) + " C " + num(r * 0.7) + " " + num(-r * 1.3) + " " +
                          num(r * 1.6) + " " + num(-r * 0.2) + " 0 " + num(r * 0.9) + " Z");
}

void shine(Graphic& g, double x, double y, double r) { fill(g, draw::circle(x, y, r), house::white); }

// One eye at (cx, sk::eyeY); side -1 is the character's right (the viewer's left).
void eye(Graphic& g, const std::string& style, double cx, int side, Color iris) {
    const double cy = sk::eyeY;
    const Color dark = kInk;
    auto sclera = [&](double rx, double ry) { flat(g, draw::ellipse(cx, cy, rx, ry), house::white, 2.5); };
    if (style == "dot") {
        fill(g, draw::ellipse(cx, cy, 5.5, 7.5), dark);
        shine(g, cx - 1.8, cy - 3, 1.8);
    } else if (style == "big" || style == "sparkle" || style == "teary" || style == "lashes-big") {
        sclera(10, 12.5);
        fill(g, draw::ellipse(cx + side * 0.5, cy + 1.5, 7.5, 10), iris);
        fill(g, draw::ellipse(cx + side * 0.5, cy + 3, 4.5, 6), draw::shade(iris, 0.55));
        shine(g, cx - 2.5, cy - 3, 3);
        shine(g, cx + 3, cy + 5, 1.5);
        line(g, at(cx, cy, "M -11 -6 C -7 -15 7 -15 11 -6"), 4);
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
        line(g, at(cx, cy, "M -8 3 C -5 -7 5 -7 8 3"), 3.5);
    } else if (style == "closed") {
        line(g, at(cx, cy, "M -8 -1 C -5 6 5 6 8 -1"), 3.5);
    } else if (style == "wink") {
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
        fill(g, at(cx, cy, "M " + num(o * 6) + " -6 L " + num(-o * 6) + " -1 C " + num(-o * 6) + " 8 " + num(o * 6) +
                               " 8 " + num(o * 6) + " -6 Z"),
             dark);
        line(g, at(cx, cy, "M " + num(o * 9) + " -8 L " + num(-o * 9) + " -1"), 3.5);
    } else if (style == "cat") {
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
        fill(g, draw::ellipse(cx, cy, 5.5, 7.5), dark);
    }
}

Graphic paintEyes(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "dot");
    const Color iris = colorOf(look, "iris", Color::rgb(0x7A4E35));
    Graphic g;
    eye(g, style, -sk::eyeX, -1, iris);
    eye(g, style, sk::eyeX, 1, iris);
    return g;
}

Graphic paintEyebrows(const PaintRequest& req) {
    const json look = lookOf(req);
    const std::string style = textOf(look, "style", "arc");
    const Color c = colorOf(look, "color", Color::rgb(0x5B3A29));
    Graphic g;
    auto brow = [&](const Path& p, double w) {
        bothSides(p, [&](const Path& q) {
            line(g, q, w + 2.5);
            line(g, q, w, c);
        });
    };
    const double x = -sk::browX, y = sk::browY;
    if (style == "arc") brow(at(x, y, "M -8 2 C -4 -3 4 -3 8 1"), 3);
    else if (style == "thick") brow(at(x, y, "M -9 2 C -4 -4 4 -4 9 1"), 6);
    else if (style == "thin") brow(at(x, y, "M -8 1 C -4 -2 4 -2 8 0"), 1.5);
    else if (style == "angry") brow(at(x, y, "M -9 -3 L 9 4"), 4.5);
    else if (style == "worried") brow(at(x, y, "M -9 3 C -3 2 4 -1 8 -5"), 3.5);
    else if (style == "raised") brow(at(x, y - 5, "M -8 3 C -4 -4 4 -4 8 2"), 3);
    else if (style == "straight") brow(at(x, y, "M -9 0 L 9 0"), 4);
    else if (style == "dots") {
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
    const Color lip = colorOf(look, "color", Color::rgb(0xE65A6A));
    const Color inside = Color::rgb(0x8E2F43);
    const Color tongue = Color::rgb(0xF58FA0);
    Graphic g;
    auto m = [&](const std::string& d) { return at(0, sk::mouthY, d); };
    if (style == "smile") line(g, m("M -8 -2 C -4 4 4 4 8 -2"), 3);
    else if (style == "grin") {
        flat(g, m("M -11 -3 C -11 10 11 10 11 -3 Z"), inside, 2.5);
        fill(g, m("M -6 5 C -3 2 3 2 6 5 C 3 8 -3 8 -6 5 Z"), tongue);
        flat(g, m("M -11 -3 L 11 -3 L 10 0 L -10 0 Z"), house::white, 1.5);
    } else if (style == "o") flat(g, draw::ellipse(0, sk::mouthY + 1, 4.5, 5.5), inside, 2.5);
    else if (style == "frown") line(g, m("M -8 3 C -4 -3 4 -3 8 3"), 3);
    else if (style == "cat") line(g, m("M -9 -2 C -7 3 -2 3 0 -1 C 2 3 7 3 9 -2"), 3);
    else if (style == "tongue") {
        line(g, m("M -9 -2 C -4 3 4 3 9 -2"), 3);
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
    const double x = -sk::cheekX, y = sk::cheekY;
    auto each = [&](const Path& p, const std::function<void(const Path&)>& put) { bothSides(p, put); };
    if (style == "ovals") each(draw::ellipse(x, y, 9, 5.5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.75)); });
    else if (style == "circles") each(draw::circle(x, y, 6.5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.85)); });
    else if (style == "hatch") {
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
        flat(g, at(46, -96, "M 0 0 C 5 7 5 12 0 12 C -5 12 -5 7 0 0 Z"), Color::rgb(0x9FD8F5), 2);
        each(draw::ellipse(x, y, 8, 5), [&](const Path& p) { fill(g, p, draw::withAlpha(c, 0.6)); });
    } else if (style == "bandage") {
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
}  // namespace

void registerCharacterPainters() {
    fl::art::registerPainter("charBody", paintBody);
    fl::art::registerPainter("charEyes", paintEyes);
    fl::art::registerPainter("charEyebrows", paintEyebrows);
    fl::art::registerPainter("charMouth", paintMouth);
    fl::art::registerPainter("charBlush", paintBlush);
}

}  // namespace framelo

/*
 * Builds vector paths from move, line, curve and close commands, dresses them as shapes and texts,
 * and derives repeatable choices from integers and a salt. Arcs, ellipses, round corners and blobs
 * are all reduced to cubic curves, so measuring and transforming a path only has to visit its
 * points. The primitives go through a PathBuilder, which tracks the current point and the start of
 * the subpath, and take the finished path out at the end. Choices come from a 64-bit state that
 * every draw advances, so the same seed gives the same picture only while the draws keep their
 * order and number.
 */
#include "platform/art/Draw.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace fl::art::draw {

namespace {

constexpr double kPi = std::numbers::pi;
// Control distance that makes a cubic curve follow a quarter circle.
constexpr double kKappa = 0.5522847498307936;

PathCmd cmd(PathCmd::Op op, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
            double f = 0) {
    PathCmd p;
    p.op = op;
    p.v[0] = a, p.v[1] = b, p.v[2] = c, p.v[3] = d, p.v[4] = e, p.v[5] = f;
    return p;
}

// Tells how many (x, y) pairs at the front of v belong to the command. bounds and transformed loop
// over just these, so the zeros that fill a Close are not taken for a point at the origin.
int pointCount(PathCmd::Op op) {
    switch (op) {
        case PathCmd::Op::Move:
        case PathCmd::Op::Line: return 1;
        case PathCmd::Op::Curve: return 3;
        case PathCmd::Op::Close: return 0;
    }
    return 0;
}

// Advances s by an odd step and returns a scrambled copy of it. Calling it again on the same
// variable gives the next value of the sequence; the unsigned arithmetic wraps by design.
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t seedOf(const std::vector<int>& numbers, std::string_view salt) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a over the salt, then the numbers
    for (unsigned char c : salt) h = (h ^ c) * 0x100000001B3ull;
    for (int n : numbers) {
        // The cast keeps a negative number to its 32-bit pattern, so -1 enters as 0xFFFFFFFF and
        // not as 64 set bits. Each round feeds on the hash before it, so the order of the numbers
        // counts.
        std::uint64_t s = h ^ static_cast<std::uint32_t>(n);
        h = splitmix(s);
    }
    return h;
}

}  // namespace

PathBuilder& PathBuilder::moveTo(double x, double y) {
    path_.push_back(cmd(PathCmd::Op::Move, x, y));
    x_ = startX_ = x;
    y_ = startY_ = y;
    return *this;
}

PathBuilder& PathBuilder::lineTo(double x, double y) {
    // A path has to begin with a Move, so the first point becomes one. polyline relies on this and
    // sends all its points through lineTo.
    if (path_.empty()) return moveTo(x, y);
    path_.push_back(cmd(PathCmd::Op::Line, x, y));
    x_ = x, y_ = y;
    return *this;
}

PathBuilder& PathBuilder::curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (path_.empty()) moveTo(x_, y_);
    path_.push_back(cmd(PathCmd::Op::Curve, x1, y1, x2, y2, x, y));
    x_ = x, y_ = y;
    return *this;
}

// Raises a quadratic curve to a cubic: each control point lies two thirds of the way from its end
// towards (cx, cy). From (0, 0) by (3, 3) to (6, 0) the controls are (2, 2) and (4, 2).
PathBuilder& PathBuilder::quadTo(double cx, double cy, double x, double y) {
    return curveTo(x_ + 2.0 / 3 * (cx - x_), y_ + 2.0 / 3 * (cy - y_), x + 2.0 / 3 * (cx - x),
                   y + 2.0 / 3 * (cy - y), x, y);
}

PathBuilder& PathBuilder::arcTo(double rx, double ry, double rotationDeg, bool largeArc, bool sweep,
                                double x, double y) {
    const double x0 = x_, y0 = y_;
    if (x0 == x && y0 == y) return *this;
    rx = std::fabs(rx), ry = std::fabs(ry);
    if (rx == 0 || ry == 0) return lineTo(x, y);
    const double phi = rotationDeg * kPi / 180, cphi = std::cos(phi), sphi = std::sin(phi);
    // The centre form of the arc (the SVG implementation notes, F.6.5).
    const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
    const double x1p = cphi * dx + sphi * dy, y1p = -sphi * dx + cphi * dy;
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Radii that cannot span the chord grow together until they just do. A chord of 10 with both
    // radii 3 gives lambda 25/9, so they are scaled by 5/3 to 5.
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s, ry *= s;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // After such scaling num should be zero, but rounding can push it slightly below, and the
    // square root would then be NaN.
    double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two ellipses of this size pass through both ends, with centres on opposite sides of the
    // chord; the two flags together pick one.
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    const double cx = cphi * cxp - sphi * cyp + (x0 + x) / 2;
    const double cy = sphi * cxp + cphi * cyp + (y0 + y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    // atan2 gives a turn between minus and plus half a circle. The sweep flag fixes the direction
    // instead, so a turn of -90 degrees with sweep set becomes 270.
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;
    // Radii too small beside the chord to compute with act as none.
    if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) return lineTo(x, y);
    // One curve covers at most a quarter turn, so an arc needs no more than four. The small
    // subtraction keeps rounding just above an exact quarter from costing an extra curve, and the
    // lower limit of 1 covers tiny turns.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)));
    const double step = delta / segments, k = 4.0 / 3 * std::tan(step / 4);
    // Gives the point at angle t and the derivative there, both turned by phi. The derivative is
    // not normalised: its length carries the radii, so the one factor k serves both axes. For a
    // quarter turn k equals kKappa.
    auto point = [&](double t, double& px, double& py, double& tx, double& ty) {
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        px = cphi * ex - sphi * ey + cx;
        py = sphi * ex + cphi * ey + cy;
        const double dxt = -rx * std::sin(t), dyt = ry * std::cos(t);
        tx = cphi * dxt - sphi * dyt;
        ty = sphi * dxt + cphi * dyt;
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        double ax, ay, atx, aty, bx, by, btx, bty;
        point(t, ax, ay, atx, aty);
        point(t + step, bx, by, btx, bty);
        const bool last = i == segments - 1;
        // The last curve ends on the given x and y themselves, so rounding leaves no gap before
        // the next command.
        curveTo(ax + k * atx, ay + k * aty, bx - k * btx, by - k * bty, last ? x : bx, last ? y : by);
        t += step;
    }
    return *this;
}

// Does nothing on an empty path or straight after another Close. Otherwise the current point
// returns to the start of the subpath, from where a following lineTo goes on.
PathBuilder& PathBuilder::close() {
    if (!path_.empty() && path_.back().op != PathCmd::Op::Close) {
        path_.push_back(cmd(PathCmd::Op::Close));
        x_ = startX_, y_ = startY_;
    }
    return *this;
}

PathBuilder& PathBuilder::append(const Path& path) {
    for (const PathCmd& c : path) {
        switch (c.op) {
            case PathCmd::Op::Move: moveTo(c.v[0], c.v[1]); break;
            case PathCmd::Op::Line: lineTo(c.v[0], c.v[1]); break;
            case PathCmd::Op::Curve: curveTo(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
            case PathCmd::Op::Close: close(); break;
        }
    }
    return *this;
}

Path rect(double x, double y, double w, double h, double radius) {
    PathBuilder b;
    // The radius is cut to half the shorter side: 30 on a 100 by 20 box becomes 10. Taking
    // absolute sizes keeps the upper limit from falling below 0, which std::clamp does not allow.
    const double r = std::clamp(radius, 0.0, std::min(std::fabs(w), std::fabs(h)) / 2);
    if (r <= 0) return b.moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close().take();
    const double c = r * (1 - kKappa);
    b.moveTo(x + r, y).lineTo(x + w - r, y);
    b.curveTo(x + w - c, y, x + w, y + c, x + w, y + r).lineTo(x + w, y + h - r);
    b.curveTo(x + w, y + h - c, x + w - c, y + h, x + w - r, y + h).lineTo(x + r, y + h);
    b.curveTo(x + c, y + h, x, y + h - c, x, y + h - r).lineTo(x, y + r);
    b.curveTo(x, y + c, x + c, y, x + r, y);
    return b.close().take();
}

Path ellipse(double cx, double cy, double rx, double ry) {
    const double kx = rx * kKappa, ky = ry * kKappa;
    PathBuilder b;
    b.moveTo(cx + rx, cy);
    b.curveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    b.curveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    b.curveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    b.curveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return b.close().take();
}

Path circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

Path polygon(const std::vector<Point>& points) {
    Path p = polyline(points);
    // Without points the path stays empty instead of holding a lone Close.
    if (!p.empty()) p.push_back(cmd(PathCmd::Op::Close));
    return p;
}

Path polyline(const std::vector<Point>& points) {
    PathBuilder b;
    for (const auto& [x, y] : points) b.lineTo(x, y);
    return b.take();
}

Path line(double x1, double y1, double x2, double y2) { return polyline({{x1, y1}, {x2, y2}}); }

Path star(double cx, double cy, int points, double outer, double inner, double rotationDeg) {
    std::vector<Point> pts;
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at equal angles, 36 degrees apart for five points. The -90
        // puts the first tip straight up, as y grows downwards.
        const double a = (rotationDeg - 90) * kPi / 180 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return polygon(pts);
}

Path blob(double cx, double cy, double rx, double ry, std::uint32_t seed, int lobes, double wobble) {
    lobes = std::max(lobes, 3);
    Variation v(static_cast<int>(seed), "blob");
    std::vector<Point> pts;
    for (int i = 0; i < lobes; ++i) {
        // Neighbouring lobes are 2 pi / lobes apart and the jitter is at most an eighth of that
        // either way, so lobes cannot change places. Each lobe draws its angle first and its size
        // second; swapping the two would reshape every blob.
        const double a = 2 * kPi * i / lobes + v.range(-0.25, 0.25) * kPi / lobes;
        const double f = 1 + v.range(-wobble, wobble);
        pts.emplace_back(cx + rx * f * std::cos(a), cy + ry * f * std::sin(a));
    }
    // A closed Catmull-Rom spline through the points, as cubic curves.
    PathBuilder b;
    b.moveTo(pts[0].first, pts[0].second);
    const int n = static_cast<int>(pts.size());
    for (int i = 0; i < n; ++i) {
        const Point& p0 = pts[(i + n - 1) % n];
        const Point& p1 = pts[i];
        const Point& p2 = pts[(i + 1) % n];
        const Point& p3 = pts[(i + 2) % n];
        // Each control point lies a sixth of the distance between the neighbours' positions away
        // from its end. Two curves that meet thus share a tangent, and the modulo indices carry
        // this across the seam.
        b.curveTo(p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                  p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                  p2.first, p2.second);
    }
    return b.close().take();
}

Bounds bounds(const Path& path) {
    Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    bool any = false;
    for (const PathCmd& c : path) {
        for (int i = 0; i < pointCount(c.op); ++i) {
            b.x0 = std::min(b.x0, c.v[2 * i]);
            b.y0 = std::min(b.y0, c.v[2 * i + 1]);
            b.x1 = std::max(b.x1, c.v[2 * i]);
            b.y1 = std::max(b.y1, c.v[2 * i + 1]);
            any = true;
        }
    }
    // A path without points would otherwise return the inverted start values; it gets an all-zero
    // box.
    return any ? b : Bounds{};
}

Path transformed(const Path& path, const Transform& t) {
    const double a = t.rotation * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    Path out = path;
    for (PathCmd& c : out) {
        for (int i = 0; i < pointCount(c.op); ++i) {
            // Scaling comes first, then the turn, then the move. With scaleX 2, rotation 90 and x
            // 5, the point (1, 0) goes to (2, 0), (0, 2) and at last (5, 2).
            const double x = c.v[2 * i] * t.scaleX, y = c.v[2 * i + 1] * t.scaleY;
            c.v[2 * i] = ca * x - sa * y + t.x;
            c.v[2 * i + 1] = sa * x + ca * y + t.y;
        }
    }
    return out;
}

Path translated(const Path& path, double dx, double dy) {
    Transform t;
    t.x = dx, t.y = dy;
    return transformed(path, t);
}

Path scaledAbout(const Path& path, double cx, double cy, double sx, double sy) {
    Transform t;
    // The move makes up for scaling about the origin, so (cx, cy) stays put: with cx 10 and sx 0.5
    // the move is 5, and 10 maps to 5 + 5.
    t.scaleX = sx, t.scaleY = sy, t.x = cx - sx * cx, t.y = cy - sy * cy;
    return transformed(path, t);
}

Shape filled(Path path, const Paint& fill) {
    Shape s;
    s.path = std::move(path);
    s.fill = fill;
    return s;
}

Shape filled(Path path, Color fill) { return filled(std::move(path), Paint::solid(fill)); }

Shape stroked(Path path, Color stroke, double width) {
    Shape s;
    s.path = std::move(path);
    s.stroke = Paint::solid(stroke);
    s.lineWidth = width;
    return s;
}

Shape outlined(Path path, Color fill, Color stroke, double width) {
    Shape s = stroked(std::move(path), stroke, width);
    s.fill = Paint::solid(fill);
    return s;
}

void addShaded(Graphic& g, const Path& body, Color fill, double shadeAmount, Color outline,
               double width) {
    // The shade is what a smaller lit copy, nudged up and left, leaves showing of the body.
    const Bounds b = bounds(body);
    g.shapes.push_back(filled(body, shade(fill, shadeAmount)));
    // Scaling by 0.88 leaves 6% of the size free on each side. The nudge of 3.5% turns that into
    // 2.5% at the upper left and 9.5% at the lower right, where the shade shows.
    Path lit = scaledAbout(body, b.centerX(), b.centerY(), 0.88, 0.88);
    g.shapes.push_back(filled(translated(lit, -0.035 * b.width(), -0.035 * b.height()), fill));
    if (width > 0) g.shapes.push_back(stroked(body, outline, width));
}

Color mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// mix blends alpha too, so the alpha of c is put back afterwards; lighten does the same.
Color shade(Color c, double amount) { return withAlpha(mix(c, house::ink, amount), c.a); }
Color lighten(Color c, double amount) { return withAlpha(mix(c, house::white, amount), c.a); }

Color withAlpha(Color c, double alpha) {
    c.a = std::clamp(alpha, 0.0, 1.0);
    return c;
}

double lineHeight(double size) { return size * 1.2; }

StaticText text(std::string s, double x, double y, double w, double h, const house::TextPreset& p) {
    StaticText t;
    t.text = std::move(s);
    t.style = p.style;
    t.x = x, t.y = y, t.w = w, t.h = h;
    t.outline = p.outline;
    t.outlineWidth = p.outlineWidth;
    return t;
}

StaticText centredText(std::string s, double x, double y, double w, double h,
                       const house::TextPreset& p) {
    const double lh = lineHeight(p.style.size);
    // The box shrinks to one line and moves down by half the spare height: size 20 in a box 40
    // high gives a line of 24, set 8 below the top.
    StaticText t = text(std::move(s), x, y + (h - lh) / 2, w, lh, p);
    t.style.align = Align::Center;
    t.wrap = false;
    return t;
}

std::uint32_t hashNumbers(const std::vector<int>& numbers, std::string_view salt) {
    std::uint64_t s = seedOf(numbers, salt);
    return static_cast<std::uint32_t>(splitmix(s) >> 32);
}

int cycleIndex(int number, int count, std::string_view salt) {
    if (count <= 1) return 0;
    // A step coprime with count walks every choice before repeating and never stays put.
    std::vector<int> steps;
    // 1 is coprime with every count, so steps is not empty and the modulo below has a divisor.
    for (int s = 1; s < count; ++s)
        if (std::gcd(s, count) == 1) steps.push_back(s);
    const std::uint32_t h = hashNumbers({}, salt);
    const long long step = steps[h % steps.size()];
    const long long offset = (h >> 8) % static_cast<std::uint32_t>(count);
    // With count 5, step 3 and offset 2, the numbers 0 to 4 give 2, 0, 3, 1, 4. A negative number
    // leaves a remainder of 0 or below, which the next line lifts into range: -1 gives -1, then 4.
    const long long i = (static_cast<long long>(number) * step + offset) % count;
    return static_cast<int>(i < 0 ? i + count : i);
}

Variation::Variation(const std::vector<int>& numbers, std::string_view salt)
    : state_(seedOf(numbers, salt)) {}

Variation::Variation(int number, std::string_view salt) : Variation(std::vector<int>{number}, salt) {}

std::uint32_t Variation::next() { return static_cast<std::uint32_t>(splitmix(state_) >> 32); }

// A count below 1 returns 0 without drawing, so the state, and with it every later choice, stays
// as it was.
int Variation::pick(int count) { return count < 1 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(count)); }

// The divisor is 2 to the power 32, one more than the largest draw, so 1 is not reached. chance(0)
// is therefore false and chance(1) true.
double Variation::unit() { return next() / 4294967296.0; }

double Variation::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

bool Variation::chance(double p) { return unit() < p; }

const std::vector<Color>& itemPalette() {
    static const std::vector<Color> palette = {
        house::coral, house::sky, house::sunflower, house::leaf, Color::rgb(0xB48CDE),
        Color::rgb(0xFF9F6B), Color::rgb(0x4FC3C9), Color::rgb(0xF58FB4), Color::rgb(0x8FBF4F),
        Color::rgb(0x8C6E5D),
    };
    return palette;
}

}  // namespace fl::art::draw

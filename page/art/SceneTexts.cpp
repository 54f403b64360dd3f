// Speech balloons and image texts, both centred on the origin, and the weather layers.
//
// Speech texts and image texts are always drawn under a solid tint, which paints every drawn
// pixel one colour: so balloons are outlines with nothing inside, and the lettering reads as a
// silhouette too (marks around a word stand clear of its letters).

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "page/art/SceneParts.hpp"
#include "platform/art/Params.hpp"

namespace framelo::scene {

namespace {

// Paints vector artwork for speech balloons, decorated words and whole-page rain or snow. Each of
// the three paint functions starts an empty Canvas, lets helpers add strokes and fills to it, and
// hands back the result with take(). Balloons and words are picked by the request's first number,
// counted from 1 into a list in the parameters, while weather is picked by the request's label. A
// choice that matches nothing ends in std::invalid_argument.
constexpr double kPi = std::numbers::pi;
constexpr double kBalloonLine = 3.5;

// Points along a closed outline, for cutting it into dashes.
std::vector<Point> roundedOutline(double x, double y, double w, double h, double r) {
    // Seven points 15 degrees apart make each corner, from the top right round to the top left;
    // the straight sides are the jumps between corners.
    std::vector<Point> pts;
    const double cx[] = {x + w - r, x + w - r, x + r, x + r};
    const double cy[] = {y + r, y + h - r, y + h - r, y + r};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 6; ++i) {
            const double a = -kPi / 2 + corner * kPi / 2 + i * kPi / 12;
            pts.emplace_back(cx[corner] + std::cos(a) * r, cy[corner] + std::sin(a) * r);
        }
    }
    // dashed() joins only neighbouring points, so without this repeated first point the top side
    // would stay undrawn.
    pts.push_back(pts.front());
    return pts;
}

// `left` carries over from one segment to the next, so dashes bend round corners instead of
// restarting there. With dash 9 and gap 6, a first segment of 20 takes 9 on, 6 off and 5 on,
// leaving 4 of the second dash for the next segment. `pts` must not be empty, and dash and gap
// must not both be 0, or the inner loop would make no progress.
void dashed(Canvas& c, const std::vector<Point>& pts, double dash, double gap, Color col, double width) {
    bool on = true;
    double left = dash;
    std::vector<Point> run{pts.front()};
    for (std::size_t i = 1; i < pts.size(); ++i) {
        Point a = pts[i - 1];
        const Point b = pts[i];
        double seg = std::hypot(b.first - a.first, b.second - a.second);
        while (seg > 1e-9) {
            const double step = std::min(seg, left);
            const double t = step / seg;
            const Point m{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
            if (on) run.push_back(m);
            seg -= step;
            left -= step;
            a = m;
            if (left <= 1e-9) {
                if (on && run.size() > 1) c.stroke(draw::polyline(run), col, width);
                on = !on;
                left = on ? dash : gap;
                run = {m};
            }
        }
    }
    // The outline can end partway through a dash, which the loop has not stroked yet.
    if (on && run.size() > 1) c.stroke(draw::polyline(run), col, width);
}

Point onEllipse(double rx, double ry, double deg) {
    const double a = deg * kPi / 180;
    return {std::cos(a) * rx, std::sin(a) * ry};
}

void roundBalloon(Canvas& c) {
    const double rx = 146, ry = 84;
    // The arc goes the long way from 112 to 136 degrees, leaving a 24 degree opening that the two
    // curves fill with a tail ending at (-112, 138). Body and tail are one path, so no line
    // crosses the tail's root.
    const Point a = onEllipse(rx, ry, 112), b = onEllipse(rx, ry, 136);
    draw::PathBuilder p;
    p.moveTo(a.first, a.second).arcTo(rx, ry, 0, true, false, b.first, b.second);
    p.quadTo(-90, 104, -112, 138).quadTo(-66, 114, a.first, a.second).close();
    c.stroke(p.take(), ink(), kBalloonLine);
}

void shoutBalloon(Canvas& c) {
    draw::Variation v(2, "shout");
    std::vector<Point> pts;
    const int spikes = 20;
    for (int i = 0; i < spikes * 2; ++i) {
        const double deg = i * 180.0 / spikes;
        const bool tip = i % 2 == 0;
        double rx = tip ? 170 : 150, ry = tip ? 110 : 92;
        // Only the tips vary. Point 14 also draws its two values before it is replaced, so the
        // later spikes do not depend on that override.
        if (tip) rx *= v.range(0.97, 1.04), ry *= v.range(0.96, 1.05);
        Point q = onEllipse(rx, ry, deg);
        if (i == 14) q = {-118, 160};  // the longest spike points at the speaker
        pts.push_back(q);
    }
    c.stroke(draw::polygon(pts), ink(), kBalloonLine);
}

void inputBox(Canvas& c) {
    dashed(c, roundedOutline(-110, -44, 220, 88, 12), 9, 6, fl::art::house::sky, 2);
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a three-byte character
// counts once.
std::size_t codepoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

void burstOutline(Canvas& c, double rx, double ry, std::uint32_t seed) {
    draw::Variation v(static_cast<int>(seed), "burst");
    std::vector<Point> pts;
    const int spikes = 14;
    for (int i = 0; i < spikes * 2; ++i) {
        const double f = i % 2 == 0 ? v.range(1.22, 1.42) : 1.02;
        pts.push_back(onEllipse(rx * f, ry * f, i * 180.0 / spikes));
    }
    c.stroke(draw::polygon(pts), ink(), 3);
}

void impactLines(Canvas& c, double rx, double ry) {
    for (int i = 0; i < 12; ++i) {
        const double deg = i * 30 + 15;
        // Drops 15, 165, 195 and 345 degrees, which leaves eight of the twelve lines.
        if (std::fmod(deg, 180) < 30 || std::fmod(deg, 180) > 150) continue;  // keep clear of the word's ends
        const Point a = onEllipse(rx * 1.1, ry * 1.1, deg), b = onEllipse(rx * 1.36, ry * 1.5, deg);
        c.inkLine(a.first, a.second, b.first, b.second, 4);
    }
}

void cornerSparkles(Canvas& c, double rx, double ry) {
    c.flat(draw::star(rx * 1.02, -ry * 0.95, 4, 16, 5), hex(0xFFE066), 2.5);
    c.flat(draw::star(-rx * 1.05, ry * 0.8, 4, 11, 3.5), hex(0xFFE066), 2.5);
}

void speedTrail(Canvas& c, double rx) {
    for (int i = 0; i < 3; ++i) c.inkLine(-rx * 1.5, -18 + i * 18, -rx * 1.12, -18 + i * 18, 4);
}

}  // namespace

Graphic paintBalloon(const PaintRequest& request) {
    const nlohmann::json& params = fl::art::paramsOf(request);
    Canvas c;
    // Comes before the number check because the input box needs neither a number nor a styles
    // list.
    if (params.value("part", "") == "inputbox") {
        inputBox(c);
        return c.take();
    }
    if (request.numbers.empty()) throw std::invalid_argument("a balloon needs its style");
    const nlohmann::json& styles = params.at("styles");
    const int n = request.numbers[0];
    if (n < 1 || n > static_cast<int>(styles.size())) throw std::invalid_argument("no balloon style " + std::to_string(n));
    const std::string style = styles.at(static_cast<std::size_t>(n - 1)).get<std::string>();
    if (style == "round") roundBalloon(c);
    else if (style == "shout") shoutBalloon(c);
    else throw std::invalid_argument("no balloon style \"" + style + "\"");
    return c.take();
}

Graphic paintLettering(const PaintRequest& request) {
    if (request.numbers.empty()) throw std::invalid_argument("an image text needs its number");
    const nlohmann::json& words = fl::art::paramsOf(request).at("words");
    const int n = request.numbers[0];
    if (n < 1 || n > static_cast<int>(words.size())) throw std::invalid_argument("no image text " + std::to_string(n));
    const nlohmann::json& entry = words.at(static_cast<std::size_t>(n - 1));
    const std::string word = entry.at("text").get<std::string>();
    const std::string mark = entry.value("mark", "");
    const auto fill = fl::art::house::parseColor(entry.value("fill", "white"));
    if (!fill) throw std::invalid_argument("a bad fill for image text " + std::to_string(n));

    const std::size_t len = codepoints(word);
    // Longer words get smaller letters. Three characters give size 106, rx 118.12 and ry 46.64;
    // six give size 78 and an rx of 169.12, cut to 150. The cut affects only the marks, since the
    // writing box below is 320 wide for any word.
    const double size = len <= 2 ? 124 : len == 3 ? 106 : len == 4 ? 90 : 78;
    // Half the word's width and height, as the brush faces set it.
    const double rx = std::min(150.0, 0.34 * size * static_cast<double>(len) + 10), ry = size * 0.44;

    Canvas c;
    if (mark == "burst") burstOutline(c, rx, ry, static_cast<std::uint32_t>(n));
    else if (mark == "impact") impactLines(c, rx, ry);
    else if (mark == "sparkle") cornerSparkles(c, rx, ry);
    else if (mark == "speed") speedTrail(c, rx);
    else if (!mark.empty()) throw std::invalid_argument("no lettering mark \"" + mark + "\"");

    c.write(word, -160, -ry * 1.25, 320, ry * 2.5, entry.value("pen", false) ? "pen" : "lettering", size, *fill, 5);
    return c.take();
}

Graphic paintWeather(const PaintRequest& request) {
    Canvas c;
    draw::Variation v(static_cast<int>(draw::hashNumbers({}, request.label)), "weather");
    if (request.label == "rain") {
        c.fill(draw::rect(0, 0, kPage, kPage), hex(0x4A5A7C, 0.16));
        for (int i = 0; i < 160; ++i) {
            // A streak of length 20 ends 5.6 further left and 20 lower. The longest moves about
            // 10.6 left, so one that starts 10 beyond the right edge can still reach the page.
            const double x = v.range(-20, kPage + 10), y = v.range(-30, kPage), len = v.range(18, 38);
            c.line(x, y, x - len * 0.28, y + len, hex(0xEEF6FF, v.range(0.55, 0.85)), v.range(2, 3.2));
        }
    } else if (request.label == "snow") {
        c.fill(draw::rect(0, 0, kPage, kPage), hex(0xDDE8F5, 0.1));
        for (int i = 0; i < 120; ++i) {
            const double x = v.range(0, kPage), y = v.range(0, kPage), r = v.range(2, 6.5);
            // The wider disc goes down first and leaves a blue-grey rim 1.2 wide round the white
            // flake.
            c.fill(draw::circle(x, y, r + 1.2), hex(0x8FA8C8, 0.35));
            c.fill(draw::circle(x, y, r), hex(0xFFFFFF, 0.9));
        }
    } else {
        throw std::invalid_argument("no weather \"" + request.label + "\"");
    }
    clipToPage(c.graphic(), 0);
    return c.take();
}

}  // namespace framelo::scene

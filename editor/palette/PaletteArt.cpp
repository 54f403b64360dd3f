/*
 * Paints the palettes' tool buttons as vector graphics: one painter, registered by name, builds a
 * whole button frame per request. It reads the icon, caption and toggle flag from the request's
 * parameters, picks the colours from the frame label, and passes them to the pictogram routine,
 * which chooses shapes by icon name. The helpers append to the same graphic, so the order of the
 * calls is the order of the shapes: a lit toggle's face first, then the pictogram, then the veil
 * of a disabled tool.
 */
#include "editor/palette/PaletteArt.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/art/Params.hpp"
#include "platform/art/Style.hpp"

namespace framelo {

namespace {

using namespace fl::art;
using draw::PathBuilder;

// A tool face is 64 x 56; the pictogram sits in its upper part, the caption under it.
constexpr double kFaceW = 64, kFaceH = 56, kFaceR = 14;
// Half of kFaceW across; 22 down keeps a disc of radius 13 between y 9 and y 35, clear of the
// caption box that starts at 39.
constexpr double kCx = 32, kCy = 22;

struct IconLook {
    Color line;     // strokes of the pictogram
    Color fill;     // its filled parts
    Color caption;  // the caption's colour
};

// An arrow head at (x, y) pointing along the angle (degrees, 0 to the right, clockwise).
draw::Path arrowHead(double x, double y, double angleDeg, double size) {
    // The two rear corners lie 0.5 radian either side of the backward direction. At angle 0 and
    // size 9 they fall about 7.9 behind the tip and 4.3 above and below it.
    const double a = angleDeg * std::numbers::pi / 180;
    const double back = a + std::numbers::pi;
    const double spread = 0.5;
    return draw::polygon({{x, y},
                          {x + size * std::cos(back - spread), y + size * std::sin(back - spread)},
                          {x + size * std::cos(back + spread), y + size * std::sin(back + spread)}});
}

void line(Graphic& g, double x1, double y1, double x2, double y2, const IconLook& look, double w = 3.5) {
    g.shapes.push_back(draw::stroked(draw::line(x1, y1, x2, y2), look.line, w));
}

// A rotation arrow about the pictogram's centre, clockwise (the display's positive turn) or
// not: three quarters of a circle with its head at the end.
void rotation(Graphic& g, bool clockwise, const IconLook& look) {
    // Clockwise, the arc runs from 200 to 450 degrees, so it ends at the bottom of the circle,
    // (32, 33).
    const double r = 11, from = 200, sweep = 250;
    auto at = [&](double deg) {
        // The other direction uses 180 - deg, which mirrors the arc about the vertical axis; both
        // arrows therefore end at the bottom.
        const double a = (clockwise ? deg : 180 - deg) * std::numbers::pi / 180;
        return draw::Point{kCx + r * std::cos(a), kCy + r * std::sin(a)};
    };
    std::vector<draw::Point> arc;
    // Steps of 10 degrees give 26 points; the 0.01 keeps the end point inside the loop condition.
    for (double d = from; d <= from + sweep + 0.01; d += 10) arc.push_back(at(d));
    g.shapes.push_back(draw::stroked(draw::polyline(arc), look.line, 3.5));
    // The tip is set 8 degrees past the end of the stroke, so that the head covers the blunt end
    // of the line.
    const auto [ex, ey] = at(from + sweep + 8);
    // The heading is the direction of travel at the arc's end: 540 degrees (left) clockwise, -360
    // (right) for the mirrored arc.
    const double tangent = clockwise ? from + sweep + 90 : 180 - (from + sweep) - 90;
    g.shapes.push_back(draw::filled(arrowHead(ex, ey, tangent, 9), look.line));
}

void cloud(Graphic& g, double cx, double cy, const IconLook& look) {
    draw::Path body = draw::blob(cx, cy, 14, 8, 7, 6, 0.18);
    g.shapes.push_back(draw::outlined(body, look.fill, look.line, 2.5));
}

// The pictogram of one tool, drawn about (kCx, kCy).
void pictogram(Graphic& g, const std::string& icon, const IconLook& look, bool lit) {
    // The two icons share the disc and the horizontal bar; the upright bar alone makes the plus.
    // An icon name that matches no branch adds no shapes, leaving just the caption.
    if (icon == "add" || icon == "remove") {
        g.shapes.push_back(draw::outlined(draw::circle(kCx, kCy, 13), look.fill, look.line, 2.5));
        line(g, kCx - 7, kCy, kCx + 7, kCy, look, 4);
        if (icon == "add") line(g, kCx, kCy - 7, kCx, kCy + 7, look, 4);
    } else if (icon == "mirror") {
        g.shapes.push_back(draw::outlined(draw::polygon({{kCx - 4, kCy - 12}, {kCx - 4, kCy + 11}, {kCx - 18, kCy + 11}}),
                                          look.fill, look.line, 2.5));
        // The mirrored half has an all-zero colour as its fill, so only its outline shows against
        // the filled left half.
        g.shapes.push_back(draw::outlined(draw::polygon({{kCx + 4, kCy - 12}, {kCx + 4, kCy + 11}, {kCx + 18, kCy + 11}}),
                                          Color{0, 0, 0, 0}, look.line, 2.5));
        // The mirror axis: dashes 3 long every 6, starting at y 8, 14, 20, 26 and 32.
        for (double y = kCy - 14; y < kCy + 13; y += 6) line(g, kCx, y, kCx, y + 3, look, 2);
    } else if (icon == "enlarge" || icon == "shrink") {
        const bool out = icon == "enlarge";
        g.shapes.push_back(draw::outlined(draw::rect(kCx - 6, kCy - 6, 12, 12, 2), look.fill, look.line, 2.5));
        // Four diagonal arrows, pointing outwards or inwards.
        for (int i = 0; i < 4; ++i) {
            // The index runs over the corners: 0 upper left, 1 upper right, 2 lower left, 3 lower
            // right. For 3 the shaft goes from (41, 31) to (48, 37).
            const double dx = (i % 2 == 0) ? -1 : 1, dy = (i < 2) ? -1 : 1;
            const double nearX = kCx + dx * 9, nearY = kCy + dy * 9, farX = kCx + dx * 16, farY = kCy + dy * 15;
            line(g, nearX, nearY, farX, farY, look, 2.5);
            const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
            // The head goes to the far end for enlarge; for shrink it goes to the near end and is
            // turned by 180 degrees to face the square.
            if (out) g.shapes.push_back(draw::filled(arrowHead(farX + dx, farY + dy, angle, 6), look.line));
            else g.shapes.push_back(draw::filled(arrowHead(nearX - dx, nearY - dy, angle + 180, 6), look.line));
        }
    } else if (icon == "rotateplus" || icon == "rotateminus") {
        rotation(g, icon == "rotateplus", look);
    } else if (icon == "black" || icon == "white") {
        const Color swatch = icon == "black" ? house::black : house::white;
        g.shapes.push_back(draw::outlined(draw::circle(kCx, kCy, 13), swatch, look.line, 2.5));
    } else if (icon == "fullset") {
        // A lit toggle's star is white, to stand out from the coral face laid under it.
        g.shapes.push_back(draw::outlined(draw::star(kCx, kCy + 1, 5, 15, 7), lit ? house::white : house::sunflower,
                                          look.line, 2.5));
    } else if (icon == "rain") {
        cloud(g, kCx, kCy - 5, look);
        for (int i = -1; i <= 1; ++i) line(g, kCx + i * 8, kCy + 6, kCx + i * 8 - 3, kCy + 13, look, 2.5);
    } else if (icon == "snow") {
        // Three full strokes, 60 degrees apart, make the six arms; the disc comes after them and
        // covers their crossing.
        for (int i = 0; i < 3; ++i) {
            const double a = i * std::numbers::pi / 3;
            line(g, kCx - 13 * std::cos(a), kCy - 13 * std::sin(a), kCx + 13 * std::cos(a), kCy + 13 * std::sin(a), look, 3);
        }
        g.shapes.push_back(draw::outlined(draw::circle(kCx, kCy, 4), look.fill, look.line, 2));
    } else if (icon == "removebg") {
        g.shapes.push_back(draw::outlined(draw::rect(kCx - 15, kCy - 12, 30, 24, 3), look.fill, look.line, 2.5));
        g.shapes.push_back(draw::outlined(draw::polygon({{kCx - 12, kCy + 9}, {kCx - 3, kCy - 2}, {kCx + 4, kCy + 9}}),
                                          look.line, look.line, 1));
        line(g, kCx + 6, kCy - 17, kCx + 18, kCy - 5, look, 3);
        line(g, kCx + 18, kCy - 17, kCx + 6, kCy - 5, look, 3);
    }
}

Graphic toolIcon(const PaintRequest& r) {
    // A missing key falls back to an empty string or false, so a tool without a toggle entry is an
    // ordinary enable/disable tool.
    const nlohmann::json& p = paramsOf(r);
    const std::string icon = p.value("icon", std::string());
    const std::string caption = p.value("caption", std::string());
    const bool toggle = p.value("toggle", false);
    // Frame 1 is the tool enabled (a toggle: off), frame 2 disabled (a toggle: on).
    const bool second = r.label == "disabled" || r.label == "lit";
    Graphic g;
    IconLook look{house::ink, house::sky, house::ink};
    if (toggle && second) {
        // A lit toggle takes the primary face.
        g.shapes.push_back(draw::outlined(draw::rect(0, 0, kFaceW, kFaceH, kFaceR), house::coral, house::ink, house::uiOutline));
        look = {house::ink, house::white, house::ink};
    } else if (!toggle && second) {
        look = {house::stone, draw::lighten(house::stone, 0.5), house::stone};
    }
    // Add and remove have fills of their own, except when disabled: then the grey look chosen
    // above must stay. The next line makes the same test in another form.
    if (icon == "add") look.fill = second && !toggle ? look.fill : house::leaf;
    if (icon == "remove" && !(second && !toggle)) look.fill = house::coral;
    pictogram(g, icon, look, toggle && second);
    // A copy, so the size and colour set here do not reach the shared preset. The preset must
    // exist, because the result is dereferenced at once.
    house::TextPreset preset = *house::textPreset("button");
    preset.style.size = 12;
    preset.style.color = look.caption;
    g.texts.push_back(draw::centredText(caption, 0, 39, kFaceW, 15, preset));
    if (!toggle && second) {
        // A disabled tool is veiled as a whole, so it reads as unavailable at a glance.
        g.shapes.push_back(draw::filled(draw::rect(2, 2, kFaceW - 4, kFaceH - 4, kFaceR - 2), draw::withAlpha(house::cream, 0.35)));
    }
    return g;
}

}  // namespace

// The name is the key by which the art asks for this painter; the two must stay the same.
void registerPalettePainters() { registerPainter("palette.tool", toolIcon); }

}  // namespace framelo

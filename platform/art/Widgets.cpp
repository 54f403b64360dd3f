/*
 * Builds the standard interface pieces as Graphic values from the house colours, sizes and text
 * presets. The drawing functions share no state: each returns a new Graphic, with shapes added
 * from back to front and texts in their own list. buttonStyle and buttonSize translate names into
 * the values a Button carries, and append joins finished pieces into one picture.
 */
#include "platform/art/Widgets.hpp"

#include <algorithm>

#include "platform/art/Draw.hpp"

namespace fl::art::widgets {

using namespace fl::art::draw;

namespace {

// The same shape moved down by shadowOffset, so a face drawn over it leaves a strip of 3 showing
// along the bottom.
Shape dropShadow(double x, double y, double w, double h, double radius) {
    return filled(rect(x, y + house::shadowOffset, w, h, radius), withAlpha(house::ink, house::shadowAlpha));
}

house::TextPreset controlText(double size, Color color) {
    // Dereferenced without a check, so textPreset must go on knowing "button"; card relies on
    // "title" and "body" in the same way.
    house::TextPreset p = *house::textPreset("button");
    p.style.size = size;
    p.style.color = color;
    return p;
}

}  // namespace

std::optional<ButtonStyle> buttonStyle(std::string_view name) {
    if (name == "primary") return ButtonStyle::Primary;
    if (name == "secondary") return ButtonStyle::Secondary;
    if (name == "muted") return ButtonStyle::Muted;
    if (name == "accent") return ButtonStyle::Accent;
    if (name == "success") return ButtonStyle::Success;
    return std::nullopt;
}

// The values are width, height and font size, in the order button() unpacks them.
std::optional<ButtonSize> buttonSize(std::string_view name) {
    if (name == "small") return ButtonSize{96, 44, 20};
    if (name == "medium") return ButtonSize{160, 56, 22};
    if (name == "large") return ButtonSize{220, 64, 26};
    if (name == "wide") return ButtonSize{340, 60, 24};
    return std::nullopt;
}

Graphic button(const Button& b) {
    // These starting values are the Primary look, which is why its case changes nothing; Muted and
    // Accent also switch the label to ink.
    Color face = house::coral, label = house::white;
    switch (b.style) {
        case ButtonStyle::Primary: break;
        case ButtonStyle::Secondary: face = house::sky; break;
        case ButtonStyle::Muted: face = house::stone, label = house::ink; break;
        case ButtonStyle::Accent: face = house::sunflower, label = house::ink; break;
        case ButtonStyle::Success: face = house::leaf; break;
    }
    const auto [w, h, fontSize] = b.size;
    Graphic g;
    g.shapes.push_back(dropShadow(b.x, b.y, w, h, house::buttonRadius));
    g.shapes.push_back(outlined(rect(b.x, b.y, w, h, house::buttonRadius), face, house::ink, house::uiOutline));
    if (!b.label.empty()) g.texts.push_back(centredText(b.label, b.x, b.y, w, h, controlText(fontSize, label)));
    return g;
}

Graphic card(const Card& c) {
    // A missing position centres the card on the screen: a width of 400 gives x = (480 - 400) / 2
    // = 40.
    const double x = c.x.value_or((house::screenWidth - c.w) / 2);
    const double y = c.y.value_or((house::screenHeight - c.h) / 2);
    Graphic g;
    g.shapes.push_back(dropShadow(x, y, c.w, c.h, house::cardRadius));
    g.shapes.push_back(outlined(rect(x, y, c.w, c.h, house::cardRadius), c.fill, house::ink, house::uiOutline));
    // Where the body starts: 24 below the card's edge, or 18 below the rule when there is a title.
    double top = y + 24;
    if (!c.title.empty()) {
        const house::TextPreset title = *house::textPreset("title");
        const double lh = lineHeight(title.style.size);
        g.texts.push_back(centredText(c.title, x + 20, y + 18, c.w - 40, lh, title));
        const double rule = y + 18 + lh + 10;
        g.shapes.push_back(stroked(line(x + 24, rule, x + c.w - 24, rule), house::stone, house::uiOutline));
        top = rule + 18;
    }
    if (!c.body.empty()) {
        house::TextPreset body = *house::textPreset("body");
        body.style.align = Align::Center;
        // The bottom of the card is left to the row of buttons.
        g.texts.push_back(text(c.body, x + 28, top, c.w - 56, std::max(0.0, y + c.h - 92 - top), body));
    }
    return g;
}

Graphic panel(const Panel& p) {
    Graphic g;
    g.shapes.push_back(outlined(rect(p.x, p.y, p.w, p.h, p.radius), p.fill, house::ink, house::uiOutline));
    return g;
}

Graphic tile(const Tile& t) {
    Graphic g;
    const double radius = 12;
    g.shapes.push_back(dropShadow(t.x, t.y, t.size, t.size, radius));
    // A lit tile ignores its own fill.
    g.shapes.push_back(outlined(rect(t.x, t.y, t.size, t.size, radius), t.lit ? house::coral : t.fill,
                                house::ink, house::uiOutline));
    return g;
}

Graphic scrim(double w, double h) {
    Graphic g;
    g.shapes.push_back(filled(rect(0, 0, w, h), house::scrim));
    return g;
}

Graphic lock(double cx, double cy, double size, Color fill) {
    // Measures the body up from the bottom edge at cy + size / 2: for size 50 it is 40 wide and 28
    // high, and its top lies at cy - 3.
    const double bw = size * 0.8, bh = size * 0.56, top = cy + size / 2 - bh;
    const double sr = size * 0.26;  // shackle radius
    Graphic g;
    PathBuilder shackle;
    shackle.moveTo(cx - sr, top).lineTo(cx - sr, top - size * 0.12);
    // The ends are two radii apart, so the arc is a half circle, and the sweep flag takes it over
    // the top. For size 50 it peaks at cy - 22.
    shackle.arcTo(sr, sr, 0, false, true, cx + sr, top - size * 0.12).lineTo(cx + sr, top);
    g.shapes.push_back(stroked(shackle.take(), house::ink, std::max(2.0, size * 0.1)));
    // Added after the shackle, so the body covers the ends of its legs.
    g.shapes.push_back(outlined(rect(cx - bw / 2, top, bw, bh, size * 0.1), fill, house::ink, house::uiOutline));
    g.shapes.push_back(filled(circle(cx, top + bh * 0.45, size * 0.07), house::ink));
    return g;
}

// The added shapes follow those already there and so lie above them. more must be a different
// object from into, since a vector cannot insert a range of itself.
void append(Graphic& into, const Graphic& more) {
    into.shapes.insert(into.shapes.end(), more.shapes.begin(), more.shapes.end());
    into.texts.insert(into.texts.end(), more.texts.begin(), more.texts.end());
}

}  // namespace fl::art::widgets

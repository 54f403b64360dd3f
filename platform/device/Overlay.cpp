#include "platform/device/Overlay.hpp"

#include <algorithm>

namespace fl::overlay {
namespace {

art::Shape roundedBox(const Area& a, double r, art::Color fill) {
    using Op = art::PathCmd::Op;
    art::Shape s;
    s.fill = art::Paint::solid(fill);
    r = std::min({r, a.w / 2, a.h / 2});
    const double k = 0.5523 * r;  // a quarter circle as one curve
    const double x0 = a.x, y0 = a.y, x1 = a.x + a.w, y1 = a.y + a.h;
    auto cmd = [&](Op op, std::initializer_list<double> v) {
        art::PathCmd c;
        c.op = op;
        std::copy(v.begin(), v.end(), c.v);
        s.path.push_back(c);
    };
    cmd(Op::Move, {x0 + r, y0});
    cmd(Op::Line, {x1 - r, y0});
    if (r > 0) cmd(Op::Curve, {x1 - r + k, y0, x1, y0 + r - k, x1, y0 + r});
    cmd(Op::Line, {x1, y1 - r});
    if (r > 0) cmd(Op::Curve, {x1, y1 - r + k, x1 - r + k, y1, x1 - r, y1});
    cmd(Op::Line, {x0 + r, y1});
    if (r > 0) cmd(Op::Curve, {x0 + r - k, y1, x0, y1 - r + k, x0, y1 - r});
    cmd(Op::Line, {x0, y0 + r});
    if (r > 0) cmd(Op::Curve, {x0, y0 + r - k, x0 + r - k, y0, x0 + r, y0});
    cmd(Op::Close, {});
    return s;
}

}  // namespace

Panel& Panel::box(Area a, art::Color fill, double radius) {
    graphic.shapes.push_back(roundedBox(a, radius, fill));
    return *this;
}

Panel& Panel::text(const std::string& s, Area a, double size, art::Color colour, art::Align align, bool bold) {
    art::StaticText t;
    t.text = s;
    t.style.size = size;
    t.style.color = colour;
    t.style.align = align;
    t.style.bold = bold;
    t.x = a.x;
    t.y = a.y + std::max(0.0, (a.h - size * 1.3) / 2);  // one line, centred in the box
    t.w = a.w;
    t.h = a.h;
    graphic.texts.push_back(std::move(t));
    return *this;
}

Panel& Panel::button(const std::string& label, Area a, art::Color fill, art::Color labelColour,
                     std::function<void()> tap) {
    box(a, fill, 8);
    text(label, a, 20, labelColour, art::Align::Center, true);
    buttons.push_back(Button{label, a, std::move(tap)});
    return *this;
}

bool Panel::tapAt(double x, double y) const {
    if (!area.contains(x, y)) return false;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (it->area.contains(x, y)) {
            // The action may replace or hide this very panel; run a copy.
            auto action = it->onTap;
            if (action) action();
            return true;
        }
    }
    auto action = onTap;
    if (action) action();
    return true;
}

void RecordingOverlay::show(Panel panel) {
    hide(panel.id);
    panels_.push_back(std::move(panel));
}

void RecordingOverlay::hide(const std::string& id) {
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.id == id; }),
                  panels_.end());
}

const Panel* RecordingOverlay::find(const std::string& id) const {
    for (const Panel& p : panels_)
        if (p.id == id) return &p;
    return nullptr;
}

std::vector<std::string> RecordingOverlay::ids() const {
    std::vector<std::string> out;
    for (const Panel& p : panels_) out.push_back(p.id);
    return out;
}

std::vector<std::string> RecordingOverlay::texts(const std::string& id) const {
    std::vector<std::string> out;
    if (const Panel* p = find(id))
        for (const art::StaticText& t : p->graphic.texts) out.push_back(t.text);
    return out;
}

bool RecordingOverlay::tap(const std::string& id, const std::string& label) {
    const Panel* p = find(id);
    if (!p) return false;
    for (const Button& b : p->buttons) {
        if (b.label != label) continue;
        // The action may replace or hide this very panel; run a copy.
        auto action = b.onTap;
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace fl::overlay

/*
 * Builds panels out of shapes, texts and buttons, and decides what a tap on one does. The drawing
 * helpers append to the panel's graphic and return the panel, so calls can be chained and later
 * ones come later in its lists. RecordingOverlay keeps shown panels in a list, bottom first, and
 * runs their actions by label without a screen.
 */
#include "platform/device/Overlay.hpp"

#include <algorithm>

#include "platform/art/Draw.hpp"

namespace fl::overlay {

Panel& Panel::box(Area a, art::Color fill, double radius) {
    graphic.shapes.push_back(art::draw::filled(art::draw::rect(a.x, a.y, a.w, a.h, radius), fill));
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
    // A line is taken as 1.3 times the font size: size 20 in a box 56 high starts (56 - 26) / 2 =
    // 15 down. Text taller than its box starts at the top.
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
    // Searched backwards, so where buttons overlap the one added last wins.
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
    // Removing the old panel first keeps ids unique and moves a panel shown again to the top.
    hide(panel.id);
    panels_.push_back(std::move(panel));
}

void RecordingOverlay::hide(const std::string& id) {
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.id == id; }),
                  panels_.end());
}

// The pointer holds only until the next show() or hide(), which change the list.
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
        // The first button with the label is taken, and it counts as tapped even when it has no
        // action.
        if (b.label != label) continue;
        // The action may replace or hide this very panel; run a copy.
        auto action = b.onTap;
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace fl::overlay

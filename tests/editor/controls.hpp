#pragma once
// What a writer can press on a screen, with where it stands: every shown object that listens
// for presses or releases. The stage's own objects are left out, being what lies under them.

#include <string>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Events.hpp"

namespace framelo::test {

struct Control {
    std::string name;
    fl::Rect bounds;  // in `space`'s coordinates
};

inline void controlsBelow(const fl::DisplayObject& from, const fl::DisplayObject* except, const fl::DisplayObject& space,
                          std::vector<Control>& out) {
    if (!from.visible() || &from == except) return;
    if (from.mouseEnabled() && (from.hasListener(fl::EventType::Press) || from.hasListener(fl::EventType::Release))) {
        const fl::Rect b = from.getBounds(&space);
        if (b.w > 0 && b.h > 0) out.push_back({from.name(), b});
    }
    if (!from.mouseChildren()) return;
    for (const auto& child : from.children()) controlsBelow(*child, except, space, out);
}

// The controls of `screen` (itself left out: a screen takes no press of its own here).
inline std::vector<Control> controlsOf(const fl::DisplayObject& screen, const fl::DisplayObject* except,
                                       const fl::DisplayObject& space) {
    std::vector<Control> out;
    for (const auto& child : screen.children()) controlsBelow(*child, except, space, out);
    return out;
}

// The names of the controls that stand over `area`.
inline std::vector<std::string> controlsOver(const std::vector<Control>& controls, const fl::Rect& area) {
    std::vector<std::string> out;
    for (const Control& c : controls)
        if (c.bounds.intersects(area)) out.push_back(c.name);
    return out;
}

}  // namespace framelo::test

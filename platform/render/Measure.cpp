/*
 * Works out extents as upright boxes, uniting those of the parts; they can be larger than what is
 * really painted. shapeBounds and graphicBounds measure art in its own coordinates, while
 * contentBounds walks live objects, multiplying matrices on the way down so that each box lands
 * directly in the target space.
 */
#include "platform/render/Measure.hpp"

#include <algorithm>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/TextLayout.hpp"

namespace fl::render {

Rect shapeBounds(const art::Shape& s) {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto add = [&](double x, double y) {
        if (!any) { l = r = x; t = b = y; any = true; return; }
        l = std::min(l, x); r = std::max(r, x);
        t = std::min(t, y); b = std::max(b, y);
    };
    for (const art::PathCmd& c : s.path) {
        switch (c.op) {
            case art::PathCmd::Op::Move:
            case art::PathCmd::Op::Line: add(c.v[0], c.v[1]); break;
            // A curve stays within the hull of its start, control and end points, so the box is
            // never too small, though it may be too large.
            case art::PathCmd::Op::Curve: add(c.v[0], c.v[1]); add(c.v[2], c.v[3]); add(c.v[4], c.v[5]); break;
            case art::PathCmd::Op::Close: break;
        }
    }
    if (!any) return {};
    double grow = s.stroke.visible() ? s.lineWidth / 2 : 0;
    // A line without width or height still has an extent to be found by.
    return {l - grow, t - grow, std::max(r - l + 2 * grow, 1e-9), std::max(b - t + 2 * grow, 1e-9)};
}

Rect graphicBounds(const art::Graphic& g) {
    Rect out;
    for (const art::Shape& s : g.shapes) out = out.united(shapeBounds(s));
    for (const art::StaticText& t : g.texts) {
        if (t.text.empty()) continue;
        auto layout = staticTextLayout(t);
        Rect r = layout->logical();
        r.x += t.x;
        r.y += t.y;
        // The full outlineWidth, not half as for shapes, because letters are stroked at twice that
        // width.
        double grow = t.outlineWidth;
        r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
        out = out.united(r);
    }
    return out;
}

// m already includes o's own placement, and o's own visibility is not asked, only that of its
// children.
Rect contentBounds(const DisplayObject& o, const Matrix& m) {
    Rect out;
    if (const auto* s = o.asShape()) {
        const Rect& b = s->localBounds();
        if (!b.empty()) out = m.mapRect(b);
    } else if (const auto* f = o.asTextField()) {
        if (!f->box().empty()) out = m.mapRect(f->box());
    }
    for (const auto& c : o.children()) {
        if (!c->visible() || c->isMasking()) continue;
        out = out.united(contentBounds(*c, m * c->localMatrix()));
    }
    if (o.mask() && !out.empty()) {
        const DisplayObject& mk = *o.mask();
        // Undoing o's placement and applying the mask's maps the mask into the target: with shifts
        // of 100 in m, 10 for o and 15 for the mask, it lands at 105.
        Matrix mm = mk.top() == o.top() ? m * o.globalMatrix().inverted() * mk.globalMatrix()
                                        : m * o.localMatrix().inverted() * mk.localMatrix();
        out = out.intersected(contentBounds(mk, mm));
    }
    return out;
}

}  // namespace fl::render

/*
 * Finds the display object under a point by asking cairo whether the point lies on a drawn path.
 * pick starts a Picker, which walks the tree front to back, carries the point into each object's
 * coordinates by inverting local matrices, and stacks the holders from which resolve chooses who
 * takes the touch. Masks go through insideMask, which moves the point into the mask's space for
 * maskContains. The path tests share one cairo context without a lock, so they must not run on
 * several threads at once.
 */
#include "platform/render/HitTest.hpp"

#include <cairo.h>

#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/TextLayout.hpp"

namespace fl::render {

namespace {

// Made on first use and kept for good. One pixel is enough, since cairo_in_fill and
// cairo_in_stroke work on the path alone and ignore surface size and clip.
cairo_t* scratch() {
    static cairo_t* cr = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        return c;
    }();
    return cr;
}

// A mask counts the filled area of each shape, whatever its paint; outlines do not mask.
bool hitsShape(const art::Shape& s, Point p, bool asMask) {
    bool fill = asMask || s.fill.visible();
    bool stroke = !asMask && s.stroke.visible() && s.lineWidth > 0;
    if (!fill && !stroke) return false;
    cairo_t* cr = scratch();
    cairo_new_path(cr);
    appendPath(cr, s);
    bool in = false;
    if (fill) {
        cairo_set_fill_rule(cr, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        in = cairo_in_fill(cr, p.x, p.y);
    }
    if (!in && stroke) {
        cairo_set_line_width(cr, s.lineWidth);
        in = cairo_in_stroke(cr, p.x, p.y);
    }
    cairo_new_path(cr);
    return in;
}

// Takes the whole layout box, gaps between letters included, widened by the outline: a layout from
// 0 to 30 placed at x = 10 with outlineWidth 2 spans 8 to 42.
bool hitsTexts(const Shape& shape, Point p) {
    const art::Graphic& g = shape.graphic();
    for (size_t i = 0; i < g.texts.size(); ++i) {
        const art::StaticText& t = g.texts[i];
        if (t.text.empty()) continue;
        Rect r = shape.textLayout(i).logical();
        r.x += t.x - t.outlineWidth;
        r.y += t.y - t.outlineWidth;
        r.w += 2 * t.outlineWidth;
        r.h += 2 * t.outlineWidth;
        if (r.contains(p)) return true;
    }
    return false;
}

// p is in o's own coordinates. Visibility is not asked, so a hidden object still masks.
bool maskContains(const DisplayObject& o, Point p) {
    if (const Shape* s = o.asShape()) {
        const Rect& b = s->localBounds();
        if (!b.contains(p)) return false;
        for (const art::Shape& sh : s->graphic().shapes)
            if (hitsShape(sh, p, true)) return true;
        return hitsTexts(*s, p);
    }
    if (const TextField* f = o.asTextField()) {
        if (f->box().contains(p)) return true;
    }
    for (const auto& c : o.children()) {
        const Matrix& m = c->localMatrix();
        if (!m.invertible()) continue;
        if (maskContains(*c, m.inverted().apply(p))) return true;
    }
    return false;
}

struct Picker {
    Point top;
    std::vector<const DisplayObject*> stack;

    // The object that takes a touch on the leaf at the top of the stack: the deepest
    // mouse-enabled object that is not a picture, unless a holder keeps its children's touches.
    const DisplayObject* resolve() const {
        // If stack[1] of three keeps its children's touches, cut is 1 and the leaf is passed over;
        // with no such holder, cut stays at the leaf.
        size_t cut = stack.size() - 1;
        for (size_t i = 0; i + 1 < stack.size(); ++i) {
            if (!stack[i]->mouseChildren()) {
                cut = i;
                break;
            }
        }
        for (size_t i = cut + 1; i-- > 0;) {
            const DisplayObject* o = stack[i];
            if (o->kind() != DisplayObject::Kind::Shape && o->mouseEnabled()) return o;
        }
        // With no taker, search goes on to what is drawn further back, so the touch falls through.
        return nullptr;
    }

    const DisplayObject* search(const DisplayObject& node, Point inParent) {
        if (!node.visible() || node.isMasking()) return nullptr;
        // A disabled holder is still entered while its children may take touches; a disabled Shape
        // is skipped, leaving what lies behind it to be found.
        if (!node.mouseEnabled() && (!node.mouseChildren() || node.kind() == DisplayObject::Kind::Shape))
            return nullptr;
        const Matrix& m = node.localMatrix();
        if (!m.invertible()) return nullptr;
        Point p = m.inverted().apply(inParent);
        if (node.mask() && !insideMask(node, inParent, top)) return nullptr;

        // resolve reads the stack, so the node goes on before its own tests and comes off on the
        // way out.
        stack.push_back(&node);
        const DisplayObject* found = nullptr;
        if (const Shape* s = node.asShape()) {
            if (s->localBounds().contains(p)) {
                bool hit = false;
                for (const art::Shape& sh : s->graphic().shapes)
                    if ((hit = hitsShape(sh, p, false))) break;
                if (hit || hitsTexts(*s, p)) found = resolve();
            }
        } else if (const TextField* f = node.asTextField()) {
            if (f->box().contains(p)) found = resolve();
        }
        const auto& kids = node.children();
        // Later children are drawn over earlier ones, so the last is tried first.
        for (size_t i = kids.size(); !found && i-- > 0;) found = search(*kids[i], p);
        stack.pop_back();
        return found;
    }
};

}  // namespace

// Adds to whatever path cr already holds, through the matrix set at the time of the call.
void appendPath(cairo_t* cr, const art::Shape& shape) {
    for (const art::PathCmd& c : shape.path) {
        switch (c.op) {
            case art::PathCmd::Op::Move: cairo_move_to(cr, c.v[0], c.v[1]); break;
            case art::PathCmd::Op::Line: cairo_line_to(cr, c.v[0], c.v[1]); break;
            case art::PathCmd::Op::Curve: cairo_curve_to(cr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
            case art::PathCmd::Op::Close: cairo_close_path(cr); break;
        }
    }
}

bool hitsGraphic(const art::Graphic& graphic, Point p) {
    for (const art::Shape& s : graphic.shapes)
        if (hitsShape(s, p, false)) return true;
    Shape tmp(&graphic);
    return hitsTexts(tmp, p);
}

bool insideMask(const DisplayObject& masked, Point inParent, Point inTop) {
    const DisplayObject& mk = *masked.mask();
    Point p;
    // Under a common top the mask may sit anywhere in the tree, so its global matrix is used;
    // otherwise it is placed as if in masked's own holder. The caller makes sure that masked has a
    // mask.
    if (mk.top() == masked.top()) {
        Matrix g = mk.globalMatrix();
        if (!g.invertible()) return false;
        p = g.inverted().apply(inTop);
    } else {
        const Matrix& l = mk.localMatrix();
        if (!l.invertible()) return false;
        p = l.inverted().apply(inParent);
    }
    return maskContains(mk, p);
}

DisplayObject* pick(const DisplayObject& root, Point p) {
    Picker picker{p, {}};
    return const_cast<DisplayObject*>(picker.search(root, p));
}

}  // namespace fl::render

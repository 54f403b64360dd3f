#include "platform/render/Renderer.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/HitTest.hpp"
#include "platform/render/Measure.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/render/Workers.hpp"

namespace fl::render {

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

// A solid tint keeps each paint's transparency and replaces its colour.
art::Color shade(const art::Color& c, const art::Color* tint) {
    if (!tint) return c;
    return {tint->r, tint->g, tint->b, c.a * tint->a};
}

void setSource(cairo_t* cr, const art::Paint& p, double alpha, const art::Color* tint) {
    if (p.kind == art::Paint::Kind::Solid) {
        art::Color c = shade(p.color, tint);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
        return;
    }
    cairo_pattern_t* pat = p.kind == art::Paint::Kind::Linear
                               ? cairo_pattern_create_linear(p.x0, p.y0, p.x1, p.y1)
                               : cairo_pattern_create_radial(p.x0, p.y0, p.r0, p.x1, p.y1, p.r1);
    for (const art::GradientStop& s : p.stops) {
        art::Color c = shade(s.color, tint);
        cairo_pattern_add_color_stop_rgba(pat, s.offset, c.r, c.g, c.b, c.a * alpha);
    }
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
}

void setColour(cairo_t* cr, const art::Color& colour, double alpha, const art::Color* tint) {
    art::Color c = shade(colour, tint);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

// One screen pixel in the units of the space that m maps to the screen.
double screenPixel(const Matrix& m) { return 1 / std::sqrt(std::fabs(m.determinant())); }

struct MaskPart {
    Matrix m;                          // mask part's coordinates to the device
    const art::Shape* shape = nullptr; // or a box:
    Rect box;
};

void gatherMask(const DisplayObject& o, const Matrix& m, std::vector<MaskPart>& out) {
    if (const Shape* s = o.asShape()) {
        for (const art::Shape& sh : s->graphic().shapes)
            if (!sh.path.empty()) out.push_back({m, &sh, {}});
        const art::Graphic& g = s->graphic();
        for (size_t i = 0; i < g.texts.size(); ++i) {
            if (g.texts[i].text.empty()) continue;
            Rect r = s->textLayout(i).logical();
            r.x += g.texts[i].x;
            r.y += g.texts[i].y;
            out.push_back({m, nullptr, r});
        }
    } else if (const TextField* f = o.asTextField()) {
        out.push_back({m, nullptr, f->box()});
    }
    for (const auto& c : o.children()) {
        Matrix cm = m * c->localMatrix();
        if (cm.invertible()) gatherMask(*c, cm, out);
    }
}

void appendPart(cairo_t* cr, const MaskPart& part) {
    setMatrix(cr, part.m);
    if (part.shape) appendPath(cr, *part.shape);
    else cairo_rectangle(cr, part.box.x, part.box.y, part.box.w, part.box.h);
}

Rect partBounds(const MaskPart& part) {
    return part.m.mapRect(part.shape ? shapeBounds(*part.shape) : part.box);
}

}  // namespace

namespace {

// One look of a picture at device resolution: its scale and angle, sub-pixel offset and tint.
struct Look {
    Bitmap bitmap;
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    int x0 = 0, y0 = 0;
    bool tinted = false;
    art::Color tint;
    int ox = 0, oy = 0, ow = 0, oh = 0;  // a rectangle of it all opaque: copied, not blended
    std::uint64_t used = 0;  // the screen frame it was last drawn in
    std::size_t bytes() const { return static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4; }
};

}  // namespace

// The looks a picture was drawn in on screen. An animating clip shows the same few looks over and
// over (a pulse, a loop of a tween, eyes that blink by coming back), so looks seen are kept,
// within one budget for the whole screen. A look gives way only once it has not been drawn for
// a while: when the budget holds only looks still in use, a new look is drawn directly instead
// of taking the place of one that comes back in the next cycle (which would make a picture every
// frame for good).
struct ShapeCache {
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;
    std::vector<Look> looks;
    int worth = -1;  // whether the picture is costly enough to keep: -1 not yet known
};

namespace {

constexpr long kMaxCachedPixels = 1600 * 1600;
constexpr std::size_t kMaxLooks = 64;          // of one picture
constexpr std::size_t kKeptBudget = 8u << 20;  // bytes of every kept look; each picture's first may go past
// Frames a look must go undrawn before it gives way: longer than the loops of an animating
// screen (the longest, a blink, comes back every 72 frames), short of a screen left behind.
constexpr std::uint64_t kStaleFrames = 150;

struct Kept {
    std::unordered_set<ShapeCache*> caches;
    std::size_t bytes = 0;
    std::uint64_t frame = 1;
    std::uint64_t made = 0;
};

Kept& kept() {
    static Kept k;
    return k;
}

bool stale(const Look& l) { return l.used + kStaleFrames < kept().frame; }

void drop(ShapeCache& c, std::size_t i) {
    kept().bytes -= c.looks[i].bytes();
    c.looks.erase(c.looks.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t oldest(const ShapeCache& c) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < c.looks.size(); ++i)
        if (c.looks[i].used < c.looks[at].used) at = i;
    return at;
}

// Gives up the least recently drawn look of the screen that has gone undrawn for a while.
bool evictOne() {
    ShapeCache* best = nullptr;
    std::size_t bestAt = 0;
    for (ShapeCache* c : kept().caches) {
        for (std::size_t i = 0; i < c->looks.size(); ++i) {
            const Look& l = c->looks[i];
            if (!stale(l)) continue;
            if (!best || l.used < best->looks[bestAt].used) best = c, bestAt = i;
        }
    }
    if (!best) return false;
    drop(*best, bestAt);
    return true;
}

// Room for one more look of `bytes` in c, or null when the look is to be drawn directly. A
// picture's first look is always kept; another only where stale looks leave room for it.
Look* newLook(ShapeCache& c, std::size_t bytes) {
    if (!c.looks.empty() && c.looks.size() >= kMaxLooks) {
        const std::size_t at = oldest(c);
        if (!stale(c.looks[at])) return nullptr;
        drop(c, at);
    }
    while (kept().bytes + bytes > kKeptBudget && evictOne()) {}
    if (!c.looks.empty() && kept().bytes + bytes > kKeptBudget) return nullptr;
    c.looks.emplace_back();
    return &c.looks.back();
}

}  // namespace

ShapeCache::ShapeCache() { kept().caches.insert(this); }

ShapeCache::~ShapeCache() {
    for (const Look& l : looks) kept().bytes -= l.bytes();
    kept().caches.erase(this);
}

KeptPictures keptPictures() {
    KeptPictures k;
    k.made = kept().made;
    k.bytes = kept().bytes;
    k.budget = kKeptBudget;
    for (const ShapeCache* c : kept().caches) k.looks += c->looks.size();
    return k;
}

namespace {

// Whether every pixel of the picture is painted by one fill or one stroke at most, so fading
// each paint gives the same as fading the picture as a whole.
bool paintsOnce(const art::Graphic& g) {
    if (g.shapes.size() + g.texts.size() > 1) return false;
    for (const art::Shape& s : g.shapes)
        if (s.fill.visible() && s.stroke.visible() && s.lineWidth > 0) return false;
    for (const art::StaticText& t : g.texts)
        if (t.outlineWidth > 0 && t.outline.a > 0) return false;
    return true;
}

// Outlines, curves, texts and gradients cost far more to draw than to copy.
bool worthCaching(const art::Graphic& g) {
    if (!g.texts.empty() || g.shapes.size() > 3) return true;
    for (const art::Shape& s : g.shapes) {
        if (s.stroke.visible() || (s.fill.kind != art::Paint::Kind::Solid && s.fill.visible())) return true;
        for (const art::PathCmd& c : s.path)
            if (c.op == art::PathCmd::Op::Curve) return true;
    }
    return false;
}

// Pictures kept for one capture: a comic shows the same characters, balloons and scenery on
// every page, at the same scale and sub-pixel offset, so each is drawn once and copied after.
// Pictures shown only once are drawn directly, and so is what does not fit the byte budget.
class CapturePool {
public:
    struct Key {
        const art::Graphic* graphic;
        double a, b, c, d;
        int fx, fy;  // sub-pixel offset in 1/128 px
        bool tinted;
        art::Color tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.graphic);
            auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
            for (double v : {k.a, k.b, k.c, k.d}) mix(std::hash<double>()(v + 0.0));  // -0 as 0
            mix(static_cast<size_t>(k.fx) * 131 + static_cast<size_t>(k.fy));
            return h;
        }
    };
    static constexpr size_t kMaxBytes = 16u << 20;

    // Whether pictures of the graphic are worth keeping, worked out once per graphic; once
    // frozen, only read (graphics the count never met are not kept).
    bool worth(const art::Graphic& g) {
        if (frozen_) {
            auto it = worth_.find(&g);
            return it != worth_.end() && it->second;
        }
        auto [it, fresh] = worth_.try_emplace(&g, false);
        if (fresh) it->second = worthCaching(g);
        return it->second;
    }
    // From here on the pool is only read, by any number of threads at once.
    void freeze() { frozen_ = true; }
    // Pictures added by a walk that does not draw, to be made before the drawing.
    struct Pending {
        Look* look;
        const Shape* shape;
        Matrix m;
        std::optional<art::Color> tint;
        long w, h;
    };
    std::vector<Pending> pending;
    bool frozen() const { return frozen_; }
    // Counted before drawing, so that pictures shown once skip the copy.
    void sight(const Key& k) { ++sightings_[k]; }
    bool repeated(const Key& k) const {
        auto it = sightings_.find(k);
        return it != sightings_.end() && it->second > 1;
    }
    Look* find(const Key& k) {
        auto it = pictures_.find(k);
        return it == pictures_.end() ? nullptr : &it->second;
    }
    // A fresh entry for a picture of w × h pixels, or null when it would not fit.
    Look* add(const Key& k, long w, long h) {
        if (frozen_) return nullptr;
        size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        if (bytes_ + bytes > kMaxBytes) return nullptr;
        bytes_ += bytes;
        return &pictures_[k];
    }
    void giveBack(const Key& k, long w, long h) {
        pictures_.erase(k);
        bytes_ -= static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }

private:
    std::unordered_map<const art::Graphic*, bool> worth_;
    std::unordered_map<Key, int, KeyHash> sightings_;
    std::unordered_map<Key, Look, KeyHash> pictures_;
    size_t bytes_ = 0;
    bool frozen_ = false;
};

// Pango's layouts and font maps are not for several threads at once; cairo is, on contexts of
// their own.
std::mutex& pangoLock() {
    static std::mutex m;
    return m;
}

// With no cairo context, a painter walks the drawing without drawing: it makes the pool's
// pictures and lays out every text that drawing would need, so that bands drawn afterwards on
// several threads only read.
class Painter {
public:
    Painter(cairo_t* cr, Rect deviceClip, bool reuse = false, CapturePool* pool = nullptr)
        : cr_(cr), clip_(deviceClip), reuse_(reuse), pool_(pool) {}
    ~Painter() {
        for (auto& [look, surface] : sources_) cairo_surface_destroy(surface);
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void node(const DisplayObject& o, const Matrix& parent, double alpha, const art::Color* tint) {
        if (!o.visible() || o.isMasking()) return;
        Matrix m = parent * o.localMatrix();
        if (!m.invertible()) return;
        double a = alpha * o.alpha();
        if (a <= 0.002) return;
        const art::Color* t = tint ? tint : (o.tint() ? &*o.tint() : nullptr);
        if (o.mask() && !counting_) masked(o, m, a, t);
        else body(o, m, a, t);
    }

    // Only counts the pictures the pool might keep, drawing nothing.
    void countOnly() { counting_ = true; }

    // The object's own drawing and its children.
    void body(const DisplayObject& o, const Matrix& m, double a, const art::Color* t) {
        if (counting_) {
            const Shape* s = o.asShape();
            if (s && !s->localBounds().empty() && m.mapRect(s->localBounds()).intersects(clip_) &&
                pool_->worth(s->graphic()))
                pool_->sight(poolKey(*s, m, t));
        } else if (const Shape* s = o.asShape()) {
            const Rect& b = s->localBounds();
            if (!b.empty()) {
                Rect device = m.mapRect(b);
                if (device.intersects(clip_)) {
                    if (!(reuse_ && cached(*s, m, device, a, t)) && !(pool_ && pooled(*s, m, device, a, t))) {
                        if (!cr_) {
                            layOut(*s);
                        } else if (a >= 0.998 || paintsOnce(s->graphic())) {
                            graphic(*s, m, a, t);
                        } else {
                            // A see-through picture is see-through as a whole, as when kept.
                            cairo_save(cr_);
                            cairo_identity_matrix(cr_);
                            Rect r = device.intersected(clip_);
                            cairo_rectangle(cr_, std::floor(r.x), std::floor(r.y), std::ceil(r.w) + 1, std::ceil(r.h) + 1);
                            cairo_clip(cr_);
                            cairo_push_group(cr_);
                            graphic(*s, m, 1.0, t);
                            cairo_pop_group_to_source(cr_);
                            cairo_identity_matrix(cr_);
                            cairo_paint_with_alpha(cr_, a);
                            cairo_restore(cr_);
                        }
                    }
                }
            }
        } else if (const TextField* f = o.asTextField()) {
            if (m.mapRect(f->box()).intersects(clip_)) {
                std::lock_guard<std::mutex> lock(pangoLock());
                if (cr_) field(*f, m, a, t);
                else f->scrollX();
            }
        }
        for (const auto& c : o.children()) node(*c, m, a, t);
    }

private:
    void masked(const DisplayObject& o, const Matrix& m, double a, const art::Color* t) {
        const DisplayObject& mk = *o.mask();
        Matrix mm = mk.top() == o.top() ? m * o.globalMatrix().inverted() * mk.globalMatrix()
                                        : m * o.localMatrix().inverted() * mk.localMatrix();
        parts_.clear();
        if (mm.invertible()) gatherMask(mk, mm, parts_);
        if (parts_.empty()) return;  // nothing of the object shows
        std::vector<MaskPart> parts;
        parts.swap(parts_);
        Rect bounds;
        for (const MaskPart& p : parts) bounds = bounds.united(partBounds(p));
        Rect saved = clip_;
        clip_ = clip_.intersected(bounds);
        if (clip_.empty() || !cr_) {
            if (!cr_) body(o, m, a, t);
            clip_ = saved;
            return;
        }
        cairo_save(cr_);
        if (parts.size() == 1) {
            cairo_new_path(cr_);
            appendPart(cr_, parts[0]);
            cairo_identity_matrix(cr_);
            cairo_set_fill_rule(cr_, parts[0].shape && parts[0].shape->evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                : CAIRO_FILL_RULE_WINDING);
            cairo_clip(cr_);
            body(o, m, a, t);
        } else {
            // Several shapes: their union, drawn as an alpha mask over the object's own layer.
            cairo_identity_matrix(cr_);
            cairo_rectangle(cr_, std::floor(clip_.x), std::floor(clip_.y), std::ceil(clip_.w) + 1,
                            std::ceil(clip_.h) + 1);
            cairo_clip(cr_);
            cairo_push_group(cr_);
            body(o, m, a, t);
            cairo_pop_group_to_source(cr_);
            cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
            cairo_set_source_rgba(cr_, 0, 0, 0, 1);
            for (const MaskPart& p : parts) {
                cairo_new_path(cr_);
                appendPart(cr_, p);
                cairo_set_fill_rule(cr_, p.shape && p.shape->evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                     : CAIRO_FILL_RULE_WINDING);
                cairo_fill(cr_);
            }
            cairo_pattern_t* maskPattern = cairo_pop_group(cr_);
            cairo_identity_matrix(cr_);
            cairo_mask(cr_, maskPattern);
            cairo_pattern_destroy(maskPattern);
        }
        cairo_restore(cr_);
        clip_ = saved;
    }

    // Draws the picture from its cache (made anew when its look on screen changed); false
    // when the picture is not worth keeping.
    bool cached(const Shape& s, const Matrix& m, const Rect& device, double a, const art::Color* t) {
        std::shared_ptr<ShapeCache>& slot = s.renderCache();
        if (!slot) slot = std::make_shared<ShapeCache>();
        ShapeCache& c = *slot;
        if (c.worth < 0) c.worth = worthCaching(s.graphic()) ? 1 : 0;
        if (!c.worth) return false;
        double ix = std::floor(m.tx), iy = std::floor(m.ty);
        double fx = m.tx - ix, fy = m.ty - iy;
        constexpr double eps = 1e-9, subpixel = 1.0 / 128;
        auto same = [&](const Look& l) {
            return !l.bitmap.empty() && std::fabs(l.a - m.a) < eps && std::fabs(l.b - m.b) < eps &&
                   std::fabs(l.c - m.c) < eps && std::fabs(l.d - m.d) < eps && std::fabs(l.fx - fx) < subpixel &&
                   std::fabs(l.fy - fy) < subpixel && l.tinted == (t != nullptr) && (!t || l.tint == *t);
        };
        Look* look = nullptr;
        for (Look& l : c.looks)
            if (same(l)) look = &l;
        if (!look) {
            Look probe;
            long w = 0, h = 0;
            if (!extent(m, device, probe, w, h)) return false;
            look = newLook(c, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            if (!look) return false;
            look->x0 = probe.x0;
            look->y0 = probe.y0;
            if (!make(*look, s, m, w, h, t)) {
                c.looks.pop_back();
                return false;
            }
            kept().bytes += look->bytes();
            ++kept().made;
        }
        look->used = kept().frame;
        blit(*look, ix, iy, a, look->bitmap.surface());
        return true;
    }

    // As cached, from the capture's pool: the picture is shared by every shape showing the
    // same graphic the same way.
    static CapturePool::Key poolKey(const Shape& s, const Matrix& m, const art::Color* t) {
        double fx = m.tx - std::floor(m.tx), fy = m.ty - std::floor(m.ty);
        return {&s.graphic(), m.a, m.b, m.c, m.d, static_cast<int>(std::lround(fx * 128)),
                static_cast<int>(std::lround(fy * 128)), t != nullptr, t ? *t : art::Color{}};
    }

    bool pooled(const Shape& s, const Matrix& m, const Rect& device, double a, const art::Color* t) {
        if (!pool_->worth(s.graphic())) return false;
        CapturePool::Key k = poolKey(s, m, t);
        if (!pool_->repeated(k)) return false;
        double ix = std::floor(m.tx), iy = std::floor(m.ty);
        Look* c = pool_->find(k);
        if (!c) {
            Look probe;
            long w = 0, h = 0;
            if (!extent(m, device, probe, w, h)) return false;
            c = pool_->add(k, w, h);
            if (!c) return false;
            c->x0 = probe.x0;
            c->y0 = probe.y0;
            if (!cr_) {
                // Made later, on several threads; its texts laid out here.
                layOut(s);
                pool_->pending.push_back({c, &s, m, t ? std::optional(*t) : std::nullopt, w, h});
                return true;
            }
            if (!make(*c, s, m, w, h, t)) {
                pool_->giveBack(k, w, h);
                return false;
            }
        }
        if (c->bitmap.empty()) return false;  // its making failed
        if (cr_) blit(*c, ix, iy, a, pool_->frozen() ? source(*c) : c->bitmap.surface());
        return true;
    }

public:
    // Draws a picture the walk without drawing left to be made.
    static void make(const CapturePool::Pending& p) {
        if (!make(*p.look, *p.shape, p.m, p.w, p.h, p.tint ? &*p.tint : nullptr)) p.look->bitmap = Bitmap();
    }

private:

    // A look shared by threads is read through a surface of this painter's own: cairo and
    // pixman count the uses of a surface without locks.
    cairo_surface_t* source(const Look& c) {
        cairo_surface_t*& s = sources_[&c];
        if (!s) {
            cairo_surface_t* shared = c.bitmap.surface();
            s = cairo_image_surface_create_for_data(cairo_image_surface_get_data(shared),
                                                    cairo_image_surface_get_format(shared), c.bitmap.width(),
                                                    c.bitmap.height(), cairo_image_surface_get_stride(shared));
        }
        return s;
    }

    // The layouts and outlines that drawing the picture's texts reads.
    static void layOut(const Shape& s) {
        const art::Graphic& g = s.graphic();
        for (size_t i = 0; i < g.texts.size(); ++i) {
            if (g.texts[i].text.empty()) continue;
            const TextLayout& layout = s.textLayout(i);
            if (g.texts[i].outlineWidth > 0 && g.texts[i].outline.a > 0) layout.outline();
        }
    }

    // The pixel extent of the picture around its whole-pixel origin; false when too large.
    static bool extent(const Matrix& m, const Rect& device, Look& c, long& w, long& h) {
        double ix = std::floor(m.tx), iy = std::floor(m.ty);
        int x0 = static_cast<int>(std::floor(device.x - ix)) - 1;
        int y0 = static_cast<int>(std::floor(device.y - iy)) - 1;
        int x1 = static_cast<int>(std::ceil(device.right() - ix)) + 1;
        int y1 = static_cast<int>(std::ceil(device.bottom() - iy)) + 1;
        w = x1 - x0;
        h = y1 - y0;
        if (w <= 0 || h <= 0 || w * h > kMaxCachedPixels) return false;
        c.x0 = x0;
        c.y0 = y0;
        return true;
    }

    // Draws the picture into c's bitmap (w × h at c.x0, c.y0 from its whole-pixel origin).
    static bool make(Look& c, const Shape& s, const Matrix& m, long w, long h, const art::Color* t) {
        if (c.bitmap.width() != w || c.bitmap.height() != h) {
            c.bitmap = Bitmap(static_cast<int>(w), static_cast<int>(h));
            if (c.bitmap.empty()) return false;
        }
        double fx = m.tx - std::floor(m.tx), fy = m.ty - std::floor(m.ty);
        cairo_t* cc = cairo_create(c.bitmap.surface());
        cairo_set_operator(cc, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cc);
        cairo_set_operator(cc, CAIRO_OPERATOR_OVER);
        Painter inner(cc, {0, 0, double(w), double(h)});
        inner.graphic(s, {m.a, m.b, m.c, m.d, fx - c.x0, fy - c.y0}, 1.0, t);
        cairo_destroy(cc);
        cairo_surface_mark_dirty(c.bitmap.surface());
        c.a = m.a; c.b = m.b; c.c = m.c; c.d = m.d;
        c.fx = fx; c.fy = fy;
        c.tinted = t != nullptr;
        if (t) c.tint = *t;
        findOpaque(c);
        return true;
    }

    // Backgrounds and panels cover most of a screen several times over; the opaque middle of a
    // big look is found once (the opaque run of its middle row, and the rows above and below it
    // opaque along all of that run), so that drawing it is a copy.
    static void findOpaque(Look& c) {
        c.ow = c.oh = 0;
        const int w = c.bitmap.width(), h = c.bitmap.height();
        if (w < 64 || h < 64) return;
        const unsigned char* data = c.bitmap.data();
        const int stride = c.bitmap.stride();
        auto opaque = [&](int x, int y) {
            return (reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] >> 24) == 0xFF;
        };
        const int cx = w / 2, cy = h / 2;
        if (!opaque(cx, cy)) return;
        int x0 = cx, x1 = cx;
        while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
        while (x1 + 1 < w && opaque(x1 + 1, cy)) ++x1;
        if (x1 - x0 < 32) return;
        auto rowOpaque = [&](int y) {
            for (int x = x0; x <= x1; ++x)
                if (!opaque(x, y)) return false;
            return true;
        };
        int top = cy, bottom = cy;
        while (top > 0 && rowOpaque(top - 1)) --top;
        while (bottom + 1 < h && rowOpaque(bottom + 1)) ++bottom;
        if (bottom - top < 32) return;
        c.ox = x0, c.oy = top, c.ow = x1 - x0 + 1, c.oh = bottom - top + 1;
    }

    void blit(const Look& c, double ix, double iy, double a, cairo_surface_t* surface) {
        double x = ix + c.x0, y = iy + c.y0;
        cairo_identity_matrix(cr_);
        cairo_set_source_surface(cr_, surface, x, y);
        cairo_new_path(cr_);
        if (a >= 0.998 && c.ow > 0) {
            // The opaque middle copied, the rest around it blended.
            cairo_rectangle(cr_, x + c.ox, y + c.oy, c.ow, c.oh);
            cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
            cairo_fill(cr_);
            cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
            cairo_rectangle(cr_, x, y, c.bitmap.width(), c.bitmap.height());
            cairo_rectangle(cr_, x + c.ox, y + c.oy, c.ow, c.oh);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr_);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
            return;
        }
        cairo_rectangle(cr_, x, y, c.bitmap.width(), c.bitmap.height());
        if (a >= 0.998) {
            cairo_fill(cr_);
        } else {
            cairo_save(cr_);
            cairo_clip(cr_);
            cairo_paint_with_alpha(cr_, a);
            cairo_restore(cr_);
        }
    }

    void graphic(const Shape& s, const Matrix& m, double a, const art::Color* t) {
        setMatrix(cr_, m);
        const art::Graphic& g = s.graphic();
        for (const art::Shape& sh : g.shapes) {
            bool fill = sh.fill.visible(), stroke = sh.stroke.visible() && sh.lineWidth > 0;
            if (!fill && !stroke) continue;
            cairo_new_path(cr_);
            appendPath(cr_, sh);
            if (fill) {
                cairo_set_fill_rule(cr_, sh.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
                setSource(cr_, sh.fill, a, t);
                if (stroke) cairo_fill_preserve(cr_);
                else cairo_fill(cr_);
            }
            if (stroke) {
                cairo_set_line_width(cr_, sh.lineWidth);
                cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
                setSource(cr_, sh.stroke, a, t);
                cairo_stroke(cr_);
            }
        }
        for (size_t i = 0; i < g.texts.size(); ++i) {
            const art::StaticText& st = g.texts[i];
            if (st.text.empty()) continue;
            const TextLayout& layout = s.textLayout(i);
            Point origin = staticTextOrigin(st, layout);
            cairo_new_path(cr_);
            cairo_move_to(cr_, origin.x, origin.y);
            if (st.outlineWidth > 0 && st.outline.a > 0) {
                // Comic lettering: a thick ink outline under the filled letters.
                cairo_save(cr_);
                cairo_translate(cr_, origin.x, origin.y);
                cairo_append_path(cr_, layout.outline());
                cairo_restore(cr_);
                cairo_set_line_width(cr_, st.outlineWidth * 2);
                cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
                setColour(cr_, st.outline, a, t);
                // The outline's inner edge lies under the letters: coarser smoothing halves
                // the cost of stroking brush letters without a visible change.
                cairo_set_antialias(cr_, CAIRO_ANTIALIAS_FAST);
                cairo_stroke_preserve(cr_);
                cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
                setColour(cr_, st.style.color, a, t);
                cairo_fill(cr_);
            } else {
                setColour(cr_, st.style.color, a, t);
                std::lock_guard<std::mutex> lock(pangoLock());
                pango_cairo_show_layout(cr_, layout.pango());
            }
        }
    }

    void field(const TextField& f, const Matrix& m, double a, const art::Color* t) {
        const TextLayout& layout = f.layout();
        const bool caret = f.showsCaret();
        if (layout.empty() && !caret) return;
        const Rect& box = f.box();
        const Point origin = f.textOrigin();
        Rect text = layout.logical();
        text.x += origin.x;
        text.y += origin.y;
        bool clip = f.scrollX() > 0 || text.x < box.x || text.y < box.y || text.right() > box.right() ||
                    text.bottom() > box.bottom();
        setMatrix(cr_, m);
        if (clip) {
            cairo_save(cr_);
            cairo_new_path(cr_);
            cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
            cairo_clip(cr_);
        }
        setColour(cr_, f.style().color, a, t);
        if (!layout.empty()) {
            cairo_new_path(cr_);
            cairo_move_to(cr_, origin.x + layout.offsetX(), origin.y);
            pango_cairo_show_layout(cr_, layout.pango());
        }
        if (caret) {
            const Rect c = f.caretBox(screenPixel(m));
            cairo_new_path(cr_);
            cairo_rectangle(cr_, origin.x + c.x, origin.y + c.y, c.w, c.h);
            cairo_fill(cr_);
        }
        if (clip) cairo_restore(cr_);
    }

    cairo_t* cr_;
    Rect clip_;
    bool reuse_;
    CapturePool* pool_;
    bool counting_ = false;
    std::vector<MaskPart> parts_;
    std::unordered_map<const Look*, cairo_surface_t*> sources_;
};

}  // namespace

void draw(cairo_t* cr, const DisplayObject& object, bool reuse) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    Painter painter(cr, Matrix{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0}.mapRect({x1, y1, x2 - x1, y2 - y1}), reuse);
    cairo_save(cr);
    painter.node(object, Matrix{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0}, 1.0, nullptr);
    cairo_restore(cr);
}

namespace {

void drawContent(cairo_t* cr, const DisplayObject& object, CapturePool* pool) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    Matrix base{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    Rect clip = base.mapRect({x1, y1, x2 - x1, y2 - y1});
    const art::Color* tint = object.tint() ? &*object.tint() : nullptr;
    if (pool) {
        Painter counter(cr, clip, false, pool);
        counter.countOnly();
        counter.body(object, base, 1.0, tint);
    }
    Painter painter(cr, clip, false, pool);
    cairo_save(cr);
    painter.body(object, base, 1.0, tint);
    cairo_restore(cr);
}

}  // namespace

void drawContent(cairo_t* cr, const DisplayObject& object) { drawContent(cr, object, nullptr); }

namespace {

// The stage on its background, within whatever clip cr has.
void paintStage(cairo_t* cr, const Stage& stage, double scale) {
    const art::Color& bg = stage.background();
    cairo_set_source_rgb(cr, bg.r, bg.g, bg.b);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    draw(cr, *stage.rootPtr(), true);
}

}  // namespace

void drawStage(const Stage& stage, Bitmap& target, double scale) {
    if (target.empty()) return;
    cairo_t* cr = cairo_create(target.surface());
    ++kept().frame;
    paintStage(cr, stage, scale);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(target.surface());
}

Rect caretArea(const Stage& stage, double scale) {
    const std::shared_ptr<TextField> f = stage.focus();
    if (!f || !f->isInput()) return {};
    const Matrix m = Matrix{scale, 0, 0, scale, 0, 0} * f->globalMatrix();
    if (!m.invertible()) return {};
    Rect c = f->caretBox(screenPixel(m));
    const Point origin = f->textOrigin();
    c.x += origin.x;
    c.y += origin.y;
    const Rect d = m.mapRect(c);
    // Whole pixels, and one more all round for the smoothed edges.
    const double x0 = std::floor(d.x) - 1, y0 = std::floor(d.y) - 1;
    return Rect{x0, y0, std::ceil(d.right()) + 1 - x0, std::ceil(d.bottom()) + 1 - y0};
}

void drawStageArea(const Stage& stage, Bitmap& target, double scale, Rect area) {
    area = area.intersected({0, 0, double(target.width()), double(target.height())});
    if (target.empty() || area.empty()) return;
    cairo_t* cr = cairo_create(target.surface());
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    // Not a new screen frame: the kept pictures' ages stay as the last whole drawing left them.
    paintStage(cr, stage, scale);
    cairo_destroy(cr);
    cairo_surface_mark_dirty_rectangle(target.surface(), static_cast<int>(area.x), static_cast<int>(area.y),
                                       static_cast<int>(area.w), static_cast<int>(area.h));
}

Bitmap drawStage(const Stage& stage, double scale) {
    Bitmap b(static_cast<int>(std::ceil(stage.width() * scale)), static_cast<int>(std::ceil(stage.height() * scale)),
             true);
    drawStage(stage, b, scale);
    return b;
}

namespace {

// Rows of one band of a capture drawn on several threads. Shapes that cross a band's edge are
// drawn in both bands, clipped, so bands much smaller than a page cost more than they share.
constexpr int kBandRows = 256;

// Draws rows [y0, y1) of the capture into the picture's pixels through a cairo surface of its
// own, clipped to those rows: every pixel comes out as when the whole picture is drawn at once.
void drawBand(unsigned char* pixels, cairo_format_t format, int w, int h, int stride, int y0, int y1,
              const DisplayObject& object, Rect area, CapturePool& pool) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, format, w, h, stride);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, -area.x, -area.y);
    Painter painter(cr, {0, double(y0), double(w), double(y1 - y0)}, false, &pool);
    cairo_save(cr);
    painter.body(object, {1, 0, 0, 1, -area.x, -area.y}, 1.0, object.tint() ? &*object.tint() : nullptr);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

Bitmap capture(const DisplayObject& object, Rect area, int threads) {
    area = area.normalized();
    Bitmap b(static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h)), true);
    if (b.empty()) return b;
    const int bands = (b.height() + kBandRows - 1) / kBandRows;
    const int n = workerThreads(bands, threads);
    if (n == 1) {
        cairo_t* cr = cairo_create(b.surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_translate(cr, -area.x, -area.y);
        CapturePool pool;  // let go with the capture: its pictures are seldom wanted again soon
        drawContent(cr, object, &pool);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(b.surface());
        return b;
    }
    // On this thread: the count, then a walk that makes the pool's pictures in the order the
    // drawing at once would make them (so the same pictures are kept within the budget) and lays
    // out every text. The bands then only read what is shared, pango's drawing under its lock.
    const Matrix base{1, 0, 0, 1, -area.x, -area.y};
    const Rect whole{0, 0, double(b.width()), double(b.height())};
    const art::Color* tint = object.tint() ? &*object.tint() : nullptr;
    CapturePool pool;
    {
        Painter counter(nullptr, whole, false, &pool);
        counter.countOnly();
        counter.body(object, base, 1.0, tint);
    }
    Painter(nullptr, whole, false, &pool).body(object, base, 1.0, tint);
    pool.freeze();
    runUnits(static_cast<int>(pool.pending.size()), n, [&](int i) {
        try {
            Painter::make(pool.pending[static_cast<std::size_t>(i)]);
        } catch (...) {
            pool.pending[static_cast<std::size_t>(i)].look->bitmap = Bitmap();  // drawn directly instead
        }
    });
    unsigned char* pixels = b.data();
    const cairo_format_t format = cairo_image_surface_get_format(b.surface());
    const int w = b.width(), h = b.height(), stride = b.stride();
    auto band = [&](int i) {
        drawBand(pixels, format, w, h, stride, i * kBandRows, std::min(h, (i + 1) * kBandRows), object, area, pool);
    };
    std::vector<char> failed(static_cast<std::size_t>(bands), 0);
    runUnits(bands, n, [&](int i) {
        try {
            band(i);
        } catch (...) {
            failed[static_cast<std::size_t>(i)] = 1;  // drawn again below, where a failure can be told
        }
    });
    for (int i = 0; i < bands; ++i)
        if (failed[static_cast<std::size_t>(i)]) band(i);
    cairo_surface_mark_dirty(b.surface());
    return b;
}

}  // namespace fl::render

/*
 * Keeps the tree of display objects: placement, child lists, lookup by dotted path, and events
 * that travel from a target up through its holders. A holder owns its children through shared
 * pointers while a child points back with a plain pointer, so both sides must change together, as
 * insertChild and detachFromParent do. Setters ignore unchanged values; a real change goes through
 * invalidate to the stage known by the topmost object, and matrices are computed when next asked
 * for. Objects outside a stage work the same way but have nothing to mark dirty.
 */
#include "platform/display/DisplayObject.hpp"

#include <atomic>
#include <cmath>

#include "platform/art/Library.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/Measure.hpp"

namespace fl {

// ---------------------------------------------------------------- handlers

namespace {
std::atomic<long> g_anonymousHandlers{0};
// Only the address matters: it marks a handler as made without a key, and the counter above tells
// such handlers apart.
const char g_anonymousKey = 0;

// NaN differs even from itself, so letting it in would make each setter call look like a change
// and would spoil the matrices.
double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }
}  // namespace

// Two handlers built from the same function get different tags, so off cannot match one by
// building it again; it needs the handler that on returned.
Handler::Handler(Fn fn) : fn_(std::move(fn)), key_(&g_anonymousKey), tag_(++g_anonymousHandlers) {}

Handler Handler::keyed(const void* key, long tag, Fn fn) {
    Handler h;
    h.fn_ = std::move(fn);
    h.key_ = key;
    h.tag_ = tag;
    return h;
}

// Key and tag must match, and so must the type and bits where a type is set. The last line makes a
// handler with neither key nor type unequal even to itself.
bool Handler::sameAs(const Handler& o) const {
    if (key_ != o.key_ || tag_ != o.tag_) return false;
    if ((type_ == nullptr) != (o.type_ == nullptr)) return false;
    if (type_ && (*type_ != *o.type_ || bits_ != o.bits_)) return false;
    return key_ != nullptr || type_ != nullptr;
}

// Entries are shared so that a dispatch working from its own copy of the list still sees the
// removed flag.
struct DisplayObject::Listeners {
    struct Entry {
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> byType[kEventTypeCount];
};

// ---------------------------------------------------------------- basics

double normalizeRotation(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    // fmod keeps the sign, so the result lies from -180 to 180: 270 becomes -90, -190 becomes 170
    // and 540 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    return r;
}

DisplayObject::DisplayObject() = default;
DisplayObject::DisplayObject(Kind kind) : kind_(kind) {}

// Children and the mask may be held elsewhere and live on. The children must not point at a dead
// parent, and the mask's count of its users must drop.
DisplayObject::~DisplayObject() {
    for (auto& child : children_) child->parent_ = nullptr;
    if (mask_) mask_->masking_--;
}

// The cast trusts kind_, so a class that passes Kind::Clip to the constructor has to derive from
// Clip. The same goes for the other kinds.
Clip* DisplayObject::asClip() { return kind_ == Kind::Clip ? static_cast<Clip*>(this) : nullptr; }
TextField* DisplayObject::asTextField() { return kind_ == Kind::Text ? static_cast<TextField*>(this) : nullptr; }
Shape* DisplayObject::asShape() { return kind_ == Kind::Shape ? static_cast<Shape*>(this) : nullptr; }
const Clip* DisplayObject::asClip() const { return kind_ == Kind::Clip ? static_cast<const Clip*>(this) : nullptr; }
const TextField* DisplayObject::asTextField() const {
    return kind_ == Kind::Text ? static_cast<const TextField*>(this) : nullptr;
}
const Shape* DisplayObject::asShape() const { return kind_ == Kind::Shape ? static_cast<const Shape*>(this) : nullptr; }

// The walk to the top costs more the deeper the object sits, one reason why setters return early
// when nothing changes.
void DisplayObject::invalidate() {
    DisplayObject* t = top();
    if (t->stage_) t->stage_->markDirty();
}

DisplayObject* DisplayObject::top() {
    DisplayObject* p = this;
    while (p->parent_) p = p->parent_;
    return p;
}

const DisplayObject* DisplayObject::top() const {
    const DisplayObject* p = this;
    while (p->parent_) p = p->parent_;
    return p;
}

Stage* DisplayObject::stage() const { return top()->stage_; }

// ---------------------------------------------------------------- placement

#define FL_SET_PLACEMENT(member, value)   \
    do {                                  \
        double v_ = (value);              \
        if (member == v_) return;         \
        member = v_;                      \
        localDirty_ = true;               \
        invalidate();                     \
    } while (0)

// The return inside the macro leaves the whole setter, so an unchanged value marks neither the
// cached matrix nor the stage.
void DisplayObject::setX(double v) { FL_SET_PLACEMENT(x_, finiteOr0(v)); }
void DisplayObject::setY(double v) { FL_SET_PLACEMENT(y_, finiteOr0(v)); }
void DisplayObject::setScaleX(double v) { FL_SET_PLACEMENT(scaleX_, finiteOr0(v)); }
void DisplayObject::setScaleY(double v) { FL_SET_PLACEMENT(scaleY_, finiteOr0(v)); }
// Normalised before the comparison: 360 on an unrotated object is no change.
void DisplayObject::setRotation(double degrees) { FL_SET_PLACEMENT(rotation_, normalizeRotation(degrees)); }
#undef FL_SET_PLACEMENT

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScale(double sx, double sy) {
    setScaleX(sx);
    setScaleY(sy);
}

// Alpha is not part of the matrix, so localDirty_ stays as it is. 1.5 is cut to 1, but infinity
// gives 0.
void DisplayObject::setAlpha(double v) {
    v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    if (alpha_ == v) return;
    alpha_ = v;
    invalidate();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    invalidate();
}

void DisplayObject::setTransform(const art::Transform& t) {
    setPosition(t.x, t.y);
    setScale(t.scaleX, t.scaleY);
    setRotation(t.rotation);
    setAlpha(t.alpha);
}

art::Transform DisplayObject::transform() const { return {x_, y_, scaleX_, scaleY_, rotation_, alpha_}; }

void DisplayObject::setTint(std::optional<art::Color> colour) {
    if (tint_ == colour) return;
    tint_ = colour;
    invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // An object cannot mask itself; asking for that removes the mask, which also avoids an object
    // owning itself.
    if (mask.get() == this) mask = nullptr;
    if (mask_ == mask) return;
    if (mask_) {
        mask_->masking_--;
        // The old and the new mask may sit in different trees from this object, so each marks its
        // own stage.
        mask_->invalidate();
    }
    mask_ = std::move(mask);
    if (mask_) {
        mask_->masking_++;
        mask_->invalidate();
    }
    invalidate();
}

// Computed on demand and cached even though the method is const. Scale applies first, then
// rotation, then position: scaleX 2, scaleY 1 and 90 degrees give about {0, 2, -1, 0, x, y}.
const Matrix& DisplayObject::localMatrix() const {
    if (localDirty_) {
        double r = rotation_ * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        if (rotation_ == 0) { cs = 1; sn = 0; }
        local_ = {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
        localDirty_ = false;
    }
    return local_;
}

// Each holder's matrix goes on the left, from the nearest to the topmost, whose own placement
// counts too.
Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return globalMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

// Without a space, or with one from another tree, the bounds are in the parent's coordinates. For
// this object itself the matrix is the identity; otherwise the way leads up to the shared top and
// back down into the space.
Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = localMatrix();
    if (space == this) {
        m = {};
    } else if (space && space->top() == top()) {
        m = space->globalMatrix().inverted() * globalMatrix();
    }
    return render::contentBounds(*this, m);
}

// ---------------------------------------------------------------- holding

std::shared_ptr<DisplayObject> DisplayObject::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

int DisplayObject::childIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObject::contains(const DisplayObject* d) const {
    for (; d; d = d->parent_)
        if (d == this) return true;
    return false;
}

// The erase may drop the last reference and destroy this object, so callers hold one and only p is
// used afterwards. The holder is the one invalidated, since this object no longer leads to the
// stage.
void DisplayObject::detachFromParent() {
    DisplayObject* p = parent_;
    if (!p) return;
    int i = p->childIndex(this);
    parent_ = nullptr;
    if (i >= 0) p->children_.erase(p->children_.begin() + i);
    p->invalidate();
}

void DisplayObject::insertChild(std::shared_ptr<DisplayObject> child, int index) {
    // A loop in the tree would keep top() walking forever.
    if (!child || child.get() == this || child->contains(this)) return;  // no holder inside itself
    child->detachFromParent();
    // Clamped after detaching, because a child that was already here has just made the list one
    // shorter.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
    invalidate();
}

void DisplayObject::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) return;
    if (child->parent_ == this && !children_.empty() && children_.back() == child) return;
    // A child already here leaves its slot first, so the end of the list is then one lower.
    insertChild(child, child->parent_ == this ? numChildren() - 1 : numChildren());
}

void DisplayObject::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return;
    // The index refers to the list before the move. In A B C, adding A at 2 becomes 1 once A is
    // out, giving B A C: still just below C.
    if (child->parent_ == this && index > childIndex(child.get())) index--;
    insertChild(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObject::removeChild(const DisplayObject* child) {
    int i = childIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObject::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // Taken before detaching, so the object survives the erase and passes to the caller.
    std::shared_ptr<DisplayObject> c = children_[index];
    c->detachFromParent();
    return c;
}

void DisplayObject::removeFromParent() {
    if (!parent_) return;
    // The holder may have the last reference; this one keeps the object alive until the method
    // returns.
    std::shared_ptr<DisplayObject> hold = weak_from_this().lock();
    detachFromParent();
}

// Here the index is the final position, unlike in addChildAt: in A B C, moving A to 2 gives B C A.
// The parent link stays untouched.
void DisplayObject::setChildIndex(const DisplayObject* child, int index) {
    int i = childIndex(child);
    if (i < 0) return;
    std::shared_ptr<DisplayObject> c = children_[i];
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == i) return;
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, std::move(c));
    invalidate();
}

// With duplicate names the lowest child wins.
std::shared_ptr<DisplayObject> DisplayObject::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// "panel.title" looks for panel among the direct children, then for title inside it. An empty path
// finds nothing.
std::shared_ptr<DisplayObject> DisplayObject::findImpl(std::string_view path) const {
    const DisplayObject* at = this;
    std::shared_ptr<DisplayObject> found;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        found = at->getChildByName(part);
        if (!found) return nullptr;
        at = found.get();
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return found;
}

std::shared_ptr<DisplayObject> DisplayObject::find(std::string_view path) const { return findImpl(path); }

// Both a missing child and one of the wrong kind are reported to the art library, then give null.
std::shared_ptr<DisplayObject> DisplayObject::lookup(std::string_view path, Kind kind, bool anyKind) const {
    std::shared_ptr<DisplayObject> found = findImpl(path);
    if (found && (anyKind || found->kind_ == kind)) return found;
    std::string what = "child \"" + std::string(path) + "\" of \"" + name_ + "\"";
    if (found) what += " (of another kind)";
    art::Library::instance().missing(what);
    return nullptr;
}

// After a failed lookup the caller gets a new object outside the tree, so it can go on without a
// null check; what it sets there shows nowhere. clip and field do the same with their own types.
std::shared_ptr<DisplayObject> DisplayObject::object(std::string_view path) const {
    if (auto o = lookup(path, Kind::Sprite, true)) return o;
    return std::make_shared<DisplayObject>();
}

std::shared_ptr<Clip> DisplayObject::clip(std::string_view path) const {
    if (auto o = lookup(path, Kind::Clip, false)) return std::static_pointer_cast<Clip>(o);
    return std::make_shared<Clip>();
}

std::shared_ptr<TextField> DisplayObject::field(std::string_view path) const {
    if (auto o = lookup(path, Kind::Text, false)) return std::static_pointer_cast<TextField>(o);
    return std::make_shared<TextField>();
}

// ---------------------------------------------------------------- events

Handler DisplayObject::on(EventType type, Handler handler) {
    // An empty handler is not stored, so dispatch does not have to test for one.
    if (!handler) return handler;
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    auto& list = listeners_->byType[static_cast<int>(type)];
    // Adding the same handler twice for one event type keeps a single entry, so one off removes
    // it.
    for (const auto& e : list)
        if (e->handler.sameAs(handler)) return handler;
    list.push_back(std::make_shared<Listeners::Entry>(Listeners::Entry{handler}));
    return handler;
}

bool DisplayObject::off(EventType type, const Handler& handler) {
    if (!listeners_) return false;
    auto& list = listeners_->byType[static_cast<int>(type)];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->handler.sameAs(handler)) {
            (*it)->removed = true;
            // The erase invalidates the iterator, so the loop has to end here.
            list.erase(it);
            return true;
        }
    }
    return false;
}

void DisplayObject::offAll() {
    if (!listeners_) return;
    for (auto& list : listeners_->byType) {
        // Flagged before clearing, so a dispatch already under way skips these handlers as well.
        for (auto& e : list) e->removed = true;
        list.clear();
    }
}

bool DisplayObject::hasListener(EventType type) const { return listenerCount(type) > 0; }

int DisplayObject::listenerCount(EventType type) const {
    return listeners_ ? static_cast<int>(listeners_->byType[static_cast<int>(type)].size()) : 0;
}

int DisplayObject::listenerCount() const {
    int n = 0;
    for (int t = 0; t < kEventTypeCount; ++t) n += listenerCount(static_cast<EventType>(t));
    return n;
}

void DisplayObject::dispatchHere(Event& event) {
    if (!listeners_) return;
    auto& list = listeners_->byType[static_cast<int>(event.type)];
    if (list.empty()) return;
    // Handlers may add and remove handlers (and objects) while they run.
    std::vector<std::shared_ptr<Listeners::Entry>> snapshot = list;
    std::shared_ptr<DisplayObject> hold = weak_from_this().lock();
    for (const auto& e : snapshot) {
        // A handler removed by an earlier one in this round is skipped; one added during the round
        // is not in the copy and waits for the next event.
        if (e->removed) continue;
        event.currentTarget = this;
        e->handler(event);
    }
}

void DisplayObject::dispatch(Event& event) {
    // A target set by the caller is kept.
    if (!event.target) event.target = this;
    // Holds the holders alive while handlers run: one may take this object off its holder.
    std::vector<std::shared_ptr<DisplayObject>> path;
    std::vector<DisplayObject*> raw;
    // The route is fixed before any handler runs, so the event still reaches the old holders after
    // a handler moves this object. Objects not owned by a shared pointer are in raw alone.
    for (DisplayObject* p = this; p; p = p->parent_) {
        raw.push_back(p);
        if (auto s = p->weak_from_this().lock()) path.push_back(std::move(s));
    }
    for (DisplayObject* p : raw) {
        p->dispatchHere(event);
        // Checked between objects, not between handlers: the remaining handlers of the same object
        // still run.
        if (event.propagationStopped()) break;
    }
}

// ---------------------------------------------------------------- stage services

void DisplayObject::startDrag(std::optional<Rect> bounds) {
    // Does nothing while the object is outside a stage.
    if (Stage* s = stage()) s->startDrag(*this, bounds);
}

void DisplayObject::stopDrag() {
    // The call names no object: it goes to the stage's drag, whichever object that drag was
    // started on.
    if (Stage* s = stage()) s->stopDrag();
}

}  // namespace fl

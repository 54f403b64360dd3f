/*
 * Turns raw pointer, key and text input into events on the display tree, and moves the tree's
 * clips one frame per tick. A pointer position is hit-tested to a target, whose chain of holders
 * is captured before handlers run. A press stores that chain, and the matching release compares it
 * with the chain under the pointer to choose between Click and ReleaseOutside. Keys pass the
 * overlay takers, then the app's handler, then the back action or the focused field. Press, drag
 * and focus objects are held weakly, so the stage does not keep removed objects alive.
 */
#include "platform/display/Stage.hpp"

#include <algorithm>

#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/HitTest.hpp"

namespace fl {

Stage::Stage(double width, double height)
    : root_(std::make_shared<DisplayObject>()), width_(width), height_(height) {
    root_->setName("stage");
    root_->stage_ = this;
}

Stage::~Stage() {
    // The root is shared and can outlive the stage, so its back pointer must not be left dangling.
    root_->stage_ = nullptr;
    advancing_.clear();
}

void Stage::setBackground(art::Color c) {
    background_ = c;
    dirty_ = true;
}

DisplayObject* Stage::hitTarget(Point p) const { return render::pick(*root_, p); }

// Lists the target first and the root last; a null target gives an empty path. The strong
// references keep each object alive, and the route fixed, even when a handler takes objects off
// their holders midway.
void Stage::buildPath(DisplayObject* target, std::vector<std::shared_ptr<DisplayObject>>& path) const {
    path.clear();
    for (DisplayObject* o = target; o; o = o->parent()) {
        if (auto s = o->weak_from_this().lock()) path.push_back(std::move(s));
    }
}

// Objects in skip are passed over without ending the walk, so a holder further up that is not in
// skip still gets the event.
void Stage::dispatchAlong(Event& event, const std::vector<std::shared_ptr<DisplayObject>>& path,
                          const std::vector<std::shared_ptr<DisplayObject>>* skip) {
    for (const auto& o : path) {
        if (skip && std::find(skip->begin(), skip->end(), o) != skip->end()) continue;
        o->dispatchHere(event);
        if (event.propagationStopped()) break;
    }
}

namespace {
Event pointerEvent(EventType type, DisplayObject* target, Point at) {
    Event e;
    e.type = type;
    e.target = target;
    e.stageX = at.x;
    e.stageY = at.y;
    return e;
}
}  // namespace

void Stage::pointerDown(double x, double y) {
    if (down_) pointerUp(pointer_.x, pointer_.y);  // one pointer: a lost release comes first
    pointer_ = {x, y};
    down_ = true;
    // Remembered before Press handlers run, since one of them may move the focus and pointerUp
    // needs to know whether the field had it before the tap.
    focusAtPress_ = focus_;
    pressTarget_.reset();
    pressPath_.clear();
    DisplayObject* target = hitTarget(pointer_);
    if (!target) return;
    std::vector<std::shared_ptr<DisplayObject>> path;
    buildPath(target, path);
    if (path.empty()) return;
    pressTarget_ = path.front();
    for (const auto& o : path) pressPath_.push_back(o);
    Event e = pointerEvent(EventType::Press, target, pointer_);
    dispatchAlong(e, path, nullptr);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    moveDrag();
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    // The dragged object reaches its final place before the hit test below, so the release is
    // judged against where it was dropped.
    moveDrag();
    if (!down_) return;
    down_ = false;

    std::vector<std::shared_ptr<DisplayObject>> pressed, released;
    for (const auto& w : pressPath_)
        if (auto s = w.lock()) pressed.push_back(std::move(s));
    // Null when the pressed object was destroyed meanwhile; then neither ReleaseOutside nor Click
    // is sent. The members are emptied before handlers run, so a press begun inside one is not
    // wiped afterwards.
    std::shared_ptr<DisplayObject> pressTarget = pressTarget_.lock();
    pressPath_.clear();
    pressTarget_.reset();

    DisplayObject* target = hitTarget(pointer_);
    buildPath(target, released);

    if (!released.empty()) {
        Event e = pointerEvent(EventType::Release, target, pointer_);
        dispatchAlong(e, released, nullptr);
    }
    // Only objects the pointer has left hear this. Pressing A and lifting over B, both in panel P,
    // gives paths A, P, root and B, P, root: A alone is told. Lifting over A again skips the whole
    // path.
    if (pressTarget) {
        Event e = pointerEvent(EventType::ReleaseOutside, pressTarget.get(), pointer_);
        dispatchAlong(e, pressed, &released);
    }
    if (pressTarget && !released.empty() && released.front() == pressTarget) {
        // A tap on an input field gives it the focus (caret where the code left it); a tap on
        // the focused field moves the caret there. Click handlers run after and may change it.
        if (TextField* f = pressTarget->asTextField(); f && f->isInput() && f->selectable()) {
            auto field = std::static_pointer_cast<TextField>(pressTarget);
            if (focusAtPress_.lock() != field) {
                setFocus(field);
            } else {
                int i = f->indexAt(f->globalToLocal(pointer_));
                f->setSelection(i, i);
            }
        }
        Event e = pointerEvent(EventType::Click, target, pointer_);
        dispatchAlong(e, released, nullptr);
    }
    focusAtPress_.reset();
}

// ---------------------------------------------------------------- keys and focus

void Stage::setOverlayKeyHandler(const void* owner, std::function<bool(Key)> handler) {
    auto& takers = overlayKeyHandlers_;
    auto it = std::find_if(takers.begin(), takers.end(), [owner](const auto& t) { return t.first == owner; });
    if (!handler) {
        if (it != takers.end()) takers.erase(it);
    } else if (it != takers.end()) {
        // Replacing keeps the owner's place in the order in which keyDown asks the takers.
        it->second = std::move(handler);
    } else {
        takers.emplace_back(owner, std::move(handler));
    }
}

bool Stage::keyDown(Key key, int code) {
    // A copy: a taker may set or remove takers while it runs.
    const auto takers = overlayKeyHandlers_;
    for (const auto& t : takers)
        if (t.second(key)) return false;
    KeyEvent e;
    e.key = key;
    e.code = code;
    if (keyHandler_) {
        // Copied so that the handler can replace keyHandler_ without destroying the function that
        // is running.
        std::function<void(KeyEvent&)> handler = keyHandler_;
        handler(e);
    }
    if (e.defaultPrevented()) return false;
    if (key == Key::Back) {
        if (backDefault_) {
            std::function<void()> action = backDefault_;
            action();
        }
        return true;
    }
    if (auto f = focus(); f && f->isInput()) {
        showCaret();
        return f->editKey(key);
    }
    return false;
}

std::shared_ptr<TextField> Stage::focus() const {
    std::shared_ptr<TextField> f = focus_.lock();
    // A field taken off the stage counts as unfocused, but focus_ still refers to it, so putting
    // it back restores the focus.
    if (f && f->stage() != this) return nullptr;
    return f;
}

void Stage::setFocus(const std::shared_ptr<TextField>& field) {
    // Reads focus_ directly rather than through focus(), so a field that has left the stage also
    // loses its unfinished composition.
    std::shared_ptr<TextField> old = focus_.lock();
    if (old == field) return;
    if (old) {
        old->setComposition("", 0);
        old->invalidate();
    }
    focus_ = field;
    if (field) field->invalidate();
    dirty_ = true;
    showCaret();
}

void Stage::showCaret() {
    // Restarts the blink count from this frame. caretBlinked_ is raised only if the caret was
    // hidden, as otherwise its look has not changed.
    caretFrom_ = frames_;
    if (!caretWasShown_) {
        caretWasShown_ = true;
        caretBlinked_ = true;
    }
}

void Stage::focusRoot() { setFocus(nullptr); }

void Stage::textInput(std::string_view utf8) {
    if (auto f = focus(); f && f->isInput()) {
        showCaret();  // a key the field refuses (past maxChars) is a key too
        f->typeText(utf8);
    }
}

void Stage::textEditing(std::string_view preedit, int cursor) {
    if (auto f = focus(); f && f->isInput()) {
        showCaret();
        f->setComposition(preedit, cursor);
    }
}

bool Stage::wantsTextInput() const {
    auto f = focus();
    return f && f->isInput();
}

Rect Stage::focusRect() const {
    auto f = focus();
    if (!f) return {};
    return f->globalMatrix().mapRect(f->box());
}

// ---------------------------------------------------------------- dragging

void Stage::startDrag(DisplayObject& object, std::optional<Rect> bounds) {
    drag_.object = object.weak_from_this();
    // Normalized because std::clamp in moveDrag needs low <= high: x 50 with width -50 becomes 0
    // to 50.
    drag_.bounds = bounds ? std::optional<Rect>(bounds->normalized()) : std::nullopt;
    Point p = object.parent() ? object.parent()->globalToLocal(pointer_) : pointer_;
    // In the holder's coordinates: an object at x 100 grabbed at 130 keeps offset -30, so a
    // pointer at 150 puts it at 120.
    drag_.offset = {object.x() - p.x, object.y() - p.y};
}

void Stage::stopDrag() { drag_ = {}; }

void Stage::moveDrag() {
    std::shared_ptr<DisplayObject> obj = drag_.object.lock();
    if (!obj) return;
    Point p = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    double nx = p.x + drag_.offset.x, ny = p.y + drag_.offset.y;
    if (drag_.bounds) {
        const Rect& b = *drag_.bounds;
        nx = std::clamp(nx, b.x, b.right());
        ny = std::clamp(ny, b.y, b.bottom());
    }
    obj->setPosition(nx, ny);
}

// ---------------------------------------------------------------- frames

void Stage::collect(const std::shared_ptr<DisplayObject>& node) {
    for (const auto& c : node->children()) {
        if (c->kind() == DisplayObject::Kind::Clip) {
            auto clip = std::static_pointer_cast<Clip>(c);
            if (clip->wantsAdvance()) advancing_.push_back({clip, clip->moveCount()});
        }
        if (!c->children().empty()) collect(c);
    }
}

void Stage::advanceFrame() {
    if (inFrame_) return;  // a script cannot start another frame inside this one
    inFrame_ = true;
    ++frames_;
    if (auto f = focus(); f && f->isInput() && caretShown() != caretWasShown_) {
        caretWasShown_ = !caretWasShown_;
        caretBlinked_ = true;
    }
    advancing_.clear();
    collect(root_);
    // Clips made during this frame wait for the next; a clip that a script already moved
    // during this frame does not move again.
    for (size_t i = 0; i < advancing_.size(); ++i) {
        Clip& c = *advancing_[i].clip;
        // Skips clips an earlier script took off the stage or moved. If a holder's script sends a
        // listed child to another frame, the child's count goes from, say, 7 to 8, no longer
        // matches the 7 recorded, and the child stays on the frame it was sent to.
        if (c.stage() != this || c.moveCount() != advancing_[i].moves) continue;
        try {
            c.advance();
        } catch (...) {
            // Without this reset, a throwing script would leave inFrame_ set and every later call
            // would return at once.
            advancing_.clear();
            inFrame_ = false;
            throw;
        }
    }
    advancing_.clear();
    inFrame_ = false;
}

}  // namespace fl

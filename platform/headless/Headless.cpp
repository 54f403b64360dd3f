/*
 * Drives a stage from code instead of a window. find() resolves a name path to an object,
 * pointOn() turns that into a point where a touch lands, and press, release and tap pass the point
 * to the stage as pointer events. Input reaches the stage during the call itself; only tick() runs
 * the main loop.
 */
#include "platform/headless/Headless.hpp"

#include <deque>
#include <stdexcept>

#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"

namespace fl {

Headless::Headless(double width, double height) : stage_(width, height), loop_(stage_) {
    loop_.setHost(this);
    // An unhandled back key only sets the flag that quitRequested() reads; the loop keeps running.
    stage_.setBackDefault([this] { quit_ = true; });
}

// Detaches while this object is still whole, so the loop holds no pointer to it during member
// destruction.
Headless::~Headless() { loop_.setHost(nullptr); }

void Headless::tick(int n) {
    for (int i = 0; i < n; ++i) loop_.iterate();
}

std::shared_ptr<DisplayObject> Headless::find(std::string_view path) const {
    size_t dot = path.find('.');
    // "menu.ok" splits into "menu" and "ok"; without a dot the whole path is the first name and
    // the rest is empty.
    std::string_view first = path.substr(0, dot);
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    // Breadth first, so the holder nearest the root wins.
    std::deque<std::shared_ptr<DisplayObject>> queue{stage_.rootPtr()};
    while (!queue.empty()) {
        std::shared_ptr<DisplayObject> o = queue.front();
        queue.pop_front();
        if (o->name() == first) {
            if (rest.empty()) return o;
            // A holder with the right name but without the rest of the path does not end the
            // search; a later one of the same name may still match.
            if (auto found = o->find(rest)) return found;
        }
        for (const auto& c : o->children()) queue.push_back(c);
    }
    throw std::runtime_error("no object at \"" + std::string(path) + "\" on the stage");
}

Point Headless::pointOn(std::string_view path) const {
    std::shared_ptr<DisplayObject> o = find(path);
    Rect b = o->getBounds(stage_.rootPtr().get());
    // Cropped to the stage, so a partly visible object is tried only where it shows.
    b = b.intersected({0, 0, stage_.width(), stage_.height()});
    if (!b.empty()) {
        // The middle first, then a grid over the drawn extent.
        // Reached: the touch goes to the object, to something it holds, or to a holder that
        // keeps its children's touches.
        auto reaches = [&](Point p) {
            DisplayObject* t = stage_.hitTarget(p);
            if (!t) return false;
            if (o->contains(t)) return true;
            if (!t->contains(o.get())) return false;
            // The hit is an ancestor here. It counts only if some holder from the object's parent
            // up to that ancestor has mouseChildren() off.
            for (DisplayObject* h = o->parent(); h; h = h->parent()) {
                if (!h->mouseChildren()) return true;
                if (h == t) break;
            }
            return false;
        };
        Point mid{b.x + b.w / 2, b.y + b.h / 2};
        if (reaches(mid)) return mid;
        // Gives 17 by 17 points at cell centres, clear of the edges: over a width of 170 they fall
        // at 5, 15 and so on to 165.
        constexpr int kSteps = 16;
        for (int j = 0; j <= kSteps; ++j) {
            for (int i = 0; i <= kSteps; ++i) {
                Point p{b.x + b.w * (i + 0.5) / (kSteps + 1), b.y + b.h * (j + 0.5) / (kSteps + 1)};
                if (reaches(p)) return p;
            }
        }
    }
    throw std::runtime_error("\"" + std::string(path) + "\" cannot be touched");
}

void Headless::press(std::string_view path) {
    Point p = pointOn(path);
    stage_.pointerDown(p.x, p.y);
}

// Looks the point up afresh, so an object that moved since press() is released where it is now,
// and one now covered throws.
void Headless::release(std::string_view path) {
    Point p = pointOn(path);
    stage_.pointerUp(p.x, p.y);
}

// Finds the point once, because the press may itself move or hide the object.
void Headless::tap(std::string_view path) {
    Point p = pointOn(path);
    stage_.pointerDown(p.x, p.y);
    stage_.pointerUp(p.x, p.y);
}

void Headless::pressAt(double x, double y) { stage_.pointerDown(x, y); }
void Headless::moveTo(double x, double y) { stage_.pointerMove(x, y); }
void Headless::releaseAt(double x, double y) { stage_.pointerUp(x, y); }
void Headless::typeText(std::string_view utf8) { stage_.textInput(utf8); }
void Headless::compose(std::string_view preedit) { stage_.textEditing(preedit, -1); }
void Headless::key(Key k) { stage_.keyDown(k); }
void Headless::pressBack() { stage_.keyDown(Key::Back); }

Bitmap Headless::screenshot() { return render::drawStage(stage_); }

bool Headless::screenshot(const std::string& pngPath) { return render::writePng(screenshot(), pngPath); }

}  // namespace fl

/*
 * Keeps a clip's children in step with its playhead: a frame number selects the placements that
 * are live, and a move brings the child list in line before the frame's script runs. Playing,
 * gotos and single steps all end in moveTo, which calls updatePlacements, lets new child clips
 * arrive, then calls runScript. Clips under construction wait in one process-wide queue, so their
 * scripts find the children in place. That queue, the nesting counter and the class registry have
 * no locks, so clips must be made and moved on one thread.
 */
#include "platform/display/Clip.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/art/Library.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/TextField.hpp"

namespace fl {

namespace {

// Clips without art keep a pointer to this object, so it has to be a static that outlives them.
const art::Symbol& emptySymbol() {
    static const art::Symbol empty{};
    return empty;
}

// depth counts the open scopes. Flushed entries stay in the queue as null pointers until the
// outermost scope ends, which keeps the start positions held by open scopes valid.
struct Arrivals {
    int depth = 0;
    std::vector<std::shared_ptr<Clip>> queue;
};

Arrivals& arrivals() {
    static Arrivals a;
    return a;
}

// Built on first use, so a class can be registered from another file's static initialiser whatever
// the initialisation order.
std::unordered_map<std::string, ClipFactory::Maker>& registry() {
    static std::unordered_map<std::string, ClipFactory::Maker> r;
    return r;
}

// Art that places a symbol inside itself would otherwise recurse without end.
int g_nesting = 0;
// Counts constructions in progress. A symbol that places itself on frame 1 gets 48 nested copies;
// the next one is an empty clip.
constexpr int kMaxNesting = 48;

// A family item is painted the first time it is shown. A painter that fails is loud in tests;
// the app reports it once and shows the empty picture.
const art::Graphic* picture(const art::Placement& p) {
    try {
        return &p.picture();
    } catch (const art::ArtFormatError& e) {
        if (art::Library::instance().strict()) throw;
        if (p.painted.firstFailure()) std::fprintf(stderr, "framelo: %s\n", e.what());
        return nullptr;
    }
}

// Sorts by depth first, then by position in the symbol's list: depth 2, index 5 gives 2000005,
// below every key of depth 3 while indexes stay under a million.
std::int64_t depthKey(const art::Placement& p, int index) {
    return static_cast<std::int64_t>(p.depth) * 1000000 + index;
}

}  // namespace

// ---------------------------------------------------------------- creation scope

namespace detail {

CreationScope::CreationScope() : start_(arrivals().queue.size()) { arrivals().depth++; }

// Clearing in an inner scope would shift the queue under the outer ones, so the last scope out
// does it. This also drops clips left unflushed by an exception.
CreationScope::~CreationScope() {
    Arrivals& a = arrivals();
    if (--a.depth == 0) a.queue.clear();
}

bool CreationScope::outermost() const { return arrivals().depth == 1; }

void CreationScope::enqueue(std::shared_ptr<Clip> clip) { arrivals().queue.push_back(std::move(clip)); }

// Children are queued while their parent is being built and the parent after them, so P holding A
// and B arrives as A, B, P. A script may queue more clips and reallocate the vector, hence the
// index and the size read on each pass. Moving the pointer out makes a second flush skip the slot.
void CreationScope::flushOwn() {
    Arrivals& a = arrivals();
    for (size_t i = start_; i < a.queue.size(); ++i) {
        std::shared_ptr<Clip> c = std::move(a.queue[i]);
        if (c) c->arriveFirst();
    }
}

}  // namespace detail

// ---------------------------------------------------------------- factory

void ClipFactory::registerClass(const std::string& symbol, Maker maker) { registry()[symbol] = std::move(maker); }
void ClipFactory::unregisterClass(const std::string& symbol) { registry().erase(symbol); }
bool ClipFactory::isRegistered(const std::string& symbol) { return registry().count(symbol) > 0; }

// A missing maker, an empty one and one that returns null all fall back to a plain clip of the
// symbol.
std::shared_ptr<Clip> ClipFactory::make(const std::string& symbol) {
    auto it = registry().find(symbol);
    if (it != registry().end() && it->second) {
        if (std::shared_ptr<Clip> c = it->second()) return c;
    }
    return std::make_shared<Clip>(symbol);
}

// The scope opens before make, so the constructor finds itself inside another scope and leaves its
// children queued. They then arrive here, ahead of the clip itself.
std::shared_ptr<Clip> ClipFactory::create(const std::string& symbol) {
    detail::CreationScope scope;
    std::shared_ptr<Clip> c = make(symbol);
    scope.enqueue(c);
    scope.flushOwn();
    return c;
}

// ---------------------------------------------------------------- clip

Clip::Clip() : DisplayObject(Kind::Clip), symbol_(&emptySymbol()) { arrived_ = false; }

Clip::Clip(const std::string& symbol) : DisplayObject(Kind::Clip), symbol_(&art::Library::instance().get(symbol)) {
    init();
}

Clip::Clip(const art::Symbol& symbol) : DisplayObject(Kind::Clip), symbol_(&symbol) { init(); }

// An instance that someone still holds can outlive this clip; its owner pointer must not keep the
// dead address, which insertPlaced compares.
Clip::~Clip() {
    for (auto& [index, obj] : live_)
        if (obj->placementOwner_ == this) obj->placementOwner_ = nullptr;
}

void Clip::init() {
    playing_ = symbol_->autoPlay;
    detail::CreationScope scope;
    updatePlacements(1, scope);
    // With no scope around the constructor, the children arrive here. The clip itself stays due,
    // and its first advance runs its frame 1 script.
    if (scope.outermost()) scope.flushOwn();
}

// At least 1 even for a frame count of 0, so the clamp in moveTo has a valid range.
int Clip::totalFrames() const { return std::max(1, symbol_->frameCount); }

std::optional<int> Clip::frameOf(const std::string& label) const { return symbol_->frameOf(label); }
bool Clip::hasLabel(const std::string& label) const { return symbol_->labels.count(label) > 0; }

// With labels on frames 1 and 10, frame 12 gives the label of 10 and frame 9 that of 1.
std::string Clip::currentLabel() const {
    const std::string* best = nullptr;
    int bestFrame = 0;
    for (const auto& [label, frame] : symbol_->labels) {
        if (frame <= frame_ && frame > bestFrame) {
            best = &label;
            bestFrame = frame;
        }
    }
    return best ? *best : std::string();
}

std::string Clip::currentFrameLabel() const {
    for (const auto& [label, frame] : symbol_->labels)
        if (frame == frame_) return label;
    return {};
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

// The playing state is set before the move, so a play() inside the frame's script has the last
// word.
void Clip::gotoAndStop(int frame) {
    playing_ = false;
    moveTo(frame);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    moveTo(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    if (auto f = art::Library::instance().labelFrame(*symbol_, label)) gotoAndStop(*f);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (auto f = art::Library::instance().labelFrame(*symbol_, label)) gotoAndPlay(*f);
}

// Stops playback even on the last frame, where there is no move and the script does not run again.
void Clip::nextFrame() {
    playing_ = false;
    if (frame_ < totalFrames()) moveTo(frame_ + 1);
}

void Clip::prevFrame() {
    playing_ = false;
    if (frame_ > 1) moveTo(frame_ - 1);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) {
        art::Library::instance().missing("frame " + std::to_string(frame) + " of \"" + symbol_->name + "\"");
        return;
    }
    // The table is made for the first real script and indexed directly by frame, so slot 0 stays
    // unused. A script added for a frame the clip has already reached waits for the next arrival
    // there.
    if (scripts_.empty()) {
        if (!script) return;
        scripts_.resize(totalFrames() + 1);
    }
    scripts_[frame] = std::move(script);
}

void Clip::addFrameScript(const std::string& label, std::function<void()> script) {
    if (auto f = art::Library::instance().labelFrame(*symbol_, label)) addFrameScript(*f, std::move(script));
}

void Clip::advance() {
    if (!arrived_) {
        arriveFirst();
        return;
    }
    if (!playing_ || totalFrames() <= 1) return;
    moveTo(frame_ == totalFrames() ? 1 : frame_ + 1);
}

// The flag is set before the script runs, so a flush or a goto from inside the script cannot run
// the first frame twice.
void Clip::arriveFirst() {
    if (arrived_) return;
    arrived_ = true;
    std::shared_ptr<DisplayObject> hold = weak_from_this().lock();
    ++moves_;
    runScript(frame_);
}

void Clip::moveTo(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // A goto to the current frame does nothing, unless the first arrival is still due: then it
    // counts as that arrival.
    if (frame == frame_ && arrived_) return;
    std::shared_ptr<DisplayObject> hold = weak_from_this().lock();
    std::uint64_t move = ++moves_;
    frame_ = frame;
    // Cancels a queued first arrival. If a child's script sends this clip to frame 5, the later
    // arriveFirst returns at once.
    arrived_ = true;
    {
        detail::CreationScope scope;
        updatePlacements(frame, scope);
        // Flushed even inside an outer scope, unlike in init: the frame's script below expects its
        // new children to have arrived.
        scope.flushOwn();
    }
    invalidate();
    // A new child's first-frame script may already have moved this clip on.
    if (moves_ != move) return;
    runScript(frame);
}

void Clip::runScript(int frame) {
    if (frame < 0 || frame >= static_cast<int>(scripts_.size()) || !scripts_[frame]) return;
    // The script may replace itself or drop the clip while it runs.
    std::function<void()> script = scripts_[frame];
    script();
}

// Needs keys in ascending frame order; outside their range the nearest end key holds. With x 10 at
// frame 5 and x 30 at frame 9, frame 6 gives t = 0.25 and x = 15.
art::Transform Clip::tweenAt(const art::Placement& p, int frame) {
    const auto& keys = p.tween;
    if (keys.empty()) return p.transform;
    if (frame <= keys.front().frame) return keys.front().transform;
    if (frame >= keys.back().frame) return keys.back().transform;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const art::Keyframe& k0 = keys[i];
        const art::Keyframe& k1 = keys[i + 1];
        if (frame >= k0.frame && frame <= k1.frame) {
            if (k1.frame == k0.frame) return k1.transform;
            double t = double(frame - k0.frame) / double(k1.frame - k0.frame);
            auto mix = [t](double a, double b) { return a + (b - a) * t; };
            const art::Transform& a = k0.transform;
            const art::Transform& b = k1.transform;
            return {mix(a.x, b.x),         mix(a.y, b.y),           mix(a.scaleX, b.scaleX),
                    mix(a.scaleY, b.scaleY), mix(a.rotation, b.rotation), mix(a.alpha, b.alpha)};
        }
    }
    return keys.back().transform;
}

void Clip::updatePlacements(int frame, detail::CreationScope& scope) {
    const auto& placements = symbol_->placements;
    auto active = [frame](const art::Placement& p) { return p.from <= frame && frame <= p.to; };

    // Take away what the frame no longer shows.
    for (size_t i = live_.size(); i-- > 0;) {
        // Walks backwards so that an erase does not shift entries still to be visited. index
        // refers into live_, so it is read before the erase.
        auto& [index, obj] = live_[i];
        if (active(placements[index])) continue;
        std::shared_ptr<DisplayObject> gone = std::move(obj);
        if (const Shape* shape = gone->asShape(); shape && shape->renderCache()) {
            if (keptPictures_.size() <= static_cast<size_t>(index)) keptPictures_.resize(placements.size());
            keptPictures_[index] = shape->renderCache();
        }
        live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
        if (gone->placementOwner_ == this) {
            gone->placementOwner_ = nullptr;
            // A child that code has moved to another holder is only forgotten here; it stays where
            // it was put.
            if (gone->parent_ == this) removeChild(gone.get());
        }
    }

    // Keep what stays (tweens move it), make what is new.
    size_t li = 0;
    // live_ is sorted by placement index, so one cursor serves the whole pass. With 0 and 4 live
    // and 2 new, li stops at 1, the instance goes in there, and li moves on to the entry for 4.
    for (size_t i = 0; i < placements.size(); ++i) {
        const art::Placement& p = placements[i];
        while (li < live_.size() && live_[li].first < static_cast<int>(i)) ++li;
        bool isLive = li < live_.size() && live_[li].first == static_cast<int>(i);
        if (!active(p)) continue;
        if (isLive) {
            // Untweened placements are left alone, so a position set by code lasts as long as the
            // instance.
            if (!p.tween.empty()) live_[li].second->setTransform(tweenAt(p, frame));
            continue;
        }
        std::shared_ptr<DisplayObject> obj = instantiate(p, scope);
        if (i < keptPictures_.size() && keptPictures_[i])
            if (const Shape* shape = obj->asShape()) shape->renderCache() = keptPictures_[i];
        obj->setTransform(tweenAt(p, frame));
        if (!p.mouseEnabled) {  // takes no touch at all
            obj->setMouseEnabled(false);
            obj->setMouseChildren(false);
        }
        obj->placementOwner_ = this;
        // Set before inserting, because later insertions compare their key with this one.
        obj->placementDepth_ = depthKey(p, static_cast<int>(i));
        insertPlaced(obj, obj->placementDepth_);
        live_.insert(live_.begin() + static_cast<std::ptrdiff_t>(li), {static_cast<int>(i), std::move(obj)});
        ++li;
    }
}

std::shared_ptr<DisplayObject> Clip::instantiate(const art::Placement& p, detail::CreationScope& scope) {
    switch (p.kind) {
        case art::Placement::Kind::Instance: {
            std::shared_ptr<Clip> c;
            if (g_nesting >= kMaxNesting) {
                art::Library::instance().missing("symbol \"" + p.symbol + "\" nested too deep");
                // The empty clip still gets the placement's name, so a lookup by name finds it.
                c = std::make_shared<Clip>();
            } else {
                ++g_nesting;
                // The counter must come down on failure too, or later symbols would reach the
                // limit early.
                try {
                    c = ClipFactory::make(p.symbol);
                } catch (...) {
                    --g_nesting;
                    throw;
                }
                --g_nesting;
            }
            c->setName(p.name);
            scope.enqueue(c);
            return c;
        }
        case art::Placement::Kind::Field: {
            auto f = std::make_shared<TextField>(p.field);
            f->setName(p.name.empty() ? p.field.name : p.name);
            return f;
        }
        case art::Placement::Kind::Graphic:
        default: {
            auto s = std::make_shared<Shape>(picture(p));
            s->setName(p.name);
            return s;
        }
    }
}

// With art children at keys 1000000 and 3000002, key 2000001 goes to index 1.
void Clip::insertPlaced(std::shared_ptr<DisplayObject> obj, std::int64_t key) {
    // Below the first child that the code added or that the art places higher.
    int at = numChildren();
    for (int i = 0; i < numChildren(); ++i) {
        const DisplayObject* c = children()[i].get();
        if (c->placementOwner_ != this || c->placementDepth_ > key) {
            at = i;
            break;
        }
    }
    addChildAt(std::move(obj), at);
}

}  // namespace fl

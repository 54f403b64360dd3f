#pragma once
// A clip: a timeline made from an art symbol. Frames count from 1. The art places each child
// over a span of frames; moving between frames of one placement keeps its instance (its
// handlers, own frame, text, placement and tint), leaving the span takes it away and coming
// back makes it anew from the art. Children the code adds stay above the art's children.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/art/ArtTypes.hpp"
#include "platform/display/DisplayObject.hpp"

namespace fl {

class Clip;
namespace render {
struct ShapeCache;
}

namespace detail {
// Clips made together (a clip and the children its art places) arrive on their first frame
// together, children first, once all of them are in place.
class CreationScope {
public:
    CreationScope();
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;
    void enqueue(std::shared_ptr<Clip> clip);
    void flushOwn();  // the first frames of the clips queued since this scope began
    bool outermost() const;

private:
    size_t start_;
};
}  // namespace detail

// Makes a clip (or any display object) and, for a clip, runs the scripts of its first frame
// right away, after its children's. Prefer this over std::make_shared for clips: scripts added
// in a constructor then run at once instead of on the next frame.
template <class T, class... A>
std::shared_ptr<T> create(A&&... args) {
    detail::CreationScope scope;
    auto made = std::make_shared<T>(std::forward<A>(args)...);
    if constexpr (std::is_base_of_v<Clip, T>) {
        scope.enqueue(made);
        scope.flushOwn();
    }
    return made;
}

class Clip : public DisplayObject {
public:
    Clip();                                     // empty: one frame that draws nothing
    explicit Clip(const std::string& symbol);   // the art library's symbol of that name
    explicit Clip(const art::Symbol& symbol);   // must outlive the clip
    ~Clip() override;

    const art::Symbol& symbol() const { return *symbol_; }
    const std::string& symbolName() const { return symbol_->name; }

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // The label of the current frame or of the nearest labelled frame before it; "" for none.
    std::string currentLabel() const;
    // The label of exactly the current frame; "" for none.
    std::string currentFrameLabel() const;
    bool hasLabel(const std::string& label) const;
    std::optional<int> frameOf(const std::string& label) const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    // A frame past either end goes to the first or last frame. An unknown label is reported
    // to the art library (loud in tests) and leaves the clip where it is.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // The script runs each time the playhead arrives on the frame, by playing or by a goto,
    // after the frame's children exist. A script that moves the playhead ends the move that
    // brought it. One script per frame: adding another replaces it; an empty one removes it.
    void addFrameScript(int frame, std::function<void()> script);
    void addFrameScript(const std::string& label, std::function<void()> script);

    // Counts the playhead's moves; the frame clock uses it to see moves made by scripts.
    std::uint64_t moveCount() const { return moves_; }

    // One tick of the frame clock: the first frame's arrival if it is still due, else one
    // frame on while playing (from the last frame back to 1).
    void advance();
    bool wantsAdvance() const { return !arrived_ || (playing_ && totalFrames() > 1); }

private:
    friend class detail::CreationScope;

    void init();
    void arriveFirst();
    void moveTo(int frame);
    void runScript(int frame);
    void updatePlacements(int frame, detail::CreationScope& scope);
    std::shared_ptr<DisplayObject> instantiate(const art::Placement& p, detail::CreationScope& scope);
    void insertPlaced(std::shared_ptr<DisplayObject> obj, std::int64_t depthKey);
    static art::Transform tweenAt(const art::Placement& p, int frame);

    const art::Symbol* symbol_;
    int frame_ = 1;
    bool playing_ = false;
    bool arrived_ = false;
    std::uint64_t moves_ = 0;
    // Instances of the placements the current frame shows, by placement index, ascending.
    std::vector<std::pair<int, std::shared_ptr<DisplayObject>>> live_;
    std::vector<std::function<void()>> scripts_;  // by frame; empty until a script is added
    // The kept screen pictures of drawn placements whose shapes the playhead took away, by
    // placement index: a picture coming back (a blink, a loop) is drawn from what was kept.
    std::vector<std::shared_ptr<render::ShapeCache>> keptPictures_;
};

// The classes that art symbols stand for: a symbol name registered here makes an instance
// of the C++ class wherever the art places the symbol and when code asks for it by name.
class ClipFactory {
public:
    using Maker = std::function<std::shared_ptr<Clip>()>;

    static void registerClass(const std::string& symbol, Maker maker);
    template <class T>
    static void registerClass(const std::string& symbol) {
        registerClass(symbol, [] { return std::make_shared<T>(); });
    }
    static void unregisterClass(const std::string& symbol);
    static bool isRegistered(const std::string& symbol);

    // The registered class or a plain clip of the symbol; its first frame arrives at once.
    static std::shared_ptr<Clip> create(const std::string& symbol);

private:
    friend class Clip;
    static std::shared_ptr<Clip> make(const std::string& symbol);  // first frame not yet run
};

}  // namespace fl

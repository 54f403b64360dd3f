#pragma once
// The one loop of the app, shared by the desktop shell and the headless stage. Each pass, in
// order: deliver input events; run the pumps (services deliver their callbacks from there,
// on this thread); when a frame is due, advance the 30 fps frame clock (frame scripts run)
// and draw if anything changed.

#include <cstdint>
#include <functional>
#include <vector>

namespace fl {

class Stage;

// What a shell gives the loop.
class LoopHost {
public:
    virtual ~LoopHost() = default;
    virtual void deliverInput() = 0;  // hands pending input to the stage
    virtual bool frameDue() = 0;      // whether the frame clock ticks in this pass
    virtual void draw() = 0;          // puts the stage on screen (only in frame passes, when it changed)
};

class MainLoop {
public:
    static constexpr int kFramesPerSecond = 30;

    explicit MainLoop(Stage& stage);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    Stage& stage() { return stage_; }
    void setHost(LoopHost* host) { host_ = host; }

    // A pump runs once every pass, after input. Returns an id for removePump.
    int addPump(std::function<void()> pump);
    void removePump(int id);
    int pumpCount() const;

    // One pass of the loop.
    void iterate();
    std::uint64_t passes() const { return passes_; }

private:
    struct Pump {
        int id;
        std::function<void()> fn;
        bool removed = false;
    };

    Stage& stage_;
    LoopHost* host_ = nullptr;
    std::vector<Pump> pumps_;
    int nextId_ = 1;
    bool running_ = false;
    std::uint64_t passes_ = 0;
};

}  // namespace fl

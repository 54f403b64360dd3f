#include "platform/loop/MainLoop.hpp"

#include <algorithm>

#include "platform/display/Stage.hpp"

namespace fl {

MainLoop::MainLoop(Stage& stage) : stage_(stage) {}

int MainLoop::addPump(std::function<void()> pump) {
    int id = nextId_++;
    pumps_.push_back({id, std::move(pump)});
    return id;
}

void MainLoop::removePump(int id) {
    for (auto& p : pumps_)
        if (p.id == id) p.removed = true;
    if (!running_) std::erase_if(pumps_, [](const Pump& p) { return p.removed; });
}

int MainLoop::pumpCount() const {
    return static_cast<int>(std::count_if(pumps_.begin(), pumps_.end(), [](const Pump& p) { return !p.removed; }));
}

void MainLoop::iterate() {
    ++passes_;
    if (host_) host_->deliverInput();
    running_ = true;
    // Pumps added while pumping wait for the next pass.
    const size_t n = pumps_.size();
    for (size_t i = 0; i < n; ++i) {
        if (pumps_[i].removed || !pumps_[i].fn) continue;
        std::function<void()> fn = pumps_[i].fn;  // the pump may remove itself
        fn();
    }
    running_ = false;
    std::erase_if(pumps_, [](const Pump& p) { return p.removed; });
    // Drawing goes with the frame, so a burst of input draws once per frame at most.
    if (host_ && !host_->frameDue()) return;
    stage_.advanceFrame();
    if (stage_.needsRedraw() && host_) {
        host_->draw();
        stage_.markDrawn();
    }
}

}  // namespace fl

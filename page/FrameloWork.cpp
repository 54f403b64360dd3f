/*
 * Hands out sending numbers from one shared counter and ticks off each awaited acknowledgement
 * once.
 */
#include "page/FrameloWork.hpp"

#include <cstddef>

namespace framelo {

namespace {
int nextSending() {
    static int last = 0;
    return ++last;
}
}  // namespace

int WorkSending::start(int count) {
    id_ = nextSending();
    // After start(4), for three pages and the slot list, 0 to 3 are awaited; a negative count
    // awaits none.
    acked_.assign(static_cast<std::size_t>(count > 0 ? count : 0), false);
    return id_;
}

void WorkSending::end() {
    id_ = 0;
    acked_.clear();
}

bool WorkSending::acknowledge(int sending, int i) {
    if (!current(sending) || i < 0 || static_cast<std::size_t>(i) >= acked_.size()) return false;
    const auto index = static_cast<std::size_t>(i);
    if (acked_[index]) return false;
    acked_[index] = true;
    return true;
}

}  // namespace framelo

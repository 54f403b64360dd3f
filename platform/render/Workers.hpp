#pragma once
// Work split into numbered units and run on a few threads for the length of one call: the
// caller's thread takes units too and returns when every unit is done.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace fl::render {

// The cores this thread may run on: a process pinned to a few of the machine's gets no more
// threads than those few.
inline int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Threads for `units` units: `asked`, or with 0 as many as there are usable cores up to four (more
// gain little on a picture of this size and take the cores of the rest of the desktop).
inline int workerThreads(int units, int asked) {
    constexpr int kMaxThreads = 4;
    if (asked <= 0) asked = std::min(usableCores(), kMaxThreads);
    return std::clamp(asked, 1, std::max(1, units));
}

// Runs work(i) for every i in [0, units) on `threads` threads. `work` must not throw.
template <class Work>
void runUnits(int units, int threads, Work work) {
    std::atomic<int> next{0};
    auto take = [&] {
        for (int i; (i = next.fetch_add(1)) < units;) work(i);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(take);
        } catch (...) {
            break;  // no thread to be had: the caller's thread does the rest
        }
    }
    take();
    for (std::thread& t : helpers) t.join();
}

}  // namespace fl::render

#pragma once
// Work split into numbered units and run on a few threads for the length of one call: the
// caller's thread takes units too and returns when every unit is done.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace fl::render {

// Threads for `units` units: `asked`, or with 0 as many as the machine has up to four (more
// gain little on a picture of this size and take the cores of the rest of the desktop).
inline int workerThreads(int units, int asked) {
    constexpr int kMaxThreads = 4;
    if (asked <= 0) asked = static_cast<int>(std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads));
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

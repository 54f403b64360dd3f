/*
 * Breaks time points into local calendar fields and supplies random numbers below 1, either from a
 * seeded engine or from a fixed list.
 */
#include "platform/loop/Clock.hpp"

#include <ctime>

namespace fl {

LocalTime Clock::toLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalTime l;
    l.year = tm.tm_year + 1900;
    l.month = tm.tm_mon;
    l.day = tm.tm_mday;
    l.weekday = tm.tm_wday;
    l.hour = tm.tm_hour;
    l.minute = tm.tm_min;
    l.second = tm.tm_sec;
    return l;
}

LocalTime Clock::local() const { return toLocal(now()); }

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

double SystemRandom::uniform() {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double r;
    // Rounding in some library implementations can yield exactly 1.0, which callers must not see,
    // so such a draw is repeated.
    do r = d(engine_);
    while (r >= 1.0);
    return r;
}

double SequenceRandom::uniform() {
    if (values_.empty()) return 0;
    double v = values_[next_ % values_.size()];
    ++next_;
    // Listed values are clamped into range: 1 becomes the largest double below 1, and negatives
    // become 0.
    return v < 0 ? 0 : (v >= 1 ? 0.9999999999999999 : v);
}

}  // namespace fl

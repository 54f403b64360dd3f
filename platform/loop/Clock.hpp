#pragma once
// Wall time and randomness, injectable so that tests can fix them. (The 30 fps frame clock
// is the main loop's, not this.)

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace fl {

// A moment broken down in local time, the way the app names and dates things.
struct LocalTime {
    int year = 1970;
    int month = 0;    // counted from 0
    int day = 1;      // of the month, from 1
    int weekday = 0;  // counted from 0, Sunday first
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    LocalTime local() const;  // now(), in the machine's time zone
    static LocalTime toLocal(TimePoint t);
};

class SystemClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until told.
class ManualClock : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}
    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::system_clock::duration d) { now_ += d; }

private:
    TimePoint now_;
};

class Random {
public:
    virtual ~Random() = default;
    virtual double uniform() = 0;  // 0 up to but not including 1
};

class SystemRandom : public Random {
public:
    SystemRandom();
    explicit SystemRandom(std::uint64_t seed) : engine_(seed) {}
    double uniform() override;

private:
    std::mt19937_64 engine_;
};

// Gives the listed values in turn, again from the start when they run out (tests).
class SequenceRandom : public Random {
public:
    explicit SequenceRandom(std::vector<double> values) : values_(std::move(values)) {}
    double uniform() override;

private:
    std::vector<double> values_;
    size_t next_ = 0;
};

}  // namespace fl

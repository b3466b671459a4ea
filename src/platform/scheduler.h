#pragma once
// The one owner of time and of every timer.
//
// Time is counted in microseconds since start so that the desktop's quantum
// of 1/64 s is exact. A timer fires one interval after it is enabled, then
// every interval; intervals are rounded up to the quantum; a timer that missed
// several periods fires once; timers due at the same moment fire in the order
// they were created. The scheduler only says what is due: firing goes through
// the App, which makes sure handlers never nest.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Timer;

class Scheduler {
public:
    using Micros = int64_t;
    static constexpr Micros kDesktopQuantum = 15625;  // 1/64 s

    Micros now() const { return now_; }
    int64_t nowMs() const { return now_ / 1000; }
    void setNow(Micros t) {
        if (t > now_) now_ = t;
    }
    Micros quantum() const { return quantum_; }
    void setQuantum(Micros q) { quantum_ = q > 0 ? q : 1; }
    // An interval in ms rounded up to the quantum, in microseconds.
    Micros period(int intervalMs) const;

    // Timers enter and leave the schedule as they are enabled and disabled.
    void start(Timer& timer);
    void stop(Timer& timer);
    uint64_t nextSequence() { return ++sequence_; }

    // One-shot events on the same clock (the headless end of a sound).
    uint64_t at(Micros due, std::function<void()> fn);
    void cancel(uint64_t id);

    // The earliest due moment, if anything is scheduled.
    std::optional<Micros> nextDue() const;
    // Takes the earliest entry due at or before now, updates its schedule
    // and returns the action to run; empty when nothing is due.
    std::function<void()> takeDue();

private:
    struct Event {
        Micros due;
        uint64_t seq;
        uint64_t id;
        std::function<void()> fn;
    };
    std::vector<Timer*> timers_;
    std::vector<Event> events_;
    Micros now_ = 0;
    Micros quantum_ = kDesktopQuantum;
    uint64_t sequence_ = 0;
    uint64_t nextId_ = 0;
};

}  // namespace platform

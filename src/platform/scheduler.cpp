/*
 * Keeps the enabled timers and a list of one-shot events against one clock, now_, which only moves
 * forward. takeDue picks the earliest entry due by now, breaking ties by sequence number across
 * timers and events alike; a timer moves to its next period, an event is removed. A caller
 * advances the clock, then calls takeDue until it returns empty.
 */
#include "platform/scheduler.h"

#include <algorithm>

#include "platform/controls.h"

namespace platform {

Scheduler::Micros Scheduler::period(int intervalMs) const {
    Micros us = static_cast<Micros>(intervalMs) * 1000;
    // Rounds up to a whole quantum: 100 ms is 100000 µs, and (100000 + 15624) / 15625 * 15625
    // gives 109375.
    return (us + quantum_ - 1) / quantum_ * quantum_;
}

void Scheduler::start(Timer& timer) {
    // A timer already in the schedule keeps the due time it has.
    if (std::find(timers_.begin(), timers_.end(), &timer) != timers_.end()) return;
    timer.due_ = now_ + period(timer.interval());
    timers_.push_back(&timer);
}

void Scheduler::stop(Timer& timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

uint64_t Scheduler::at(Micros due, std::function<void()> fn) {
    uint64_t id = ++nextId_;
    events_.push_back({due, nextSequence(), id, std::move(fn)});
    return id;
}

void Scheduler::cancel(uint64_t id) {
    events_.erase(
        std::remove_if(events_.begin(), events_.end(), [id](const Event& e) { return e.id == id; }),
        events_.end());
}

std::optional<Scheduler::Micros> Scheduler::nextDue() const {
    std::optional<Micros> best;
    for (const Timer* t : timers_)
        if (!best || t->due_ < *best) best = t->due_;
    for (const Event& e : events_)
        if (!best || e.due < *best) best = e.due;
    return best;
}

std::function<void()> Scheduler::takeDue() {
    Timer* bestTimer = nullptr;
    const Event* bestEvent = nullptr;
    Micros due = 0;
    uint64_t seq = 0;
    auto better = [&](Micros d, uint64_t s) {
        // The first due entry always wins; a later one wins only with an earlier time or, at the
        // same time, a lower sequence.
        return (!bestTimer && !bestEvent) || d < due || (d == due && s < seq);
    };
    for (Timer* t : timers_) {
        if (t->due_ <= now_ && better(t->due_, t->seq_)) {
            bestTimer = t;
            due = t->due_;
            seq = t->seq_;
        }
    }
    for (const Event& e : events_) {
        if (e.due <= now_ && better(e.due, e.seq)) {
            bestTimer = nullptr;
            bestEvent = &e;
            due = e.due;
            seq = e.seq;
        }
    }
    if (bestTimer) {
        const Micros p = period(bestTimer->interval());
        // Coalesce: a timer that missed periods fires once, keeping its phase.
        Micros next = bestTimer->due_ + p;
        // Skips the whole missed periods: due 109375, period 109375 and now 400000 give next
        // 437500.
        if (next <= now_) next += (now_ - next) / p * p + p;
        bestTimer->due_ = next;
        Timer* t = bestTimer;
        return [t] { t->fire(); };
    }
    if (bestEvent) {
        auto fn = std::move(const_cast<Event*>(bestEvent)->fn);
        cancel(bestEvent->id);
        return fn;
    }
    return {};
}

}  // namespace platform

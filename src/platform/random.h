#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

// The game's random number source. randomize() mixes the clock into the
// state; rnd() is uniform in [0, 1). Tests script the exact draws.
//
// The monsters reseed before every draw, hundreds of times a second, so a
// reseed must cost next to nothing: the generator is xoshiro256** with a
// state of four words, and a reseed folds the clock into them.
class Random {
public:
    Random();
    void randomize();
    double rnd();

    // Scripted draws are returned first, in order, before the generator's own.
    void script(std::initializer_list<double> draws) { scripted_.insert(scripted_.end(), draws); }
    void scriptValue(double draw) { scripted_.push_back(draw); }
    size_t scriptedLeft() const { return scripted_.size(); }

private:
    uint64_t next();

    std::array<uint64_t, 4> state_;
    std::deque<double> scripted_;
    uint64_t reseeds_ = 0;
};

// A draw that makes Int(Rnd * n + 1) come out as k (1 <= k <= n).
inline double drawFor(int k, int n) {
    return (k - 0.5) / n;
}

}  // namespace platform

#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {

// One step of splitmix64: spreads any 64-bit value over the whole word.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random() {
    uint64_t seed = 0x4b6f72766174685fULL;
    for (uint64_t& word : state_) word = splitmix(seed);
}

void Random::randomize() {
    // Mixing (not replacing) keeps two reseeds in the same clock reading apart.
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    ++reseeds_;
    uint64_t mix = static_cast<uint64_t>(t) ^ (reseeds_ * 0xd1b54a32d192ed03ULL) ^ next();
    for (uint64_t& word : state_) word ^= splitmix(mix);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint64_t Random::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::rnd() {
    if (!scripted_.empty()) {
        double v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return static_cast<double>(next() >> 11) * 0x1.0p-53;  // 53 bits: [0, 1)
}

}  // namespace platform

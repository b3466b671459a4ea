#include "platform/random.h"

#include <chrono>

namespace platform {

Random::Random() : engine_(0x4b6f72766174685fULL) {}

void Random::randomize() {
    // Mixing (not replacing) keeps two reseeds in the same clock reading apart.
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const uint64_t mix = engine_();
    ++reseeds_;
    std::seed_seq seq{static_cast<uint32_t>(t),
                      static_cast<uint32_t>(static_cast<uint64_t>(t) >> 32),
                      static_cast<uint32_t>(reseeds_), static_cast<uint32_t>(mix),
                      static_cast<uint32_t>(mix >> 32)};
    engine_.seed(seq);
}

double Random::rnd() {
    if (!scripted_.empty()) {
        double v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace platform

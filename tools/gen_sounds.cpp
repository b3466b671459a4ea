// Synthesises the sound effects, "sounds/<name>.snd", as WAV files (PCM,
// 16-bit, 22050 Hz, mono): "whoosh" (the star's launch), "thump" (a hit),
// "die" and "die3" (a death), "curse" and "curse3" (the grumbled curses that
// sometimes follow a death or a hit) and "hurt" (the hero is hurt).
//
//   korvath_gen_sounds <game folder>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

#include "assetgen/canvas.h"
#include "assetgen/output.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Sample rate used by every effect, the filters and the WAV header.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A band-pass filter whose centre may move from sample to sample.
class BandPass {
public:
    double step(double x, double freq, double q) {
        // Coefficients are recomputed every sample, so the centre can sweep freely. freq is
        // clamped to 20 Hz up to 0.45 of the rate (about 9922 Hz) to keep w below Nyquist. The
        // centre gain is 1, and a larger q narrows the band.
        const double w = 2 * kPi * std::clamp(freq, 20.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        const double y =
            (alpha * x - alpha * x2_ - (-2 * std::cos(w)) * y1_ - (1 - alpha) * y2_) / a0;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    // The last two inputs and outputs start at zero, so each instance carries one signal's
    // history.
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
public:
    double step(double x, double freq) {
        // One-pole smoothing: at 1200 Hz, a is about 0.29, so each output moves 29% of the way
        // toward the input.
        const double a = 1 - std::exp(-2 * kPi * freq / kRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// Calls voice once per sample in increasing order, with the time in seconds and the index; the
// effects keep phase and filter state between calls and rely on that order.
Samples render(double seconds, const std::function<double(double t, int n)>& voice) {
    Samples s(static_cast<size_t>(seconds * kRate));
    for (size_t n = 0; n < s.size(); ++n) s[n] = voice(double(n) / kRate, static_cast<int>(n));
    return s;
}

double noise(Random& r) {
    return r.unit() * 2 - 1;
}

// Rises over `attack` seconds, then falls away exponentially with time constant `decay`.
double envelope(double t, double attack, double decay) {
    // Both branches give 1 at t = attack, so the curve is continuous; one decay time later it is
    // down to about 0.37.
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

Samples whoosh() {
    Random r(1);
    BandPass bp;
    const double len = 0.38;
    return render(len, [&](double t, int) {
        const double u = t / len;
        // The centre and the loudness share one arch: from 500 Hz and silence up to 2700 Hz and
        // full level halfway, then back.
        const double centre = 500 + 2200 * std::sin(kPi * u);
        return bp.step(noise(r), centre, 2.5) * std::sin(kPi * u) * 2.5;
    });
}

Samples thump() {
    Random r(2);
    LowPass lp;
    double phase = 0;
    return render(0.26, [&](double t, int) {
        // Phase accumulates, so the pitch stays continuous as it falls from 145 Hz toward 45 Hz.
        phase += 2 * kPi * (45 + 100 * std::exp(-t / 0.04)) / kRate;
        const double body = std::sin(phase) * envelope(t, 0.003, 0.07);
        const double click = lp.step(noise(r), 1200) * envelope(t, 0.001, 0.015) * 2;
        return body + click;
    });
}

Samples die() {
    LowPass lp;
    double phase = 0;
    return render(0.85, [&](double t, int) {
        // The pitch falls two octaves, 440 to 110 Hz, with an 8 Hz wobble of ±4%. Phase counts
        // cycles, so a fraction below one half is the square wave's high half.
        const double freq = 440 * std::pow(0.25, t / 0.85) * (1 + 0.04 * std::sin(2 * kPi * 8 * t));
        phase += freq / kRate;
        const double square = std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
        return lp.step(square, 2500) * envelope(t, 0.01, 0.35);
    });
}

Samples die3() {
    Random r(3);
    LowPass lp, nlp;
    double phase = 0;
    return render(0.9, [&](double t, int) {
        // Pitch slides linearly from 150 to 60 Hz, and growl swings the level between 0.2 and 1.0
        // thirty times a second.
        phase += (150 - 90 * t / 0.9) / kRate;
        const double saw = 2 * std::fmod(phase, 1.0) - 1;
        const double growl = 0.6 + 0.4 * std::sin(2 * kPi * 30 * t);
        return (lp.step(saw, 900) * growl + nlp.step(noise(r), 600) * 0.5) * envelope(t, 0.02, 0.3);
    });
}

// A grumbling voice: a buzzing pitch through three formant filters that move
// from vowel to vowel, one vowel per syllable.
struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440}, kO{570, 840, 2410}, kU{300, 870, 2240}, kE{530, 1840, 2480};

// Needs at least one syllable; each gets an equal share of the time, 0.3 s for "curse". Formants
// hold the vowel for 70% of a syllable, then glide to the next one's, the last gliding to itself.
Samples voice(double seconds, double pitch, const std::vector<Vowel>& syllables, uint64_t seed) {
    Random r(seed);
    BandPass b1, b2, b3;
    double phase = 0;
    const double sylLen = seconds / syllables.size();
    return render(seconds, [&](double t, int) {
        const size_t k = std::min(syllables.size() - 1, static_cast<size_t>(t / sylLen));
        const double within = (t - k * sylLen) / sylLen;
        const Vowel& v = syllables[k];
        const Vowel& w = syllables[std::min(k + 1, syllables.size() - 1)];
        const double glide = std::clamp((within - 0.7) / 0.3, 0.0, 1.0);
        // Pitch bows up 15% mid-syllable, sinks 15% over the whole sound and jitters by up to 3
        // Hz.
        const double f =
            pitch * (1 + 0.15 * std::sin(kPi * within)) * (1 - 0.15 * t / seconds) + noise(r) * 3;
        phase += f / kRate;
        const double buzz = 2 * std::fmod(phase, 1.0) - 1 + noise(r) * 0.15;
        auto mixF = [&](double a, double b) { return a + (b - a) * glide; };
        const double out = b1.step(buzz, mixF(v.f1, w.f1), 6) +
                           0.6 * b2.step(buzz, mixF(v.f2, w.f2), 8) +
                           0.3 * b3.step(buzz, mixF(v.f3, w.f3), 10);
        // Reaches silence at 1/1.15, about 87% of the syllable, and stays there, leaving a gap
        // before the next syllable.
        const double syllableEnv = std::sin(kPi * std::min(within * 1.15, 1.0));
        return out * syllableEnv;
    });
}

Samples hurt() {
    BandPass f1, f2;
    double phase = 0;
    return render(0.28, [&](double t, int) {
        // Pitch halves from 420 to 210 Hz and passes through fixed resonances at 600 and 1000 Hz.
        phase += (420 * std::pow(0.5, t / 0.28)) / kRate;
        const double square = std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
        return (f1.step(square, 600, 4) + 0.5 * f2.step(square, 1000, 5)) * envelope(t, 0.01, 0.09);
    });
}

Bytes wav(Samples s) {
    // Short fades at both ends so no effect starts or stops with a click.
    const size_t fade = std::min<size_t>(s.size() / 4, kRate / 200);
    // The fade is 110 samples (5 ms), or a quarter of a very short sound; both ends are scaled by
    // n / fade, so the first and last samples become zero.
    for (size_t n = 0; n < fade; ++n) {
        s[n] *= double(n) / fade;
        s[s.size() - 1 - n] *= double(n) / fade;
    }
    // Starting above zero avoids dividing by zero on silence. The output reaches 0.8 of full scale
    // (about 26214), so each effect's gain factors matter only relative to each other.
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    Bytes out;
    const uint32_t dataSize = static_cast<uint32_t>(s.size() * 2);
    putText(out, "RIFF");
    putLE32(out, 36 + dataSize);
    putText(out, "WAVEfmt ");
    putLE32(out, 16);
    putLE16(out, 1);  // PCM
    putLE16(out, 1);  // mono
    putLE32(out, kRate);
    // Byte rate and block align for one 16-bit channel.
    putLE32(out, kRate * 2);
    putLE16(out, 2);
    putLE16(out, 16);
    putText(out, "data");
    putLE32(out, dataSize);
    for (double v : s) {
        const long q = std::lround(v / peak * 0.8 * 32767);
        // Casting through int16_t writes negative values as two's-complement bytes.
        putLE16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(q, -32767L, 32767L))));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvath_gen_sounds <game folder>\n";
        return 2;
    }
    try {
        const fs::path dir = fs::path(argv[1]) / "sounds";
        writeFileAtomic(dir / "whoosh.snd", wav(whoosh()));
        writeFileAtomic(dir / "thump.snd", wav(thump()));
        writeFileAtomic(dir / "die.snd", wav(die()));
        writeFileAtomic(dir / "die3.snd", wav(die3()));
        // Each curse has its own seed, and the vowel list sets the syllable count.
        writeFileAtomic(dir / "curse.snd", wav(voice(1.2, 105, {kU, kA, kO, kE}, 5)));
        writeFileAtomic(dir / "curse3.snd", wav(voice(0.9, 135, {kO, kE, kU}, 6)));
        writeFileAtomic(dir / "hurt.snd", wav(hurt()));
    } catch (const std::exception& e) {
        std::cerr << "korvath_gen_sounds: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

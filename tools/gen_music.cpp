// Writes the music, "music/<name>.mus", as Standard MIDI Files: the room
// themes "town", "field", "cave" and "boss", the intro's "intro" and the
// ending's "wind". Each piece is a short loop (about half a minute) of a
// melody over a bass line on General MIDI instruments; the boss theme adds
// drums. Every piece ends on its tonic so it loops cleanly.
//
//   korvath_gen_music <game folder>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "assetgen/output.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// With 480 ticks per quarter, an eighth is 240 ticks and a 4/4 bar is 1920.
constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kBar = kTicksPerQuarter * 4;

struct Note {
    int offset;  // scale steps above the bar's chord root
    int eighths;
};

// Bar-long melody figures (eight eighths each).
const std::vector<std::vector<Note>> kMotifs = {
    /*A*/ {{0, 2}, {2, 2}, {4, 2}, {2, 2}},
    /*B*/ {{4, 3}, {3, 1}, {2, 2}, {0, 2}},
    /*C*/ {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {4, 2}},
    /*D*/ {{0, 4}, {4, 4}},
    /*E*/ {{4, 2}, {5, 1}, {4, 1}, {2, 2}, {1, 2}},
    /*F*/ {{7, 2}, {4, 2}, {2, 2}, {4, 2}},
    /*G*/ {{0, 1}, {0, 1}, {2, 1}, {0, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}},
    /*H*/ {{4, 1}, {4, 1}, {5, 1}, {4, 1}, {2, 2}, {0, 2}},
    /*I*/ {{2, 6}, {1, 2}},
};

// How the bass fills a bar: walking quarters, root and fifth in halves, one held root, or eight
// driving eighths.
enum class Bass { Walking, Halves, Whole, Pulse };

struct Piece {
    const char* name;
    int bpm;
    int root;  // MIDI note of the melody's tonic
    bool minor;
    int melodyProgram, bassProgram;  // General MIDI, 0-based
    std::vector<int> chords;         // scale degree of each bar's chord, 0 = tonic
    std::string motifs;              // one motif letter per bar; the last bar resolves
    Bass bass;
    bool drums;
};

// Each piece needs one motif letter per chord, checked in main. Letters must lie from A to I, and
// the last one is never read because the final bar holds the tonic.
const Piece kPieces[] = {
    {"town",
     120,
     72,
     false,
     73,
     32,
     {0, 3, 4, 0, 5, 3, 4, 0, 0, 5, 3, 4, 0, 3, 4, 0},
     "ABCDAEBDFCAEABED",
     Bass::Walking,
     false},
    {"field",
     96,
     67,
     false,
     75,
     45,
     {0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 4, 0},
     "DACBDEAIDCBD",
     Bass::Halves,
     false},
    {"cave",
     76,
     69,
     true,
     11,
     38,
     {0, 3, 0, 4, 5, 3, 4, 0, 0, 4},
     "DIDBIDEIDD",
     Bass::Whole,
     false},
    {"boss",
     150,
     64,
     true,
     30,
     33,
     {0, 5, 6, 0, 0, 5, 6, 4, 3, 3, 0, 0, 5, 6, 4, 4, 0, 5, 6, 0},
     "GHGHGHGEGHAHGHGEGHGD",
     Bass::Pulse,
     true},
    {"intro",
     100,
     62,
     false,
     56,
     43,
     {0, 3, 0, 4, 5, 3, 4, 0, 3, 4, 0, 0},
     "DAFBDCEDAFBD",
     Bass::Halves,
     false},
    {"wind",
     72,
     65,
     false,
     73,
     48,
     {0, 5, 3, 4, 0, 2, 3, 4, 3, 0},
     "DIDBDIAEID",
     Bass::Whole,
     false},
};

// Floor division puts negative degrees in lower octaves. For "town" (root 72, major), degree 9 is
// octave 1, step 2, key 88; degree −1 is octave −1, step 6, key 71.
int pitchOf(const Piece& p, int degree) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int step = degree - octave * 7;
    return p.root + octave * 12 + (p.minor ? minor : major)[step];
}

struct Event {
    int tick;
    int order;  // note-offs before note-ons on the same tick
    std::vector<uint8_t> bytes;
};

void addNote(std::vector<Event>& ev, int channel, int start, int length, int key, int velocity) {
    // The note-off comes length / 8 early, capped at 40 ticks, so notes are slightly detached: an
    // eighth loses 30 ticks, a quarter or longer 40. Order 0 sorts it ahead of a note-on at the
    // same tick.
    const int gap = std::min(length / 8, 40);
    ev.push_back({start,
                  1,
                  {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                   static_cast<uint8_t>(velocity)}});
    ev.push_back({start + length - gap,
                  0,
                  {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0}});
}

// Writes seven bits per byte, most significant first, with the high bit set on all but the last
// byte: 480 (0x1E0) becomes 0x83 0x60. Five bytes cover any 32-bit value.
void putVarLen(Bytes& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n) out.push_back(buf[--n]);
}

Bytes track(std::vector<Event> ev, int endTick) {
    // Sorts by tick with order 0 before 1, and the stable sort keeps insertion order otherwise, so
    // a program change at tick 0 precedes the first note. Times are written as deltas from the
    // previous event.
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Bytes body;
    int now = 0;
    for (const Event& e : ev) {
        putVarLen(body, static_cast<uint32_t>(e.tick - now));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // Pads each track out to endTick so all tracks end together and the loop stays aligned.
    putVarLen(body, static_cast<uint32_t>(std::max(0, endTick - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    Bytes out;
    putText(out, "MTrk");
    putBE32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes compose(const Piece& p) {
    const int bars = static_cast<int>(p.chords.size());
    const int end = bars * kBar;
    std::vector<Bytes> tracks;

    // Tempo is microseconds per quarter, so 120 bpm gives 500000, written as three big-endian
    // bytes.
    const uint32_t usPerQuarter = 60000000u / p.bpm;
    // The first track holds only the tempo and a 4/4 time signature: denominator 2 as a power of
    // two, 24 clocks per click, 8 thirty-seconds per quarter.
    std::vector<Event> tempo = {
        {0,
         0,
         {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
          static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)}},
        {0, 0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}}};
    tracks.push_back(track(tempo, end));

    std::vector<Event> melody = {{0, 0, {0xC0, static_cast<uint8_t>(p.melodyProgram)}}};
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = p.chords[bar];
        int t = bar * kBar;
        // The final bar ignores its chord and motif and holds the tonic for the whole bar, so each
        // loop ends on the home note.
        if (bar == bars - 1) {
            addNote(melody, 0, t, kBar, pitchOf(p, 0), 90);
            continue;
        }
        for (const Note& n : kMotifs[p.motifs[bar] - 'A']) {
            // Because t starts each bar at a multiple of kBar, only the bar's first note gets
            // velocity 96; the rest play at 84.
            addNote(melody, 0, t, n.eighths * kEighth, pitchOf(p, chord + n.offset),
                    84 + (t % kBar == 0 ? 12 : 0));
            t += n.eighths * kEighth;
        }
    }
    tracks.push_back(track(melody, end));

    std::vector<Event> bass = {{0, 0, {0xC1, static_cast<uint8_t>(p.bassProgram)}}};
    for (int bar = 0; bar < bars; ++bar) {
        const int t = bar * kBar, chord = p.chords[bar];
        // The bass plays the chord root and the note four scale steps above it, two octaves down.
        const int root = pitchOf(p, chord) - 24, fifth = pitchOf(p, chord + 4) - 24;
        switch (p.bass) {
            case Bass::Walking:
                // Quarters go root, fifth, root an octave up, fifth.
                for (int q = 0; q < 4; ++q)
                    addNote(bass, 1, t + q * kTicksPerQuarter, kTicksPerQuarter,
                            q == 2  ? root + 12
                            : q % 2 ? fifth
                                    : root,
                            80);
                break;
            case Bass::Halves:
                addNote(bass, 1, t, kBar / 2, root, 80);
                addNote(bass, 1, t + kBar / 2, kBar / 2, fifth, 72);
                break;
            case Bass::Whole:
                addNote(bass, 1, t, kBar, root, 75);
                break;
            case Bass::Pulse:
                // Every eighth plays the root except the seventh, which plays the fifth; even
                // eighths are accented (92 against 70).
                for (int e = 0; e < 8; ++e)
                    addNote(bass, 1, t + e * kEighth, kEighth, e == 6 ? fifth : root,
                            e % 2 ? 70 : 92);
                break;
        }
    }
    tracks.push_back(track(bass, end));

    if (p.drums) {
        std::vector<Event> drums;
        // Channel 9 is the General MIDI percussion channel, where the key chooses the drum.
        for (int bar = 0; bar < bars; ++bar)
            for (int e = 0; e < 8; ++e) {
                const int t = bar * kBar + e * kEighth;
                addNote(drums, 9, t, kEighth, 42, 60);                         // closed hi-hat
                if (e == 0 || e == 4) addNote(drums, 9, t, kEighth, 36, 100);  // bass drum
                if (e == 2 || e == 6) addNote(drums, 9, t, kEighth, 38, 95);   // snare
            }
        tracks.push_back(track(drums, end));
    }

    Bytes out;
    putText(out, "MThd");
    putBE32(out, 6);
    putBE16(out, 1);  // several tracks played together
    // Three tracks, or four with drums.
    putBE16(out, static_cast<uint16_t>(tracks.size()));
    putBE16(out, kTicksPerQuarter);
    for (const Bytes& t : tracks) out.insert(out.end(), t.begin(), t.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvath_gen_music <game folder>\n";
        return 2;
    }
    try {
        const fs::path dir = fs::path(argv[1]) / "music";
        for (const Piece& p : kPieces) {
            // Checked before composing because compose indexes the motif string by bar. A throw
            // stops the loop, and pieces already written stay.
            if (p.motifs.size() != p.chords.size())
                throw std::runtime_error(std::string(p.name) + ": one motif per bar needed");
            writeFileAtomic(dir / (std::string(p.name) + ".mus"), compose(p));
        }
    } catch (const std::exception& e) {
        std::cerr << "korvath_gen_music: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

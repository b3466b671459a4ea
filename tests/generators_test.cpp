// Checks the generated pictures, sounds and music in the staged game folder:
// every file must be one the game's loaders accept (whole PNG chunks with
// correct checksums, PCM WAV headers that match their data, MIDI tracks that
// parse to the end with no hanging note) and have the size its window or
// image expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gamefolder.h"

namespace {

namespace fs = std::filesystem;

// Every check reads the game folder below this path, taken from a compile-time macro.
const fs::path kStage = fs::path(KORVATH_STAGE_DIR);

using platform::readWholeFile;

// Reads four bytes as a big-endian number, each cast to uint8_t first so a signed char cannot
// spread its sign bit; bytes 00 00 00 0D give 13. The caller must keep `at + 3` inside the string.
uint32_t be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}
// Same read, little-endian: bytes 10 00 00 00 give 16.
uint32_t le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | (uint32_t(uint8_t(s[at + 1])) << 8) |
           (uint32_t(uint8_t(s[at + 2])) << 16) | (uint32_t(uint8_t(s[at + 3])) << 24);
}
// Two bytes, little-endian: 01 00 give 1.
uint16_t le16(const std::string& s, size_t at) {
    return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8));
}

// Bit by bit, independent of the encoder's table.
uint32_t crc32(const std::string& s, size_t at, size_t len) {
    // CRC-32 as PNG defines it: start from all ones, reflected polynomial 0xEDB88320, complement
    // at the end.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = at; i < at + len; ++i) {
        crc ^= uint8_t(s[i]);
        // `0u - (crc & 1)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only then, with no branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

struct Png {
    // colourType stays -1 until an IHDR is read, so a file refused before its header also fails
    // the colour check.
    int width = 0, height = 0, colourType = -1;
};

// The fault, or empty; fills `png` from the header.
std::string inspectPng(const std::string& s, Png& png) {
    if (s.size() < 8 || s.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return "no PNG signature";
    size_t at = 8;
    bool sawData = false, sawEnd = false;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, 12 bytes plus the
    // length in all; `n` counts chunks so only the first must be IHDR.
    for (int n = 0; at < s.size(); ++n) {
        // Checked at the top of the next pass, so any byte after IEND is refused, while an IEND
        // that ends the file leaves `at` equal to the size and ends the loop.
        if (sawEnd) return "bytes after IEND";
        if (at + 12 > s.size()) return "chunk cut short";
        const uint32_t len = be32(s, at);
        if (at + 12 + len > s.size()) return "chunk longer than the file";
        const std::string type = s.substr(at + 4, 4);
        // The CRC covers the type and the data but not the length, and is stored right after the
        // data.
        if (crc32(s, at + 4, 4 + len) != be32(s, at + 8 + len)) return type + " checksum is wrong";
        if (n == 0 && (type != "IHDR" || len != 13)) return "IHDR is not the first chunk";
        if (type == "IHDR") {
            // IHDR data starts 8 bytes into the chunk: width, height, then bit depth at data
            // offset 8 and colour type at 9.
            png.width = int(be32(s, at + 8));
            png.height = int(be32(s, at + 12));
            if (s[at + 16] != 8) return "not 8 bits per channel";
            png.colourType = uint8_t(s[at + 17]);
        }
        sawData |= type == "IDAT";
        sawEnd |= type == "IEND";
        at += 12 + len;
    }
    if (!sawData) return "no IDAT";
    if (!sawEnd) return "no IEND";
    return "";
}

struct PictureCase {
    std::string file;
    int width, height;
    // True expects colour type 6 (RGB with alpha), false expects 2 (plain RGB).
    bool alpha;  // sprites and image pictures keep transparency
};

// Window backgrounds at their fixed sizes, then 32x32 sprites and icons, the numbered intro
// pictures 1 to 4 and end pictures 2 to 4.
std::vector<PictureCase> namedPictures() {
    std::vector<PictureCase> cases = {
        {"res/title.png", 632, 431, false},    {"res/options.png", 632, 408, false},
        {"res/fileform.png", 632, 408, false}, {"res/form2.png", 316, 285, false},
        {"res/intro.png", 632, 442, false},    {"res/end.png", 630, 429, false},
        {"res/help.png", 594, 387, false},     {"res/about.png", 428, 266, false},
        {"res/mygame.png", 632, 433, false},
    };
    for (const char* r : {"hero", "heroclip1", "heroclip2", "heroclip3", "starclip1", "starclip2",
                          "starclip3", "star", "fball", "fball3", "icon"})
        cases.push_back({std::string("res/") + r + ".png", 32, 32, true});
    for (int n = 1; n <= 4; ++n)
        cases.push_back({"pics/intro" + std::to_string(n) + ".pic", 632, 442, false});
    for (int n = 2; n <= 4; ++n)
        cases.push_back({"pics/end" + std::to_string(n) + ".pic", 630, 429, false});
    for (const char* s : {"shadrel", "swipe", "swipe2", "swipe3", "swipe4", "swipe5", "swipe2m2",
                          "swipe3m2", "swipe4m2", "swipe5m2", "die", "die2", "fball", "fball2",
                          "fball3", "key", "gem", "potion"})
        cases.push_back({std::string("char/") + s + ".spr", 32, 32, true});
    return cases;
}

void checkPicture(const PictureCase& c) {
    SCOPED_TRACE(c.file);
    const auto data = readWholeFile(kStage / c.file);
    // An ASSERT here returns only from this function, so the caller's loop goes on to the next
    // picture.
    ASSERT_TRUE(data) << "missing in " << kStage;
    Png png;
    EXPECT_EQ(inspectPng(*data, png), "");
    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, c.height);
    EXPECT_EQ(png.colourType, c.alpha ? 6 : 2);
}

TEST(GeneratedPictures, NamedPicturesAreWholePngsOfTheirWindowsSize) {
    for (const PictureCase& c : namedPictures()) checkPicture(c);
}

TEST(GeneratedPictures, EveryRoomPictureAndSpriteIsAWholePngOfItsSize) {
    int rooms = 0, sprites = 0;
    // `rfind(prefix, 0) == 0` is a starts-with test; every other .pic here is taken for a room
    // picture of 632x433.
    for (const auto& e : fs::directory_iterator(kStage / "pics")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".pic" || name.rfind("intro", 0) == 0 ||
            name.rfind("end", 0) == 0)
            continue;
        checkPicture({"pics/" + name, 632, 433, false});
        ++rooms;
    }
    for (const auto& e : fs::directory_iterator(kStage / "char")) {
        if (e.path().extension() != ".spr") continue;
        checkPicture({"char/" + e.path().filename().string(), 32, 32, true});
        ++sprites;
    }
    // Without these counts an empty or missing set of files would pass with nothing checked.
    EXPECT_GT(rooms, 0);
    EXPECT_GT(sprites, 0);
}

TEST(GeneratedPictures, InspectionCatchesDamagedFiles) {
    const auto good = readWholeFile(kStage / "char" / "key.spr");
    ASSERT_TRUE(good);
    Png png;
    ASSERT_EQ(inspectPng(*good, png), "");
    std::string flipped = *good;
    // Flipping the low bit changes the data but not the stored CRC, so the fault is named with the
    // chunk's type.
    flipped[45] = char(flipped[45] ^ 0x01);  // inside the IDAT data
    EXPECT_EQ(inspectPng(flipped, png), "IDAT checksum is wrong");
    // IEND has no data, so dropping the last 12 bytes removes exactly that chunk.
    EXPECT_EQ(inspectPng(good->substr(0, good->size() - 12), png), "no IEND");
    // After IEND `at` is one byte short of the end, so the loop runs again and the sawEnd check
    // refuses it.
    EXPECT_EQ(inspectPng(*good + "x", png), "bytes after IEND");
}

TEST(GeneratedSounds, EveryEffectIsShortMonoPcmAt22050Hz) {
    for (const char* name : {"whoosh", "thump", "die", "die3", "curse", "curse3", "hurt"}) {
        SCOPED_TRACE(name);
        const auto s = readWholeFile(kStage / "sounds" / (std::string(name) + ".snd"));
        ASSERT_TRUE(s) << "missing in " << kStage;
        ASSERT_GE(s->size(), 44u);
        EXPECT_EQ(s->substr(0, 4), "RIFF");
        EXPECT_EQ(le32(*s, 4), s->size() - 8);
        EXPECT_EQ(s->substr(8, 8), "WAVEfmt ");
        // A format chunk of 16 bytes has no extension, which puts the "data" header at offset 36
        // and the samples at 44.
        EXPECT_EQ(le32(*s, 16), 16u);
        EXPECT_EQ(le16(*s, 20), 1);  // PCM
        EXPECT_EQ(le16(*s, 22), 1);  // mono
        EXPECT_EQ(le32(*s, 24), 22050u);
        // Byte rate is samples per second times 2 bytes, since each mono sample is 16 bits; block
        // align is the same 2.
        EXPECT_EQ(le32(*s, 28), 22050u * 2);
        EXPECT_EQ(le16(*s, 32), 2);
        EXPECT_EQ(le16(*s, 34), 16);
        EXPECT_EQ(s->substr(36, 4), "data");
        const uint32_t bytes = le32(*s, 40);
        EXPECT_EQ(bytes, s->size() - 44);
        // Two bytes per sample: 22050 data bytes give 0.5 s.
        const double seconds = bytes / 2 / 22050.0;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 1.5);
    }
}

// Plays a MIDI file through in ticks; the fault, or empty.
std::string inspectMidi(const std::string& s, double& seconds, int& notes) {
    if (s.size() < 14 || s.compare(0, 4, "MThd") != 0 || be32(s, 4) != 6) return "no MThd";
    const int tracks = (uint8_t(s[10]) << 8) | uint8_t(s[11]);
    const int division = (uint8_t(s[12]) << 8) | uint8_t(s[13]);
    // A division with its top bit set counts SMPTE frames, not ticks per quarter note, and is
    // refused.
    if (division <= 0 || division >= 0x8000) return "division is not ticks per quarter";
    size_t at = 14;
    // 500000 µs per quarter is the MIDI default until a tempo event; the last tempo event read
    // sets the length of the whole piece.
    uint32_t usPerQuarter = 500000, lastTick = 0;
    notes = 0;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > s.size() || s.compare(at, 4, "MTrk") != 0) return "track chunk missing";
        const size_t end = at + 8 + be32(s, at + 4);
        if (end > s.size()) return "track longer than the file";
        size_t i = at + 8;
        uint32_t tick = 0;
        // Keyed by channel times 128 plus note number, so the same note on two channels is counted
        // apart.
        std::map<int, int> sounding;  // channel * 128 + key -> open notes
        bool ended = false;
        while (i < end && !ended) {
            uint32_t delta = 0;
            // Delta times take 7 bits per byte, the high bit meaning more follow, at most four
            // bytes: 0x81 0x00 gives 128.
            for (int k = 0;; ++k) {
                if (i >= end || k == 4) return "bad delta time";
                const uint8_t b = uint8_t(s[i++]);
                delta = (delta << 7) | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            tick += delta;
            if (i >= end) return "event cut short";
            // A byte below 0x80 here (running status) falls to the last branch and is refused.
            const uint8_t status = uint8_t(s[i]);
            if (status == 0xFF) {
                if (i + 3 > end) return "meta event cut short";
                const uint8_t type = uint8_t(s[i + 1]), len = uint8_t(s[i + 2]);
                if (type == 0x51 && len == 3)
                    usPerQuarter =
                        (uint8_t(s[i + 3]) << 16) | (uint8_t(s[i + 4]) << 8) | uint8_t(s[i + 5]);
                ended = type == 0x2F;
                // Skips the status, type and single length byte, then the data.
                i += 3 + len;
            } else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) {
                i += 2;
            } else if (status >= 0x80 && status < 0xF0) {
                if (i + 3 > end) return "channel event cut short";
                const int key = (status & 0x0F) * 128 + uint8_t(s[i + 1]);
                // A note on with velocity 0 counts as a note off.
                const bool on = (status & 0xF0) == 0x90 && s[i + 2] != 0;
                const bool off = (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && !on);
                if (on) ++sounding[key], ++notes;
                if (off && --sounding[key] < 0) return "note off without a note on";
                i += 3;
            } else {
                return "unexpected status byte";
            }
        }
        if (!ended || i != end) return "track does not end with its end-of-track event";
        for (const auto& [key, open] : sounding)
            if (open != 0) return "a note is never released";
        // The piece lasts as long as its longest track.
        lastTick = std::max(lastTick, tick);
        at = end;
    }
    if (at != s.size()) return "bytes after the last track";
    // At division 480, 7680 ticks are 16 quarters; at 500000 µs each that is 8 seconds.
    seconds = double(lastTick) / division * usPerQuarter / 1e6;
    return "";
}

TEST(GeneratedMusic, EveryPieceIsAMidiLoopOfHalfAMinute) {
    for (const char* name : {"town", "field", "cave", "boss", "intro", "wind"}) {
        SCOPED_TRACE(name);
        const auto s = readWholeFile(kStage / "music" / (std::string(name) + ".mus"));
        ASSERT_TRUE(s) << "missing in " << kStage;
        double seconds = 0;
        int notes = 0;
        EXPECT_EQ(inspectMidi(*s, seconds, notes), "");
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        // More than 20 notes keeps a near-silent file from passing on its length alone.
        EXPECT_GT(notes, 20);
    }
}

}  // namespace

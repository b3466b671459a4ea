// The multimedia control: modes, failures, commands, clip lengths.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/wavinfo.h"
#include "support/tempdir.h"

using namespace platform;

namespace {

class Player final : public Form {
public:
    explicit Player(App& app) : Form(app, "Player") {
        Sound.Done = [this] { done.push_back(this->app().scheduler().nowMs()); };
    }
    std::vector<int64_t> done;
    MMControl Sound{*this}, Music{*this};

private:
    void design() override {}
};

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("sounds/thump.snd", testing_support::silentWav(250));
        dir.write("sounds/broken.snd", "not a sound");
        dir.write("music/town.mus", "MThd and the rest");
        h.app().dispatch([&] { p.show(); });
    }
    testing_support::TempDir dir;
    headless::Headless h{dir.path()};
    Player& p = h.form<Player>();
};

TEST_F(MediaTest, ModesFollowOpenPlayEndStopClose) {
    MMControl& s = p.Sound;
    EXPECT_EQ(s.Mode(), 524);
    s.DeviceType = "WaveAudio";
    s.FileName = "\\SOUNDS\\Thump.snd";
    s.Command("Open");
    EXPECT_EQ(s.Mode(), 525);
    s.Command("PLAY");
    EXPECT_EQ(s.Mode(), 526);
    h.advance(249);
    EXPECT_EQ(s.Mode(), 526);
    h.advance(1);
    EXPECT_EQ(s.Mode(), 525);  // the clip's own length, from its header
    EXPECT_EQ(p.done, std::vector<int64_t>{250});

    s.Command("play");
    h.advance(100);
    s.Command("stop");
    EXPECT_EQ(s.Mode(), 525);
    h.advance(500);
    EXPECT_EQ(p.done.size(), 1u);  // a stopped clip reports no end
    s.Command("close");
    EXPECT_EQ(s.Mode(), 524);
    s.Command("play");  // commands on a closed control do nothing
    EXPECT_EQ(s.Mode(), 524);
    EXPECT_EQ(h.played().size(), 2u);
}

TEST_F(MediaTest, AFileThatCannotBeOpenedLeavesTheControlClosedWithOneLogLine) {
    struct Case {
        std::string device, file;
    } cases[] = {{"waveaudio", "\\sounds\\missing.snd"},
                 {"waveaudio", "\\sounds\\broken.snd"},
                 {"waveaudio", "\\sounds\\..\\music\\town.mus"},
                 {"cdaudio", "\\sounds\\thump.snd"},
                 {"waveaudio", "\\sounds\\huge.snd"},
                 {"sequencer", "\\music\\huge.mus"}};
    // A sound and a music file above their limit (sparse files: nothing is written).
    for (const char* huge : {"sounds/huge.snd", "music/huge.mus"})
        std::filesystem::resize_file(dir.write(huge, testing_support::silentWav(250)),
                                     kSoundLimit.bytes + 1);
    for (const auto& c : cases) {
        const size_t before = h.app().log().lines().size();
        p.Sound.DeviceType = c.device;
        p.Sound.FileName = c.file;
        p.Sound.Command("Open");
        p.Sound.Command("play");
        EXPECT_EQ(p.Sound.Mode(), 524) << c.file;
        EXPECT_EQ(h.app().log().lines().size(), before + 1) << c.file;
    }
    EXPECT_TRUE(h.played().empty());
    EXPECT_NE(h.app().log().lines().back().find("is larger than the 64 MB a sound or music file"),
              std::string::npos)
        << h.app().log().lines().back();
}

// A clip's length comes from its header and the file's size: only the start
// of the file is read, however long the clip.
TEST_F(MediaTest, ALongClipPlaysForItsWholeLength) {
    const std::string clip = testing_support::silentWav(20000);  // 160 KB
    ASSERT_GT(clip.size(), kWavStart);
    dir.write("sounds/long.snd", clip);
    p.Sound.DeviceType = "waveaudio";
    p.Sound.FileName = "\\sounds\\long.snd";
    p.Sound.Command("open");
    p.Sound.Command("play");
    h.advance(19999);
    EXPECT_EQ(p.Sound.Mode(), 526);
    h.advance(1);
    EXPECT_EQ(p.Sound.Mode(), 525);
}

TEST_F(MediaTest, OpeningAnOpenControlClosesItFirstAndMusicPlaysForTheFixedLength) {
    p.Music.DeviceType = "sequencer";
    p.Music.FileName = "\\music\\town.mus";
    p.Music.Command("open");
    p.Music.Command("play");
    h.advance(1000);
    p.Music.Command("open");  // reopened: stopped, from the beginning
    EXPECT_EQ(p.Music.Mode(), 525);
    EXPECT_EQ(h.playingCount(), 0);
    p.Music.Command("play");
    h.advance(headless::Headless::kMusicMs - 1);
    EXPECT_EQ(p.Music.Mode(), 526);
    h.advance(1);
    EXPECT_EQ(p.Music.Mode(), 525);
}

TEST(WavInfoTest, DurationComesFromTheHeader) {
    EXPECT_EQ(wavDurationMicros(testing_support::silentWav(1000)), 1000000);
    EXPECT_EQ(wavDurationMicros(testing_support::silentWav(125)), 125000);
    EXPECT_EQ(wavDurationMicros("RIFF....WAVEjunk"), std::nullopt);
    EXPECT_EQ(wavDurationMicros(""), std::nullopt);
    // A clip cut short plays what it holds.
    std::string cut = testing_support::silentWav(1000).substr(0, 44 + 4000);
    EXPECT_EQ(wavDurationMicros(cut), 500000);
    // Told from the start of a file and its size: the data chunk runs on past
    // the start, and the file may hold less than the header says.
    const std::string start = testing_support::silentWav(1000).substr(0, 100);
    EXPECT_EQ(wavDurationMicros(start, 44 + 8000), 1000000);
    EXPECT_EQ(wavDurationMicros(start, 44 + 2000), 250000);
    EXPECT_EQ(wavDurationMicros(start, 1), 7000);  // never less than the start itself holds
    // A chunk of odd size is followed by a pad byte before the next chunk:
    // here a LIST chunk of 5 bytes before the format chunk.
    const std::string clip = testing_support::silentWav(1000);
    const std::string list = std::string("LIST\5\0\0\0", 8) + "INFOx" + '\0';
    std::string padded = clip.substr(0, 12) + list + clip.substr(12);
    padded[4] = static_cast<char>(padded[4] + list.size());  // the RIFF size: 8036 + 14
    EXPECT_EQ(wavDurationMicros(padded), 1000000);
}

}  // namespace

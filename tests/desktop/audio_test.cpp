// Sound on the desktop through the mixer, with the dummy audio driver: clips
// report their end on the user-interface thread, once, and only while they
// still play.
#include <cstdint>
#include <string>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/desktop/desktop.h"
#include "platform/form.h"
#include "tests/desktop/desktop_support.h"

namespace platform::desktop {
namespace {

using korvath_test::TempGameFolder;
using korvath_test::waitUntil;

void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A RIFF WAVE clip: 16-bit mono at 22050 Hz, `ms` long.
std::string wave(int ms) {
    const uint32_t rate = 22050, samples = rate * uint32_t(ms) / 1000;
    std::string s = "RIFF";
    put32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) put16(s, (i / 25) % 2 ? 0x2000 : 0xE000);
    return s;
}

// A standard MIDI file with one short note.
std::string midi() {
    std::string s("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    const std::string track("\x00\x90\x3C\x64\x18\x80\x3C\x00\x00\xFF\x2F\x00", 12);
    s += "MTrk";
    s += std::string("\0\0\0", 3) + char(track.size());
    return s + track;
}

class Player final : public Form {
public:
    explicit Player(App& app) : Form(app, "Player") {}

    MMControl MMControl1{*this}, MMControl2{*this}, MMControl3{*this}, MMControl4{*this};
    int done1 = 0, done2 = 0, done3 = 0, done4 = 0;

    void start(MMControl& mm, const char* device, const char* file) {
        app().dispatch([&mm, device, file] {
            mm.DeviceType = device;
            mm.FileName = file;
            mm.Command("Open");
            mm.Command("play");
        });
    }

private:
    void design() override {
        Caption = "Player";
        ClientWidth = 100 * 15;
        ClientHeight = 100 * 15;
        MMControl1.Done = [this] { ++done1; };
        MMControl2.Done = [this] { ++done2; };
        MMControl3.Done = [this] { ++done3; };
        MMControl4.Done = [this] { ++done4; };
    }
};

class DesktopAudio : public testing::Test {
protected:
    void SetUp() override {
        folder.write("sounds/ding.snd", wave(60));
        folder.write("sounds/thump.snd", wave(40));
        folder.write("sounds/bad.snd", "this is no sound");
        folder.write("music/tune.mus", midi());
        folder.write("sounds/long.snd", wave(5000));
        folder.write("music/long.mus", wave(5000));  // music may be any format the mixer reads
        desktop = std::make_unique<Desktop>(folder.root());
        ASSERT_TRUE(desktop->audioAvailable()) << "run with SDL_AUDIODRIVER=dummy";
        desktop->app().log().setEcho(false);
        desktop->start([](App& app) { app.show<Player>(); });
        player = &desktop->app().form<Player>();
    }

    TempGameFolder folder;
    std::unique_ptr<Desktop> desktop;
    Player* player = nullptr;
};

TEST_F(DesktopAudio, ClipsReportTheirEndOnce) {
    Player& p = *player;
    p.start(p.MMControl1, "waveaudio", "\\sounds\\ding.snd");
    p.start(p.MMControl2, "Sequencer", "\\music\\tune.mus");
    EXPECT_EQ(p.MMControl1.Mode(), MMControl::kPlaying);
    EXPECT_EQ(p.MMControl2.Mode(), MMControl::kPlaying);
    ASSERT_TRUE(waitUntil([&] { return p.done1 > 0 && p.done2 > 0; }, 20000))
        << "modes " << p.MMControl1.Mode() << " " << p.MMControl2.Mode();
    EXPECT_EQ(p.MMControl1.Mode(), MMControl::kStopped);
    EXPECT_EQ(p.MMControl2.Mode(), MMControl::kStopped);

    // Played again, each ends again, and once each time.
    p.start(p.MMControl1, "waveaudio", "\\sounds\\ding.snd");
    ASSERT_TRUE(waitUntil([&] { return p.done1 == 2; }));
    p.start(p.MMControl3, "waveaudio", "\\sounds\\thump.snd");
    ASSERT_TRUE(waitUntil([&] { return p.done3 == 1; }));
    EXPECT_EQ(p.done1, 2);
    EXPECT_EQ(p.done2, 1);
}

TEST_F(DesktopAudio, StoppedClosedAndReplacedClipsReportNoEnd) {
    Player& p = *player;
    App& app = desktop->app();

    // A stopped clip's end report is already on its way when a long clip
    // takes the same mixer channel: it must not end the long one.
    p.start(p.MMControl1, "waveaudio", "\\sounds\\ding.snd");
    app.dispatch([&] { p.MMControl1.Command("stop"); });
    EXPECT_EQ(p.MMControl1.Mode(), MMControl::kStopped);
    p.start(p.MMControl2, "waveaudio", "\\sounds\\long.snd");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.MMControl2.Mode(), MMControl::kPlaying);

    // A second music stream takes the place of the first; the first one's
    // report finds the second still playing.
    p.start(p.MMControl3, "sequencer", "\\music\\tune.mus");
    p.start(p.MMControl4, "sequencer", "\\music\\long.mus");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.MMControl4.Mode(), MMControl::kPlaying);

    app.dispatch([&] {
        p.MMControl2.Command("close");
        p.MMControl4.Command("stop");
    });
    EXPECT_EQ(p.MMControl2.Mode(), MMControl::kNotOpen);
    EXPECT_EQ(p.MMControl4.Mode(), MMControl::kStopped);

    // Every report sent so far has arrived once a clip played after them ends.
    p.start(p.MMControl1, "waveaudio", "\\sounds\\thump.snd");
    ASSERT_TRUE(waitUntil([&] { return p.done1 == 1; }));
    EXPECT_EQ(p.done2, 0);
    EXPECT_EQ(p.done3, 0);
    EXPECT_EQ(p.done4, 0);
}

TEST_F(DesktopAudio, FileThatIsNoSoundStaysClosedWithOneLogLine) {
    Player& p = *player;
    const size_t before = desktop->app().log().lines().size();
    p.start(p.MMControl1, "waveaudio", "\\sounds\\bad.snd");
    EXPECT_EQ(p.MMControl1.Mode(), MMControl::kNotOpen);
    const auto& lines = desktop->app().log().lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("bad.snd"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace platform::desktop

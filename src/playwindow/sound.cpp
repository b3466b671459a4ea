// The sound channels: 1 plays the room music, 2..6 one kind of effect each;
// the 1 ms sweep that closes them and loops the music; the Control menu.
#include <string_view>

#include "playwindow/mygame.h"
#include "windows/aboutfrm.h"
#include "windows/helpform.h"

namespace {

constexpr int kStopped = platform::MMControl::kStopped;
constexpr int kNotOpen = platform::MMControl::kNotOpen;

// The channel has played its sound to the end: it is closed and free again.
template <class Busy>
bool closeWhenStopped(platform::MMControl& channel, Busy& busy) {
    if (channel.Mode() != kStopped || busy != 1) return false;
    channel.Command("close");
    busy = 0;
    return true;
}

}  // namespace

void Mygame::startSound(int channel, const std::string& file) {
    if (soundon != 1) return;
    struct Channel {
        platform::MMControl& control;
        double* busyNumber;
        int* busyInteger;
    };
    const Channel channels[] = {{MMControl2, &sound2done, nullptr},
                                {MMControl3, &sound3done, nullptr},
                                {MMControl4, &sound4done, nullptr},
                                {MMControl5, &sound5done, nullptr},
                                {MMControl6, nullptr, &sound6busy}};
    if (channel < 2 || channel > 6) return;
    const Channel& c = channels[channel - 2];
    c.control.DeviceType = "waveaudio";
    c.control.FileName = "\\sounds\\" + file;
    c.control.Command("Open");
    c.control.Command("play");
    if (c.busyNumber) *c.busyNumber = 1;
    if (c.busyInteger) *c.busyInteger = 1;
}

void Mygame::MusicTimer_Timer() {
    // A death sound has ended; one death in fifteen is cursed.
    if (closeWhenStopped(MMControl4, sound4done) && cursechance == 1 && soundon == 1) {
        startSound(5, "curse.snd");
        cursechance = 0;
    }
    // A hit sound has ended; one hit in seventy-five is cursed.
    if (closeWhenStopped(MMControl3, sound3done) && hitroll == 2 && soundon == 1) {
        startSound(5, "curse3.snd");
        hitroll = 0;
    }
    closeWhenStopped(MMControl5, sound5done);
    closeWhenStopped(MMControl2, sound2done);
    closeWhenStopped(MMControl6, sound6busy);
    // The music has ended (loop it), or the room change stopped it for the
    // new room's music.
    if (musicWanted()) {
        MMControl1.Command("close");
        if (musicon == 1) openRoomMusic();
    }
}

// A music file that cannot be opened leaves the channel closed with its name
// still set: it is not tried again on every tick, but the next room with
// other music (its name differs) and the menu's Music each try once more.
bool Mygame::musicWanted() const {
    const int mode = MMControl1.Mode();
    if (mode == kStopped) return true;
    if (mode != kNotOpen || musicon != 1) return false;
    constexpr std::string_view folder = "\\music\\", extension = ".mus";
    const std::string_view name = MMControl1.FileName;
    const bool sameMusic = name.size() == folder.size() + musicname.size() + extension.size() &&
                           name.starts_with(folder) && name.ends_with(extension) &&
                           name.substr(folder.size(), musicname.size()) == musicname;
    return !sameMusic;
}

void Mygame::openRoomMusic() {
    MMControl1.DeviceType = "Sequencer";
    MMControl1.FileName = "\\music\\" + musicname + ".mus";
    MMControl1.Command("open");
    MMControl1.Command("play");
}

void Mygame::MMControl2_Done() {
    sound2done = 1;
}

void Mygame::MMControl3_Done() {
    sound3done = 1;
}

void Mygame::MMControl4_Done() {
    sound4done = 1;
}

void Mygame::MMControl5_Done() {
    sound5done = 1;
}

// Sounds already playing play to their end.
void Mygame::cmdsound_Click() {
    if (soundon == 1) {
        soundon = 0;
        cmdsound.Checked = false;
    } else {
        soundon = 1;
        cmdsound.Checked = true;
    }
}

// Music on again starts the room's music from its beginning.
void Mygame::cmdmusic_Click() {
    if (musicon == 1) {
        MMControl1.Command("close");
        musicon = 0;
        cmdmusic.Checked = false;
    } else {
        openRoomMusic();
        musicon = 1;
        cmdmusic.Checked = true;
    }
}

void Mygame::cmdhelp_Click() {
    app().show<helpform>();
}

void Mygame::cmdabout_Click() {
    app().show<aboutfrm>();
}

// The sound channels: 1 plays the room music, 2..6 one kind of effect each.
#include "playwindow/mygame.h"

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

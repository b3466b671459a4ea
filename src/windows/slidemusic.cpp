#include "windows/slidemusic.h"

#include <string>

namespace {

void playPiece(platform::MMControl& channel, const char* piece) {
    channel.DeviceType = "Sequencer";
    channel.FileName = std::string("\\music\\") + piece;
    channel.Command("open");
    channel.Command("play");
}

}  // namespace

void startSlideMusic(platform::MMControl& channel, platform::Timer& loop, const char* piece) {
    playPiece(channel, piece);
    loop.setEnabled(true);
}

// A piece that cannot be opened leaves the channel closed, not stopped, so
// it is not tried again on every tick.
void loopSlideMusic(platform::MMControl& channel, const char* piece) {
    if (channel.Mode() != platform::MMControl::kStopped) return;
    channel.Command("close");
    playPiece(channel, piece);
}

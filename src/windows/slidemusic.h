#pragma once
// The slide shows' music: one piece on the window's own channel, played again
// from its start whenever it has ended. The play window's music and sound
// switches do not apply to it.
#include "platform/controls.h"

// Opens "\music\" + piece on `channel`, plays it, and switches `loop` on.
void startSlideMusic(platform::MMControl& channel, platform::Timer& loop, const char* piece);
// Every tick of the loop timer: the piece again when it has ended.
void loopSlideMusic(platform::MMControl& channel, const char* piece);

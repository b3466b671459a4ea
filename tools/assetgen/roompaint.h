#pragma once
// Room pictures: the floor by the room's music theme, the walls where the room
// file's bounds and walls stop the hero, and a door on every exit line.
#include <string_view>
#include <vector>

#include "assetgen/canvas.h"
#include "playwindow/roomfile.h"

namespace assetgen {

// The play window's client area in pixels (9480 × 6495 twips).
constexpr int kRoomWidth = 632, kRoomHeight = 433;
constexpr int kTwipsPerPixel = 15;

enum class Theme { Town, Field, Cave, Boss };
Theme themeFor(std::string_view music);  // unknown music draws as field

// exits: the exits to draw (a room's own and those its story versions add).
Canvas paintRoom(std::string_view stem, const korvath::RoomFile& room,
                 const std::vector<korvath::ExitRecord>& exits);

// The exits the game can take: slots 0..9, not all of line, low and high 0.
std::vector<korvath::ExitRecord> usableExits(const korvath::RoomFile& room);

// Floor and wall textures on their own, for other pictures.
Canvas paintFloor(Theme theme, int width, int height, uint64_t seed);
Canvas paintWall(Theme theme, int width, int height, uint64_t seed);

}  // namespace assetgen

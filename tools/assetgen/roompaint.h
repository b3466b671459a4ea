#pragma once
// Room pictures: the floor by the room's music theme, the walls where the
// room's bounds and walls stop the hero, and a door on every exit line, as
// the play window's own wall test and exit test find them.
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "assetgen/canvas.h"
#include "playwindow/roomfile.h"
#include "roomrules/roomrules.h"

namespace assetgen {

// The play window's client area in pixels (9480 × 6495 twips).
constexpr int kRoomWidth = 632, kRoomHeight = 433;
constexpr int kTwipsPerPixel = 15;

enum class Theme { Town, Field, Cave, Boss };
Theme themeFor(std::string_view music);  // unknown music draws as field

// What the picture shows of a room, found by the play window's own rules.
struct RoomPlan {
    // The places the hero walks to from the entry points by straight steps:
    // his body covers floor there, and everything else is wall. (A diagonal
    // step past a wall's corner can take him further; that is not drawn.)
    std::set<korvath::Square> floor;
    // Steps between two such places that a wall forbids both ways: a thin wall.
    std::vector<std::pair<korvath::Square, korvath::Square>> barriers;
    // Each exit: the places that stand on it.
    std::vector<std::vector<korvath::Square>> doors;
};

Canvas paintRoom(std::string_view stem, const korvath::RoomFile& room, const RoomPlan& plan);

// Floor and wall textures on their own, for other pictures.
Canvas paintFloor(Theme theme, int width, int height, uint64_t seed);
Canvas paintWall(Theme theme, int width, int height, uint64_t seed);

}  // namespace assetgen

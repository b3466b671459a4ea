#pragma once
// The play window's own walking rules, asked headless on any room: the wall
// and bound test, what stands in front of the hero, and the exit test. For
// the tools and the world data check, which must not keep rules of their own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "playwindow/roomfile.h"

class Mygame;
namespace platform::headless {
class Headless;
}

namespace korvath {

// A place of the hero: his image's Top and Left, in twips.
struct Square {
    int top = 0, left = 0;
    auto operator<=>(const Square&) const = default;
};

// One of the hero's eight steps.
struct HeroStep {
    int dirn, dleft, dtop;
    bool straight() const { return dleft == 0 || dtop == 0; }
};
const std::vector<HeroStep>& heroSteps();

// The hero's image is 480 twips square; the window's client area.
constexpr int kHeroSize = 480, kRoomWidthTwips = 9480, kRoomHeightTwips = 6495;

class RoomRules {
public:
    RoomRules();  // a play window on an empty room, in a scratch folder of its own
    ~RoomRules();
    RoomRules(const RoomRules&) = delete;
    RoomRules& operator=(const RoomRules&) = delete;

    // Puts `room` into the play window: its walls, exits and objects, each
    // object enabled where the file puts it.
    void enter(const RoomFile& room);

    // The wall and bound test for the hero at `at`.
    bool blocked(Square at, int dirn);
    // The room objects (0-based, in file order) in front of the hero at `at`
    // that stop a step in `dirn`. Items found are put back, not taken.
    std::vector<size_t> inFront(Square at, int dirn);
    // The exit (0-based) the hero at `at` stands on, or -1.
    int exitAt(Square at);
    // Every place of the window on the 120-twip grid, with the exit the hero
    // stands on there, for the places that stand on one.
    std::vector<std::pair<Square, int>> exitSquares();
    // Where the hero arrives in the room put in, as the room change places
    // him: coming from room `fromStem` through an exit of side `side` into
    // this room, `stem`.
    Square arrival(const std::string& stem, const std::string& fromStem, const std::string& side);

private:
    void place(Square at);
    int collide(int dirn);

    std::filesystem::path scratch_;
    std::unique_ptr<platform::headless::Headless> headless_;
    Mygame* game_ = nullptr;
};

}  // namespace korvath

#pragma once
// The 32 × 32 sprites: the hero and his sword, room objects by style, and the
// small effects (death burst, star, fireball).
#include <string>
#include <string_view>

#include "assetgen/canvas.h"

namespace assetgen {

constexpr int kSpriteSize = 32;

// Frame 1 is the standing picture; frames 2 and 3 are the two halves of a
// step (or a flap, a wobble, a twinkle).
enum class Pose { Stand, StepLeft, StepRight };
Pose poseForFrame(int frame);

enum class Facing { Right, Up, Down, Left };

// --- figures (sprites_figure.cpp) ---
struct Figure {
    enum class Garment { Tunic, Robe, Dress, Apron, Rags };
    enum class Head { Bare, Helmet, Hood, PointyHat, Crown, Cap, Horns, LongHair };
    enum class Held { None, Sword, Staff, Club, Spear, Mug };
    Rgba skin = rgb(236, 190, 150);
    Rgba hair = rgb(110, 70, 30);
    Rgba body = rgb(60, 110, 200);
    Rgba legs = rgb(70, 60, 50);
    Rgba boots = rgb(90, 55, 30);
    Rgba accent = rgb(230, 190, 40);
    Garment garment = Garment::Tunic;
    Head head = Head::Bare;
    Held held = Held::None;
    bool shield = false;
    bool monsterEyes = false;
    bool wings = false;
    bool tail = false;
};

// Draws the figure without outline or shadow.
void drawFigure(Canvas& c, const Figure& f, Pose pose);
// Finishes a sprite: outline in the given colour and a soft ground shadow.
Canvas finishSprite(const Canvas& body, Rgba outline, bool shadow = true);

Figure heroFigure();
Canvas drawHero(Pose pose);           // "shadrel" and the walk frames
Canvas drawHeroWindUp();              // "swipe"
Canvas drawHeroSwing(Facing facing);  // "swipe2".."swipe5"
Canvas drawBlade(Facing facing);      // "swipe2m2".."swipe5m2"

// --- creatures (sprites_creatures.cpp) ---
Canvas drawCharacter(std::string_view stem, Pose pose);
Canvas drawMonster(std::string_view stem, bool boss, Pose pose);

// --- things (sprites_things.cpp) ---
Canvas drawItem(std::string_view stem, int frame);
Canvas drawBuilding(std::string_view stem, int frame);
Canvas drawDeath(int frame);     // "die", "die2"
Canvas drawStar(int frame);      // 1..3
Canvas drawFireball(int frame);  // 1..3
Canvas drawIcon();

// --- room objects by their kind word (sprites.cpp) ---
enum class ObjectStyle { Character, Monster, Boss, Item, Building };
ObjectStyle styleFor(std::string_view stem, std::string_view kind);
// Of two styles seen for one stem, the one its sprite is drawn in.
ObjectStyle preferredStyle(ObjectStyle a, ObjectStyle b);
Canvas drawObject(std::string_view stem, ObjectStyle style, int frame);

// True when the stem contains any of the comma-separated words.
bool stemHas(std::string_view stem, std::string_view words);

}  // namespace assetgen

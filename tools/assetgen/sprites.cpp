/*
 * Maps room objects to sprite styles and draws them. styleFor turns a stem and kind word into a
 * style, preferredStyle settles a stem seen with two styles, and drawObject hands the stem to the
 * matching painter. stemHas is the keyword test the painters use to choose shapes.
 */
#include "assetgen/sprites.h"

namespace assetgen {

bool stemHas(std::string_view stem, std::string_view words) {
    size_t pos = 0;
    // Tests each comma-separated word as a plain substring of stem. The <= lets the last word,
    // which has no comma after it, be tested. Empty words from ",," or a trailing comma are
    // skipped, because an empty substring is found in any stem. stemHas("wolf2", "rat,wolf") is
    // true.
    while (pos <= words.size()) {
        size_t comma = words.find(',', pos);
        if (comma == std::string_view::npos) comma = words.size();
        const std::string_view word = words.substr(pos, comma - pos);
        if (!word.empty() && stem.find(word) != std::string_view::npos) return true;
        pos = comma + 1;
    }
    return false;
}

ObjectStyle styleFor(std::string_view stem, std::string_view kind) {
    // The play window treats these two stems, and the kind "city", as buildings.
    if (kind == "city" || stem == "fort1" || stem == "city") return ObjectStyle::Building;
    if (kind == "object") return ObjectStyle::Item;
    if (kind == "still" || kind == "wander") return ObjectStyle::Character;
    if (kind == "bigcheese" || kind == "boss1") return ObjectStyle::Boss;
    // Any kind not matched above, an empty one included, falls through to Monster.
    return ObjectStyle::Monster;
}

ObjectStyle preferredStyle(ObjectStyle a, ObjectStyle b) {
    // A character struck once turns hostile but keeps its sprite, so a stem
    // seen both ways is drawn as the character.
    auto rank = [](ObjectStyle s) {
        switch (s) {
            case ObjectStyle::Building:
                return 0;
            case ObjectStyle::Character:
                return 1;
            case ObjectStyle::Boss:
                return 2;
            case ObjectStyle::Monster:
                return 3;
            case ObjectStyle::Item:
                return 4;
        }
        // Reached only for a value outside the five enumerators.
        return 5;
    };
    // The lower rank wins and a tie returns a, so a stem seen as both Character and Monster is
    // drawn as a Character.
    return rank(a) <= rank(b) ? a : b;
}

Canvas drawObject(std::string_view stem, ObjectStyle style, int frame) {
    switch (style) {
        case ObjectStyle::Character:
            // Figures get a pose from the frame number; items and buildings get the frame itself.
            return drawCharacter(stem, poseForFrame(frame));
        case ObjectStyle::Monster:
            return drawMonster(stem, false, poseForFrame(frame));
        case ObjectStyle::Boss:
            return drawMonster(stem, true, poseForFrame(frame));
        case ObjectStyle::Item:
            return drawItem(stem, frame);
        case ObjectStyle::Building:
            return drawBuilding(stem, frame);
    }
    return Canvas(kSpriteSize, kSpriteSize);
}

}  // namespace assetgen

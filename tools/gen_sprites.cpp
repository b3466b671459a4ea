// Draws every sprite of the game folder's "char" folder, and the pictures the
// play window keeps with its design (hero, walk and star frames, fireball and
// star templates, icon) into "res".
//
//   korvath_gen_sprites <levels folder> <game folder> <stamp file>
//
// Room objects are found by reading every room file of the levels folder;
// each stem gets three frames (stem, stem2, stem3) in the style of its kind.
#include <iostream>
#include <map>

#include "assetgen/png.h"
#include "assetgen/roomscan.h"
#include "assetgen/sprites.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

void writeSprite(const fs::path& dir, const std::string& name, const Canvas& c) {
    writePng(dir / (name + ".spr"), c, true);
}

void writeHeroAndEffects(const fs::path& chr, const fs::path& res) {
    const Canvas stand = drawHero(Pose::Stand);
    const Canvas left = drawHero(Pose::StepLeft);
    const Canvas right = drawHero(Pose::StepRight);
    writeSprite(chr, "shadrel", stand);
    writeSprite(chr, "shadrel2", left);
    writeSprite(chr, "shadrel3", right);
    writeSprite(chr, "swipe", drawHeroWindUp());
    // The numbers of the swing pictures: 2 right, 3 up, 4 down, 5 left.
    const std::pair<const char*, Facing> swings[] = {
        {"2", Facing::Right}, {"3", Facing::Up}, {"4", Facing::Down}, {"5", Facing::Left}};
    for (const auto& [n, facing] : swings) {
        writeSprite(chr, std::string("swipe") + n, drawHeroSwing(facing));
        writeSprite(chr, std::string("swipe") + n + "m2", drawBlade(facing));
    }
    writeSprite(chr, "die", drawDeath(1));
    writeSprite(chr, "die2", drawDeath(2));
    writeSprite(chr, "fball", drawFireball(1));
    writeSprite(chr, "fball2", drawFireball(2));
    writeSprite(chr, "fball3", drawFireball(3));
    writeSprite(chr, "star", drawStar(1));

    writePng(res / "hero.png", stand, true);
    writePng(res / "heroclip1.png", left, true);
    writePng(res / "heroclip2.png", stand, true);
    writePng(res / "heroclip3.png", right, true);
    for (int f = 1; f <= 3; ++f)
        writePng(res / ("starclip" + std::to_string(f) + ".png"), drawStar(f), true);
    writePng(res / "star.png", drawStar(1), true);
    writePng(res / "fball.png", drawFireball(1), true);
    writePng(res / "fball3.png", drawFireball(3), true);
    writePng(res / "icon.png", drawIcon(), true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: korvath_gen_sprites <levels folder> <game folder> <stamp file>\n";
        return 2;
    }
    try {
        const fs::path levels = argv[1], game = argv[2];
        writeHeroAndEffects(game / "char", game / "res");

        // The drops of killed monsters are always needed, whatever the rooms hold.
        std::map<std::string, ObjectStyle> stems = {
            {"key", ObjectStyle::Item}, {"gem", ObjectStyle::Item}, {"potion", ObjectStyle::Item}};
        for (const ScannedRoom& r : scanRooms(levels))
            for (const korvath::ObjectRecord& o : r.room.objects) {
                const ObjectStyle style = styleFor(o.sprite, o.kind);
                auto [it, added] = stems.emplace(o.sprite, style);
                if (!added) it->second = preferredStyle(it->second, style);
            }
        for (const auto& [stem, style] : stems)
            for (int frame = 1; frame <= 3; ++frame)
                writeSprite(game / "char", frame == 1 ? stem : stem + std::to_string(frame),
                            drawObject(stem, style, frame));

        // The stamp lists the object stems drawn; the build tracks the sprites by it.
        Bytes list;
        for (const auto& [stem, style] : stems) putText(list, stem + "\n");
        writeFileAtomic(argv[3], list);
    } catch (const std::exception& e) {
        std::cerr << "korvath_gen_sprites: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

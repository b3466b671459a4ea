// Characters and monsters. The shape comes from words in the sprite stem where
// one fits ("rat", "bat", "slime", ...), otherwise from a hash of the stem;
// the colours come from the hash, so every stem looks the same on every build.
#include <cctype>
#include <cmath>

#include "assetgen/sprites.h"

namespace assetgen {

namespace {

// Characters get a near-black outline and monsters a dark red one, both passed to finishSprite.
constexpr Rgba kCharacterOutline = rgb(20, 20, 30);
constexpr Rgba kMonsterOutline = rgb(100, 0, 0);

// Indexes with range(0, size - 1), so it relies on range including both ends. Each call uses up
// one draw from the stem-seeded Random, so the order of the pick calls fixes every stem's colours.
Rgba pick(Random& r, std::initializer_list<Rgba> colours) {
    const int n = r.range(0, static_cast<int>(colours.size()) - 1);
    return *(colours.begin() + n);
}

// Vertical offset of a pose: -1 for StepLeft, +1 for StepRight and 0 for standing; the ghost
// scales it by 1.5.
double bob(Pose pose) {
    return pose == Pose::StepLeft ? -1 : pose == Pose::StepRight ? 1 : 0;
}

// Two red eyes at (x0, y) and (x1, y), each with a one-pixel pale highlight just up and left of
// its centre.
void redEyes(Canvas& c, double x0, double x1, double y) {
    for (double x : {x0, x1}) {
        c.circle(x, y, 1.6, rgb(255, 40, 20));
        c.rect(static_cast<int>(x) - 1, static_cast<int>(y) - 1, 1, 1, rgb(255, 230, 140));
    }
}

// Side view of a four-legged animal with its head on the left. small scales the body by 0.8 and
// moves it 4 pixels down so it still stands near the base. Small and large beasts each have their
// own fur palette.
Canvas beast(Random& r, bool small, Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba fur = small ? pick(r, {rgb(130, 110, 95), rgb(110, 100, 100), rgb(150, 120, 80)})
                           : pick(r, {rgb(120, 125, 140), rgb(100, 90, 80), rgb(150, 100, 60)});
    const Rgba dark = shade(fur, 0.65);
    const double s = small ? 0.8 : 1.0, oy = small ? 4 : 0;
    // StepLeft gives step 2 and StepRight -2; step lifts alternate legs and raises or lowers the
    // tail tip by the same 2 pixels.
    const int step = pose == Pose::StepLeft ? 2 : pose == Pose::StepRight ? -2 : 0;
    // Legs first so the body covers their tops.
    for (int k = 0; k < 4; ++k) {
        // Leg columns are spaced 5 * s around x = 16. For s = 1 they are 8.5, 13.5, 18.5 and 23.5,
        // cut to 8, 13, 18 and 23.
        const double x = 16 + (k - 1.5) * 5 * s;
        const int lift = (k % 2 == 0) ? std::max(step, 0) : std::max(-step, 0);
        // A lifted leg keeps its top at oy + 20 and loses rows from the bottom. Legs 0 and 2 lift
        // on StepLeft, legs 1 and 3 on StepRight.
        c.rect(static_cast<int>(x), static_cast<int>(oy + 20), 3, 8 - lift, dark);
    }
    c.line(16 + 9 * s, oy + 18, 29, oy + 13 - step, small ? 1.2 : 2.5, dark);
    c.ellipse(17, oy + 18, 10 * s, 6 * s, fur);
    c.ellipse(17, oy + 20, 7 * s, 3 * s, shade(fur, 1.25));
    // The head centre is 10 * s left of the body centre: x = 7 for a large beast and 9 for a small
    // one.
    const double hx = 17 - 10 * s, hy = oy + 14;
    // The ears go down before the head circle so it hides their bases.
    c.polygon({{hx - 3, hy - 3}, {hx - 1, hy - 9}, {hx + 1, hy - 3}}, dark);
    c.polygon({{hx + 1, hy - 3}, {hx + 4, hy - 8}, {hx + 4, hy - 2}}, dark);
    c.circle(hx, hy, 5 * s, fur);
    c.ellipse(hx - 4 * s, hy + 2, 3, 2, shade(fur, 1.1));
    c.circle(hx - 6.5 * s, hy + 1.5, 1, rgb(30, 20, 20));
    redEyes(c, hx - 2, hx + 1.5, hy - 1);
    // A single white fang below the snout.
    c.rect(static_cast<int>(hx - 4), static_cast<int>(hy + 3), 1, 2, rgb(250, 250, 250));
    return c;
}

// Front view of a winged creature. Wing tips at row 2, 12 or 26 by pose give the flap, and the
// wings are drawn before the body so it covers their roots.
Canvas flyer(Random& r, Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba skin = pick(r, {rgb(90, 60, 110), rgb(70, 60, 60), rgb(110, 50, 50)});
    const double tip = pose == Pose::StepLeft ? 2 : pose == Pose::StepRight ? 26 : 12;
    const Rgba wing = shade(skin, 0.8);
    c.polygon({{14, 15}, {1, tip}, {3, tip + 6}, {6, tip + 3}, {8, tip + 8}, {13, 20}}, wing);
    c.polygon({{18, 15}, {31, tip}, {29, tip + 6}, {26, tip + 3}, {24, tip + 8}, {19, 20}}, wing);
    c.ellipse(16, 17, 5, 6.5, skin);
    c.polygon({{12, 11}, {13, 5}, {15, 10}}, skin);
    c.polygon({{20, 11}, {19, 5}, {17, 10}}, skin);
    redEyes(c, 14, 18, 14);
    c.rect(14, 19, 1, 2, rgb(250, 250, 250));
    c.rect(17, 19, 1, 2, rgb(250, 250, 250));
    return c;
}

// A slime that squashes and stretches by pose: StepLeft is wide and flat (13 by 8), StepRight
// narrow and tall (9.5 by 11.5). Its centre sits at 28 - ry, so its bottom stays on row 28 in
// every pose.
Canvas blob(Random& r, Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba goo =
        pick(r, {rgb(60, 190, 70, 235), rgb(70, 120, 220, 235), rgb(190, 70, 190, 235)});
    const double rx = pose == Pose::StepLeft ? 13 : pose == Pose::StepRight ? 9.5 : 11;
    const double ry = pose == Pose::StepLeft ? 8 : pose == Pose::StepRight ? 11.5 : 10;
    c.ellipse(16, 28 - ry, rx, ry, goo);
    // Fills rows 26 and 27 across the blob's width to give it a flat base.
    c.rect(static_cast<int>(16 - rx), 26, static_cast<int>(2 * rx), 2, goo);
    // The highlight, eyes and mouth are placed in proportion to ry, so they follow the squash.
    c.ellipse(11, 28 - ry * 1.4, 2.5, 1.5, rgb(255, 255, 255, 170));
    redEyes(c, 12.5, 19.5, 28 - ry * 0.9);
    c.rect(13, static_cast<int>(28 - ry * 0.5), 7, 1, shade(goo, 0.4));
    return c;
}

// Top view of a spider: four pairs of two-segment legs from rows 12, 16, 20 and 24, drawn before
// the body so it covers their roots.
Canvas spider(Random& r, Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba shell = pick(r, {rgb(50, 45, 55), rgb(90, 40, 30), rgb(40, 60, 40)});
    const double sw = pose == Pose::StepLeft ? 2.5 : pose == Pose::StepRight ? -2.5 : 0;
    for (int k = 0; k < 4; ++k) {
        // Neighbouring legs swing opposite ways, and each right leg mirrors its left twin, so a
        // stepping pose reads as a scuttle.
        const double y = 12 + k * 4, swing = (k % 2 ? sw : -sw);
        c.line(16, y + 3, 6, y - 2 + swing, 1.5, shell);
        c.line(6, y - 2 + swing, 2, y + 5 + swing, 1.5, shell);
        c.line(16, y + 3, 26, y - 2 - swing, 1.5, shell);
        c.line(26, y - 2 - swing, 30, y + 5 - swing, 1.5, shell);
    }
    c.ellipse(16, 20, 7, 7.5, shell);
    // A red mark on the back, then a lighter head above the body.
    c.ellipse(16, 20, 3, 4, rgb(200, 40, 40));
    c.circle(16, 10.5, 4.5, shade(shell, 1.3));
    redEyes(c, 14, 18, 10);
    return c;
}

// The whole ghost rises 1.5 pixels on StepLeft and sinks 1.5 on StepRight, and the tips of its
// ragged hem sway 2 pixels.
Canvas ghost(Random& r, Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba veil =
        pick(r, {rgb(225, 235, 255, 215), rgb(200, 255, 220, 215), rgb(235, 215, 255, 215)});
    const double y = 1 + bob(pose) * 1.5;
    c.circle(16, y + 10, 10, veil);
    c.rect(6, static_cast<int>(y + 10), 20, 12, veil);
    const double phase = pose == Pose::StepLeft ? 2 : pose == Pose::StepRight ? -2 : 0;
    // Four hem triangles 5 wide from x = 6 cover columns 6 to 26, matching the 20-wide body rect.
    for (int k = 0; k < 4; ++k) {
        const double x = 6 + k * 5;
        c.polygon({{x, y + 21}, {x + 5, y + 21}, {x + 2.5 + phase, y + 28}}, veil);
    }
    c.ellipse(12, y + 10, 2.2, 3, rgb(20, 10, 40));
    c.ellipse(20, y + 10, 2.2, 3, rgb(20, 10, 40));
    c.ellipse(16, y + 17, 2.5, 2, rgb(20, 10, 40));
    return c;
}

// Front view of a boss demon filling the whole sprite. Its wing tips sit at row 0, 6 or 14 by
// pose, and its legs lift one at a time. Horns and a gold crown go on top, and the arms swing
// opposite each other. The hide is one of four colours picked from the stem's hash.
Canvas bossDemon(Random& r, Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba hide =
        pick(r, {rgb(120, 30, 110), rgb(140, 30, 30), rgb(40, 90, 60), rgb(40, 60, 130)});
    const Rgba wing = shade(hide, 0.55);
    const double tip = pose == Pose::StepLeft ? 0 : pose == Pose::StepRight ? 14 : 6;
    c.polygon({{12, 12}, {0, tip}, {1, tip + 12}, {5, tip + 8}, {9, 22}}, wing);
    c.polygon({{20, 12}, {32, tip}, {31, tip + 12}, {27, tip + 8}, {23, 22}}, wing);
    const int lift = pose == Pose::StepLeft ? 2 : pose == Pose::StepRight ? -2 : 0;
    // StepLeft shortens the left leg by 2 and StepRight the right one.
    c.rect(9, 22, 5, 8 - std::max(lift, 0), shade(hide, 0.7));
    c.rect(18, 22, 5, 8 - std::max(-lift, 0), shade(hide, 0.7));
    c.ellipse(16, 18, 9, 8, hide);
    c.ellipse(16, 20, 5, 5, shade(hide, 1.3));
    c.circle(16, 9, 6.5, hide);
    // The horn tips and crown points reach row -1, above the canvas top.
    c.polygon({{10, 7}, {12, 4}, {6, -1}}, rgb(245, 235, 205));
    c.polygon({{22, 7}, {20, 4}, {26, -1}}, rgb(245, 235, 205));
    c.polygon({{11, 4}, {21, 4}, {21, 0}, {19, 2}, {16, -1}, {13, 2}, {11, 0}}, rgb(240, 200, 40));
    redEyes(c, 13.5, 18.5, 9);
    c.polygon({{12, 12}, {20, 12}, {16, 15}}, rgb(40, 0, 20));
    c.rect(13, 12, 1, 2, rgb(255, 255, 255));
    c.rect(18, 12, 1, 2, rgb(255, 255, 255));
    // The arms are drawn last, over the wings and body, with lift moving them in opposite
    // directions.
    c.line(6, 18 + lift, 3, 26 + lift, 2.5, hide);
    c.line(26, 18 - lift, 29, 26 - lift, 2.5, hide);
    return c;
}

// Stems such as "ru5m" or "wiz5m": the spell throwers.
bool isCasterStem(std::string_view stem) {
    // The size check keeps stem[size - 2] in range. The cast to unsigned char is needed because
    // std::isdigit on a negative char is undefined. "ru5m" passes; "m" and "rum" do not.
    return stem.size() >= 2 && stem.back() == 'm' &&
           std::isdigit(static_cast<unsigned char>(stem[stem.size() - 2]));
}

// Builds a humanoid monster from a Figure with red eyes. Keyword groups set colours, head, weapon
// and garment; they are tested in order, so the first matching group wins. It returns the bare
// figure, and drawMonster adds the outline.
Canvas monsterFigure(std::string_view stem, Random& r, Pose pose) {
    Figure f;
    f.monsterEyes = true;
    if (stemHas(stem, "imp,demon,devil,fiend")) {
        f.skin = rgb(200, 60, 50);
        f.hair = rgb(60, 20, 20);
        f.body = rgb(90, 30, 30);
        f.head = Figure::Head::Horns;
        f.wings = f.tail = true;
        f.held = Figure::Held::Spear;
        f.garment = Figure::Garment::Rags;
    } else if (stemHas(stem, "ghoul,zomb,corpse,mummy")) {
        f.skin = rgb(140, 170, 120);
        f.hair = rgb(60, 70, 50);
        f.body = rgb(90, 80, 70);
        f.garment = Figure::Garment::Rags;
    } else if (stemHas(stem, "skel,bone")) {
        f.skin = rgb(235, 230, 215);
        f.hair = rgb(235, 230, 215);
        f.body = rgb(200, 195, 180);
        f.legs = f.boots = rgb(200, 195, 180);
        f.garment = Figure::Garment::Rags;
        f.held = Figure::Held::Sword;
    } else if (stemHas(stem, "gob,orc,troll,ogre")) {
        f.skin = rgb(110, 160, 60);
        f.hair = rgb(50, 60, 30);
        f.body = rgb(120, 80, 50);
        f.garment = Figure::Garment::Rags;
        f.head = Figure::Head::Bare;
        f.held = Figure::Held::Club;
    } else {
        // Robed casters: the wizards and the other spell throwers.
        f.skin = pick(r, {rgb(170, 200, 160), rgb(200, 170, 210), rgb(230, 200, 170)});
        // This fallback branch alone draws from r, three picks in a row, so casters vary in colour
        // by stem while the keyword groups above keep fixed colours.
        f.body = pick(r, {rgb(60, 30, 90), rgb(30, 30, 30), rgb(110, 20, 30), rgb(20, 60, 60)});
        f.accent = pick(r, {rgb(255, 80, 40), rgb(120, 255, 120), rgb(150, 120, 255)});
        f.garment = Figure::Garment::Robe;
        f.head =
            stemHas(stem, "wiz,mage,sorc,witch") ? Figure::Head::PointyHat : Figure::Head::Hood;
        f.held = Figure::Held::Staff;
    }
    Canvas c(kSpriteSize, kSpriteSize);
    drawFigure(c, f, pose);
    return c;
}

}  // namespace

// Five colour picks and two shape draws always come first, so every stem uses up the random stream
// the same way. Keyword groups then override them in order, and a later match beats an earlier
// one. The seed is Random::hash(stem, 1), where drawMonster passes 2.
Canvas drawCharacter(std::string_view stem, Pose pose) {
    Random r(Random::hash(stem, 1));
    Figure f;
    f.skin = pick(r, {rgb(240, 200, 165), rgb(215, 170, 130), rgb(170, 120, 85), rgb(120, 85, 60)});
    f.hair = pick(r, {rgb(40, 30, 20), rgb(120, 70, 30), rgb(220, 190, 90), rgb(200, 200, 200),
                      rgb(150, 50, 20)});
    f.body = pick(r, {rgb(60, 160, 80), rgb(200, 120, 40), rgb(150, 60, 160), rgb(200, 180, 60),
                      rgb(90, 140, 150), rgb(170, 60, 60)});
    f.legs = pick(r, {rgb(80, 60, 40), rgb(60, 60, 80), rgb(100, 90, 70)});
    f.accent = pick(r, {rgb(240, 220, 120), rgb(120, 70, 30), rgb(240, 240, 240)});
    // Headwear 0, 1 or 2 gives bare, cap or hood. The garment draw below gives a robe on 0, one of
    // its three values, and a tunic otherwise.
    const int headwear = r.range(0, 2);
    f.head = headwear == 0   ? Figure::Head::Bare
             : headwear == 1 ? Figure::Head::Cap
                             : Figure::Head::Hood;
    f.garment = r.range(0, 2) == 0 ? Figure::Garment::Robe : Figure::Garment::Tunic;
    // In the dress group, "queen" also gets a crown and the other stems long hair.
    if (stemHas(stem, "lady,queen,girl,woman,wife,maid,nun")) {
        f.garment = Figure::Garment::Dress;
        f.head = stemHas(stem, "queen") ? Figure::Head::Crown : Figure::Head::LongHair;
    }
    // A king-type stem gets a crown but keeps the garment drawn for it.
    if (stemHas(stem, "king,lord,prince")) f.head = Figure::Head::Crown;
    // In the apron group, "innk" also contains "inn" and gets a mug; other stems here hold
    // nothing.
    if (stemHas(stem, "shop,merch,trade,innk,inn,bar,cook")) {
        f.garment = Figure::Garment::Apron;
        f.held = stemHas(stem, "innk,inn,bar") ? Figure::Held::Mug : Figure::Held::None;
    }
    if (stemHas(stem, "guard,sold,knight")) {
        f.head = Figure::Head::Helmet;
        f.held = Figure::Held::Spear;
    }
    // Applied last, so a stem that also matches an earlier group still ends up robed in white with
    // a staff.
    if (stemHas(stem, "wiz,mage,sage,priest,monk,good,elder")) {
        f.garment = Figure::Garment::Robe;
        f.body = rgb(230, 230, 240);
        f.accent = rgb(90, 160, 255);
        f.head = stemHas(stem, "wiz,mage") ? Figure::Head::PointyHat : Figure::Head::Hood;
        f.held = Figure::Held::Staff;
    }
    Canvas c(kSpriteSize, kSpriteSize);
    drawFigure(c, f, pose);
    return finishSprite(c, kCharacterOutline);
}

// Chooses the creature painter from stem words in a fixed order, so a stem matching two groups
// uses the first. Bosses, by flag or by "boss" in the stem, come first. Stems matching nothing get
// a shape from r.range(0, 5), which uses up one draw before the painter's own colour pick.
Canvas drawMonster(std::string_view stem, bool boss, Pose pose) {
    Random r(Random::hash(stem, 2));
    Canvas c(kSpriteSize, kSpriteSize);
    if (boss || stemHas(stem, "boss")) {
        c = bossDemon(r, pose);
    } else if (stemHas(stem, "rat,mouse")) {
        c = beast(r, true, pose);
    } else if (stemHas(stem, "wolf,dog,boar,bear,cat,beast,hound")) {
        c = beast(r, false, pose);
    } else if (stemHas(stem, "bat,bird,crow,wasp,fly")) {
        c = flyer(r, pose);
    } else if (stemHas(stem, "slime,ooze,jelly,blob")) {
        c = blob(r, pose);
    } else if (stemHas(stem, "spider,bug,beetle,scorp")) {
        c = spider(r, pose);
    } else if (stemHas(stem, "ghost,spirit,wraith,phantom,spook")) {
        c = ghost(r, pose);
    } else if (isCasterStem(stem) ||
               stemHas(stem,
                       "imp,demon,devil,fiend,ghoul,zomb,corpse,mummy,skel,bone,gob,orc,"
                       "troll,ogre,wiz,mage,sorc,witch")) {
        // The word list repeats every keyword monsterFigure tests, so any stem it knows reaches it
        // here rather than through the random choice.
        c = monsterFigure(stem, r, pose);
    } else {
        switch (r.range(0, 5)) {
            case 0:
                c = beast(r, false, pose);
                break;
            case 1:
                c = flyer(r, pose);
                break;
            case 2:
                c = blob(r, pose);
                break;
            case 3:
                c = spider(r, pose);
                break;
            case 4:
                c = ghost(r, pose);
                break;
            // Value 5 gives a humanoid; with no keyword match it lands in monsterFigure's robed
            // caster branch.
            default:
                c = monsterFigure(stem, r, pose);
                break;
        }
    }
    // Every branch gets the same red outline and the default ground shadow.
    return finishSprite(c, kMonsterOutline);
}

}  // namespace assetgen

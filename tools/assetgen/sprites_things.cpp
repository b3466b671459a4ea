// Items, buildings and the small effects.
#include <cmath>

#include "assetgen/font.h"
#include "assetgen/sprites.h"

namespace assetgen {

namespace {

// Outline colour handed to finishSprite for every item.
constexpr double kPi = 3.14159265358979323846;
constexpr Rgba kItemOutline = rgb(40, 25, 10);

// Draws a four-armed glint: two one-pixel strokes of length 2r crossing at (x, y), with a small
// white dot where they cross; r = 3.5 gives arms from x − 3.5 to x + 3.5.
void sparkle(Canvas& c, double x, double y, double r) {
    const Rgba white = rgb(255, 255, 240, 230);
    c.line(x - r, y, x + r, y, 1, white);
    c.line(x, y - r, x, y + r, 1, white);
    c.circle(x, y, 1.2, rgb(255, 255, 255));
}

void potion(Canvas& c) {
    c.rect(14, 5, 4, 3, rgb(150, 100, 50));
    c.rect(13, 8, 6, 4, rgb(200, 220, 235, 220));
    c.circle(16, 19, 8, rgb(200, 220, 235, 220));
    // The liquid is smaller than the glass (6.5 against 8) and one pixel lower, so a rim of glass
    // shows above it.
    c.circle(16, 20, 6.5, rgb(220, 30, 40));
    c.rect(10, 15, 12, 2, rgb(200, 220, 235, 220));
    c.ellipse(13, 17, 1.5, 2.5, rgb(255, 255, 255, 200));
}

void key(Canvas& c) {
    const Rgba gold = rgb(240, 200, 40), dark = rgb(180, 130, 20);
    // Drawn as a solid gold bow, then a hole punched through it, then the shaft with two teeth
    // below it at x 24 and 28, and a darker line along the shaft's bottom row.
    c.circle(9, 16, 6, gold);
    // The bow's hole.
    for (int y = 13; y <= 19; ++y)
        for (int x = 6; x <= 12; ++x) {
            const double dx = x + 0.5 - 9, dy = y + 0.5 - 16;
            // Tests each pixel's centre (hence the 0.5) against radius 2.5 around (9, 16). Pixel
            // (9, 16) has distance squared 0.5 and is cleared; pixel (6, 16) has 6.5 and stays
            // gold.
            if (dx * dx + dy * dy <= 6.25) c.set(x, y, rgb(0, 0, 0, 0));
        }
    c.rect(14, 14, 15, 4, gold);
    c.rect(24, 18, 2, 5, gold);
    c.rect(28, 18, 2, 4, gold);
    c.rect(14, 17, 15, 1, dark);
}

void gem(Canvas& c) {
    const Rgba light = rgb(140, 240, 255), mid = rgb(40, 190, 230), deep = rgb(20, 110, 190);
    // The facets are layered in this order: the whole outline in the mid tone, the lower triangle
    // darkened, two light crown facets, then a mid-tone triangle inside the dark one. Reordering
    // the calls changes which facets show.
    c.polygon({{8, 12}, {12, 6}, {20, 6}, {24, 12}, {16, 27}}, mid);
    c.polygon({{8, 12}, {24, 12}, {16, 27}}, deep);
    c.polygon({{12, 6}, {16, 12}, {8, 12}}, light);
    c.polygon({{20, 6}, {24, 12}, {16, 12}}, light);
    c.polygon({{12, 12}, {20, 12}, {16, 24}}, mid);
}

void boot(Canvas& c) {
    const Rgba leather = rgb(140, 85, 40);
    c.rect(11, 6, 9, 15, leather);
    c.polygon({{11, 18}, {20, 18}, {27, 22}, {27, 26}, {11, 26}}, leather);
    c.rect(11, 24, 17, 3, rgb(70, 40, 20));
    c.rect(11, 6, 9, 3, rgb(180, 120, 60));
    // Little wings: quick feet.
    c.polygon({{10, 10}, {2, 6}, {4, 10}, {2, 13}, {10, 14}}, rgb(250, 250, 255));
}

void rock(Canvas& c) {
    c.polygon({{5, 24}, {7, 14}, {13, 8}, {21, 8}, {27, 15}, {28, 25}}, rgb(130, 125, 120));
    c.polygon({{13, 8}, {21, 8}, {24, 13}, {12, 14}}, rgb(170, 165, 160));
    c.line(15, 17, 20, 22, 1, rgb(90, 85, 80));
}

void coin(Canvas& c) {
    c.circle(16, 17, 9, rgb(240, 200, 40));
    c.circle(16, 17, 6.5, rgb(250, 220, 80));
    c.rect(15, 12, 2, 10, rgb(190, 140, 20));
}

void scroll(Canvas& c) {
    c.rect(8, 9, 16, 15, rgb(240, 225, 180));
    c.circle(8, 16.5, 3, rgb(210, 190, 140));
    c.circle(24, 16.5, 3, rgb(210, 190, 140));
    for (int y = 12; y <= 21; y += 3) c.rect(11, y, 10, 1, rgb(120, 90, 60));
}

void chest(Canvas& c, Random& r) {
    // Only the chest uses the random source: a nonzero r.range(0, 1) picks brown wood and zero
    // picks purple, and the lid is that colour shaded by 1.2.
    const Rgba wood = r.range(0, 1) ? rgb(150, 90, 40) : rgb(110, 70, 110);
    c.rect(5, 13, 22, 13, wood);
    c.ellipse(16, 13, 11, 5, shade(wood, 1.2));
    c.rect(5, 16, 22, 2, rgb(220, 180, 50));
    c.rect(14, 15, 4, 5, rgb(240, 200, 60));
}

}  // namespace

Canvas drawItem(std::string_view stem, int frame) {
    Canvas c(kSpriteSize, kSpriteSize);
    Random r(Random::hash(stem, 3));
    // Tests the stem in the order written, so the first match wins: a stem in both the key and gem
    // lists gets a key, the stem "walk" gets the boot, and a stem matching nothing gets a chest.
    if (stem == "potion" || stemHas(stem, "potion,flask,elixir")) {
        potion(c);
    } else if (stem == "key" || stemHas(stem, "key")) {
        key(c);
    } else if (stem == "gem" || stemHas(stem, "gem,jewel,crystal,ruby")) {
        gem(c);
    } else if (stem == "walk" || stemHas(stem, "boot,shoe")) {
        boot(c);
    } else if (stemHas(stem, "rock,stone,boulder")) {
        rock(c);
    } else if (stemHas(stem, "coin,gold,money")) {
        coin(c);
    } else if (stemHas(stem, "scroll,map,book,note,letter")) {
        scroll(c);
    } else {
        chest(c, r);
    }
    Canvas out = finishSprite(c, kItemOutline);
    // The sparkles go on the finished copy rather than on c, so frames 2 and 3 differ from the
    // others only by a glint in opposite corners; other frame values get none.
    if (frame == 2) sparkle(out, 24, 7, 3.5);
    if (frame == 3) sparkle(out, 8, 24, 3.5);
    return out;
}

Canvas drawBuilding(std::string_view stem, int frame) {
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba stone = rgb(160, 155, 150), dark = rgb(95, 90, 90);
    if (stemHas(stem, "fort,castle,keep,tower")) {
        c.rect(3, 12, 26, 18, stone);
        // Merlons every 5 pixels from x = 3 (3, 8, 13, 18, 23, 28) sit on the wall top at y = 12.
        for (int x = 3; x < 29; x += 5) c.rect(x, 9, 3, 3, stone);
        c.rect(3, 12, 26, 2, shade(stone, 1.2));
        for (int y = 17; y < 30; y += 4) c.rect(3, y, 26, 1, dark);
        c.ellipse(16, 24, 4, 5, rgb(60, 35, 20));
        c.rect(12, 24, 8, 6, rgb(60, 35, 20));
        // Flag on the tower: it waves between frames.
        c.rect(15, 1, 1, 9, rgb(80, 60, 40));
        // Only the flag's tip moves, to y 0.5 in frame 2, 3.5 in frame 3 and 2 otherwise; both
        // ends on the pole stay put.
        const double wave = frame == 2 ? -1.5 : frame == 3 ? 1.5 : 0;
        c.polygon({{16, 1}, {24, 2 + wave}, {16, 5}}, rgb(220, 40, 40));
    } else {
        // A little town: two houses with red roofs.
        auto house = [&](int x, int y, int w, Rgba wall) {
            // For w = 14 the wall starts 7 below y and is 12 tall, and the roof reaches 1 past
            // each side with its peak 1 above y. The door starts at y + 10 and is 9 tall, so it
            // ends on the wall's bottom row at y + 19.
            c.rect(x, y + w / 2, w, w - 2, wall);
            c.polygon({{x - 1.0, y + w / 2.0}, {x + w / 2.0, y - 1.0}, {x + w + 1.0, y + w / 2.0}},
                      rgb(190, 60, 40));
            c.rect(x + w / 2 - 1, y + w - 4, 3, 4 + w / 2 - 2, rgb(90, 55, 30));
            c.rect(x + 2, y + w / 2 + 2, 3, 3, rgb(250, 230, 120));
        };
        // The second house is drawn later, to the right and lower, so it covers the first where
        // the roofs meet; the chimney comes after both and stands over the first roof.
        house(2, 8, 14, rgb(230, 215, 180));
        house(16, 14, 14, rgb(210, 190, 160));
        c.rect(5, 4, 3, 7, dark);
        // Frame 1 has no smoke. Frame 2 puts the puff at (6.5, 4), frame 3 at (8.5, 2), and any
        // other frame at (6.5, 2).
        if (frame != 1) {
            const double dy = frame == 2 ? 0 : -2;
            c.circle(6.5 + (frame == 3 ? 2 : 0), 2 + dy + 2, 2, rgb(220, 220, 220, 200));
        }
    }
    return finishSprite(c, rgb(30, 25, 20), false);
}

Canvas drawDeath(int frame) {
    Canvas c(kSpriteSize, kSpriteSize);
    // Frame 1 is the large flash, with points at 15 and notches at 7. Later frames are smaller (11
    // and 5), turned by π/10 and ringed by four grey corner puffs.
    const double r0 = frame == 1 ? 15 : 11, r1 = frame == 1 ? 7 : 5;
    const double turn = frame == 1 ? 0 : kPi / 10;
    auto burst = [&](double outer, double inner, Rgba colour) {
        std::vector<Point> pts;
        for (int k = 0; k < 20; ++k) {
            // Twenty corners 18 degrees apart alternate between the outer and the inner radius,
            // giving ten points; the half-step turn puts later frames' points where frame 1 had
            // notches.
            const double a = turn + k * kPi / 10, rr = (k % 2) ? inner : outer;
            pts.push_back({16 + rr * std::cos(a), 16 + rr * std::sin(a)});
        }
        c.polygon(pts, colour);
    };
    if (frame != 1) {
        for (auto [x, y] : {std::pair{6.0, 7.0}, {26.0, 8.0}, {7.0, 25.0}, {25.0, 25.0}})
            c.circle(x, y, 4, rgb(150, 150, 150, 170));
    }
    burst(r0, r1, rgb(220, 40, 20));
    burst(r0 * 0.6, r1 * 0.6, rgb(255, 170, 30));
    // The core radius is 0.45 of the inner one: 3.15 in frame 1 and 2.25 after.
    c.circle(16, 16, r1 * 0.45, rgb(255, 250, 210));
    return c;
}

Canvas drawStar(int frame) {
    Canvas c(kSpriteSize, kSpriteSize);
    // Each frame turns the star a further 30 degrees, with frame 1 unturned. Corners alternate
    // between 13 and 4.5 for four points, and the length-11 spokes share the points' angles.
    const double turn = (frame - 1) * kPi / 6;
    std::vector<Point> pts;
    for (int k = 0; k < 8; ++k) {
        const double a = turn + k * kPi / 4, rr = (k % 2) ? 4.5 : 13;
        pts.push_back({16 + rr * std::cos(a), 16 + rr * std::sin(a)});
    }
    c.polygon(pts, rgb(200, 205, 220));
    for (int k = 0; k < 4; ++k) {
        const double a = turn + k * kPi / 2;
        c.line(16, 16, 16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 1, rgb(245, 245, 255));
    }
    c.circle(16, 16, 2.2, rgb(60, 60, 70));
    c.outline(rgb(40, 40, 60));
    return c;
}

Canvas drawFireball(int frame) {
    Canvas c(kSpriteSize, kSpriteSize);
    const double turn = frame * kPi / 7;
    // The shape turns π/7 per frame, and the body's radius is 10 in frame 2, 7.5 in frame 3 and 9
    // otherwise.
    const double outer = frame == 2 ? 10 : frame == 3 ? 7.5 : 9;
    for (int k = 0; k < 8; ++k) {
        const double a = turn + k * kPi / 4;
        // Each flame is a triangle with its base ends 0.4 radians either side at 0.7 of the body
        // radius and its tip 4 beyond the body.
        c.polygon({{16 + outer * 0.7 * std::cos(a - 0.4), 16 + outer * 0.7 * std::sin(a - 0.4)},
                   {16 + (outer + 4) * std::cos(a), 16 + (outer + 4) * std::sin(a)},
                   {16 + outer * 0.7 * std::cos(a + 0.4), 16 + outer * 0.7 * std::sin(a + 0.4)}},
                  rgb(255, 80, 0, 200));
    }
    // These circles cover the flame bases; frame 3's body is redder (green 60 instead of 120).
    c.circle(16, 16, outer, rgb(255, frame == 3 ? 60 : 120, 0, 235));
    c.circle(16, 16, outer * 0.62, rgb(255, 220, 40));
    c.circle(16, 16, outer * 0.28, rgb(255, 255, 230));
    return c;
}

Canvas drawIcon() {
    Canvas c(kSpriteSize, kSpriteSize);
    c.rect(1, 1, 30, 30, rgb(30, 40, 120));
    c.frame(1, 1, 30, 30, 2, rgb(235, 195, 40));
    c.line(7, 26, 25, 6, 3, rgb(215, 220, 235));
    c.line(9, 17, 16, 24, 2, rgb(235, 195, 40));
    drawText(c, 9, 6, "K", 3, rgb(20, 20, 40));
    // The gold letter sits one pixel up and left of the dark one, which shows as a shadow on the
    // lower right.
    drawText(c, 8, 5, "K", 3, rgb(255, 220, 60));
    return c;
}

}  // namespace assetgen

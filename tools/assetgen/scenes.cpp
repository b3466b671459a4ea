/*
 * Paints the full-window pictures as canvases: the title, options, file and form backgrounds, the
 * intro and ending backgrounds, the help and about panels, and the numbered intro and ending
 * slides. Each public function makes a canvas of its window's size and layers helpers back to
 * front. The order is sky, then sun, moon or stars, far hills, a castle, near hills, then sprites
 * from the sprite painters. On slides a caption band goes last so it darkens everything beneath
 * it. Every random element is seeded with a fixed number, so each call repeats the same picture.
 */
#include "assetgen/scenes.h"

#include <algorithm>
#include <cmath>

#include "assetgen/font.h"
#include "assetgen/roompaint.h"
#include "assetgen/sprites.h"

namespace assetgen {

namespace {

// Gold title lettering and its dark-brown shadow, shared by the title and intro pictures.
constexpr Rgba kGold = rgb(250, 205, 60), kShadow = rgb(40, 15, 0);

// A sky fading from top to bottom down to y1; the rest takes the bottom colour.
void sky(Canvas& c, Rgba top, Rgba bottom, int y1) {
    c.verticalGradient(0, 0, c.width(), y1, top, bottom);
    // Fills the c.height() - y1 rows below the gradient, e.g. 431 - 300 = 131 rows on the title
    // picture.
    c.rect(0, y1, c.width(), c.height() - y1, bottom);
}

// Scatters count one-pixel stars over the full width and rows 0 to yMax, with alpha between 120
// and 255 so some look fainter; the seed fixes where they fall.
void stars(Canvas& c, uint64_t seed, int count, int yMax) {
    Random r(seed);
    for (int k = 0; k < count; ++k) {
        const int x = r.range(0, c.width() - 1), y = r.range(0, yMax);
        c.set(x, y, rgb(255, 255, 230, r.range(120, 255)));
    }
}

// A band of hills from baseY down to the bottom of the picture.
void hills(Canvas& c, double baseY, double amp, double freq, double phase, Rgba colour) {
    // Samples the ridge every 4 pixels up to the width. A main sine of height amp is joined by a
    // second at 2.7 times the frequency and 0.4 of the height, which makes the crest less regular.
    // Subtracting from baseY raises the crest where the sines are positive.
    std::vector<Point> pts;
    for (int x = 0; x <= c.width(); x += 4)
        pts.push_back({double(x), baseY - amp * std::sin(x * freq + phase) -
                                      amp * 0.4 * std::sin(x * freq * 2.7 + phase * 1.3)});
    // The two bottom corners close the ridge into a polygon, so everything under the crest is
    // filled. With width 630 the last sample is x = 628, and this corner at 630 finishes the edge.
    pts.push_back({double(c.width()), double(c.height())});
    pts.push_back({0, double(c.height())});
    c.polygon(pts, colour);
}

// Castle silhouette whose keep starts at x and stands on baseY, every size scaled by s: an 80 by
// 40 keep, three towers with pointed roofs and a row of merlons along the top.
void castle(Canvas& c, double x, double baseY, double s, Rgba colour) {
    c.rect(int(x), int(baseY - 40 * s), int(80 * s), int(40 * s), colour);
    for (double tx : {x - 6 * s, x + 34 * s, x + 74 * s}) {
        // Only the middle tower rises 80 * s; it is found by recomputing the same x + 34 * s used
        // in the list. The outer two rise 60 * s.
        const double th = tx == x + 34 * s ? 80 * s : 60 * s;
        c.rect(int(tx), int(baseY - th), int(14 * s), int(th), colour);
        // The roof triangle is 2 * s wider than the tower on each side and peaks 18 * s above it.
        c.polygon({{tx - 2 * s, baseY - th},
                   {tx + 16 * s, baseY - th},
                   {tx + 7 * s, baseY - th - 18 * s}},
                  colour);
    }
    // Merlons 5 * s wide and 6 * s tall, spaced 10 * s across the keep; with s = 1.2 they sit 12
    // pixels apart along its 96 pixels.
    for (double cx = x; cx < x + 80 * s; cx += 10 * s)
        c.rect(int(cx), int(baseY - 46 * s), int(5 * s), int(6 * s), colour);
}

// Tree standing on baseY: a trunk 6 * s wide and 30 * s tall, then three leaf circles in slightly
// different greens drawn after it so they cover its top.
void tree(Canvas& c, double x, double baseY, double s) {
    c.rect(int(x - 3 * s), int(baseY - 30 * s), int(6 * s), int(30 * s), rgb(90, 60, 30));
    c.circle(x, baseY - 40 * s, 16 * s, rgb(40, 110, 45));
    c.circle(x - 8 * s, baseY - 32 * s, 11 * s, rgb(50, 125, 50));
    c.circle(x + 9 * s, baseY - 34 * s, 11 * s, rgb(35, 100, 40));
}

// The bottom of a slide, where the window writes its caption in red.
void captionBand(Canvas& c, int y0) {
    // Works one row at a time, with alpha rising 12 per row from 0 at y0 and capped at 235, so the
    // band fades in. From y0 = 345 it reaches the cap at row 365 and stays there to the bottom.
    for (int y = y0; y < c.height(); ++y)
        c.rect(0, y, c.width(), 1, rgb(10, 8, 12, std::min(235, (y - y0) * 12)));
}

// Eighteen plus-shaped glints with arms of 2 to 5 pixels, placed inside the box x0..x1, y0..y1;
// the seed fixes their places.
void sparkles(Canvas& c, uint64_t seed, int x0, int y0, int x1, int y1, Rgba colour) {
    Random r(seed);
    for (int k = 0; k < 18; ++k) {
        const double x = r.range(x0, x1), y = r.range(y0, y1), s = r.range(2, 5);
        c.line(x - s, y, x + s, y, 1.5, colour);
        c.line(x, y - s, x, y + s, 1.5, colour);
    }
}

Canvas parchment(int w, int h, uint64_t seed) {
    Canvas c(w, h, rgb(232, 216, 176));
    Random r(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest edge over 30: for a pixel 15 in from the left edge, edge =
            // 0.5 and f = 0.89 before noise.
            const double edge = std::min({x, y, w - 1 - x, h - 1 - y}) / 30.0;
            const double f = 0.78 + 0.22 * std::min(edge, 1.0) + r.range(-3, 3) / 100.0;
            c.set(x, y, shade(rgb(232, 216, 176), f));
        }
    // The frames are inset 4 and 9 pixels, with width and height reduced by twice the inset so
    // each stays centred.
    c.frame(4, 4, w - 8, h - 8, 2, rgb(140, 100, 50));
    c.frame(9, 9, w - 18, h - 18, 1, rgb(170, 130, 70));
    return c;
}

// Flat fill with a 2-pixel frame inset 3 pixels, used for the help and about panels.
Canvas plain(Size s, Rgba colour, Rgba border) {
    Canvas c(s.width, s.height, colour);
    c.frame(3, 3, s.width - 6, s.height - 6, 2, border);
    return c;
}

// The standing hero sprite, blitted into most of the scenes below.
Canvas hero() {
    return drawHero(Pose::Stand);
}

}  // namespace

Canvas titleBackground() {
    Canvas c(kTitleSize.width, kTitleSize.height);
    // Layer order matters. Sky, stars and moon come first, then the far hills, then the castle in
    // front of them, then the near hills across its base. The ground gradient below row 345 starts
    // in the near hills' colour so the join does not show.
    sky(c, rgb(10, 10, 40), rgb(90, 40, 90), 300);
    stars(c, 11, 220, 200);
    c.circle(585, 160, 22, rgb(250, 245, 210));
    hills(c, 300, 18, 0.012, 1.0, rgb(40, 30, 60));
    castle(c, 470, 290, 1.2, rgb(25, 18, 40));
    hills(c, 345, 12, 0.02, 2.0, rgb(30, 55, 35));
    c.verticalGradient(0, 345, c.width(), c.height() - 345, rgb(30, 55, 35), rgb(10, 20, 12));
    // The titles go on after the scenery so they lie over the sky, and the hero is blitted last.
    drawTitle(c, c.width() / 2, 28, "KORVATH", 10, kGold, kShadow);
    drawTitle(c, c.width() / 2, 110, "THE LAND OF VERAR", 2, rgb(230, 220, 255), rgb(20, 10, 30));
    c.blit(hero(), 252, 205, 4);
    return c;
}

Canvas optionsBackground() {
    // The seeds 21 here and 31 and 41 below give each parchment window its own grain.
    Canvas c = parchment(kOptionsSize.width, kOptionsSize.height, 21);
    c.blit(hero(), 470, 230, 4);
    c.blit(drawMonster("wolf", false, Pose::Stand), 40, 250, 4);
    return c;
}

Canvas fileformBackground() {
    Canvas c = parchment(kFileformSize.width, kFileformSize.height, 31);
    // Under drawCharacter's keyword rules, the stem "innk" gets an apron and a mug.
    c.blit(drawCharacter("innk", Pose::Stand), 460, 200, 5);
    return c;
}

Canvas form2Background() {
    return parchment(kForm2Size.width, kForm2Size.height, 41);
}

Canvas introBackground() {
    Canvas c(kIntroSize.width, kIntroSize.height);
    // Same layering as the title picture but in daylight, with the horizon at row 260 and a
    // caption band from row 340 over the ground.
    sky(c, rgb(60, 120, 210), rgb(190, 220, 250), 260);
    c.circle(575, 150, 26, rgb(255, 240, 150));
    hills(c, 240, 20, 0.01, 0.5, rgb(110, 150, 110));
    castle(c, 420, 235, 1.0, rgb(120, 110, 130));
    hills(c, 290, 14, 0.018, 2.5, rgb(70, 140, 60));
    drawTitle(c, c.width() / 2, 40, "KORVATH", 9, kGold, kShadow);
    c.blit(hero(), 60, 250, 3);
    captionBand(c, 340);
    return c;
}

Canvas endBackground() {
    Canvas c(kEndSize.width, kEndSize.height);
    // The boss floor is painted at full window size and then dimmed by a black rect at alpha 90 so
    // the figures stand out.
    Canvas floor = paintFloor(Theme::Boss, c.width(), c.height(), 51);
    c.blit(floor, 0, 0);
    c.rect(0, 0, c.width(), c.height(), rgb(0, 0, 0, 90));
    // The fallen fiend, greyed, and Korvath standing over it.
    Canvas fiend = drawMonster("lboss", true, Pose::Stand);
    // Greys the fiend with the channel sum over 4, which is darker than a plain average, and 10
    // more blue. Alpha is kept, so transparent pixels stay transparent. A pixel (200, 100, 60)
    // becomes (90, 90, 100).
    for (int y = 0; y < fiend.height(); ++y)
        for (int x = 0; x < fiend.width(); ++x) {
            const Rgba p = fiend.at(x, y);
            const int g = (p.r + p.g + p.b) / 4;
            fiend.set(x, y, rgb(g, g, g + 10, p.a));
        }
    c.blit(fiend, 120, 150, 5);
    c.blit(hero(), 380, 110, 5);
    // The sparkles go on after both sprites so they lie over them, in a box around the hero.
    sparkles(c, 52, 360, 60, 560, 140, rgb(255, 240, 160, 220));
    // The caption band goes last, over everything else.
    captionBand(c, 330);
    return c;
}

Canvas helpBackground() {
    return plain(kHelpSize, rgb(0, 0, 64), rgb(40, 40, 120));
}

Canvas aboutBackground() {
    return plain(kAboutSize, rgb(64, 64, 0), rgb(110, 110, 40));
}

// Cases 1 to 3 are fixed scenes; every other n, 4 included, gives the departure scene. All of them
// share the caption band from row 345.
Canvas introSlide(int n) {
    Canvas c(kIntroSize.width, kIntroSize.height);
    switch (n) {
        case 1:  // Korvath on a quiet day in the fields
            sky(c, rgb(80, 150, 230), rgb(200, 230, 250), 250);
            c.circle(520, 60, 28, rgb(255, 240, 150));
            hills(c, 230, 16, 0.012, 0.3, rgb(120, 170, 110));
            hills(c, 270, 12, 0.02, 1.7, rgb(80, 150, 65));
            tree(c, 470, 300, 2.0);
            c.blit(hero(), 200, 170, 5);
            break;
        case 2:  // the wizard appears
            sky(c, rgb(30, 15, 60), rgb(120, 60, 120), 260);
            stars(c, 2, 150, 200);
            hills(c, 270, 10, 0.02, 1.2, rgb(40, 60, 45));
            c.blit(hero(), 80, 170, 5);
            c.blit(drawCharacter("wizard", Pose::Stand), 380, 150, 6);
            sparkles(c, 3, 360, 120, 600, 250, rgb(170, 200, 255, 230));
            break;
        case 3:  // the Miyani under the Subaki's rule
            sky(c, rgb(70, 70, 80), rgb(130, 120, 120), 240);
            hills(c, 250, 8, 0.02, 0.7, rgb(80, 90, 70));
            // Three city buildings 110 pixels apart, then four figures 70 apart, with "farmer" on
            // even k and "villager" on odd k.
            for (int k = 0; k < 3; ++k) c.blit(drawBuilding("city", 1), 30 + k * 110, 120, 3);
            for (int k = 0; k < 4; ++k)
                c.blit(drawCharacter(k % 2 ? "villager" : "farmer", Pose::Stand), 40 + k * 70, 230,
                       2);
            // Both stems end in a digit and 'm', so drawMonster draws them as robed casters; the
            // second uses its stepping frame.
            c.blit(drawMonster("ru5m", false, Pose::Stand), 380, 120, 4);
            c.blit(drawMonster("sa6m", false, Pose::StepLeft), 480, 170, 4);
            break;
        default:  // Korvath sets out for Verar
            sky(c, rgb(60, 30, 80), rgb(250, 150, 80), 250);
            c.circle(316, 230, 40, rgb(255, 200, 110));
            hills(c, 235, 30, 0.008, 2.0, rgb(60, 40, 60));
            castle(c, 430, 200, 0.9, rgb(30, 20, 35));
            hills(c, 290, 8, 0.015, 0.2, rgb(70, 110, 60));
            // A road as a trapezoid from the bottom edge (row 442, the intro height) narrowing to
            // 12 pixels at row 240, under the sun's centre.
            c.polygon({{250, 442}, {380, 442}, {322, 240}, {310, 240}}, rgb(170, 140, 90));
            c.blit(hero(), 250, 250, 3);
            break;
    }
    captionBand(c, 345);
    return c;
}

// Cases 2 and 3 are fixed scenes; every other n gives the closing travel scene. All of them share
// the caption band from row 320.
Canvas endSlide(int n) {
    Canvas c(kEndSize.width, kEndSize.height);
    switch (n) {
        case 2:  // the queen leads her people into a new era
            c.verticalGradient(0, 0, c.width(), c.height(), rgb(120, 40, 50), rgb(40, 10, 20));
            // Gold banners at x = 40, 180, 320, 460 and 600, each a 40 by 170 strip with a pointed
            // bottom.
            for (int x = 40; x < c.width(); x += 140) {
                c.rect(x, 0, 40, 170, rgb(200, 170, 60));
                c.polygon({{double(x), 170}, {x + 40.0, 170}, {x + 20.0, 190}}, rgb(200, 170, 60));
            }
            c.blit(drawCharacter("queen", Pose::Stand), 235, 60, 5);
            // Seven figures 85 pixels apart, with "folk" on even k and "subaki" on odd k.
            for (int k = 0; k < 7; ++k)
                c.blit(drawCharacter(k % 2 ? "subaki" : "folk", Pose::Stand), 20 + k * 85, 250, 2);
            break;
        case 3:  // two peoples become one
            sky(c, rgb(250, 190, 120), rgb(160, 210, 240), 230);
            c.circle(315, 210, 45, rgb(255, 230, 150));
            hills(c, 230, 10, 0.015, 0.4, rgb(90, 160, 80));
            // With k from 0 to 2, 1 + k % 3 gives frames 1, 2 and 3, so the three towns differ.
            for (int k = 0; k < 3; ++k)
                c.blit(drawBuilding("town", 1 + k % 3), 40 + k * 200, 120, 3);
            // Eight figures 75 apart, with "subaki" on even k and "miyani" on odd k. k = 0, 3 and
            // 6 stand and the rest use the stepping pose.
            for (int k = 0; k < 8; ++k)
                c.blit(drawCharacter(k % 2 ? "miyani" : "subaki",
                                     k % 3 ? Pose::StepLeft : Pose::Stand),
                       25 + k * 75, 230, 2);
            break;
        default:  // Korvath travels on
            sky(c, rgb(12, 12, 50), rgb(140, 70, 100), 260);
            stars(c, 4, 80, 90);
            c.circle(480, 250, 36, rgb(255, 190, 100));
            hills(c, 255, 20, 0.01, 1.3, rgb(50, 35, 60));
            hills(c, 300, 8, 0.02, 0.4, rgb(60, 90, 50));
            // Road from the bottom edge (row 429, the ending height) up to row 262, ending near
            // the sun at x = 480.
            c.polygon({{200, 429}, {380, 429}, {470, 262}, {462, 262}}, rgb(160, 130, 90));
            c.blit(hero(), 400, 250, 2);
            break;
    }
    captionBand(c, 320);
    return c;
}

}  // namespace assetgen

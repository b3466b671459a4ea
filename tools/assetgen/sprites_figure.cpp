/*
 * Draws the humanoid figures that the characters, the hero and many monsters share, from a Figure
 * that sets colours, garment, headwear and held item. drawFigure paints back to front: wings,
 * tail, legs, torso, arms, head, held item, shield. A pose becomes a lift of ±2 pixels that raises
 * one leg and shifts the arms, held item and shield to match. finishSprite then outlines the
 * figure and sets it over a soft shadow. The hero functions reuse heroFigure for the standing,
 * wind-up and swing frames, and drawBlade paints the separate blade-and-sweep sprite turned for
 * each swing.
 */
#include <cmath>

#include "assetgen/sprites.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Leg lift and arm swing of a pose: the left limb moves by +lift, the right by -lift.
int liftOf(Pose pose) {
    switch (pose) {
        case Pose::StepLeft:
            return 2;
        case Pose::StepRight:
            return -2;
        default:
            return 0;
    }
}

// Bat wings behind the figure. Tip rows of 3, 10 or 20 by pose give the flap, and a darker line
// runs along each leading edge.
void drawWings(Canvas& c, Rgba colour, Pose pose) {
    const double tipY = pose == Pose::StepLeft ? 3 : pose == Pose::StepRight ? 20 : 10;
    const Rgba membrane = shade(colour, 0.8);
    c.polygon({{12, 14}, {1, tipY}, {3, tipY + 6}, {6, tipY + 4}, {8, 21}}, membrane);
    c.polygon({{20, 14}, {31, tipY}, {29, tipY + 6}, {26, tipY + 4}, {24, 21}}, membrane);
    c.line(12, 14, 1, tipY, 1.2, shade(colour, 0.5));
    c.line(20, 14, 31, tipY, 1.2, shade(colour, 0.5));
}

void drawLegs(Canvas& c, const Figure& f, int lift) {
    // A lifted leg is shortened from the bottom and its boot moved up by the same amount. With
    // lift 2 the left leg spans rows 22 to 24 and its boot rows 24 to 26, while the right leg
    // keeps full length.
    const int leftLift = std::max(lift, 0), rightLift = std::max(-lift, 0);
    c.rect(12, 22, 3, 5 - leftLift, f.legs);
    c.rect(17, 22, 3, 5 - rightLift, f.legs);
    c.rect(11, 26 - leftLift, 4, 3, f.boots);
    c.rect(17, 26 - rightLift, 4, 3, f.boots);
}

// Robes and dresses flare from the shoulders at row 13 to a hem at row 27 or 26. Rags have a
// jagged bottom. Tunics and aprons are a 12 by 10 block with a lighter yoke and a belt.
void drawTorso(Canvas& c, const Figure& f) {
    using G = Figure::Garment;
    const Rgba dark = shade(f.body, 0.75);
    switch (f.garment) {
        case G::Robe:
        case G::Dress: {
            const double hem = f.garment == G::Robe ? 27 : 26;
            c.polygon({{11, 13}, {21, 13}, {25, hem}, {7, hem}}, f.body);
            c.rect(9, static_cast<int>(hem) - 2, 14, 2, dark);
            // Only robes get the centre seam; dresses share the shape and the hem band.
            if (f.garment == G::Robe) c.rect(15, 14, 2, static_cast<int>(hem) - 14, dark);
            c.rect(11, 18, 10, 1, f.accent);
            break;
        }
        case G::Rags:
            c.polygon(
                {{10, 13}, {22, 13}, {23, 23}, {20, 21}, {18, 24}, {15, 21}, {12, 24}, {9, 23}},
                f.body);
            break;
        case G::Tunic:
        case G::Apron:
            c.rect(10, 13, 12, 10, f.body);
            c.rect(10, 13, 12, 2, shade(f.body, 1.2));
            c.rect(10, 20, 12, 1, f.accent);
            if (f.garment == G::Apron) {
                // The apron goes on top of the tunic, covering the belt.
                c.rect(12, 15, 8, 9, rgb(235, 230, 215));
                c.rect(12, 15, 8, 1, rgb(200, 195, 180));
            }
            break;
    }
}

void drawArms(Canvas& c, const Figure& f, int lift) {
    const Rgba sleeve = shade(f.body, 0.9);
    // Half the lift, by integer division: lift 2 moves the left arm down 1 and the right arm up 1,
    // and -2 does the reverse.
    const int lf = lift / 2, rf = -lift / 2;
    c.rect(7, 14 + lf, 3, 8, sleeve);
    c.rect(22, 14 + rf, 3, 8, sleeve);
    c.circle(8.5, 22.5 + lf, 1.7, f.skin);
    c.circle(23.5, 22.5 + rf, 1.7, f.skin);
}

// Long hair and the back of a hood are painted before the face so they frame it; hair or a hat
// then goes across the top.
void drawHead(Canvas& c, const Figure& f) {
    using H = Figure::Head;
    if (f.head == H::LongHair) c.rect(9, 6, 14, 10, f.hair);
    if (f.head == H::Hood) c.circle(16, 8.5, 7, shade(f.body, 0.85));
    c.circle(16, 9, 5.5, f.skin);
    // Monster eyes are red with a one-pixel highlight; all others are near-black.
    const Rgba eye = f.monsterEyes ? rgb(255, 40, 30) : rgb(30, 30, 40);
    c.rect(13, 9, 2, 2, eye);
    c.rect(17, 9, 2, 2, eye);
    if (f.monsterEyes) {
        c.rect(13, 9, 1, 1, rgb(255, 220, 120));
        c.rect(17, 9, 1, 1, rgb(255, 220, 120));
    }
    switch (f.head) {
        case H::Bare:
        case H::LongHair:
            c.ellipse(16, 5, 6, 3, f.hair);
            c.rect(10, 5, 2, 4, f.hair);
            c.rect(20, 5, 2, 4, f.hair);
            break;
        case H::Helmet:
            c.ellipse(16, 5.5, 6.3, 3.8, rgb(190, 195, 210));
            c.rect(10, 7, 12, 1, rgb(140, 145, 160));
            c.rect(15, 7, 2, 3, rgb(160, 165, 180));
            // A red plume above the helmet, reaching row -1.
            c.polygon({{14, 2}, {18, 2}, {20, -1}, {12, -1}}, rgb(220, 40, 40));
            c.rect(13, 3, 2, 2, rgb(240, 240, 250));
            break;
        case H::Hood:
            c.ellipse(16, 4.5, 6.5, 3.2, shade(f.body, 0.85));
            break;
        case H::PointyHat:
            c.polygon({{9.5, 6}, {22.5, 6}, {19, 0}, {16, -1}}, f.body);
            c.rect(8, 5, 16, 2, shade(f.body, 0.7));
            c.circle(18.5, 2, 1, f.accent);
            break;
        case H::Crown:
            c.ellipse(16, 5, 6, 3, f.hair);
            c.polygon({{11, 6}, {21, 6}, {21, 1}, {19, 3}, {16, 0}, {13, 3}, {11, 1}}, f.accent);
            c.rect(15, 3, 2, 2, rgb(220, 30, 60));
            break;
        case H::Cap:
            c.ellipse(16, 5, 6, 3, f.accent);
            c.rect(16, 6, 8, 2, shade(f.accent, 0.7));
            break;
        case H::Horns:
            c.ellipse(16, 5, 5.5, 2.5, f.hair);
            c.polygon({{11, 5}, {13, 4}, {9, -1}}, rgb(240, 230, 200));
            c.polygon({{21, 5}, {19, 4}, {23, -1}}, rgb(240, 230, 200));
            break;
    }
}

void drawHeld(Canvas& c, const Figure& f, int lift) {
    using H = Figure::Held;
    // lift / 2 is integer division, so hy follows the right hand: with lift 2, hy = 21.5, the same
    // as the hand circle at 22.5 + rf.
    const double hy = 22.5 - lift / 2;
    const Rgba wood = rgb(120, 80, 40);
    switch (f.held) {
        case H::None:
            break;
        case H::Sword:
            c.line(27, hy - 1, 27, 7, 2, rgb(215, 220, 235));
            c.line(27.6, hy - 1, 27.6, 8, 0.8, rgb(250, 250, 255));
            c.rect(24, static_cast<int>(hy), 6, 1, f.accent);
            c.rect(26, static_cast<int>(hy) + 1, 2, 3, rgb(110, 70, 30));
            break;
        case H::Staff:
            // Staff and spear run the full height and ignore the lift; sword, club and mug follow
            // hy.
            c.line(26.5, 30, 26.5, 4, 2, wood);
            c.circle(26.5, 3.5, 2.8, f.accent);
            c.circle(26, 3, 1, rgb(255, 255, 255));
            break;
        case H::Club:
            c.line(24, hy, 28, hy - 10, 3, wood);
            c.circle(28, hy - 10, 2.5, shade(wood, 0.8));
            break;
        case H::Spear:
            c.line(27, 30, 27, 5, 1.5, wood);
            c.polygon({{25, 6}, {29, 6}, {27, 0}}, rgb(210, 215, 225));
            break;
        case H::Mug:
            c.rect(24, static_cast<int>(hy) - 3, 4, 4, rgb(190, 150, 60));
            c.rect(24, static_cast<int>(hy) - 3, 4, 1, rgb(250, 250, 240));
            c.rect(28, static_cast<int>(hy) - 2, 1, 2, rgb(150, 110, 40));
            break;
    }
}

void drawShield(Canvas& c, int lift) {
    // Follows the left arm, which also moves by lift / 2.
    const double cy = 18 + lift / 2;
    c.circle(7.5, cy, 4.8, rgb(150, 40, 40));
    c.circle(7.5, cy, 3.4, rgb(190, 60, 50));
    c.circle(7.5, cy, 1.5, rgb(240, 200, 60));
}

void drawTail(Canvas& c, Rgba colour, Pose pose) {
    // A tail curling to the lower right, its tip at row 20, 23 or 26 by pose.
    const double tip = pose == Pose::StepLeft ? 20 : pose == Pose::StepRight ? 26 : 23;
    c.line(19, 24, 26, 28, 1.5, colour);
    c.line(26, 28, 29, tip, 1.5, colour);
    c.polygon({{29, tip - 3}, {31, tip + 1}, {27.5, tip + 1}}, colour);
}

}  // namespace

Pose poseForFrame(int frame) {
    // Frame 2 is StepLeft and 3 is StepRight; 1 and any other number stand.
    return frame == 2 ? Pose::StepLeft : frame == 3 ? Pose::StepRight : Pose::Stand;
}

// Wings and tail come first so the body covers their roots, and the shield comes last so it lies
// over the left arm.
void drawFigure(Canvas& c, const Figure& f, Pose pose) {
    const int lift = liftOf(pose);
    if (f.wings) drawWings(c, shade(f.skin, 0.6), pose);
    if (f.tail) drawTail(c, shade(f.skin, 0.7), pose);
    drawLegs(c, f, lift);
    drawTorso(c, f);
    drawArms(c, f, lift);
    drawHead(c, f);
    drawHeld(c, f, lift);
    if (f.shield) drawShield(c, lift);
}

Canvas finishSprite(const Canvas& body, Rgba outline, bool shadow) {
    // The body is outlined and then blitted over the shadow ellipse, so the figure covers it; with
    // shadow false the ground stays clear.
    Canvas outlined = body;
    outlined.outline(outline);
    Canvas out(kSpriteSize, kSpriteSize);
    if (shadow) out.ellipse(16, 29.5, 10, 2.5, rgb(0, 0, 0, 80));
    out.blit(outlined, 0, 0);
    return out;
}

Figure heroFigure() {
    Figure f;
    f.body = rgb(40, 90, 210);
    f.legs = rgb(60, 60, 70);
    f.boots = rgb(100, 60, 30);
    f.hair = rgb(120, 75, 35);
    f.accent = rgb(235, 195, 40);
    f.head = Figure::Head::Helmet;
    f.held = Figure::Held::Sword;
    f.shield = true;
    return f;
}

Canvas drawHero(Pose pose) {
    Canvas c(kSpriteSize, kSpriteSize);
    drawFigure(c, heroFigure(), pose);
    return finishSprite(c, rgb(15, 15, 30));
}

// Standing hero with the held sword removed, redrawn with a raised right arm holding the blade
// back toward the top-right corner.
Canvas drawHeroWindUp() {
    Figure f = heroFigure();
    f.held = Figure::Held::None;
    Canvas c(kSpriteSize, kSpriteSize);
    drawFigure(c, f, Pose::Stand);
    // Sword drawn back over the shoulder, ready to strike.
    c.rect(22, 8, 3, 7, shade(f.body, 0.9));
    c.circle(23.5, 7.5, 1.7, f.skin);
    c.line(24.5, 6.5, 30.5, 0.5, 2, rgb(215, 220, 235));
    // A crossguard across the blade near the hand.
    c.line(21.5, 5, 26, 9.5, 1.5, f.accent);
    return finishSprite(c, rgb(15, 15, 30));
}

Canvas drawHeroSwing(Facing facing) {
    // Left is the Right frame mirrored, so the Left case in the switch below is never reached.
    if (facing == Facing::Left) return drawHeroSwing(Facing::Right).flipped();
    Figure f = heroFigure();
    f.held = Figure::Held::None;
    Canvas c(kSpriteSize, kSpriteSize);
    const Rgba sleeve = shade(f.body, 0.9), steel = rgb(215, 220, 235);
    switch (facing) {
        // Each facing steps the legs and redraws the right arm toward the swing: out to the right
        // at rows 15 to 17, up to row 4, or down to row 29. A short stub of blade reaches the
        // sprite's edge, and drawBlade supplies the rest.
        case Facing::Right:
            drawFigure(c, f, Pose::StepRight);
            c.rect(22, 15, 7, 3, sleeve);
            c.circle(28.5, 16.5, 1.8, f.skin);
            c.rect(29, 13, 1, 7, f.accent);
            c.line(30, 16.5, 32, 16.5, 2, steel);
            break;
        case Facing::Up:
            drawFigure(c, f, Pose::StepLeft);
            c.rect(22, 4, 3, 11, sleeve);
            c.circle(23.5, 3.5, 1.8, f.skin);
            c.rect(21, 2, 5, 1, f.accent);
            c.line(23.5, 1.5, 23.5, -1, 2, steel);
            break;
        case Facing::Down:
            drawFigure(c, f, Pose::StepRight);
            c.rect(19, 21, 3, 8, sleeve);
            c.circle(20.5, 29, 1.8, f.skin);
            c.rect(18, 30, 5, 1, f.accent);
            c.line(20.5, 31, 20.5, 33, 2, steel);
            break;
        case Facing::Left:
            break;
    }
    return finishSprite(c, rgb(15, 15, 30));
}

Canvas drawBlade(Facing facing) {
    if (facing == Facing::Left) return drawBlade(Facing::Right).flipped();
    // Drawn facing right, then turned for up and down. The blade starts where
    // the hero's hand is (the blade image stands 24 pixels from the hero).
    Canvas blade(kSpriteSize, kSpriteSize);
    // The blade lies along row 16.5 from x = 5 to its point at x = 29, with a bright edge line,
    // and is outlined alone before the sweep is added.
    blade.polygon({{5, 15}, {24, 15}, {29, 16.5}, {24, 18}, {5, 18}}, rgb(215, 220, 235));
    blade.rect(6, 16, 18, 1, rgb(250, 250, 255));
    blade.outline(rgb(40, 40, 60));
    // The sweep of the swing: a pale crescent around the blade.
    std::vector<Point> sweep;
    constexpr int kSteps = 16;
    // The sweep spans ±kSpan, about ±64 degrees. Its outer points lie on a 22 by 15 ellipse and
    // its inner points on a 17 by 11 one, both centred on (6, 16.5). Going out along the outer
    // edge and back along the inner one closes a single crescent, which at angle 0 runs from x =
    // 23 to x = 28.
    constexpr double kSpan = kPi / 2.8;
    for (int k = 0; k <= kSteps; ++k) {
        const double a = -kSpan + 2 * kSpan * k / kSteps;
        sweep.push_back({6 + 22 * std::cos(a), 16.5 + 15 * std::sin(a)});
    }
    for (int k = kSteps; k >= 0; --k) {
        const double a = -kSpan + 2 * kSpan * k / kSteps;
        sweep.push_back({6 + 17 * std::cos(a), 16.5 + 11 * std::sin(a)});
    }
    Canvas c(kSpriteSize, kSpriteSize);
    // The translucent sweep goes down first, then the blade is blitted over it.
    c.polygon(sweep, rgb(190, 230, 255, 120));
    c.blit(blade, 0, 0);
    Canvas turned(kSpriteSize, kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const Rgba p = c.at(x, y);
            // Down maps (x, y) to (y + 4, x): the blade's centre row 16.5 becomes column 20.5,
            // under the lowered hand, and the point ends at row 29. Up maps to (y + 7, 31 - x),
            // putting the centre at column 23.5 and the point at row 2.
            if (facing == Facing::Right) turned.set(x, y, p);
            // Up: the hand is at the bottom; down: at the top. Column 23/20
            // lines the blade up with the hero's raised or lowered hand.
            if (facing == Facing::Up) turned.set(y + 7, 31 - x, p);
            if (facing == Facing::Down) turned.set(y + 4, x, p);
        }
    return turned;
}

}  // namespace assetgen

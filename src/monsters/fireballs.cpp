// The fireballs. Every room object owns a straight one (projectile2), thrown
// by throwers, teleporters and "boss1", and a homing one (projectile3), shot
// by "bigcheese". Each timer moves every fireball of the room, flying or idle,
// then ages it, turns its picture, removes it at the room's bounds or when it
// is too old, and tests it against the hero.
//
// Both timers count the same age per slot, each removing at its own limit; a
// count that one timer has taken past the other's limit is due at once.
#include "playwindow/mygame.h"

namespace {

// A straight fireball's step of 240 twips by its owner's facing; any other
// facing leaves it where it is.
struct Flight {
    int facing;
    int dLeft, dTop;
};
constexpr Flight kFlights[] = {{2, 0, +240}, {6, +240, 0}, {8, 0, -240}, {4, -240, 0}};

// An idle fireball drifts on unseen. Far outside the room it rests: it is
// past a bound there and removed again on every tick, whatever it does.
constexpr int kFarOutside = 30000;

constexpr int kStraightAge = 75;
constexpr int kHomingAge = 45;

// The pictures, by the counter the star and every fireball share.
struct FireballFrame {
    int projframe;
    const char* picture;
};
constexpr FireballFrame kFireballFrames[] = {
    {1, "\\char\\fball.spr"}, {8, "\\char\\fball2.spr"}, {14, "\\char\\fball3.spr"}};
constexpr int kLastFireballFrame = 14;

// Where the hero may stand to be hit, by the owner's facing: the fireball's
// offset from him, every multiple of 120 twips from..to in each axis. Other
// facings never hit.
struct HitWindow {
    int facing;
    int dxFrom, dxTo, dyFrom, dyTo;
};
constexpr HitWindow kHitWindows[] = {
    {2, -120, +120, -360, 0},  // down
    {8, -120, +120, 0, +360},  // up
    {6, -360, 0, -120, +120},  // right
    {4, 0, +360, -120, +120},  // left
};

bool onGrid(int offset, int from, int to) {
    return from <= offset && offset <= to && offset % 120 == 0;
}

}  // namespace

void Mygame::weapon2t_Timer() {
    const int last = objloaded - 1;
    for (int i = 1; i <= last; ++i) {
        platform::Image& fireball = projectile2[i];
        for (const Flight& f : kFlights) {
            if (f.facing != facing[i]) continue;
            const int top = fireball.Top + f.dTop;
            const int left = fireball.Left + f.dLeft;
            if (top >= topbound - kFarOutside && top <= bottombound + kFarOutside &&
                left >= leftbound - kFarOutside && left <= rightbound + kFarOutside) {
                fireball.Top = top;
                fireball.Left = left;
            }
        }
        fireballTick(i, fireball, kStraightAge);
    }
}

// Down first, then right, then up, then left: one step of 120 twips.
void Mygame::weapon3t_Timer() {
    const int last = objloaded - 1;
    for (int i = 1; i <= last; ++i) {
        platform::Image& fireball = projectile3[i];
        if (hero.Top > fireball.Top)
            fireball.Top += 120;
        else if (hero.Left > fireball.Left)
            fireball.Left += 120;
        else if (hero.Top < fireball.Top)
            fireball.Top -= 120;
        else if (hero.Left < fireball.Left)
            fireball.Left -= 120;
        fireballTick(i, fireball, kHomingAge);
    }
}

// A fireball that hits is gone, but its age runs on.
void Mygame::fireballTick(int i, platform::Image& fireball, int ageLimit) {
    projage[i] += 1;

    projframe += 1;
    for (const FireballFrame& f : kFireballFrames)
        if (projframe == f.projframe) fireball.loadPicture(f.picture);
    if (projframe == kLastFireballFrame) projframe = 0;

    if (fireball.Top <= topbound || fireball.Left >= rightbound || fireball.Left <= leftbound ||
        fireball.Top >= bottombound || projage[i] >= ageLimit) {
        fireball.Enabled = false;
        fireball.Visible = false;
        projage[i] = 0;
    }

    hitobj = 0;
    if (inFlight(fireball) && fireballHits(i, fireball)) hitobj = i;
    if (hitobj > 0) {
        startSound(6, "hurt.snd");
        health -= 1;
        fireball.Enabled = false;
        fireball.Visible = false;
        deathTest();
    }
}

bool Mygame::fireballHits(int i, const platform::Image& fireball) {
    for (const HitWindow& w : kHitWindows)
        if (w.facing == facing[i])
            return onGrid(fireball.Left - hero.Left, w.dxFrom, w.dxTo) &&
                   onGrid(fireball.Top - hero.Top, w.dyFrom, w.dyTo);
    return false;
}

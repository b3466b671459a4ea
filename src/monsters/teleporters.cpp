// The teleporters: chasers that, while their straight fireball is idle, may
// jump into the hero's column or row (one chance in ten a tick) and shoot it
// from where they land. Three kinds on their own timers (100, 20 and 50 ms);
// "teleporter2" takes two points of health per touch, the others one.
#include "playwindow/mygame.h"

namespace {

Mygame::MonsterKind teleporting(std::string_view word, int damage) {
    return {.word = word, .damage = damage, .afterStep = &Mygame::jumpAndShoot};
}

// A landing is k times 360 twips from the room's corner, k = 1..10.
constexpr int kLandingSquares = 3;

}  // namespace

void Mygame::teleporter_Timer() {
    monsterTick(teleporting("teleporter", 1));
}

void Mygame::teleporter2_Timer() {
    monsterTick(teleporting("teleporter2", 2));
}

void Mygame::teleporter3_Timer() {
    monsterTick(teleporting("teleporter3", 1));
}

// The shot flies along the monster's facing, which the jump does not change.
void Mygame::jumpAndShoot(int i, const MonsterKind& kind) {
    if (inFlight(fireballOf(i, kind))) return;
    shotroll = reseededWhole(10);
    if (shotroll <= 9) return;
    jump(i);
    shoot(i, kind);
}

// No wall or bound is asked: a jump may land anywhere on its grid.
void Mygame::jump(int i) {
    app().random().randomize();
    teleside = randomWhole(10);
    shotroll = randomWhole(10);
    teleleft = randomWhole(10);
    shotroll = shotroll * kLandingSquares;
    teleleft = teleleft * kLandingSquares;
    platform::Image& me = Image2[i];
    if (teleside >= 6) {
        me.Left = hero.Left;
        me.Top = static_cast<int>(shotroll) * 120;
    } else {
        me.Top = hero.Top;
        me.Left = static_cast<int>(teleleft) * 120;
    }
}

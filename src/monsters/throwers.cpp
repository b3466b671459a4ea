// The throwers: chasers that, standing in the hero's row or column before
// their step, may throw their straight fireball (one chance in ten a tick
// while it is idle). Three kinds on their own timers (100, 20 and 50 ms), one
// point of health per touch; a touch also turns the hero to face along the
// thrower's facing.
#include "playwindow/mygame.h"

namespace {

Mygame::MonsterKind throwing(std::string_view word) {
    return {.word = word,
            .damage = 1,
            .afterStep = &Mygame::throwFireball,
            .onTouch = &Mygame::throwerTouch};
}

}  // namespace

void Mygame::thrower_Timer() {
    monsterTick(throwing("thrower"));
}

void Mygame::thrower2_Timer() {
    monsterTick(throwing("thrower2"));
}

void Mygame::thrower3_Timer() {
    monsterTick(throwing("thrower3"));
}

// The fireball flies along the facing the chase step left.
void Mygame::throwFireball(int i, const MonsterKind& kind) {
    if ((samecol != 1 && samerow != 1) || inFlight(fireballOf(i, kind))) return;
    shotroll = reseededWhole(10);
    if (shotroll > 9) shoot(i, kind);
}

void Mygame::throwerTouch(int i, const MonsterKind&) {
    lastkey = facing[i];
}

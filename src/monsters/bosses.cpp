// The two bosses, two points of health per touch each.
// - "bigcheese": a teleporter whose fireball homes in on the hero; its timer
//   gets faster as the story goes on.
// - "boss1": never walks. Whenever its straight fireball is idle it shoots
//   again, half of the time after a jump into the hero's row or column, and
//   aims at him whenever it stands in his row or column.
#include "playwindow/mygame.h"

void Mygame::bigcheese_Timer() {
    monsterTick(
        {.word = "bigcheese", .damage = 2, .homing = true, .afterStep = &Mygame::jumpAndShoot});
}

void Mygame::boss1_Timer() {
    monsterTick({.word = "boss1",
                 .damage = 2,
                 .chases = false,
                 .afterStep = &Mygame::bossJumpAndShoot,
                 .afterTouch = &Mygame::restartWandering,
                 .afterFrame = &Mygame::bossSecondShot});
}

void Mygame::bossJumpAndShoot(int i, const MonsterKind& kind) {
    if (inFlight(fireballOf(i, kind))) return;
    shotroll = reseededWhole(2);
    if (shotroll <= 1) return;
    jump(i);
    aim(i);
    shoot(i, kind);
}

void Mygame::bossSecondShot(int i, const MonsterKind& kind) {
    if (inFlight(fireballOf(i, kind))) return;
    aim(i);
    shoot(i, kind);
}

// Out of the hero's row and column, or on his square, the facing stays.
void Mygame::aim(int i) {
    const platform::Image& me = Image2[i];
    if (me.Left == hero.Left && me.Top < hero.Top)
        facing[i] = 2;
    else if (me.Left == hero.Left && me.Top > hero.Top)
        facing[i] = 8;
    else if (me.Top == hero.Top && me.Left < hero.Left)
        facing[i] = 6;
    else if (me.Top == hero.Top && me.Left > hero.Left)
        facing[i] = 4;
}

// The chasers: three kinds that do nothing but chase the hero, each on its
// own timer (100, 20 and 50 ms), one point of health per touch.
#include "playwindow/mygame.h"

void Mygame::Hostileguy_Timer() {
    monsterTick({"hostile", 1});
}

void Mygame::hostiletimer2_Timer() {
    monsterTick({"hostile2", 1});
}

void Mygame::hostiletimer3_Timer() {
    monsterTick({"hostile3", 1});
}

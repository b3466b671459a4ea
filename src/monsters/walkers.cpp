// Things that walk about at random: the characters ("wander"), which the hero
// can talk to, and the wandering chasers ("wanderhostile", "wanderhostile2",
// "wanderhostile3"), which wander for a while and then chase him until they
// touch him.
//
// Every slot counts up on each tick of each of the three wandering-chaser
// timers (80 counts a second at their intervals, fewer where the platform
// rounds them up); a wandering chaser wanders while its slot's limit, drawn
// when its own timer finds the count at 0, is above the count.
#include <cstdint>

#include "playwindow/mygame.h"

namespace {

// The walkers' three pictures, by their own frame counter.
constexpr const char* kWalkSuffix[] = {"", "2", "3"};

// A wander phase lasts 150..399 counts.
constexpr int kShortestWander = 150;
constexpr int kWanderSpread = 250;

// The count is a 16-bit number: it rests at its top, where every object
// chases (no limit comes near it).
constexpr int kCountTop = INT16_MAX;

Mygame::MonsterKind wanderingChaser(std::string_view word) {
    return {.word = word, .damage = 1, .afterTouch = &Mygame::restartWandering};
}

}  // namespace

void Mygame::Wanderguy_Timer() {
    healthstatus.Caption = std::to_string(static_cast<long long>(health));
    wanderframe += 1;
    const int last = objloaded - 1;
    for (int i = 1; i <= last; ++i) {
        // Every object draws a direction; only the walkers use it, enabled or not.
        const int d = reseededWhole(9);
        if (objname[i] != "wander") continue;
        stepAlong(d, Image2[i]);
        if (wanderframe >= 1 && wanderframe <= 3)
            Image2[i].loadPicture("\\char\\" + objsprite[i] +
                                  kWalkSuffix[static_cast<int>(wanderframe) - 1] + ".spr");
    }
    if (wanderframe == 3) wanderframe = 0;
}

void Mygame::wanderhostile2_Timer() {
    wanderChaserTick(wanderingChaser("wanderhostile2"));
}

void Mygame::wanderhostile3_Timer() {
    wanderChaserTick(wanderingChaser("wanderhostile3"));
}

// The kind "wanderhostile" runs on the story's timer, after the story.
void Mygame::wanderhostileTick() {
    wanderChaserTick(wanderingChaser("wanderhostile"));
}

void Mygame::wanderChaserTick(const MonsterKind& kind) {
    const int last = objloaded - 1;
    for (int i = 1; i <= last; ++i) {
        if (isMonster(i, kind.word)) {
            const int d = reseededWhole(9);
            if (wandercount[i] == 0)
                wanderlimit[i] =
                    static_cast<int>(app().random().rnd() * kWanderSpread + kShortestWander);
            if (wanderlimit[i] > wandercount[i]) {
                // Wandering: no touch, whatever square it steps onto.
                if (stepAlong(d, Image2[i])) facing[i] = d;
            } else {
                chaseAndTouch(i, kind);
            }
            animationFrame(i);
        }
        if (wandercount[i] < kCountTop) wandercount[i] += 1;
    }
}

void Mygame::restartWandering(int i, const MonsterKind&) {
    wandercount[i] = 0;
}

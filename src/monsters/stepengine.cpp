// The step engine every monster timer is made of.
//
// Entry points (declared in mygame.h, "Monsters and fireballs"):
// - monsterTick(kind): a whole tick of a kind's timer. The chasers' timers are
//   nothing else: monsterTick({"hostile2", 1}).
// - MonsterKind: the kind word, the damage of a touch (2: one point before the
//   hurt sound, one after the push) and the hooks, each called with the
//   object's index and the kind, through which other kinds add their own
//   steps: afterStep (a throw, a jump and shot), onTouch (after the hurt
//   sound, before the push), afterTouch (after the damage; a wander count
//   reset), afterFrame (a second shot); `chases` false leaves out the
//   alignment record, axis draw and chase step; `homing` makes projectile3,
//   not projectile2, the kind's fireball: the one whose flight freezes
//   facing(i), and the one it shoots (then weapon3t flies it).
// - monsterStep(i, kind) = chaseAndTouch(i, kind), then animationFrame(i) and
//   afterFrame: for timers that walk the objects themselves.
// - The rules one by one: isMonster, alignmentRecord, axisDraw, chaseStep,
//   touchesHero, touchHero, knockBackHero, deathTest, animationFrame,
//   stepAlong (one wall-tested step along a direction code, shared with the
//   wander step and the knock-back of struck objects), and the shooting
//   kinds' fireballOf, inFlight and shoot.
// - randomWhole(n) and reseededWhole(n): the game's draws of 1..n.
//
// Every step picks its pictures by name on each call; the platform caches
// them, so a busy room reads each sprite file once.
#include "playwindow/mygame.h"

namespace {

// One grid step along a direction code: what it adds to Left and Top. The
// diagonal up-right step moves Top first; the others Left first.
struct Step {
    int code;
    int dLeft, dTop;
    bool topFirst;
};
constexpr Step kSteps[] = {
    {1, -120, +120, false}, {2, 0, +120, false},    {3, +120, +120, false}, {4, -120, 0, false},
    {6, +120, 0, false},    {7, -120, -120, false}, {8, 0, -120, false},    {9, +120, -120, true},
};

// The three pictures of a monster's walk, by the shared frame counter.
constexpr const char* kFrameSuffix[] = {"", "2", "3"};

}  // namespace

int Mygame::randomWhole(int n) {
    return static_cast<int>(app().random().rnd() * n + 1);
}

int Mygame::reseededWhole(int n) {
    app().random().randomize();
    return randomWhole(n);
}

void Mygame::monsterTick(const MonsterKind& kind) {
    const int last = objloaded - 1;
    for (int i = 1; i <= last; ++i)
        if (isMonster(i, kind.word)) monsterStep(i, kind);
}

void Mygame::monsterStep(int i, const MonsterKind& kind) {
    chaseAndTouch(i, kind);
    animationFrame(i);
    if (kind.afterFrame) (this->*kind.afterFrame)(i, kind);
}

void Mygame::chaseAndTouch(int i, const MonsterKind& kind) {
    if (kind.chases) {
        alignmentRecord(i);
        axisDraw();
        chaseStep(i, fireballOf(i, kind));
    }
    if (kind.afterStep) (this->*kind.afterStep)(i, kind);
    if (touchesHero(i)) touchHero(i, kind);
    deathTest();
}

bool Mygame::isMonster(int i, std::string_view word) {
    return Image2[i].Enabled && objname[i] == word;
}

void Mygame::alignmentRecord(int i) {
    samecol = 0;
    samerow = 0;
    if (hero.Left == Image2[i].Left) samecol = 1;
    if (hero.Top == Image2[i].Top) samerow = 1;
    steppedx = 0;
}

void Mygame::axisDraw() {
    axispick = reseededWhole(2);
}

// In the hero's row it steps across, in his column along it, elsewhere by
// the axis draw; a blocked step is the tick's only try.
void Mygame::chaseStep(int i, const platform::Image& fireball) {
    platform::Image& me = Image2[i];
    const bool inColumn = hero.Left == me.Left;
    const bool inRow = hero.Top == me.Top;
    if ((axispick == 2 && !inColumn) || (axispick == 1 && inRow && !inColumn)) {
        const int code = hero.Left < me.Left ? 4 : 6;
        if (stepAlong(code, me)) {
            if (!fireball.Enabled) facing[i] = code;
            steppedx = 1;
        }
    } else if (steppedx == 0 && !inRow) {
        const int code = hero.Top > me.Top ? 2 : 8;
        if (stepAlong(code, me) && !fireball.Enabled) facing[i] = code;
    }
}

bool Mygame::touchesHero(int i) {
    return Image2[i].Top == hero.Top && Image2[i].Left == hero.Left;
}

void Mygame::touchHero(int i, const MonsterKind& kind) {
    health -= kind.damage - 1;
    startSound(6, "hurt.snd");
    if (kind.onTouch) (this->*kind.onTouch)(i, kind);
    knockBackHero(i);
    health -= 1;
    if (kind.afterTouch) (this->*kind.afterTouch)(i, kind);
}

// Along the monster's facing until a wall or bound stops it; it tests
// nothing else and never changes rooms.
void Mygame::knockBackHero(int i) {
    pushdir = facing[i];
    for (pushstep = 1; pushstep <= 8; ++pushstep) stepAlong(pushdir, hero);
}

void Mygame::deathTest() {
    if (health < 0) herodie.setEnabled(true);
}

void Mygame::animationFrame(int i) {
    monsterframe += 1;
    if (monsterframe < 1 || monsterframe > 3) return;
    Image2[i].loadPicture("\\char\\" + objsprite[i] +
                          kFrameSuffix[static_cast<int>(monsterframe) - 1] + ".spr");
    if (monsterframe == 3) monsterframe = 0;
}

platform::Image& Mygame::fireballOf(int i, const MonsterKind& kind) {
    return kind.homing ? projectile3[i] : projectile2[i];
}

bool Mygame::inFlight(const platform::Image& fireball) {
    return fireball.Visible && fireball.Enabled;
}

void Mygame::shoot(int i, const MonsterKind& kind) {
    platform::Image& fireball = fireballOf(i, kind);
    fireball.Enabled = true;
    fireball.Visible = true;
    fireball.Top = Image2[i].Top;
    fireball.Left = Image2[i].Left;
    (kind.homing ? weapon3t : weapon2t).setEnabled(true);
}

bool Mygame::stepAlong(int code, platform::Image& obj) {
    for (const Step& s : kSteps) {
        if (s.code != code) continue;
        blocked = wallcheck(code, obj);
        if (blocked != 0) return false;
        if (s.topFirst) {
            obj.Top += s.dTop;
            obj.Left += s.dLeft;
        } else {
            obj.Left += s.dLeft;
            obj.Top += s.dTop;
        }
        return true;
    }
    return false;
}

#pragma once
// How the scripted player fights the monsters of a room: the star from afar
// (it flies fast and hits anything within a grid step of its line), the sword
// for the slow ones (timed so that the monster is in the blade's reach when
// it strikes), out of the way of fireballs, and never with his back to a wall
// when a monster is upon him (its touch pushes him back; against a wall it
// touches him again at once).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "endtoend/player.h"

namespace korvath::endtoend {

// The four straight facings: key, direction code, and the unit step.
struct Facing {
    int key, dirn, dtop, dleft;
};
constexpr Facing kFacings[] = {
    {vk::Up, 8, -1, 0}, {vk::Down, 2, 1, 0}, {vk::Left, 4, 0, -1}, {vk::Right, 6, 0, 1}};

inline const Facing* facingOf(int dirn) {
    for (const Facing& f : kFacings)
        if (f.dirn == dirn) return &f;
    return nullptr;
}
inline const Facing& opposite(const Facing& f) {
    return *facingOf(10 - f.dirn);
}

// A straight fireball: where it is and the way it flies (0, 0 when it does
// not move or is not flying).
struct Shot {
    bool flying = false;
    Pos at;
    int dtop = 0, dleft = 0;
};
inline Shot straightShot(Mygame& g, int i) {
    const platform::Image& f = g.projectile2[i];
    Shot s;
    s.flying = f.Visible && f.Enabled;
    s.at = {f.Top, f.Left};
    if (const Facing* way = facingOf(g.facing[i])) {
        s.dtop = way->dtop;
        s.dleft = way->dleft;
    }
    return s;
}
// How far ahead of the fireball square p lies, when it lies within a grid
// step of its line; -1 when the fireball cannot reach it.
inline int aheadOf(const Shot& s, Pos p) {
    if (!s.flying || (s.dtop == 0 && s.dleft == 0)) return -1;
    const int along = (p.top - s.at.top) * s.dtop + (p.left - s.at.left) * s.dleft;
    const int across = s.dtop != 0 ? p.left - s.at.left : p.top - s.at.top;
    return along >= 0 && std::abs(across) <= 120 ? along : -1;
}

class Fighter {
public:
    explicit Fighter(Player& p) : p_(p) {
        p_.setFighter([this] { beat(); });
    }

    // Which monsters the sword fights (by sprite); the star fights the others.
    void swordFor(std::set<std::string> sprites) { swordFor_ = std::move(sprites); }

    // Fights until no monster is left in the room.
    void clearRoom() {
        const int64_t start = p_.headless().nowMs();
        while (p_.away() || !p_.monsters().empty()) {
            if (p_.headless().nowMs() - start > kPatienceMs)
                p_.fail("the monsters of " + p_.room() + " live on");
            if (!p_.monsters().empty()) beat();
        }
    }

    // One move of the fight with the nearest monster.
    void beat() {
        Mygame& g = p_.playing();
        // Pushed onto an exit line: any key that does not move him leaves the
        // room. With a monster upon him that is the way out; he comes back.
        if (p_.paths().exitAt(p_.here()) >= 0) {
            if (distanceTo(nearestMonster()) <= 240) {
                p_.note("flees");
                return p_.press(p_.pushOn());
            }
            return stepOff();
        }
        if (fireballComing(p_.here(), 960)) return stepAside();
        const int target = nearestMonster();
        watch(target);
        if (distanceTo(target) <= 240) return upon(target);
        if (g.anim.enabled() || g.projectile[1].Visible || g.anim2.enabled())
            return p_.wait(kTickMs);  // a swing, a star in flight, a death
        const bool sword = swordFor_.contains(g.objsprite[target]);
        if (g.weapon != (sword ? 1 : 2)) return p_.press(vk::Key0 + (sword ? 1 : 2));
        const platform::Image& m = g.Image2[target];
        const int dtop = m.Top - g.hero.Top, dleft = m.Left - g.hero.Left;
        const Facing* line = lineTo(dtop, dleft);
        if (!line) return lineUp(dtop, dleft);
        const int along = line->dtop * dtop + line->dleft * dleft;
        // The sword needs room: a monster that does not come at him is
        // walked up to, or backed away from (turning to it costs a step).
        if (sword && !comesAtHero(target)) {
            const bool facing = g.lastkey == line->key;
            if (along < (facing ? 360 : 480) && canMove(opposite(*line).dirn))
                return p_.press(opposite(*line).key);
            if (along > 720 && canMove(line->dirn)) return p_.press(line->key);
        }
        if (g.lastkey != line->key) {
            if (!canStep(line->dirn)) return sidestep(*line);
            return p_.press(line->key);
        }
        if (!clearLine(*line, along, target, sword)) return sidestep(*line);
        if (p_.paths().exitAt(p_.here()) >= 0) return sidestep(*line);
        if (sword ? !swordReaches(target, along) : along < 360) return wait(*line);
        waited_ = 0;
        // Strikes that keep missing (a monster held behind a wall): he goes round.
        if (g.hitcount[target] != hits_) misses_ = 0;
        hits_ = g.hitcount[target];
        if (++misses_ > 4) {
            misses_ = 0;
            return sidestep(*line);
        }
        p_.press(vk::Space);
    }

    // A straight fireball that will reach square p, no further than `within`
    // ahead of it.
    bool fireballComing(Pos p, int within) {
        Mygame& g = p_.playing();
        for (int i = 1; i < g.objloaded; ++i) {
            const int ahead = aheadOf(straightShot(g, i), p);
            if (ahead >= 0 && ahead <= within) return true;
        }
        return false;
    }

    // A step that moves the hero without taking, talking or leaving.
    bool canMove(int dirn) {
        const auto& a = p_.paths().step(p_.here(), dirn);
        return !a.blocked && a.inFront.empty() && a.exit < 0;
    }
    // A key that turns him, moving him at most one such step (on an exit
    // line he must move, or he leaves).
    bool canStep(int dirn) {
        const auto& a = p_.paths().step(p_.here(), dirn);
        if (!a.inFront.empty()) return false;
        if (a.blocked) return p_.paths().exitAt(p_.here()) < 0;
        return a.exit < 0;
    }

private:
    // Waiting for the monster to come into reach. A monster that does not
    // come (held by a wall in his row or column) is left to come round: he
    // steps out of its line.
    void wait(const Facing& line) {
        if (++waited_ < 40) return p_.wait(kTickMs);
        waited_ = 0;
        sidestep(line);
    }

    void stepOff() {
        for (const Facing& f : kFacings)
            if (canMove(f.dirn)) return p_.press(f.key);
        for (const Mygame::HeroMove& m : Mygame::heroMoves)
            if (canMove(m.dirn)) return p_.press(m.key);
        p_.wait(kTickMs);
    }

    // Out of the way of the fireballs: the first step toward the nearest
    // square no fireball comes to.
    void stepAside() {
        const Pos here = p_.here();
        const auto route = p_.paths().route(
            here,
            [&](Pos p) -> std::optional<int> {
                if (fireballComing(p, 1440)) return std::nullopt;
                return 0;
            },
            [&](Pos p) { return p != here && fireballComing(p, 240); });
        if (!route || route->keys.empty()) return p_.wait(kTickMs);
        p_.press(route->keys.front());
    }

    // The monster is upon him, too near for star or sword. When there is
    // room behind him for the push of its touch, he lets it touch him: the
    // push puts him at a distance. Otherwise he makes off, diagonally if he
    // can: a monster steps along one axis at a time, so it falls behind.
    void upon(int target) {
        Mygame& g = p_.playing();
        const Pos m{g.Image2[target].Top, g.Image2[target].Left};
        const Pos here = p_.here();
        const Facing* push = facingOf(g.facing[target]);
        if (push && room(push->dirn) >= 8 && !g.anim.enabled()) return p_.wait(kTickMs);
        const Mygame::HeroMove* best = nullptr;
        int bestScore = 0;
        for (const Mygame::HeroMove& step : Mygame::heroMoves) {
            if (!canMove(step.dirn)) continue;
            const Pos to{here.top + step.dtop, here.left + step.dleft};
            const int away = std::abs(to.top - m.top) + std::abs(to.left - m.left) -
                             std::abs(here.top - m.top) - std::abs(here.left - m.left);
            const int score = room(step.dirn) * 100 + away;
            if (!best || score > bestScore) {
                best = &step;
                bestScore = score;
            }
        }
        if (!best) return p_.wait(kTickMs);
        p_.press(best->key);
    }

    // Free steps from the hero along a direction, up to eight (a push).
    int room(int dirn) {
        Pathfinder& paths = p_.paths();
        Pos p = p_.here();
        int n = 0;
        while (n < 8 && !paths.step(p, dirn).blocked) {
            p = Pathfinder::next(p, dirn);
            ++n;
        }
        return n;
    }

    int distanceTo(int i) {
        Mygame& g = p_.playing();
        return std::max(std::abs(g.Image2[i].Top - g.hero.Top),
                        std::abs(g.Image2[i].Left - g.hero.Left));
    }

    int nearestMonster() {
        Mygame& g = p_.playing();
        int best = 0;
        long bestDistance = 0;
        for (int i : p_.monsters()) {
            const platform::Image& m = g.Image2[i];
            const long d = std::labs(m.Top - g.hero.Top) + std::labs(m.Left - g.hero.Left);
            if (best == 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    }

    // The facing whose line holds a monster that far off, at most one grid
    // step beside it.
    static const Facing* lineTo(int dtop, int dleft) {
        for (const Facing& f : kFacings) {
            const int along = f.dtop * dtop + f.dleft * dleft;
            const int across = f.dtop != 0 ? dleft : dtop;
            if (along > 0 && std::abs(across) <= 120) return &f;
        }
        return nullptr;
    }

    // Not in line yet: face the way the monster will come into line (along
    // the longer way to it), then step toward its row or column.
    void lineUp(int dtop, int dleft) {
        const Facing& longer = std::abs(dleft) >= std::abs(dtop) ? kFacings[dleft < 0 ? 2 : 3]
                                                                 : kFacings[dtop < 0 ? 0 : 1];
        const Facing& shorter = std::abs(dleft) >= std::abs(dtop) ? kFacings[dtop < 0 ? 0 : 1]
                                                                  : kFacings[dleft < 0 ? 2 : 3];
        if (p_.game().lastkey != longer.key && canStep(longer.dirn)) return p_.press(longer.key);
        if (canMove(shorter.dirn)) return p_.press(shorter.key);
        if (canMove(longer.dirn)) return p_.press(longer.key);
        p_.wait(kTickMs);
    }

    // Out of a line that something else stands in: one step across it.
    void sidestep(const Facing& line) {
        for (const Facing& f : kFacings) {
            if (f.dtop == line.dtop || f.dleft == line.dleft) continue;
            if (f.dtop == -line.dtop && f.dleft == -line.dleft) continue;
            if (canMove(f.dirn)) return p_.press(f.key);
        }
        p_.wait(kTickMs);
    }

    // Nothing but monsters where the attack goes: no item or character
    // within two grid steps of its line, up to the monster and a little
    // beyond for the sword, all the way to the room's bound for the star
    // (which flies on when the monster steps out of its way).
    bool clearLine(const Facing& line, int along, int target, bool sword) {
        Mygame& g = p_.playing();
        for (int i = 1; i < g.objloaded; ++i) {
            if (i == target || !g.Image2[i].Enabled || isMonster(g.objname[i])) continue;
            const int dtop = g.Image2[i].Top - g.hero.Top, dleft = g.Image2[i].Left - g.hero.Left;
            const int a = line.dtop * dtop + line.dleft * dleft;
            const int across = line.dtop != 0 ? dleft : dtop;
            if (a >= 0 && (!sword || a <= along + 480) && std::abs(across) <= 240) return false;
        }
        return true;
    }

    // The sword strikes on its second frame, two of its ticks after the
    // key: a monster that far ahead then must stand 360 to 720 twips off.
    // A chaser in the hero's line comes one step nearer every tick of its
    // timer; the player allows for the steps it may make before the strike.
    bool swordReaches(int target, int along) {
        Mygame& g = p_.playing();
        const double quantum = p_.headless().app().scheduler().quantum() / 1000.0;
        auto rounded = [quantum](int ms) { return std::ceil(ms / quantum) * quantum; };
        const double strike = 2 * rounded(g.anim.interval());
        int fewest = 0, most = 0;
        if (comesAtHero(target)) {
            const double step = rounded(timerOf(g.objname[target])->interval());
            fewest = static_cast<int>(std::floor(strike / step));
            most = static_cast<int>(std::ceil(strike / step));
        }
        return along - 120 * most >= 360 && along - 120 * fewest <= 720;
    }

    // A chaser in the hero's row or column walks straight at him, unless a
    // wall holds it (it has not moved for three of its steps).
    bool comesAtHero(int target) {
        Mygame& g = p_.playing();
        const std::string& kind = g.objname[target];
        if (kind != "hostile" && kind != "hostile2" && kind != "hostile3") return false;
        if (g.Image2[target].Top != g.hero.Top && g.Image2[target].Left != g.hero.Left)
            return false;
        return p_.headless().nowMs() - movedAt_ <= 3 * timerOf(kind)->interval() + kKeyMs;
    }

    // When the monster he fights last moved.
    void watch(int target) {
        const platform::Image& m = p_.playing().Image2[target];
        const Pos at{m.Top, m.Left};
        if (target != watched_ || at != watchedAt_) {
            if (target != watched_) misses_ = 0;
            watched_ = target;
            watchedAt_ = at;
            movedAt_ = p_.headless().nowMs();
        }
    }

    // The timer that moves a monster kind.
    const platform::Timer* timerOf(const std::string& kind) {
        Mygame& g = p_.playing();
        const std::pair<const char*, platform::Timer*> timers[] = {
            {"hostile", &g.Hostileguy},
            {"hostile2", &g.hostiletimer2},
            {"hostile3", &g.hostiletimer3},
            {"wanderhostile", &g.wanderhostiletimer},
            {"wanderhostile2", &g.wanderhostile2},
            {"wanderhostile3", &g.wanderhostile3},
            {"thrower", &g.thrower},
            {"thrower2", &g.thrower2},
            {"thrower3", &g.thrower3},
            {"teleporter", &g.teleporter},
            {"teleporter2", &g.teleporter2},
            {"teleporter3", &g.teleporter3},
            {"bigcheese", &g.bigcheese},
            {"boss1", &g.boss1}};
        for (const auto& [word, timer] : timers)
            if (kind == word) return timer;
        return nullptr;
    }

    Player& p_;
    std::set<std::string> swordFor_;
    int waited_ = 0;
    int watched_ = 0, hits_ = 0, misses_ = 0;
    Pos watchedAt_;
    int64_t movedAt_ = 0;
};

}  // namespace korvath::endtoend

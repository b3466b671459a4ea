#pragma once
// The final boss, fought with the sword, as a careful player fights it. The
// boss never walks: whenever its fireball is gone it shoots again, half of
// the time after a jump into the hero's row or column, aimed at him. So the
// player keeps out of the fireball's way, waits where a jump lands far from
// him, and strikes while the fireball flies elsewhere, for then the boss
// stands still: from beside its line of fire, so that a shot from where it
// stands is not aimed at him.
#include <cstdlib>
#include <optional>
#include <vector>

#include "endtoend/fighter.h"

namespace korvath::endtoend {

class BossFight {
public:
    BossFight(Player& p, Fighter& fighter, int boss) : p_(p), fighter_(fighter), boss_(boss) {}

    // Fights until the play window closes.
    void run() {
        const int64_t start = p_.headless().nowMs();
        while (p_.game().loaded()) {
            if (p_.headless().nowMs() - start > kPatienceMs) p_.fail("the final boss lives on");
            beat();
        }
    }

private:
    Shot shot() { return straightShot(p_.playing(), boss_); }
    // Ticks of the fireballs' timer before the fireball is gone: at a bound
    // or at its age.
    int ticksLeft(const Shot& s) {
        Mygame& g = p_.game();
        int ticks = 75 - g.projage[boss_];
        auto toBound = [](int from, int bound, int step) { return (bound - from) / step + 1; };
        if (s.dtop > 0) ticks = std::min(ticks, toBound(s.at.top, g.bottombound, 240));
        if (s.dtop < 0) ticks = std::min(ticks, toBound(-s.at.top, -g.topbound, 240));
        if (s.dleft > 0) ticks = std::min(ticks, toBound(s.at.left, g.rightbound, 240));
        if (s.dleft < 0) ticks = std::min(ticks, toBound(-s.at.left, -g.leftbound, 240));
        return ticks;
    }
    static bool inTheWay(const Shot& s, Pos p) { return aheadOf(s, p) >= 0; }
    // Far from where a jump lands (360 to 3600 twips from the room's corner,
    // in his row or column): a shot from there gives him time to step aside.
    static bool farFromLandings(Pos p) { return p.top >= 4560 && p.left >= 4560; }

    Pos boss() {
        const platform::Image& b = p_.game().Image2[boss_];
        return {b.Top, b.Left};
    }
    bool dying() { return p_.game().objname[boss_] != "boss1"; }

    void beat() {
        Mygame& g = p_.game();
        const Shot s = shot();
        const Pos here = p_.here();
        if (inTheWay(s, here)) return walk([&](Pos p) { return !inTheWay(s, p); }, s);
        if (g.anim.enabled() || dying()) return p_.wait(kTickMs);  // a swing or the death
        if (g.weapon != 1) return p_.press(vk::Key0 + 1);
        if (const Facing* f = strikeFrom(here)) {
            if (g.lastkey == f->key) return p_.press(vk::Space);
        }
        const bool stillForAWhile = s.flying && ticksLeft(s) >= 6;
        if (stillForAWhile) {
            if (const Facing* f = strikeFrom(here); f && canTurn(*f)) return p_.press(f->key);
            if (const auto route = toStrike(s)) return p_.press(route->keys.front());
        }
        if (g.health <= g.maxhealth - g.potionheal && p_.find("potion") != 0) return fetchPotion(s);
        if (!farFromLandings(here))
            return walk([&](Pos p) { return farFromLandings(p) && !inLine(p); }, s);
        if (inLine(here)) return walk([&](Pos p) { return farFromLandings(p) && !inLine(p); }, s);
        p_.wait(kTickMs);
    }

    // In the boss's row or column: a shot from where it stands is aimed at him.
    bool inLine(Pos p) { return p.top == boss().top || p.left == boss().left; }

    // In the way of a shot the boss would fire from where it stands, not
    // aiming: along its facing.
    bool inItsLine(Pos p) {
        Shot s = shot();
        s.flying = true;
        s.at = boss();
        return inTheWay(s, p);
    }

    // The facing from which the sword reaches the boss from square p, and
    // that keeps him out of the boss's aim; nullptr when there is none.
    const Facing* strikeFrom(Pos p) {
        const Pos b = boss();
        if (inItsLine(p)) return nullptr;
        for (const Facing& f : kFacings) {
            const int along = (b.top - p.top) * f.dtop + (b.left - p.left) * f.dleft;
            const int across = f.dtop != 0 ? b.left - p.left : b.top - p.top;
            if (along >= 360 && along <= 720 && std::abs(across) == 120) return &f;
        }
        return nullptr;
    }
    // Turning to face the boss from here moves him one step nearer (or not
    // at all against a wall): still in reach afterwards.
    bool canTurn(const Facing& f) {
        if (!fighter_.canStep(f.dirn)) return false;
        if (p_.paths().step(p_.here(), f.dirn).blocked) return true;
        return strikeFrom(Pathfinder::next(p_.here(), f.dirn)) == &f;
    }

    // A route to a square from which the sword reaches the boss after the
    // turning step, out of the fireball's way.
    std::optional<Route> toStrike(const Shot& s) {
        return p_.paths().route(
            p_.here(),
            [&](Pos p) -> std::optional<int> {
                if (inTheWay(s, p)) return std::nullopt;
                for (const Facing& f : kFacings) {
                    const Pos next = Pathfinder::next(p, f.dirn);
                    if (strikeFrom(next) == &f && !inTheWay(s, next)) return f.key;
                }
                return std::nullopt;
            },
            [&](Pos p) { return inTheWay(s, p); });
    }

    void fetchPotion(const Shot& s) {
        const int potion = p_.find("potion");
        const auto route = p_.paths().route(
            p_.here(),
            [&](Pos p) -> std::optional<int> {
                for (const HeroStep& st : heroSteps()) {
                    if (!st.straight()) continue;
                    const auto& found = p_.paths().step(p, st.dirn).inFront;
                    if (found.size() == 1 && found.front() == potion) return keyOf(st.dirn);
                }
                return std::nullopt;
            },
            [&](Pos p) { return inTheWay(s, p); });
        if (!route) return p_.wait(kTickMs);
        p_.press(route->keys.front());
    }

    // One step toward the nearest square where `good` holds, out of the way.
    template <class Good>
    void walk(Good good, const Shot& s) {
        const Pos here = p_.here();
        const auto route = p_.paths().route(
            here,
            [&](Pos p) -> std::optional<int> {
                if (!good(p)) return std::nullopt;
                return 0;
            },
            [&](Pos p) { return inTheWay(s, p) && !inTheWay(s, here); });
        if (!route || route->keys.empty()) return p_.wait(kTickMs);
        p_.press(route->keys.front());
    }

    Player& p_;
    Fighter& fighter_;
    int boss_;
};

}  // namespace korvath::endtoend

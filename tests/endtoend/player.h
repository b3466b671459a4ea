#pragma once
// A scripted player of the sample game: he presses keys at a player's pace,
// clicks buttons and types into text boxes, and looks at the screen (the
// game's state, read only) to decide what to press next. He walks the room
// by routes of the play window's own walking rules (pathfinder.h), talks,
// picks up items and fights the monsters that come at him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "endtoend/pathfinder.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "playwindow/mygame.h"
#include "story/form2.h"

namespace korvath::endtoend {

namespace vk = platform::vk;
using platform::headless::Headless;

// A player's pace: a key held down repeats about thirty times a second.
constexpr int64_t kKeyMs = 31;
// One tick of the desktop's clock, 1/64 s: the finest a player can react.
constexpr int64_t kTickMs = 16;
// How long the player tries one thing before he gives up (virtual time).
constexpr int64_t kPatienceMs = 120'000;

// The kinds that the monster timers move: they hurt, and the player fights them.
inline bool isMonster(const std::string& kind) {
    static const std::set<std::string> kinds = {
        "hostile",        "hostile2",    "hostile3",  "wanderhostile", "wanderhostile2",
        "wanderhostile3", "thrower",     "thrower2",  "thrower3",      "teleporter",
        "teleporter2",    "teleporter3", "bigcheese", "boss1"};
    return kinds.contains(kind);
}

// The four straight facings: key, direction code, and the unit step.
struct Facing {
    int key, dirn, dtop, dleft;
};
constexpr Facing kFacings[] = {
    {vk::Up, 8, -1, 0}, {vk::Down, 2, 1, 0}, {vk::Left, 4, 0, -1}, {vk::Right, 6, 0, 1}};

class Player {
public:
    explicit Player(Headless& h) : h_(h) {}

    Headless& headless() { return h_; }
    Mygame& game() { return h_.form<Mygame>(); }
    Form2& talk() { return h_.form<Form2>(); }
    Pos here() { return {game().hero.Top, game().hero.Left}; }
    // The room the hero stands in, by its file's stem.
    std::string room() {
        const std::string& f = game().roomfile;
        return f.substr(0, f.rfind('.'));
    }
    int health() { return static_cast<int>(game().health); }

    // Objects of the room that the player can see, by sprite: the first
    // enabled one, or 0.
    int find(const std::string& sprite) {
        Mygame& g = game();
        for (int i = 1; i < g.objloaded; ++i)
            if (g.Image2[i].Enabled && g.Image2[i].Visible && g.objsprite[i] == sprite) return i;
        return 0;
    }
    std::vector<int> monsters() {
        std::vector<int> out;
        Mygame& g = game();
        for (int i = 1; i < g.objloaded; ++i)
            if (g.Image2[i].Enabled && isMonster(g.objname[i])) out.push_back(i);
        return out;
    }

    // ---- Time and input

    void wait(int64_t ms) { h_.advance(ms); }
    // A key pressed on the active window, then the player's pace.
    void press(int key) {
        if (h_.app().activeForm() != &game())
            fail("keys go to another window than the play window");
        note(keyName(key));
        h_.press(game(), key);
        h_.advance(kKeyMs);
    }

    static std::string keyName(int key) {
        switch (key) {
            case vk::Up:
                return "Up";
            case vk::Down:
                return "Down";
            case vk::Left:
                return "Left";
            case vk::Right:
                return "Right";
            case vk::Prior:
                return "PgUp";
            case vk::Next:
                return "PgDn";
            case vk::Home:
                return "Home";
            case vk::End:
                return "End";
            case vk::Space:
                return "Space";
            default:
                return "key " + std::to_string(key);
        }
    }

    // What the player did last, for the message of a failure.
    void note(const std::string& what) {
        std::string line = std::to_string(h_.nowMs()) + " ms: " + what;
        if (game().loaded())
            line += " [" + room() + " " + std::to_string(here().top) + "," +
                    std::to_string(here().left) + " health " + std::to_string(health()) + "]";
        notes_.push_back(line);
        if (notes_.size() > 40) notes_.pop_front();
    }
    [[noreturn]] void fail(const std::string& why) {
        std::string what = why + " (at " + std::to_string(h_.nowMs()) + " ms";
        if (game().loaded())
            what += ", in " + room() + " at Top " + std::to_string(here().top) + ", Left " +
                    std::to_string(here().left) + ", health " + std::to_string(health()) +
                    ", progress " + std::to_string(game().prognumber);
        what += ")\nThe player's last moves:";
        for (const std::string& n : notes_) what += "\n  " + n;
        throw std::runtime_error(what);
    }

    // ---- Walking

    // Walks to the exit into `stem` and through it.
    void goTo(const std::string& stem) {
        walk(
            "go to " + stem,
            [this, stem](Pos p) -> std::optional<int> {
                const int e = paths_.exitAt(p);
                if (e < 0 || paths_.live().room.exits[static_cast<size_t>(e)].target != stem)
                    return std::nullopt;
                return 0;
            },
            [this, stem] { return room() == stem; });
    }

    // Walks up to room object `i` and returns the key that steps into it
    // from there (items are only taken by straight steps).
    int reach(int i, bool straightOnly) {
        if (i == 0) fail("that is not in the room");
        std::optional<int> key;
        walk(
            "reach " + game().objsprite[i],
            [this, i, straightOnly](Pos p) -> std::optional<int> {
                if (!keyToward(p, i, straightOnly)) return std::nullopt;
                return 0;
            },
            [&] {
                paths_.look(game());
                key = keyToward(here(), i, straightOnly);
                return key.has_value();
            });
        return *key;
    }

    // Walks up to room object `i`, an item, and takes it.
    void pickUp(int i) {
        const int64_t start = h_.nowMs();
        while (game().Image2[i].Enabled) {
            if (h_.nowMs() - start > kPatienceMs) fail("cannot pick up " + game().objsprite[i]);
            press(reach(i, true));
        }
        note("took " + game().objsprite[i]);
    }
    void pickUp(const std::string& sprite) { pickUp(find(sprite)); }

    // Takes potions while he has lost more than one heals and the room has any.
    void heal() {
        while (health() <= game().maxhealth - game().potionheal && find("potion") != 0)
            pickUp("potion");
    }

    // Walks into the character `sprite` and waits for the conversation window.
    Form2& talkTo(const std::string& sprite) {
        const int i = find(sprite);
        if (i == 0) fail(sprite + " is not in the room");
        const int64_t start = h_.nowMs();
        while (!talk().visible()) {
            if (h_.nowMs() - start > kPatienceMs) fail("cannot talk to " + sprite);
            press(reach(i, false));
        }
        note("talks to " + sprite);
        return talk();
    }

    // Walks to square `to`.
    void stand(Pos to) {
        walk(
            "walk to Top " + std::to_string(to.top) + ", Left " + std::to_string(to.left),
            [to](Pos p) -> std::optional<int> {
                if (p != to) return std::nullopt;
                return 0;
            },
            [this, to] { return here() == to; });
    }

    // ---- Talking

    void say(const std::string& word) {
        h_.type(talk().Text1, word);
        h_.press(talk(), vk::Return);
        h_.advance(kKeyMs);
    }
    void bye() {
        h_.click(talk().Command2);
        h_.advance(kKeyMs);
    }

    // ---- Fighting

    // Which monsters the sword fights (by sprite); the star fights the others.
    void swordFor(std::set<std::string> sprites) { swordFor_ = std::move(sprites); }

    // Fights until no monster is left in the room.
    void clearRoom() {
        const int64_t start = h_.nowMs();
        while (!monsters().empty()) {
            if (h_.nowMs() - start > kPatienceMs) fail("the monsters of " + room() + " live on");
            if (!game().visible()) fail("the play window closed during a fight");
            fightBeat();
        }
    }

    // One beat of a fight with the nearest monster: wait for a swing or a
    // star in flight, choose the weapon, line up with the monster, face it,
    // attack when it is in reach; otherwise let a tick pass.
    void fightBeat() {
        Mygame& g = game();
        if (g.anim.enabled() || g.projectile[1].Visible || g.anim2.enabled()) return wait(kTickMs);
        const int target = nearestMonster();
        const bool sword = swordFor_.contains(g.objsprite[target]);
        if (g.weapon != (sword ? 1 : 2)) return press(sword ? vk::Key0 + 1 : vk::Key0 + 2);
        const platform::Image& m = g.Image2[target];
        const int dtop = m.Top - g.hero.Top, dleft = m.Left - g.hero.Left;
        const Facing* line = lineTo(dtop, dleft);
        if (!line) return lineUp(dtop, dleft);
        const int along = line->dtop * dtop + line->dleft * dleft;
        // The sword needs room: a monster that does not come at him is
        // walked up to, or backed away from (turning to it costs a step).
        if (sword && !comesAtHero(target)) {
            const bool facing = g.lastkey == line->key;
            if (along < (facing ? 360 : 480) && canMove(back(*line).dirn))
                return press(back(*line).key);
            if (along > 720 && canMove(line->dirn)) return press(line->key);
        }
        if (g.lastkey != line->key) {
            if (!canStep(line->dirn)) return sidestep(*line);
            return press(line->key);
        }
        if (!clearLine(*line, along, target)) return sidestep(*line);
        if (paths_.exitAt(here()) >= 0) return sidestep(*line);
        if (sword && !swordReaches(target, along)) return wait(kTickMs);
        press(vk::Space);
    }

private:
    void walk(const std::string& what, const Pathfinder::Goal& goal,
              const std::function<bool()>& done) {
        const int64_t start = h_.nowMs();
        while (!done()) {
            if (h_.nowMs() - start > kPatienceMs) fail("cannot " + what);
            if (!game().visible()) fail("the play window closed while trying to " + what);
            if (talk().visible()) {  // walked into a character on the way
                bye();
                continue;
            }
            if (!monsters().empty()) {
                fightBeat();
                continue;
            }
            paths_.look(game());
            const auto route = paths_.route(here(), goal);
            if (!route) {
                wait(kKeyMs);  // something stands in the way; it may move
                continue;
            }
            press(route->keys.empty() ? pushOn() : route->keys.front());
        }
    }

    // The key that takes or talks to object `i` from square p: a step that
    // finds it and nothing else (items only by straight steps).
    std::optional<int> keyToward(Pos p, int i, bool straightOnly) {
        for (const HeroStep& s : heroSteps()) {
            if (straightOnly && !s.straight()) continue;
            const auto& found = paths_.step(p, s.dirn).inFront;
            if (found.size() == 1 && found.front() == i) return keyOf(s.dirn);
        }
        return std::nullopt;
    }

    // On an exit line that a push left him on: a key that moves nothing
    // takes him through.
    int pushOn() {
        for (const Facing& f : kFacings) {
            const auto& a = paths_.step(here(), f.dirn);
            if (a.blocked && a.inFront.empty()) return f.key;
        }
        return vk::Space;
    }

    int nearestMonster() {
        int best = 0;
        long bestDistance = 0;
        for (int i : monsters()) {
            const platform::Image& m = game().Image2[i];
            const long d =
                std::labs(m.Top - game().hero.Top) + std::labs(m.Left - game().hero.Left);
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

    // A step that moves the hero without taking, talking or leaving.
    bool canStep(int dirn) {
        paths_.look(game());
        const auto& a = paths_.step(here(), dirn);
        if (!a.inFront.empty()) return false;
        return a.blocked || a.exit < 0;
    }
    bool canMove(int dirn) {
        paths_.look(game());
        const auto& a = paths_.step(here(), dirn);
        return !a.blocked && a.inFront.empty() && a.exit < 0;
    }

    // Into the monster's row or column: the shorter way, or wait for it.
    void lineUp(int dtop, int dleft) {
        const Facing* across[2];
        if (std::abs(dtop) <= std::abs(dleft)) {
            across[0] = &kFacings[dtop < 0 ? 0 : 1];
            across[1] = &kFacings[dleft < 0 ? 2 : 3];
        } else {
            across[0] = &kFacings[dleft < 0 ? 2 : 3];
            across[1] = &kFacings[dtop < 0 ? 0 : 1];
        }
        for (const Facing* f : across) {
            if (canMove(f->dirn)) return press(f->key);
        }
        wait(kTickMs);
    }

    // Out of a line that something else stands in: one step across it.
    void sidestep(const Facing& line) {
        for (const Facing& f : kFacings) {
            if (f.dtop == line.dtop || f.dleft == line.dleft) continue;
            if (f.dtop == -line.dtop && f.dleft == -line.dleft) continue;
            if (canMove(f.dirn)) return press(f.key);
        }
        wait(kTickMs);
    }

    // Nothing but monsters where the attack goes: no item or character
    // within a grid step of the line up to the monster and a little beyond.
    bool clearLine(const Facing& line, int along, int target) {
        Mygame& g = game();
        for (int i = 1; i < g.objloaded; ++i) {
            if (i == target || !g.Image2[i].Enabled || isMonster(g.objname[i])) continue;
            const int dtop = g.Image2[i].Top - g.hero.Top, dleft = g.Image2[i].Left - g.hero.Left;
            const int a = line.dtop * dtop + line.dleft * dleft;
            const int across = line.dtop != 0 ? dleft : dtop;
            if (a >= 0 && a <= along + 480 && std::abs(across) <= 240) return false;
        }
        return true;
    }

    // The sword strikes on its second frame, two of its ticks after the
    // key: a monster that far ahead then must stand 360 to 720 twips off.
    // A chaser in the hero's line comes one step nearer every tick of its
    // timer; the player allows for the steps it may make before the strike.
    bool swordReaches(int target, int along) {
        Mygame& g = game();
        const double quantum = h_.app().scheduler().quantum() / 1000.0;
        auto rounded = [quantum](int ms) { return std::ceil(ms / quantum) * quantum; };
        const double strike = 2 * rounded(g.anim.interval());
        const platform::Timer* timer = moverOf(g.objname[target]);
        int fewest = 0, most = 0;
        const bool inLine =
            g.Image2[target].Top == g.hero.Top || g.Image2[target].Left == g.hero.Left;
        if (timer && inLine) {
            const double step = rounded(timer->interval());
            fewest = static_cast<int>(std::floor(strike / step));
            most = static_cast<int>(std::ceil(strike / step));
        }
        return along - 120 * most >= 360 && along - 120 * fewest <= 720;
    }

    static const Facing& back(const Facing& f) {
        for (const Facing& b : kFacings)
            if (b.dtop == -f.dtop && b.dleft == -f.dleft) return b;
        return f;
    }

    // A chaser in the hero's row or column walks straight at him.
    bool comesAtHero(int target) {
        Mygame& g = game();
        return moverOf(g.objname[target]) &&
               (g.Image2[target].Top == g.hero.Top || g.Image2[target].Left == g.hero.Left);
    }

    // The timer of a kind that chases the hero step by step.
    const platform::Timer* moverOf(const std::string& kind) {
        Mygame& g = game();
        if (kind == "hostile") return &g.Hostileguy;
        if (kind == "hostile2") return &g.hostiletimer2;
        if (kind == "hostile3") return &g.hostiletimer3;
        return nullptr;
    }

    Headless& h_;
    Pathfinder paths_;
    std::set<std::string> swordFor_;
    std::deque<std::string> notes_;
};

}  // namespace korvath::endtoend

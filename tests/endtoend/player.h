#pragma once
// A scripted player of the sample game: he presses keys at a player's pace,
// clicks buttons and types into text boxes, and looks at the screen (the
// game's state, read only) to decide what to press next. He walks by routes
// of the play window's own walking rules (pathfinder.h), picks up items and
// talks; while monsters are about, his fighter (fighter.h) moves instead.
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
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

class Player {
public:
    explicit Player(Headless& h) : h_(h) {}

    Headless& headless() { return h_; }
    Mygame& game() { return h_.form<Mygame>(); }
    Form2& talk() { return h_.form<Form2>(); }
    // The play window, which must be open: the hero died when it closed.
    Mygame& playing() {
        if (!game().loaded()) fail("the play window is closed: the hero died");
        return game();
    }
    Pos here() { return {game().hero.Top, game().hero.Left}; }
    // The room the hero stands in, by its file's stem.
    std::string room() {
        const std::string& f = game().roomfile;
        return f.substr(0, f.rfind('.'));
    }
    int health() { return static_cast<int>(game().health); }

    // The first object of the room that shows `sprite`, or 0.
    int find(const std::string& sprite) {
        Mygame& g = playing();
        for (int i = 1; i < g.objloaded; ++i)
            if (g.Image2[i].Enabled && g.Image2[i].Visible && g.objsprite[i] == sprite) return i;
        return 0;
    }
    std::vector<int> monsters() {
        std::vector<int> out;
        Mygame& g = playing();
        for (int i = 1; i < g.objloaded; ++i)
            if (g.Image2[i].Enabled && isMonster(g.objname[i])) out.push_back(i);
        return out;
    }
    // The room as it stands, for routes.
    Pathfinder& paths() {
        paths_.look(playing());
        return paths_;
    }

    // ---- Time and input

    void wait(int64_t ms) { h_.advance(ms); }
    // A key pressed on the active window, then the player's pace.
    void press(int key) {
        if (h_.app().activeForm() != &playing())
            fail("keys go to another window than the play window");
        note(keyName(key));
        h_.press(game(), key);
        h_.advance(kKeyMs);
    }

    // A game begins (new or loaded): in the first room.
    void begin() {
        home_ = room();
        note("begins in " + home_);
    }

    // While monsters are about, one move of the fighter instead of a step.
    void setFighter(std::function<void()> beat) { fighter_ = std::move(beat); }

    // ---- Walking

    // Walks to the exit into `stem` and through it.
    void goTo(const std::string& stem) {
        walk("go to " + stem, exitInto(stem), [this, stem] { return room() == stem; });
        home_ = stem;
        note("entered " + stem);
    }

    // Fled from the room he was in (through the exit a monster pushed him
    // onto): one step back toward it. False when he is there.
    bool away() {
        if (home_.empty() || room() == home_) return false;
        paths_.look(playing());
        const auto route = paths_.route(here(), exitInto(home_));
        if (!route) fail("no way back into " + home_);
        press(route->keys.empty() ? pushOn() : route->keys.front());
        if (room() == home_) note("back in " + home_);
        return true;
    }

    // On an exit line: a key that moves nothing takes him through.
    int pushOn() {
        for (const Mygame::HeroMove& m : Mygame::heroMoves) {
            const auto& a = paths_.step(here(), m.dirn);
            if (a.blocked && a.inFront.empty()) return m.key;
        }
        return vk::Space;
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
                paths_.look(playing());
                key = keyToward(here(), i, straightOnly);
                return key.has_value();
            });
        return *key;
    }

    // Walks up to room object `i`, an item, and takes it.
    void pickUp(int i) {
        const int64_t start = h_.nowMs();
        while (playing().Image2[i].Enabled) {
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

    // Walks into the character `sprite` until the conversation window opens.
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

    // ---- What went on

    // What the player did last, for the message of a failure.
    void note(const std::string& what) {
        std::string line = std::to_string(h_.nowMs()) + " ms: " + what;
        if (game().loaded())
            line += " [" + room() + " " + std::to_string(here().top) + "," +
                    std::to_string(here().left) + " health " + std::to_string(health()) + "]";
        notes_.push_back(line);
        if (notes_.size() > 80) notes_.pop_front();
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

private:
    void walk(const std::string& what, const Pathfinder::Goal& goal,
              const std::function<bool()>& done) {
        const int64_t start = h_.nowMs();
        std::optional<Route> route;
        uint64_t version = 0;
        size_t next = 0;
        while (!done()) {
            if (h_.nowMs() - start > kPatienceMs) fail("cannot " + what);
            if (!playing().visible()) fail("the play window is hidden while trying to " + what);
            if (talk().visible()) {  // walked into a character on the way
                bye();
                continue;
            }
            if (away()) continue;
            if (fighter_ && !monsters().empty()) {
                fighter_();
                continue;
            }
            // The route is planned again when the room changed or he is not
            // where it said he would be.
            paths_.look(game());
            if (!route || version != paths_.version() || next >= route->keys.size() ||
                (next > 0 && here() != route->squares[next - 1])) {
                route = paths_.route(here(), goal);
                version = paths_.version();
                next = 0;
            }
            if (!route) {
                wait(kKeyMs);  // something stands in the way; it may move
                continue;
            }
            press(route->keys.empty() ? pushOn() : route->keys[next++]);
        }
    }

    // Standing on an exit into `stem`.
    Pathfinder::Goal exitInto(const std::string& stem) {
        return [this, stem](Pos p) -> std::optional<int> {
            const int e = paths_.exitAt(p);
            if (e < 0 || paths_.live().room.exits[static_cast<size_t>(e)].target != stem)
                return std::nullopt;
            return 0;
        };
    }

    // The key that takes or talks to object `i` from square p: a step that
    // finds it and nothing else (items only by straight steps).
    std::optional<int> keyToward(Pos p, int i, bool straightOnly) {
        if (paths_.exitAt(p) >= 0) return std::nullopt;
        for (const HeroStep& s : heroSteps()) {
            if (straightOnly && !s.straight()) continue;
            const auto& found = paths_.step(p, s.dirn).inFront;
            if (found.size() == 1 && found.front() == i) return keyOf(s.dirn);
        }
        return std::nullopt;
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

    Headless& h_;
    Pathfinder paths_;
    std::function<void()> fighter_;
    std::string home_;  // the room he means to be in
    std::deque<std::string> notes_;
};

}  // namespace korvath::endtoend

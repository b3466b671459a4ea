#pragma once
// Routes through the room the hero stands in, found by the play window's own
// walking rules (korvath::RoomRules, a play window of its own) on a copy of
// what the player sees: the room's bounds, walls and exits, and the things
// that stop the hero where they stand at this moment. Nothing of the game is
// written.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "playwindow/mygame.h"
#include "roomrules/roomrules.h"

namespace korvath::endtoend {

using Pos = Square;

inline bool isItem(const std::string& kind) {
    return kind == "object";
}
inline bool isCharacter(const std::string& kind) {
    return kind == "still" || kind == "wander";
}

// The room as it stands: the room model's walls, bounds and exits, and the
// items and characters at their places on the screen. `slots` maps each
// object of the copy back to its room object number.
struct LiveRoom {
    RoomFile room;
    std::vector<int> slots;
};

inline LiveRoom liveRoom(Mygame& g) {
    LiveRoom live;
    RoomFile& r = live.room;
    r.music = g.musicname;
    r.topbound = g.topbound;
    r.bottombound = g.bottombound;
    r.leftbound = g.leftbound;
    r.rightbound = g.rightbound;
    r.entryutop = g.entryutop;
    r.entryuleft = g.entryuleft;
    r.entrydtop = g.entrydtop;
    r.entrydleft = g.entrydleft;
    r.entryrtop = g.entryrtop;
    r.entryrleft = g.entryrleft;
    r.entryltop = g.entryltop;
    r.entrylleft = g.entrylleft;
    for (int k = 1; k <= g.wallcount; ++k)
        r.walls.push_back({g.wallname[k], g.walla[k], g.wallc[k], g.wallb[k], g.walld[k]});
    for (int i = 1; i < g.objloaded; ++i) {
        const platform::Image& image = g.Image2[i];
        if (!image.Enabled || !(isItem(g.objname[i]) || isCharacter(g.objname[i]))) continue;
        r.objects.push_back({g.objsprite[i], g.objname[i], image.Top, image.Left});
        live.slots.push_back(i);
    }
    for (int j = 0; j < g.exitcount[0]; ++j)
        r.exits.push_back(
            {g.exittarget[j], g.exitdir[j], g.exitline[j], g.exitlow[j], g.exithigh[j]});
    return live;
}

// The key of each of the hero's steps, by direction code.
inline int keyOf(int dirn) {
    for (const Mygame::HeroMove& m : Mygame::heroMoves)
        if (m.dirn == dirn) return m.key;
    return 0;
}

// A route: the keys to press, and the square each should leave the hero on.
struct Route {
    std::vector<int> keys;
    std::vector<Pos> squares;
};

class Pathfinder {
public:
    // What ends a route at square p: the key that finishes the job from
    // there (0: standing there is the job), or nothing when p does not do.
    using Goal = std::function<std::optional<int>(Pos p)>;

    // Puts the room as it stands into the rules' play window, when it changed.
    void look(Mygame& g) {
        live_ = liveRoom(g);
        const std::string key = formatRoomFile(live_.room);
        if (key == seen_) return;
        seen_ = key;
        ++version_;
        rules_.enter(live_.room);
        answers_.clear();
    }
    const LiveRoom& live() const { return live_; }

    struct Answer {
        bool blocked = false;
        std::vector<int> inFront;  // room object numbers that stop the step
        int exit = -1;             // the exit the step leads onto, if it moves
    };
    const Answer& step(Pos p, int dirn) {
        const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(p.top)) << 36) ^
                             (static_cast<uint64_t>(static_cast<uint32_t>(p.left)) << 4) ^
                             static_cast<uint64_t>(dirn);
        auto it = answers_.find(key);
        if (it != answers_.end()) return it->second;
        Answer a;
        a.blocked = rules_.blocked(p, dirn);
        for (size_t k : rules_.inFront(p, dirn)) a.inFront.push_back(live_.slots[k]);
        if (!a.blocked && a.inFront.empty()) a.exit = rules_.exitAt(next(p, dirn));
        return answers_.emplace(key, std::move(a)).first->second;
    }
    int exitAt(Pos p) { return rules_.exitAt(p); }

    static Pos next(Pos p, int dirn) {
        for (const HeroStep& s : heroSteps())
            if (s.dirn == dirn) return {p.top + s.dtop, p.left + s.dleft};
        return p;
    }

    // The shortest route from `from` that ends where `goal` says, walking
    // only steps that nothing stops and that lead onto no exit, unless the
    // exit is the goal. `avoid` squares are never stepped on.
    std::optional<Route> route(Pos from, const Goal& goal,
                               const std::function<bool(Pos)>& avoid = nullptr) {
        const RoomFile& r = live_.room;
        Grid grid(r);
        if (!grid.inside(from)) return std::nullopt;
        std::vector<int> came(grid.size(), -1);  // the direction code of the step into a square
        std::vector<Pos> todo = {from};
        came[grid.index(from)] = 0;
        for (size_t k = 0; k < todo.size(); ++k) {
            const Pos p = todo[k];
            if (auto last = goal(p)) return unwind(grid, came, from, p, *last);
            if (p != from && exitAt(p) >= 0) continue;  // stepping here leaves the room
            for (const HeroStep& s : heroSteps()) {
                const Pos q = next(p, s.dirn);
                if (!grid.inside(q) || came[grid.index(q)] >= 0) continue;
                const Answer& a = step(p, s.dirn);
                if (a.blocked || !a.inFront.empty()) continue;
                if (avoid && avoid(q)) continue;
                if (a.exit >= 0 && !goal(q)) continue;
                came[grid.index(q)] = s.dirn;
                todo.push_back(q);
            }
        }
        return std::nullopt;
    }

    // Bumped whenever the room as it stands changed.
    uint64_t version() const { return version_; }

private:
    // The squares within the room's bounds, on the grid of the hero's steps.
    struct Grid {
        explicit Grid(const RoomFile& r)
            : top(r.topbound),
              left(r.leftbound),
              rows(std::max(0, (r.bottombound - r.topbound) / 120 + 1)),
              cols(std::max(0, (r.rightbound - r.leftbound) / 120 + 1)) {}
        bool inside(Pos p) const {
            return p.top >= top && p.left >= left && (p.top - top) % 120 == 0 &&
                   (p.left - left) % 120 == 0 && (p.top - top) / 120 < rows &&
                   (p.left - left) / 120 < cols;
        }
        size_t index(Pos p) const {
            return static_cast<size_t>((p.top - top) / 120 * cols + (p.left - left) / 120);
        }
        size_t size() const { return static_cast<size_t>(rows * cols); }
        int top, left, rows, cols;
    };

    static Route unwind(const Grid& grid, const std::vector<int>& came, Pos from, Pos to,
                        int last) {
        Route route;
        for (Pos p = to; p != from;) {
            const int dirn = came[grid.index(p)];
            route.keys.insert(route.keys.begin(), keyOf(dirn));
            route.squares.insert(route.squares.begin(), p);
            for (const HeroStep& s : heroSteps())
                if (s.dirn == dirn) p = {p.top - s.dtop, p.left - s.dleft};
        }
        if (last != 0) {
            route.keys.push_back(last);
            route.squares.push_back(to);
        }
        return route;
    }

    RoomRules rules_;
    LiveRoom live_;
    std::string seen_;
    uint64_t version_ = 0;
    std::unordered_map<uint64_t, Answer> answers_;
};

}  // namespace korvath::endtoend

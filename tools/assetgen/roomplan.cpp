#include "assetgen/roomplan.h"

#include <map>
#include <set>

namespace assetgen {

RoomPlan planRoom(korvath::RoomRules& rules,
                  const std::vector<const korvath::RoomFile*>& versions) {
    using korvath::Square;
    RoomPlan plan;
    auto inWindow = [](Square s) {
        return s.top >= 0 && s.left >= 0 &&
               s.top + korvath::kHeroSize <= korvath::kRoomHeightTwips &&
               s.left + korvath::kHeroSize <= korvath::kRoomWidthTwips;
    };
    std::set<std::vector<Square>> seenDoors;
    for (const korvath::RoomFile* room : versions) {
        rules.enter(*room);
        std::map<int, std::vector<Square>> doors;
        for (const auto& [square, exit] : rules.exitSquares()) doors[exit].push_back(square);
        for (const auto& [exit, squares] : doors)
            if (seenDoors.insert(squares).second) plan.doors.push_back(squares);

        // Walk from every entry point; the hero leaves on an exit line.
        std::vector<Square> todo;
        for (Square entry :
             {Square{room->entryutop, room->entryuleft}, Square{room->entrydtop, room->entrydleft},
              Square{room->entryrtop, room->entryrleft}, Square{room->entryltop, room->entrylleft}})
            if (inWindow(entry) && plan.floor.insert(entry).second) todo.push_back(entry);
        while (!todo.empty()) {
            const Square at = todo.back();
            todo.pop_back();
            if (rules.exitAt(at) >= 0) continue;
            for (const korvath::HeroStep& step : korvath::heroSteps()) {
                if (!step.straight() || rules.blocked(at, step.dirn)) continue;
                const Square next{at.top + step.dtop, at.left + step.dleft};
                if (inWindow(next) && plan.floor.insert(next).second) todo.push_back(next);
            }
        }
    }
    // Walls too thin to leave a place unwalked: where they keep two places of
    // the floor apart both ways. (A step forbidden one way only, beside a
    // wall's corner, is not drawn.)
    rules.enter(*versions.front());
    for (const Square& at : plan.floor) {
        for (const korvath::HeroStep& step : korvath::heroSteps()) {
            if (!step.straight() || step.dleft < 0 || step.dtop < 0) continue;
            const Square next{at.top + step.dtop, at.left + step.dleft};
            if (plan.floor.contains(next) && rules.blocked(at, step.dirn) &&
                rules.blocked(next, 10 - step.dirn))
                plan.barriers.push_back({at, next});
        }
    }
    return plan;
}

}  // namespace assetgen

// The push a hit gives the struck object: 20 steps along the hero's facing,
// stopped by walls and bounds, with the curse roll on every hit.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

struct PushCase {
    double lastkey;
    int dTop, dLeft;
    double lastkeyAfter;
};

std::ostream& operator<<(std::ostream& os, const PushCase& c) {
    return os << "lastkey " << c.lastkey;
}

class EffectOfHit : public testing::TestWithParam<PushCase> {};

TEST_P(EffectOfHit, PushesAlongTheFacing) {
    const PushCase& c = GetParam();
    Arena arena({{"potion", "object", 2880, 4440}});
    Mygame& game = arena.game();
    game.lastkey = c.lastkey;
    arena.random().script({drawFor(2, 75)});
    arena.h().app().dispatch([&] { game.effectofhit(game.Image2[1]); });
    EXPECT_EQ(game.hitroll, 2);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.Image2[1].Top, 2880 + c.dTop);
    EXPECT_EQ(game.Image2[1].Left, 4440 + c.dLeft);
    EXPECT_EQ(game.lastkey, c.lastkeyAfter);
    // The room model keeps the position the room file gave.
    EXPECT_EQ(game.objtop[1], 2880);
    EXPECT_EQ(game.objleft[1], 4440);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectOfHit,
                         testing::Values(
                             // The four straight facings.
                             PushCase{40, 2400, 0, 40}, PushCase{37, 0, -2400, 37},
                             PushCase{39, 0, 2400, 39}, PushCase{38, -2400, 0, 38},
                             // A thrower's direction code left in the facing: turned into its key.
                             PushCase{2, 2400, 0, 40}, PushCase{4, 0, -2400, 37},
                             PushCase{6, 0, 2400, 39}, PushCase{8, -2400, 0, 38},
                             // Diagonal keys, another code, no key yet: no push.
                             PushCase{36, 0, 0, 36}, PushCase{33, 0, 0, 33}, PushCase{35, 0, 0, 35},
                             PushCase{34, 0, 0, 34}, PushCase{9, 0, 0, 9}, PushCase{0, 0, 0, 0}));

TEST(EffectOfHit, StopsAtTheFirstWallOrBound) {
    struct Case {
        const char* what;
        int top;
        std::vector<korvath::WallRecord> walls;
        int after;
    };
    const Case cases[] = {
        {"two steps from the bottom bound", 5520, {}, 5760},
        {"on the bottom bound", 5760, {}, 5760},
        {"three steps above a wall's top edge", 2880, {{"wall", 4000, 3240, 5000, 4000}}, 3240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arena arena({{"potion", "object", c.top, 4440}, {"potion", "object", c.top + 240, 4440}},
                    c.walls);
        Mygame& game = arena.game();
        game.lastkey = 40;
        arena.h().app().dispatch([&] { game.effectofhit(game.Image2[1]); });
        EXPECT_EQ(game.Image2[1].Top, c.after);
    }
}

}  // namespace

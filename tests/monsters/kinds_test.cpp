// Each monster kind is moved by its own timer, at that timer's interval, and
// only when its kind word matches exactly.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using testing_support::Arena;

struct KindCase {
    const char* kind;
    int interval;  // ms
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) {
    return os << c.kind;
}

class OwnTimer : public testing::TestWithParam<KindCase> {};

// A handled monster turns to its next walk picture; the same word with a
// capital is no monster.
TEST_P(OwnTimer, HandlesItsKindAtItsInterval) {
    const KindCase& c = GetParam();
    std::string capital = c.kind;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    Arena arena({{"rat", c.kind, 600, 600}, {"rat", capital, 600, 1200}});
    Mygame& game = arena.game();
    arena.h().advance(c.interval - 1);
    EXPECT_EQ(game.Image2[1].pictureName(), "\\char\\rat.spr");
    arena.h().advance(1);
    EXPECT_EQ(game.Image2[1].pictureName(), "\\char\\rat2.spr");
    arena.h().advance(200);
    EXPECT_EQ(game.Image2[2].pictureName(), "\\char\\rat.spr");
    EXPECT_EQ(game.Image2[2].Top, 600);
    EXPECT_EQ(game.Image2[2].Left, 1200);
}

INSTANTIATE_TEST_SUITE_P(Table, OwnTimer,
                         testing::Values(KindCase{"wanderhostile", 100},
                                         KindCase{"wanderhostile2", 20},
                                         KindCase{"wanderhostile3", 50}, KindCase{"thrower", 100},
                                         KindCase{"thrower2", 20}, KindCase{"thrower3", 50},
                                         KindCase{"teleporter", 100}, KindCase{"teleporter2", 20},
                                         KindCase{"teleporter3", 50}, KindCase{"bigcheese", 100},
                                         KindCase{"boss1", 1}));

}  // namespace

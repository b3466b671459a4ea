// The wall and bound test: exact equalities on the room bounds and on the
// edges of wall rectangles, with the corner exceptions of the edges.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"

namespace {

struct Case {
    const char* what;
    int top, left;
    double dirn;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.what << " (dirn " << c.dirn << ")";
}

class WallCheck : public testing::TestWithParam<Case> {};

// Bounds 600..4800 (top, bottom) and 480..8400 (left, right); one wall from
// Left 2400 to 3600 and Top 1200 to 2400, another sharing its bottom edge.
TEST_P(WallCheck, Answers) {
    platform::headless::Headless h{std::filesystem::path{}};
    Mygame& game = h.form<Mygame>();
    game.topbound = 600;
    game.bottombound = 4800;
    game.leftbound = 480;
    game.rightbound = 8400;
    game.wallcount = 2;
    game.walla[1] = 2400, game.wallc[1] = 1200, game.wallb[1] = 3600, game.walld[1] = 2400;
    game.walla[2] = 3000, game.wallc[2] = 2400, game.wallb[2] = 4200, game.walld[2] = 2400;
    const Case& c = GetParam();
    game.hero.Top = c.top;
    game.hero.Left = c.left;
    EXPECT_EQ(game.wallcheck(c.dirn, game.hero), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WallCheck,
    testing::Values(
        // Bounds: exactly on one stops, one step beyond it does not.
        Case{"top bound", 600, 1200, 8, 1}, Case{"beyond the top bound", 480, 1200, 8, 0},
        Case{"bottom bound", 4800, 1200, 2, 1}, Case{"beyond the bottom bound", 4920, 1200, 2, 0},
        Case{"left bound", 3000, 480, 4, 1}, Case{"beyond the left bound", 3000, 360, 4, 0},
        Case{"right bound", 3000, 8400, 6, 1}, Case{"beyond the right bound", 3000, 8520, 6, 0},
        // Only toward the bound, diagonals by either of their bounds.
        Case{"top bound, down", 600, 1200, 2, 0},
        Case{"up-left at the left bound", 3000, 480, 7, 1},
        Case{"up-right at the top bound", 600, 1200, 9, 1},
        Case{"down-left at the bottom bound", 4800, 1200, 1, 1},
        Case{"down-right at the right bound", 3000, 8400, 3, 1},
        Case{"down-right in the open", 3000, 1200, 3, 0}, Case{"code 5 on a bound", 600, 480, 5, 0},
        Case{"code 0 on a bound", 600, 480, 0, 0},
        // Top edge: blocks 1, 2, 3 from Left x1 up to but not at x2.
        Case{"top edge at x1", 1200, 2400, 2, 1},
        Case{"top edge at x1, down-left", 1200, 2400, 1, 1},
        Case{"top edge at x1, down-right", 1200, 2400, 3, 1},
        Case{"top edge at x2", 1200, 3600, 2, 0}, Case{"top edge past x2", 1200, 3720, 2, 0},
        Case{"top edge, up", 1200, 3000, 8, 0},
        // Bottom edge: blocks 8, 7, 9.
        Case{"bottom edge", 2400, 2520, 8, 1}, Case{"bottom edge, up-left", 2400, 2520, 7, 1},
        Case{"bottom edge at x2", 2400, 3600, 9, 1},  // the second wall's bottom edge
        // The second wall's right end, where no other wall stands.
        Case{"bottom-right corner, up", 2400, 4200, 8, 0},
        Case{"bottom edge, down", 2400, 2520, 2, 0},
        // Side edges: both ends let the image pass.
        Case{"left edge", 1800, 2400, 6, 1}, Case{"left edge, up-right", 1800, 2400, 9, 1},
        Case{"top-left corner, right", 1200, 2400, 6, 0},
        Case{"bottom-left corner, right", 2400, 2400, 6, 0}, Case{"right edge", 1800, 3600, 4, 1},
        Case{"right edge, down-left", 1800, 3600, 1, 1},
        Case{"top-right corner, left", 1200, 3600, 4, 0},
        Case{"right edge, right", 1800, 3600, 6, 0},
        // Two walls: the first wall passes, the second blocks.
        Case{"second wall's top edge", 2400, 4080, 2, 1}));

}  // namespace

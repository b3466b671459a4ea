// The random source: scripted draws for tests, reseeds that never repeat.
#include "platform/random.h"

#include <gtest/gtest.h>

using platform::Random;

TEST(RandomTest, ScriptedDrawsComeFirstThenUniformNumbers) {
    Random r;
    r.script({0.5, platform::drawFor(3, 75)});
    EXPECT_EQ(r.rnd(), 0.5);
    EXPECT_EQ(int(r.rnd() * 75 + 1), 3);  // Int(Rnd * n + 1) as the handlers draw it
    for (int i = 0; i < 1000; ++i) {
        const double v = r.rnd();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(int(platform::drawFor(k, 15) * 15 + 1), k);
}

TEST(RandomTest, ReseedsInTheSameMomentStillDiffer) {
    Random a;
    a.randomize();
    const double first = a.rnd();
    a.randomize();
    EXPECT_NE(a.rnd(), first);
}

// The monsters of a room reseed before each draw within one clock reading;
// their axis draws must still come out both ways, about half and half.
TEST(RandomTest, ManyReseedsInOneMomentStillSpreadTheDraws) {
    Random r;
    int ones = 0;
    for (int i = 0; i < 400; ++i) {
        r.randomize();
        ones += int(r.rnd() * 2 + 1) == 1;
    }
    EXPECT_GT(ones, 120);
    EXPECT_LT(ones, 280);
}

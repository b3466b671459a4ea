// The thrown star: its flight along the hero's facing, the room bounds and the
// step limit, the hit windows, and what a hit does to the object struck.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "playwindow/mygame.h"
#include "playwindow/roomfile.h"
#include "support/arena.h"
#include "support/tempdir.h"

namespace {

using platform::headless::Headless;

// Each `Star` is its own world: a fresh temporary folder, a headless app and a loaded play window
// on level1, with room map1-1 written from the given record.
class Star {
public:
    explicit Star(const korvath::RoomFile& room, const korvath::RoomFile* next = nullptr) {
        folder_.write("levels/map1-1.dat", korvath::formatRoomFile(room));
        // A next room needs both its room file and its picture, because an exit loads both.
        if (next) {
            folder_.write("levels/map1-2.dat", korvath::formatRoomFile(*next));
            folder_.write("pics/map1-2.pic",
                          *platform::readWholeFile(KORVATH_FIXTURES "/rooms/pics/map1-2.pic"));
        }
        folder_.write("sounds/thump.snd", testing_support::silentWav(50));
        // The play window is loaded and given "level1" before it is shown. `game_` stays null
        // until this dispatch has run.
        h_.app().dispatch([&] {
            game_ = &h_.app().ensureLoaded<Mygame>();
            game_->datatransfer.Caption = "level1";
            h_.app().show<Mygame>();
        });
    }

    Mygame& game() { return *game_; }
    Headless& h() { return h_; }

    // What the attack key does with the star selected, facing `keyCode`.
    void throwFrom(int top, int left, double keyCode) {
        h_.app().dispatch([&] {
            game_->hero.Top = top;
            game_->hero.Left = left;
            game_->lastkey = game_->lastkey2 = keyCode;
            game_->weapon1t.setEnabled(true);
        });
    }
    // One tick of the star's 1 ms timer.
    void tick(int ticks = 1) { h_.advance(ticks); }
    // Counts every played sound whose file name contains "thump.snd", from the hit and the end of
    // a flight alike.
    int thumps() const {
        int n = 0;
        for (const auto& p : h_.played())
            if (p.file.find("thump.snd") != std::string::npos) ++n;
        return n;
    }
    const platform::Image& star() { return game_->projectile[1]; }

private:
    testing_support::TempDir folder_;
    Headless h_{folder_.root()};
    Mygame* game_ = nullptr;
};

TEST(StarFlight, FliesOnTheBoundAndEndsPastItWithoutAScan) {
    // On the tenth tick the star stands exactly on the right bound, 240 below
    // an object in reach; on the eleventh it is past the bound and nothing is
    // scanned, though a second object stands in reach of that square.
    Star s(testing_support::arenaRoom({{"lady", "object", 2400, 8760 + 240}}));
    // Thrown right from Left 6360: ten 240-twip steps end exactly on the bound at 8760. In the
    // first room the object at 9000 is one step ahead there, so it is hit.
    s.throwFrom(2400, 8760 - 2400, 39);
    s.tick(10);
    EXPECT_EQ(s.star().Left, 8760);
    EXPECT_EQ(s.game().hitcount[1], 1);  // in reach from the bound: hit, flight over
    EXPECT_FALSE(s.star().Visible);
    EXPECT_FALSE(s.game().weapon1t.enabled());

    Star t(testing_support::arenaRoom({{"lady", "object", 2400, 8760 + 480}}));
    t.throwFrom(2400, 8760 - 2400, 39);
    // The second object, at 9240, is 480 ahead of the bound, out of reach. The eleventh step puts
    // the star at 9000, past the bound, and the flight ends with one thump and `starsteps` back at
    // 0, without a scan.
    t.tick(10);
    EXPECT_TRUE(t.star().Visible);
    t.tick();
    EXPECT_EQ(t.star().Left, 8760 + 240);
    EXPECT_FALSE(t.star().Visible);
    EXPECT_FALSE(t.star().Enabled);
    EXPECT_FALSE(t.game().weapon1t.enabled());
    EXPECT_EQ(t.game().hitcount[1], 0);
    EXPECT_EQ(t.game().starsteps, 0);
    EXPECT_EQ(t.thumps(), 1);
}

TEST(StarFlight, AnUnknownFacingSitsOnTheHeroForSeventyFiveTicks) {
    Star s(testing_support::arenaRoom({}));
    // Key code 50 is no flight direction, so the star never moves. It ends on the 75th tick by its
    // step limit, and the facing 50 is left as it was.
    s.throwFrom(2400, 2400, 50);  // the "2" key was the last key
    s.tick(74);
    EXPECT_TRUE(s.star().Visible);
    EXPECT_EQ(s.star().Top, 2400);
    EXPECT_EQ(s.star().Left, 2400);
    EXPECT_EQ(s.thumps(), 0);
    s.tick();
    EXPECT_FALSE(s.star().Visible);
    EXPECT_EQ(s.thumps(), 1);
    EXPECT_EQ(s.game().lastkey, 50);
}

// After ten steps the star stands at Left 4800, across the wall's span, and it is still visible.
TEST(StarFlight, WallsDoNotStopIt) {
    korvath::RoomFile room = testing_support::arenaRoom({});
    room.walls.push_back({"wall", 3600, 1200, 4800, 3600});
    Star s(room);
    s.throwFrom(2400, 2400, 39);
    s.tick(10);
    EXPECT_EQ(s.star().Left, 2400 + 2400);
    EXPECT_TRUE(s.star().Visible);
}

TEST(StarFlight, KeepsItsDirectionWhileTheHeroTurnsAndRestoresTheFacingAfter) {
    Star s(testing_support::arenaRoom({}));
    s.throwFrom(2400, 2400, 38);
    s.tick();
    // The turn comes after the first step. The second step still goes up, to 2400 − 480, and after
    // the flight `lastkey` holds the new facing 37, not the 38 of the throw.
    s.h().app().dispatch([&] { s.game().lastkey = s.game().lastkey2 = 37; });
    s.tick();
    EXPECT_EQ(s.star().Top, 2400 - 480);
    EXPECT_EQ(s.star().Left, 2400);
    s.tick(20);
    EXPECT_FALSE(s.star().Visible);
    EXPECT_EQ(s.game().lastkey, 37);
}

// A throw with no facing at all (a thrower's touch can leave one) ends at once
// with the thump, instead of sending the last flight's star on again.
TEST(StarFlight, AThrowWithNoFacingEndsAtOnce) {
    Star s(testing_support::arenaRoom({{"lady", "object", 2400 - 1200, 2400}}));
    // Five upward steps of 240 reach the object 1200 above, which ends that flight with a hit. The
    // star is left where it stood.
    s.throwFrom(2400, 2400, 38);
    s.tick(5);
    EXPECT_EQ(s.game().hitcount[1], 1);
    const int top = s.star().Top, left = s.star().Left;

    // Facing 0 ends the flight on its first tick. The star keeps the previous flight's position,
    // and the hit count stays at 1.
    s.throwFrom(2400, 2400, 0);
    s.tick();
    EXPECT_FALSE(s.star().Visible);
    EXPECT_FALSE(s.game().weapon1t.enabled());
    EXPECT_EQ(s.star().Top, top);
    EXPECT_EQ(s.star().Left, left);
    EXPECT_EQ(s.game().hitcount[1], 1);
    EXPECT_EQ(s.thumps(), 2);  // the hit, then this flight's end
}

TEST(StarFlight, FliesOnThroughARoomChange) {
    korvath::RoomFile here = testing_support::arenaRoom({});
    here.exits.push_back({"map1-2", "R", 8760, 240, 5760});
    korvath::RoomFile next = testing_support::arenaRoom({{"lady", "still", 1200, 8640}});
    Star s(here, &next);
    // The star goes up from Left 8640 while the hero walks into the right exit. After four steps
    // it is at Top 1440 in the next room, and the "still" lady at 1200 is 240 ahead and in reach.
    // She is hit and turned hostile, and the facing becomes 39 from the Right key.
    s.throwFrom(2400, 8640, 38);
    s.tick(2);
    s.h().press(s.game(), platform::vk::Right);  // onto the exit: the next room
    ASSERT_EQ(s.game().roomfile, "map1-2.dat");
    EXPECT_TRUE(s.star().Visible);
    s.tick(2);
    EXPECT_EQ(s.game().hitcount[1], 1);
    EXPECT_EQ(s.game().objname[1], "hostile");
    EXPECT_EQ(s.game().lastkey, 39);  // the hero's own facing again
}

struct Reach {
    int keyCode;
    // Offsets run across and along the flight, so a positive `dy` is ahead when flying down (40).
    // `reachTable` mirrors them for the other straight keys.
    int dx, dy;  // object minus star after the first step
    bool hit;
};

std::ostream& operator<<(std::ostream& os, const Reach& r) {
    return os << "key " << r.keyCode << " (" << r.dx << ", " << r.dy << ")";
}

class StarReach : public testing::TestWithParam<Reach> {};

// The object is placed relative to where the star stands after its first step.
TEST_P(StarReach, HitsWhatIsInItsWindow) {
    const Reach& r = GetParam();
    const int heroTop = 2880, heroLeft = 4320;
    struct Step {
        int key, top, left;
    };
    int top = heroTop, left = heroLeft;
    // Adds the first-step offset of the matching key. Eight directions are listed, so each key
    // used in the table moves the start exactly once.
    for (const Step& st :
         {Step{40, 240, 0}, Step{39, 0, 240}, Step{38, -240, 0}, Step{37, 0, -240},
          Step{36, -240, -240}, Step{33, -240, 240}, Step{35, 240, -240}, Step{34, 240, 240}})
        if (st.key == r.keyCode) top += st.top, left += st.left;
    Star s(testing_support::arenaRoom({{"lady", "object", top + r.dy, left + r.dx}}));
    s.throwFrom(heroTop, heroLeft, r.keyCode);
    s.tick();
    EXPECT_EQ(s.game().hitcount[1], r.hit ? 1 : 0);
}

std::vector<Reach> reachTable() {
    std::vector<Reach> t;
    // The straight windows: 0 to 360 ahead of the star after its step, and at most 120 to either
    // side. For key 38 `dy` is negated, and for 39 and 37 the two axes are swapped.
    for (int dx : {-120, 0, 120})
        for (int dy : {0, 120, 240, 360}) {
            t.push_back({40, dx, dy, true});
            t.push_back({38, dx, -dy, true});
            t.push_back({39, dy, dx, true});
            t.push_back({37, -dy, dx, true});
        }
    // Just outside the straight windows: behind the star by 120, 480 ahead, or 240 to the side.
    for (const Reach& r :
         {Reach{40, 0, -120, false}, Reach{40, 0, 480, false}, Reach{40, 240, 0, false},
          Reach{39, 480, 0, false}, Reach{38, 0, 120, false}, Reach{37, 120, 0, false}})
        t.push_back(r);
    struct Pairs {
        int key;
        std::vector<std::pair<int, int>> in;
    };
    // The diagonal keys' windows are not squares, so each in-window offset is listed pair by pair,
    // and the misses come after.
    for (const Pairs& p :
         {Pairs{36,
                {{-120, 120},
                 {-240, 0},
                 {0, 0},
                 {-120, -120},
                 {-240, -240},
                 {-360, -360},
                 {120, -120},
                 {0, -120}}},
          Pairs{33, {{120, 120}, {240, 0}, {0, 0}, {120, -120}, {-120, -120}, {0, -240}}},
          Pairs{35, {{-120, -120}, {0, 0}, {-120, 120}, {-240, -120}, {0, -240}, {0, 120}}},
          Pairs{34,
                {{120, -120},
                 {240, 0},
                 {0, 0},
                 {120, 120},
                 {240, 240},
                 {360, 360},
                 {-120, 120},
                 {0, 120}}}})
        for (auto [dx, dy] : p.in) t.push_back({p.key, dx, dy, true});
    for (const Reach& r :
         {Reach{36, 120, 120, false}, Reach{33, -120, 120, false}, Reach{35, 120, 120, false},
          Reach{34, -120, -120, false}, Reach{34, 0, -120, false}})
        t.push_back(r);
    return t;
}

INSTANTIATE_TEST_SUITE_P(Windows, StarReach, testing::ValuesIn(reachTable()));

TEST(StarHit, TheHighestIndexWinsAndADisabledTopMatchShieldsTheOthers) {
    // After one step up the star is at Top 2160. Object 1 stands on that square and object 2 is
    // 120 ahead of it, so both are in the window. The higher index, 2, takes the hit.
    Star s(testing_support::arenaRoom(
        {{"lady", "object", 2400 - 240, 2400}, {"lady", "object", 2400 - 360, 2400}}));
    s.throwFrom(2400, 2400, 38);
    s.tick();
    EXPECT_EQ(s.game().hitcount[1], 0);
    EXPECT_EQ(s.game().hitcount[2], 1);

    Star t(testing_support::arenaRoom(
        {{"lady", "object", 2400 - 240, 2400}, {"lady", "object", 2400 - 360, 2400}}));
    // The disabled object 2 still wins the scan but takes no hit. Object 1 behind it is shielded
    // too, so the star flies on.
    t.h().app().dispatch([&] { t.game().Image2[2].Enabled = false; });
    t.throwFrom(2400, 2400, 38);
    t.tick();
    EXPECT_EQ(t.game().hitcount[1], 0);
    EXPECT_EQ(t.game().hitcount[2], 0);
    EXPECT_TRUE(t.star().Visible);  // it flies on
}

TEST(StarHit, HitsEveryKindAndTurnsCharactersHostile) {
    struct Kind {
        const char* before;
        const char* after;
    };
    // Only "wander" and "still" become "hostile"; every other kind keeps its name. The sword test
    // resets the wander count to 0 on a hit, while here it stays at 57.
    for (const Kind& k : {Kind{"wander", "hostile"}, Kind{"still", "hostile"}, Kind{"city", "city"},
                          Kind{"object", "object"}, Kind{"lboss", "lboss"}}) {
        SCOPED_TRACE(k.before);
        Star s(testing_support::arenaRoom({{"lady", k.before, 2400 - 240, 2400}}));
        s.game().wandercount[1] = 57;
        s.throwFrom(2400, 2400, 38);
        s.tick();
        EXPECT_EQ(s.game().objname[1], k.after);
        EXPECT_EQ(s.game().hitcount[1], 1);
        EXPECT_EQ(s.game().wandercount[1], 57) << "a star leaves the wander count alone";
        EXPECT_FALSE(s.star().Visible);
        EXPECT_FALSE(s.game().weapon1t.enabled());
    }
}

TEST(StarHit, OnlyTheHitThatMakesFourRemovesTheObject) {
    // A boss of the final room included: no death animation, no ending.
    Star s(testing_support::arenaRoom({{"lboss", "city", 1200, 2400}}));
    auto throwUp = [&] {
        const platform::Image& boss = s.game().Image2[1];
        // Thrown from 1200 below the boss, so five steps reach it each time, wherever the hits
        // have pushed it.
        s.throwFrom(boss.Top + 1200, boss.Left, 38);
        s.tick(5);
    };
    for (int hit = 1; hit <= 3; ++hit) {
        throwUp();
        EXPECT_EQ(s.game().hitcount[1], hit);
        EXPECT_TRUE(s.game().Image2[1].Visible);
    }
    // Only the fourth hit hides and disables the boss, and it starts no death animation.
    throwUp();
    EXPECT_EQ(s.game().hitcount[1], 4);
    EXPECT_FALSE(s.game().Image2[1].Visible);
    EXPECT_FALSE(s.game().Image2[1].Enabled);
    EXPECT_FALSE(s.game().anim2.enabled());

    // An object already at four (a body or its drop) takes hits and stays.
    Star t(testing_support::arenaRoom({{"key", "object", 1200, 2400}}));
    // An object already at four hits climbs to five and stays visible. Only the step from three to
    // four removes an object.
    t.h().app().dispatch([&] { t.game().hitcount[1] = 4; });
    t.throwFrom(2400, 2400, 38);
    t.tick(5);
    EXPECT_EQ(t.game().hitcount[1], 5);
    EXPECT_TRUE(t.game().Image2[1].Visible);
}

TEST(StarHit, StraightHitsPushAlongTheFlightAndDiagonalOnesDoNot) {
    Star s(testing_support::arenaRoom({{"lady", "object", 2400, 2400 + 240}}));
    s.throwFrom(2400, 2400, 39);
    s.tick();
    // A straight hit pushes 2400 along the flight: from 2640 to 5040.
    EXPECT_EQ(s.game().Image2[1].Left, 2400 + 240 + 2400);
    EXPECT_EQ(s.game().lastkey, 39);  // restored from the second copy

    Star t(testing_support::arenaRoom({{"lady", "object", 2400 + 240, 2400 + 240}}));
    // Diagonal key 34 reaches the object one step down and right, and the hit counts but pushes
    // nothing.
    t.throwFrom(2400, 2400, 34);
    t.tick();
    EXPECT_EQ(t.game().hitcount[1], 1);
    EXPECT_EQ(t.game().Image2[1].Top, 2400 + 240);
    EXPECT_EQ(t.game().Image2[1].Left, 2400 + 240);
}

TEST(StarHit, WithSoundOffEverythingButTheThumpHappens) {
    Star s(testing_support::arenaRoom({{"lady", "still", 2400 - 240, 2400}}));
    // With sound off the hit still counts and still turns the character hostile. Only the thump
    // and `sound3done` are skipped.
    s.h().app().dispatch([&] { s.game().soundon = 0; });
    s.throwFrom(2400, 2400, 38);
    s.tick();
    EXPECT_EQ(s.game().hitcount[1], 1);
    EXPECT_EQ(s.game().objname[1], "hostile");
    EXPECT_EQ(s.thumps(), 0);
    EXPECT_EQ(s.game().sound3done, 0);
}

}  // namespace

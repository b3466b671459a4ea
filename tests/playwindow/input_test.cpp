// The hero's keys: what each key does, the dying and talking gates, the
// facing and the walk picture; and what the probe in front of the hero finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "playwindow/roomfile.h"
#include "story/form2.h"
#include "support/playwindow.h"
#include "support/tempgame.h"

namespace {

using platform::headless::Headless;
using testing_support::openGame;
namespace vk = platform::vk;

// The hero stands here in every test, in the middle of an open room.
constexpr int kTop = 2880, kLeft = 4440;

// An object placed relative to the hero: dleft and dtop are offsets from (kTop, kLeft), so
// lady(120, 0) stands at Top 2880, Left 4560, one square to the right; enabled false makes Play
// disable its picture after the room loads.
struct Thing {
    const char* sprite;
    const char* kind;
    int dleft, dtop;  // from the hero
    bool enabled = true;
};

// Builds a room with walls only at its bounds and no exits, so a key changes the room only when a
// test fills an exit slot itself. Things become objects in the order given, so things[i] is object
// i + 1, the numbering that Play and the Probe test rely on for Image2 and objstate.
korvath::RoomFile openRoom(const std::vector<Thing>& things = {}) {
    korvath::RoomFile r;
    r.music = "town";
    r.topbound = 240, r.bottombound = 5760, r.leftbound = 240, r.rightbound = 8760;
    r.entryutop = 5400, r.entryuleft = 4440, r.entrydtop = 600, r.entrydleft = 4440;
    r.entryrtop = 2880, r.entryrleft = 600, r.entryltop = 2880, r.entrylleft = 8400;
    for (const Thing& t : things)
        r.objects.push_back({t.sprite, t.kind, kTop + t.dtop, kLeft + t.dleft});
    return r;
}

// A play window on `room`, the hero at (kTop, kLeft), the things disabled
// that the room wants disabled.
struct Play {
    // The room is written as map1-1.dat before openGame so that opening loads it; the disabling
    // and the hero's position come after, because they act on the objects and hero that opening
    // sets up.
    explicit Play(const korvath::RoomFile& room, const std::vector<Thing>& things = {})
        : folder("rooms") {
        folder.write("levels/map1-1.dat", korvath::formatRoomFile(room));
        game = &openGame(h);
        // things[i] is object i + 1 in the room, hence the picture index i + 1.
        for (size_t i = 0; i < things.size(); ++i)
            if (!things[i].enabled) game->Image2[static_cast<int>(i) + 1].Enabled = false;
        game->hero.Top = kTop;
        game->hero.Left = kLeft;
    }
    // folder must stay declared before h: members start in declaration order, and h is built from
    // folder.root().
    TempGame folder;
    Headless h{folder.root(), programResources()};
    // Set only by the constructor; a pointer because openGame needs h built first.
    Mygame* game = nullptr;
};

// ---- The key table

struct KeyCase {
    // weaponBefore and weaponAfter are the weapon before and after the key; dleft and dtop the
    // expected step; sword expects the anim timer on, star the weapon1t timer on.
    const char* name;
    int key;
    int weaponBefore, weaponAfter;
    int dleft, dtop;
    bool sword, star;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroKey : public testing::TestWithParam<KeyCase> {};

TEST_P(HeroKey, DoesWhatItsKeyDoes) {
    // lastkey and lastkey2 start at Left, so a Space press must swipe Left and keep that facing,
    // while every other key replaces it. The room has no exits, so onexit must stay 0, and the
    // first key from walkframe 0 shows heroclip1 and leaves walkframe at 1.
    const KeyCase& c = GetParam();
    Play p(openRoom());
    Mygame& game = *p.game;
    game.weapon = c.weaponBefore;
    game.lastkey = vk::Left;  // the facing of an earlier key
    game.lastkey2 = vk::Left;
    p.h.press(game, c.key);

    EXPECT_EQ(game.weapon, c.weaponAfter);
    EXPECT_EQ(game.hero.Left, kLeft + c.dleft);
    EXPECT_EQ(game.hero.Top, kTop + c.dtop);
    EXPECT_EQ(game.anim.enabled(), c.sword);
    EXPECT_EQ(game.weapon1t.enabled(), c.star);
    if (c.sword) {
        EXPECT_EQ(game.swipedir, vk::Left);
    }
    if (c.star) {
        ASSERT_FALSE(p.h.played().empty());
        EXPECT_EQ(p.h.played().back().file, "whoosh.snd");
        EXPECT_EQ(game.sound2done, 1);
    }
    // Every key but Space becomes the facing, in both copies.
    const double facing = c.key == vk::Space ? vk::Left : c.key;
    EXPECT_EQ(game.lastkey, facing);
    EXPECT_EQ(game.lastkey2, facing);
    // And every key shows the next walk picture.
    EXPECT_EQ(game.hero.Picture(), game.heroclip1.Picture());
    EXPECT_EQ(game.walkframe, 1);
    EXPECT_EQ(game.onexit, 0);
}

// Each step is 120. PgUp goes up and right, PgDn down and right, Home up and left, End down and
// left. Space swings the sword with weapon 1 and throws the star with weapon 2; Shift, a letter
// and keypad 8 neither move nor change the weapon, though they still become the facing.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeroKey,
    testing::Values(KeyCase{"One", '1', 2, 1, 0, 0, false, false},
                    KeyCase{"Two", '2', 1, 2, 0, 0, false, false},
                    KeyCase{"Up", vk::Up, 1, 1, 0, -120, false, false},
                    KeyCase{"Down", vk::Down, 1, 1, 0, 120, false, false},
                    KeyCase{"Left", vk::Left, 1, 1, -120, 0, false, false},
                    KeyCase{"Right", vk::Right, 1, 1, 120, 0, false, false},
                    KeyCase{"PgUp", vk::Prior, 1, 1, 120, -120, false, false},
                    KeyCase{"PgDn", vk::Next, 1, 1, 120, 120, false, false},
                    KeyCase{"Home", vk::Home, 1, 1, -120, -120, false, false},
                    KeyCase{"End", vk::End, 1, 1, -120, 120, false, false},
                    KeyCase{"SpaceWithTheSword", vk::Space, 1, 1, 0, 0, true, false},
                    KeyCase{"SpaceWithTheStar", vk::Space, 2, 2, 0, 0, false, true},
                    KeyCase{"Shift", vk::Shift, 1, 1, 0, 0, false, false},
                    KeyCase{"LetterA", 'A', 2, 2, 0, 0, false, false},
                    KeyCase{"KeypadEight", vk::Numpad0 + 8, 1, 1, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroKeys, WhileDyingNoKeyDoesAnything) {
    // dietick 2 is past the first death tick, where every key is ignored. The hero stands exactly
    // on a one-point U exit (line kTop, low and high both kLeft), so a room change would show in
    // roomfile; onexit starts at 1 and is expected back at 0 after every key.
    Play p(openRoom());
    Mygame& game = *p.game;
    game.dietick = 2;
    game.onexit = 1;
    game.exittarget[0] = "map1-2";  // and he stands on an exit line
    game.exitdir[0] = "U";
    game.exitline[0] = kTop;
    game.exitlow[0] = kLeft;
    game.exithigh[0] = kLeft;
    const auto picture = game.hero.Picture();
    for (int key :
         std::initializer_list<int>{'1', '2', vk::Up, vk::Down, vk::Left, vk::Right, vk::Prior,
                                    vk::Next, vk::Home, vk::End, vk::Space, vk::Shift}) {
        SCOPED_TRACE(key);
        p.h.press(game, key);
        EXPECT_EQ(game.hero.Top, kTop);
        EXPECT_EQ(game.hero.Left, kLeft);
        EXPECT_EQ(game.weapon, 1);
        EXPECT_FALSE(game.anim.enabled());
        EXPECT_EQ(game.lastkey, 0);
        EXPECT_EQ(game.walkframe, 0);
        EXPECT_EQ(game.hero.Picture(), picture);
        EXPECT_EQ(game.onexit, 0);
        EXPECT_EQ(game.roomfile, "map1-1.dat");
    }
}

// While talking the keys move nothing and attack with nothing, but each one
// still turns the hero, shows the next walk picture and tests the exits.
TEST(HeroKeys, WhileTalkingOnlyFacingPictureAndExitsGoOn) {
    Play p(openRoom());
    // Weapon 2 is the star, so a Space that attacked would start weapon1t and play the whoosh; the
    // loop checks neither happens. The key '1' would switch weapons if talking did not block it.
    Mygame& game = *p.game;
    game.talking = 1;
    game.weapon = 2;
    // (n + 2) % 3 walks this array as heroclip1, heroclip2, heroclip3, heroclip1, heroclip2,
    // heroclip3 for the six keys, the same cycle as an ordinary walk starting from walkframe 0.
    const platform::Image* frames[] = {&game.heroclip2, &game.heroclip3, &game.heroclip1};
    int n = 0;
    for (int key : std::initializer_list<int>{'1', vk::Up, vk::Next, vk::Space, '2', vk::Left}) {
        SCOPED_TRACE(key);
        p.h.press(game, key);
        EXPECT_EQ(game.hero.Top, kTop);
        EXPECT_EQ(game.hero.Left, kLeft);
        EXPECT_EQ(game.weapon, 2);
        EXPECT_FALSE(game.weapon1t.enabled());
        // Space is left out: it does not become the facing.
        if (key != vk::Space) {
            EXPECT_EQ(game.lastkey, key);
        }
        EXPECT_EQ(game.hero.Picture(), frames[(n + 2) % 3]->Picture());
        ++n;
    }
    for (const auto& played : p.h.played()) EXPECT_NE(played.file, "whoosh.snd");

    // The hero is moved onto an R exit by hand, since no key moves him while talking; Up then only
    // has to test the exits to change the room.
    game.hero.Top = 2880;
    game.hero.Left = 8760;  // onto an exit line by other means
    game.exittarget[0] = "map1-2";
    game.exitdir[0] = "R";
    game.exitline[0] = 8760;
    game.exitlow[0] = 2640;
    game.exithigh[0] = 3120;
    p.h.press(game, vk::Up);
    EXPECT_EQ(game.roomfile, "map1-2.dat");
}

TEST(HeroKeys, WalkPictureCyclesOnEveryKeyEvenAgainstAWall) {
    Play p(openRoom());
    Mygame& game = *p.game;
    // At the top bound Up cannot move the hero, yet each press still advances the walk picture.
    game.hero.Top = 240;  // on the top bound
    const platform::Image* frames[] = {&game.heroclip1, &game.heroclip2, &game.heroclip3,
                                       &game.heroclip1};
    // walkframe after each press: 0 to 1, 1 to 2, 2 to 0, then 0 to 1 again, matching heroclip1,
    // heroclip2, heroclip3, heroclip1.
    const double next[] = {1, 2, 0, 1};
    for (int n = 0; n < 4; ++n) {
        p.h.press(game, vk::Up);
        EXPECT_EQ(game.hero.Top, 240);
        EXPECT_EQ(game.hero.Picture(), frames[n]->Picture()) << n;
        EXPECT_EQ(game.walkframe, next[n]) << n;
    }
    // Without distinct frames the picture comparisons above would pass whatever the cycle did.
    EXPECT_NE(game.heroclip1.Picture(), game.heroclip2.Picture());
}

TEST(HeroKeys, SpaceAttacksTheWayTheHeroFaces) {
    {
        Play p(openRoom());
        // With no key pressed yet the facing is 0, and the swipe takes it as is; Shift then counts
        // as a facing too.
        p.h.press(*p.game, vk::Space);  // before any other key: facing 0
        EXPECT_TRUE(p.game->anim.enabled());
        EXPECT_EQ(p.game->swipedir, 0);
        p.h.press(*p.game, vk::Shift);
        p.h.press(*p.game, vk::Space);
        EXPECT_EQ(p.game->swipedir, vk::Shift);
    }
    {
        Play p(openRoom());
        // With soundon 0 the star still flies, but no whoosh plays and sound2done stays 0.
        p.game->soundon = 0;
        p.h.press(*p.game, '2');
        p.h.press(*p.game, vk::Space);
        EXPECT_TRUE(p.game->weapon1t.enabled());
        EXPECT_FALSE(p.game->anim.enabled());
        EXPECT_EQ(p.game->sound2done, 0);
        for (const auto& played : p.h.played()) EXPECT_NE(played.file, "whoosh.snd");
    }
}

TEST(HeroKeys, AnItemBehindAWallIsPickedUpAndTheHeroStays) {
    // Up probes two rows ahead, so the potion at dtop -240 is found while the wall blocks the step
    // itself. Health goes from 1 to 6 with the potion.
    korvath::RoomFile room = openRoom({{"potion", "object", 0, -240}});
    room.walls = {{"rock", 4200, 1200, 4680, kTop}};  // its bottom edge under the hero
    Play p(room);
    Mygame& game = *p.game;
    game.health = 1;
    p.h.press(game, vk::Up);
    EXPECT_EQ(game.hero.Top, kTop);
    EXPECT_EQ(game.objstate[1], "TAKEN");
    EXPECT_FALSE(game.Image2[1].Visible);
    EXPECT_EQ(game.health, 6);
    p.h.press(game, vk::Up);
    EXPECT_EQ(game.hero.Top, kTop) << "the wall still stands";
}

TEST(HeroKeys, AnItemInTheWayIsPickedUpAndTheNextStepGoesOn) {
    // The pick-up takes the place of the first step; the second and third Up presses move 120
    // each, ending on the square where the potion stood, which no longer blocks.
    Play p(openRoom({{"potion", "object", 0, -240}}));
    Mygame& game = *p.game;
    p.h.press(game, vk::Up);
    EXPECT_EQ(game.hero.Top, kTop);
    EXPECT_EQ(game.objstate[1], "TAKEN");
    p.h.press(game, vk::Up);
    p.h.press(game, vk::Up);
    EXPECT_EQ(game.hero.Top, kTop - 240) << "onto the taken item's square";
}

TEST(HeroKeys, ADiagonalStepGoesOntoAnItemWithoutTakingIt) {
    // Diagonal probes take no item, so PgUp moves the hero onto the potion's square and leaves it
    // in the room.
    Play p(openRoom({{"potion", "object", 120, -120}}));
    Mygame& game = *p.game;
    p.h.press(game, vk::Prior);
    EXPECT_EQ(game.hero.Top, kTop - 120);
    EXPECT_EQ(game.hero.Left, kLeft + 120);
    EXPECT_EQ(game.objstate[1], "");
    EXPECT_TRUE(game.Image2[1].Visible);
}

// Walking and picking up need nothing from the game folder: with it emptied
// under the running game, keys go on working and nothing goes missing.
TEST(HeroKeys, StepsAndPickUpsNeedNoFile) {
    Play p(openRoom({{"potion", "object", 0, -240}}));
    Mygame& game = *p.game;
    // Everything under the game folder is removed while the game runs; the log size and the
    // message list then show that no step or pick-up reached for a file.
    for (const auto& entry : std::filesystem::directory_iterator(p.folder.root()))
        std::filesystem::remove_all(entry.path());
    const size_t logged = p.h.app().log().lines().size();
    game.health = 1;

    p.h.press(game, vk::Up);  // picks up the potion
    for (int key : std::initializer_list<int>{vk::Up, vk::Up, vk::Right, vk::Next, vk::Home,
                                              vk::Left, '2', vk::Down})
        p.h.press(game, key);
    EXPECT_EQ(game.objstate[1], "TAKEN");
    EXPECT_EQ(game.health, 6);
    // Trace from (kTop, kLeft): the pick-up stays, Up, Up give -240, Right gives left +120, PgDn
    // gives -120 and +240, Home gives -240 and +120, Left gives +0, '2' does nothing, Down ends at
    // kTop - 120, kLeft.
    EXPECT_EQ(game.hero.Top, kTop - 120);
    EXPECT_EQ(game.hero.Left, kLeft);
    EXPECT_EQ(p.h.app().log().lines().size(), logged);
    EXPECT_TRUE(p.h.messages().empty());
}

TEST(HeroKeys, BumpingIntoACharacterStartsAConversation) {
    // The walker stands two rows below, where the Down probe looks. prognumber 7 must reach the
    // conversation window as its datatransfer2 caption, and invlist.dat is rewritten as ten empty
    // lines.
    Play p(openRoom({{"lady", "wander", 0, 240}}));
    Mygame& game = *p.game;
    game.prognumber = 7;
    p.folder.write("invlist.dat", "old\nlist\n");
    p.h.press(game, vk::Down);

    EXPECT_EQ(game.hero.Top, kTop);
    EXPECT_EQ(game.talking, 1);
    EXPECT_FALSE(game.Wanderguy.enabled());
    EXPECT_TRUE(game.Hostileguy.enabled()) << "only the walkers stop";
    EXPECT_EQ(p.folder.read("invlist.dat"), std::string(10, '\n'));
    Form2& talk = p.h.form<Form2>();
    EXPECT_TRUE(talk.visible());
    EXPECT_EQ(p.h.app().activeForm(), &talk);
    EXPECT_EQ(talk.Label2.Caption, "lady");
    EXPECT_EQ(talk.datatransfer2.Caption, "7");
    EXPECT_EQ(talk.datatransfer3.Caption, "level3");
    EXPECT_EQ(game.lastkey, vk::Down);

    // The next key moves nothing until the conversation is over.
    p.h.press(game, vk::Up);
    EXPECT_EQ(game.hero.Top, kTop);
}

// ---- What the probe finds

struct ProbeCase {
    const char* name;
    // dirn follows the keypad layout seen in the table: 8 up, 2 down, 4 left, 6 right, 7 Home, 9
    // PgUp, 1 End, 3 PgDn.
    double dirn;
    std::vector<Thing> things;
    // objcollide's answer: 0 when nothing counts, 2 when a character or a diagonal fort is found,
    // 3 when an item is taken or a fort is met straight on.
    int result;
    std::vector<int> taken;  // objects picked up
    const char* talkedTo;    // the sprite in the conversation's label, or nullptr
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class Probe : public testing::TestWithParam<ProbeCase> {};

TEST_P(Probe, FindsWhatStandsInFront) {
    const ProbeCase& c = GetParam();
    Play p(openRoom(c.things), c.things);
    Mygame& game = *p.game;
    int result = -1;
    // objcollide is called on its own, inside dispatch, without a key; it fills the conversation
    // window but does not show it.
    p.h.app().dispatch([&] { result = game.objcollide(c.dirn); });
    EXPECT_EQ(result, c.result);
    // Objects are numbered from 1, like things[i - 1].
    for (size_t i = 1; i <= c.things.size(); ++i) {
        const bool taken = std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end();
        EXPECT_EQ(game.objstate[i], taken ? "TAKEN" : "") << i;
        // Only taken objects are checked for a disabled picture; the others keep their state.
        if (taken) {
            EXPECT_FALSE(game.Image2[static_cast<int>(i)].Enabled) << i;
        }
    }
    Form2& talk = p.h.form<Form2>();
    if (c.talkedTo) {
        EXPECT_EQ(talk.Label2.Caption, c.talkedTo);
        EXPECT_FALSE(talk.visible()) << "filled, not shown";
    } else {
        EXPECT_FALSE(talk.loaded());
    }
}

Thing lady(int dleft, int dtop) {
    // A still character that talks, at the given offsets from the hero.
    return {"lady", "still", dleft, dtop};
}

// In CharacterThenItem the lady, object 1, fills the conversation, and the potion, object 2, is
// taken last and makes the answer 3; in ItemThenCharacter the same pair in the other order answers
// 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Probe,
    testing::Values(
        // Straight steps: the square beside for Left and Right, with the rows
        // above and below; two rows away for Up and Down.
        ProbeCase{"RightSameRow", 6, {lady(120, 0)}, 2, {}, "lady"},
        ProbeCase{"RightRowBelow", 6, {lady(120, 120)}, 2, {}, "lady"},
        ProbeCase{"RightRowAbove", 6, {lady(120, -120)}, 2, {}, "lady"},
        ProbeCase{"RightTwoRowsBelow", 6, {lady(120, 240)}, 0, {}, nullptr},
        ProbeCase{"RightTwoColumnsOn", 6, {lady(240, 0)}, 0, {}, nullptr},
        ProbeCase{"LeftRowBelow", 4, {lady(-120, 120)}, 2, {}, "lady"},
        ProbeCase{"LeftRowAbove", 4, {lady(-120, -120)}, 2, {}, "lady"},
        ProbeCase{"LeftIsNotRight", 4, {lady(120, 0)}, 0, {}, nullptr},
        ProbeCase{"DownTwoRows", 2, {lady(0, 240)}, 2, {}, "lady"},
        ProbeCase{"DownOneRow", 2, {lady(0, 120)}, 0, {}, nullptr},
        ProbeCase{"DownDiagonalSquare", 2, {lady(120, 120)}, 0, {}, nullptr},
        ProbeCase{"UpTwoRows", 8, {lady(0, -240)}, 2, {}, "lady"},
        // Diagonal steps: the column beside, up to two rows on.
        ProbeCase{"PgDnDiagonalSquare", 3, {lady(120, 120)}, 2, {}, "lady"},
        ProbeCase{"PgDnTwoRows", 3, {lady(120, 240)}, 2, {}, "lady"},
        ProbeCase{"PgDnSameRow", 3, {lady(120, 0)}, 2, {}, "lady"},
        ProbeCase{"PgDnRowAbove", 3, {lady(120, -120)}, 0, {}, nullptr},
        ProbeCase{"EndTwoRows", 1, {lady(-120, 240)}, 2, {}, "lady"},
        ProbeCase{"EndDiagonalSquare", 1, {lady(-120, 120)}, 2, {}, "lady"},
        ProbeCase{"EndSameRow", 1, {lady(-120, 0)}, 2, {}, "lady"},
        ProbeCase{"PgUpTwoRows", 9, {lady(120, -240)}, 2, {}, "lady"},
        ProbeCase{"PgUpDiagonalSquare", 9, {lady(120, -120)}, 2, {}, "lady"},
        ProbeCase{"PgUpSameRow", 9, {lady(120, 0)}, 2, {}, "lady"},
        ProbeCase{"HomeTwoRows", 7, {lady(-120, -240)}, 2, {}, "lady"},
        ProbeCase{"HomeRowAbove", 7, {lady(-120, -120)}, 2, {}, "lady"},
        ProbeCase{"HomeSameRow", 7, {lady(-120, 0)}, 2, {}, "lady"},
        ProbeCase{"HomeRowBelow", 7, {lady(-120, 120)}, 0, {}, nullptr},
        // Kinds.
        ProbeCase{"Walker", 6, {{"lady", "wander", 120, 0}}, 2, {}, "lady"},
        ProbeCase{"Monster", 6, {{"rat", "hostile", 120, 0}}, 0, {}, nullptr},
        ProbeCase{"ItemStraight", 6, {{"potion", "object", 120, 0}}, 3, {1}, nullptr},
        ProbeCase{"ItemDiagonal", 3, {{"potion", "object", 120, 120}}, 0, {}, nullptr},
        ProbeCase{"FortStraight", 6, {{"fort1", "still", 120, 0}}, 3, {}, "fort1"},
        ProbeCase{"FortDiagonal", 9, {{"fort1", "still", 120, -120}}, 2, {}, "fort1"},
        ProbeCase{"CityItem", 8, {{"city", "object", 0, -240}}, 3, {1}, nullptr},
        ProbeCase{"CityOfAnotherKind", 8, {{"city", "city", 0, -240}}, 0, {}, nullptr},
        ProbeCase{"DisabledCharacter", 6, {{"lady", "still", 120, 0, false}}, 0, {}, nullptr},
        ProbeCase{"DisabledItem", 6, {{"potion", "object", 120, 0, false}}, 0, {}, nullptr},
        // Two at once: the lower-numbered character talks, the later object
        // decides the answer, and every item found is picked up.
        ProbeCase{"TwoCharacters", 6, {{"innk", "still", 120, 120}, lady(120, 0)}, 2, {}, "innk"},
        ProbeCase{
            "ItemThenCharacter", 6, {{"potion", "object", 120, 0}, lady(120, 120)}, 2, {1}, "lady"},
        ProbeCase{
            "CharacterThenItem", 6, {lady(120, 120), {"potion", "object", 120, 0}}, 3, {2}, "lady"},
        ProbeCase{"TwoItems",
                  4,
                  {{"potion", "object", -120, 0}, {"key", "object", -120, 120}},
                  3,
                  {1, 2},
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

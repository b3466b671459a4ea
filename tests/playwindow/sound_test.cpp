// The play window's sound channels: effects closed when they end, the curses
// that follow a death or a hit, the room music looped and changed, the
// Control menu's switches and windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "playwindow/mygame.h"
#include "support/tempgame.h"
#include "windows/aboutfrm.h"
#include "windows/helpform.h"

namespace {

using platform::MMControl;
using platform::headless::Headless;
using testing_support::silentWav;

// The effects are silent WAV data of this length, so a test can step to just before or just after
// an effect's end.
constexpr int kEffectMs = 200;  // every effect of the fixture lasts this long
// Curses last longer than the effects, so a curse is still playing when an effect started with it
// would already be over.
constexpr int kCurseMs = 300;

// The entry fixture with every effect the play window plays and a second
// room theme.
class Sounds : public TempGame {
public:
    // Writes every effect and both curses into the fixture's sounds folder as silent WAV data of
    // the chosen lengths, adds a second room theme under music, and copies the three fireball
    // sprites from the fights fixture into char.
    Sounds() : TempGame("entry") {
        for (const char* effect : {"whoosh", "thump", "die", "die3", "hurt"})
            write(std::string("sounds/") + effect + ".snd", silentWav(kEffectMs));
        for (const char* curse : {"curse", "curse3"})
            write(std::string("sounds/") + curse + ".snd", silentWav(kCurseMs));
        write("music/cave.mus", "cave theme");
        // The fireballs' timer turns the room's idle fireballs through their
        // pictures; with them present, the log holds only what these tests make.
        for (const char* fireball : {"fball", "fball2", "fball3"})
            write(std::string("char/") + fireball + ".spr",
                  *platform::readWholeFile(std::string(KORVATH_FIXTURES "/fights/char/") +
                                           fireball + ".spr"));
    }
};

// Sets the caption to "level2" and shows the play window in one dispatch, then returns the window
// that the headless platform holds.
Mygame& openGame(Headless& h) {
    h.app().dispatch([&] {
        h.app().ensureLoaded<Mygame>().datatransfer.Caption = "level2";
        h.app().show<Mygame>();
    });
    return h.form<Mygame>();
}

// Starts of one file so far, in order.
std::vector<int64_t> startsOf(const Headless& h, const std::string& file) {
    // Files match by exact name such as "die.snd"; start times are on the headless clock.
    std::vector<int64_t> at;
    for (const auto& p : h.played())
        if (p.file == file) at.push_back(p.startMs);
    return at;
}

// Taking played().size() just before an action and passing it here gives only the files that
// action or the time after it started.
std::vector<std::string> filesPlayedSince(const Headless& h, size_t from) {
    std::vector<std::string> files;
    for (size_t i = from; i < h.played().size(); ++i) files.push_back(h.played()[i].file);
    return files;
}

// ---- Effects and their curses

struct ChainCase {
    const char* name;
    // 3 is the hit channel, whose end is tracked in sound3done; 4 is the death channel, tracked in
    // sound4done.
    int channel;
    const char* effect;
    // From the cases, a death is cursed when this is 1 and not when it is 2.
    double cursechance;
    // From the cases, a hit is cursed when this is 2 and not when it is 3.
    int hitroll;
    // When set, Ctrl+S turns sound off while the effect plays; the effect still ends and its
    // channel closes, but no curse follows.
    bool soundOffWhilePlaying;
    const char* curse;  // nullptr: none follows
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(EffectChain, ClosesTheChannelWhenTheEffectEndsThenCursesOrNot) {
    const ChainCase& c = GetParam();
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    MMControl& channel = c.channel == 3 ? game.MMControl3 : game.MMControl4;
    // A reference to the busy field of the chosen channel, so the checks below read the game's
    // live value.
    double& busy = c.channel == 3 ? game.sound3done : game.sound4done;

    const int64_t start = h.nowMs();
    // The rolls are set in the same dispatch, right after the effect starts, so they are in place
    // before any tick looks at them.
    h.app().dispatch([&] {
        game.startSound(c.channel, c.effect);
        game.cursechance = c.cursechance;
        game.hitroll = c.hitroll;
    });
    // The effect starts at once, at the present millisecond.
    ASSERT_EQ(startsOf(h, c.effect), std::vector<int64_t>{start});
    EXPECT_EQ(channel.Mode(), MMControl::kPlaying);
    EXPECT_EQ(busy, 1);
    if (c.soundOffWhilePlaying) h.press(game, 'S', platform::vk::CtrlMask);

    // Nothing follows while the effect still sounds.
    h.advance(kEffectMs - 1);
    EXPECT_EQ(channel.Mode(), MMControl::kPlaying);
    EXPECT_EQ(game.MMControl5.Mode(), MMControl::kNotOpen);

    // Three more milliseconds lead 2 ms past the effect's end, so at least one sweep has run since
    // it ended.
    h.advance(3);
    EXPECT_EQ(channel.Mode(), MMControl::kNotOpen) << "closed by the sweep";
    EXPECT_EQ(busy, 0);
    if (c.curse) {
        const auto curses = startsOf(h, c.curse);
        ASSERT_EQ(curses.size(), 1u);
        EXPECT_GE(curses[0], start + kEffectMs);
        EXPECT_EQ(game.MMControl5.Mode(), MMControl::kPlaying);
        // The curse channel's file name is a backslash path under sounds.
        EXPECT_EQ(game.MMControl5.FileName, std::string("\\sounds\\") + c.curse);
        EXPECT_EQ(game.sound5done, 1);
        // The roll that was used is spent; the other one is left alone.
        EXPECT_EQ(game.cursechance, c.channel == 4 ? 0 : c.cursechance);
        EXPECT_EQ(game.hitroll, c.channel == 3 ? 0 : c.hitroll);

        // Past the curse's own length, its channel is closed too and sound5done is cleared.
        h.advance(kCurseMs + 2);
        EXPECT_EQ(game.MMControl5.Mode(), MMControl::kNotOpen);
        EXPECT_EQ(game.sound5done, 0);
    } else {
        EXPECT_TRUE(startsOf(h, "curse.snd").empty());
        EXPECT_TRUE(startsOf(h, "curse3.snd").empty());
        EXPECT_EQ(game.MMControl5.Mode(), MMControl::kNotOpen);
        EXPECT_EQ(game.sound5done, 0);
        // An unused roll waits: a curse chance for the next death sound.
        EXPECT_EQ(game.cursechance, c.cursechance);
        EXPECT_EQ(game.hitroll, c.hitroll);
    }
}

// Both death effects are followed by the same curse.wav-named file, curse.snd; hits are followed
// by curse3.snd.
INSTANTIATE_TEST_SUITE_P(
    Rolls, EffectChain,
    ::testing::Values(ChainCase{"DeathCursed", 4, "die.snd", 1, 0, false, "curse.snd"},
                      ChainCase{"Death3Cursed", 4, "die3.snd", 1, 0, false, "curse.snd"},
                      ChainCase{"DeathNotCursed", 4, "die.snd", 2, 2, false, nullptr},
                      ChainCase{"DeathSoundSwitchedOff", 4, "die.snd", 1, 0, true, nullptr},
                      ChainCase{"HitCursed", 3, "thump.snd", 1, 2, false, "curse3.snd"},
                      ChainCase{"HitNotCursed", 3, "thump.snd", 0, 3, false, nullptr},
                      ChainCase{"HitSoundSwitchedOff", 3, "thump.snd", 0, 2, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Both effects start in one dispatch and end together, so one sweep handles both: the death's
// curse starts first, the hit's curse replaces it on channel 5, and both rolls are spent.
TEST(SoundChannels, DeathAndHitCursesDueOnOneTickPlayDeathFirst) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    h.app().dispatch([&] {
        game.startSound(4, "die.snd");
        game.cursechance = 1;
        game.startSound(3, "thump.snd");
        game.hitroll = 2;
    });
    const size_t before = h.played().size();
    h.advance(kEffectMs + 2);

    EXPECT_EQ(filesPlayedSince(h, before), (std::vector<std::string>{"curse.snd", "curse3.snd"}));
    EXPECT_EQ(startsOf(h, "curse.snd"), startsOf(h, "curse3.snd")) << "on the same tick";
    EXPECT_EQ(game.MMControl5.FileName, "\\sounds\\curse3.snd") << "the second replaces the first";
    EXPECT_EQ(h.playingCount(), 2) << "the room music and one curse";
    EXPECT_EQ(game.cursechance, 0);
    EXPECT_EQ(game.hitroll, 0);
}

TEST(SoundChannels, SoundOffStartsNothingAndKeepsTheBusyFields) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // The hurt effect is started on channel 6 before sound is switched off.
    h.app().dispatch([&] { game.startSound(6, "hurt.snd"); });
    h.press(game, 'S', platform::vk::CtrlMask);
    EXPECT_EQ(game.soundon, 0);
    EXPECT_FALSE(game.cmdsound.Checked);

    // The hurt sound plays on to its end, and its channel is still closed.
    const size_t before = h.played().size();
    h.app().dispatch([&] {
        game.sound2done = 1;  // a busy field left set by a sound that never ended
        // With sound off, no channel from 2 to 6 starts anything, and each done field stays as it
        // was: 1 for channel 2, 0 for the others.
        for (int channel : {2, 3, 4, 5, 6}) game.startSound(channel, "whoosh.snd");
    });
    EXPECT_EQ(h.played().size(), before);
    EXPECT_EQ(game.MMControl6.Mode(), MMControl::kPlaying);
    EXPECT_EQ(game.sound6busy, 1);
    EXPECT_EQ(game.sound2done, 1);
    EXPECT_EQ(game.sound3done, 0);
    EXPECT_EQ(game.sound4done, 0);
    EXPECT_EQ(game.sound5done, 0);

    // Channel 6's sweep still closes the hurt sound at its end and clears sound6busy, a field
    // named apart from the doneN fields.
    h.advance(kEffectMs + 2);
    EXPECT_EQ(game.MMControl6.Mode(), MMControl::kNotOpen);
    EXPECT_EQ(game.sound6busy, 0);
    EXPECT_EQ(game.sound2done, 1) << "a closed channel is never stopped, so never closed again";

    // Sound on again: effects play.
    h.press(game, 'S', platform::vk::CtrlMask);
    EXPECT_TRUE(game.cmdsound.Checked);
    h.app().dispatch([&] { game.startSound(2, "whoosh.snd"); });
    // Only this one effect was started since the five tries made while sound was off.
    EXPECT_EQ(filesPlayedSince(h, before), std::vector<std::string>{"whoosh.snd"});
    h.advance(kEffectMs + 2);
    EXPECT_EQ(game.MMControl2.Mode(), MMControl::kNotOpen);
    // This effect's end clears the sound2done that had been left at 1.
    EXPECT_EQ(game.sound2done, 0);
}

// An effect that cannot be opened stays silent and is not tried again by the sweep.
TEST(SoundChannels, AMissingEffectIsLoggedOnceAndNotRetried) {
    Sounds folder;
    // Without the hit effect's file, channel 3 cannot be opened.
    folder.remove("sounds/thump.snd");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // Lines already logged while opening the window are counted, so only this test's lines add to
    // the total.
    const size_t logged = h.app().log().lines().size();
    h.app().dispatch([&] {
        game.startSound(3, "thump.snd");
        game.hitroll = 2;
    });
    // A full second spans many sweeps, yet exactly one line is logged, and it names the file;
    // although hitroll is 2, no hit curse follows the effect that never played.
    h.advance(1000);
    ASSERT_EQ(h.app().log().lines().size(), logged + 1);
    EXPECT_NE(h.app().log().lines().back().find("thump.snd"), std::string::npos);
    EXPECT_EQ(game.MMControl3.Mode(), MMControl::kNotOpen);
    EXPECT_TRUE(startsOf(h, "curse3.snd").empty());
}

// ---- The room music

TEST(RoomMusic, LoopsFromItsStartWhenItEnds) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    const int64_t start = h.nowMs();
    // kMusicMs is how long the headless platform plays a music file; stepping 2 ms past it lets
    // the music end and be reopened.
    h.advance(Headless::kMusicMs + 2);
    const auto starts = startsOf(h, "town.mus");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], start);
    EXPECT_LE(starts[1] - (start + Headless::kMusicMs), 1) << "on the next tick after its end";
    EXPECT_EQ(game.MMControl1.Mode(), MMControl::kPlaying);
    EXPECT_EQ(game.MMControl1.DeviceType, "Sequencer");
}

// What the room change does to the music: it sends "stop" when the music
// stem changes and nothing when it stays.
struct RoomChangeCase {
    const char* name;
    // The stem set as the new room's music name; the file is it plus ".mus" under music.
    const char* stem;
    // Whether the room change sends "stop" to the music channel, as it does when the stem changes.
    bool stop;
    std::vector<std::string> reopened;  // what the channel opens afterwards
};

void PrintTo(const RoomChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicAcrossRooms : public ::testing::TestWithParam<RoomChangeCase> {};

TEST_P(MusicAcrossRooms, SameStemPlaysOnNewStemStartsFromItsStart) {
    const RoomChangeCase& c = GetParam();
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // Five seconds in, the room music is still playing when the room changes.
    h.advance(5000);
    const size_t before = h.played().size();
    h.app().dispatch([&] {
        // Stands in for the room change: the new stem is set and, for a new stem only, the music
        // channel is stopped.
        game.musicname = c.stem;
        if (c.stop) game.MMControl1.Command("stop");
    });
    // A couple of milliseconds is enough for one tick to reopen the channel, so with the same stem
    // nothing new is opened and the old music plays on.
    h.advance(2);
    EXPECT_EQ(filesPlayedSince(h, before), c.reopened);
    EXPECT_EQ(game.MMControl1.FileName, std::string("\\music\\") + c.stem + ".mus");
    EXPECT_EQ(game.MMControl1.Mode(), MMControl::kPlaying);
}

INSTANTIATE_TEST_SUITE_P(Stems, MusicAcrossRooms,
                         ::testing::Values(RoomChangeCase{"SameStem", "town", false, {}},
                                           RoomChangeCase{"NewStem", "cave", true, {"cave.mus"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoomMusic, AMissingPieceSilencesOnlyItsRooms) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // A reference to the live log, so each size() below counts every line added so far.
    const auto& log = h.app().log().lines();
    // Like a room change, this sends "stop" only when the stem differs from the present one.
    auto roomChange = [&](const char* stem) {
        h.app().dispatch([&] {
            const bool newStem = game.musicname != stem;
            game.musicname = stem;
            if (newStem) game.MMControl1.Command("stop");
        });
    };

    // Into a room whose music is missing: one try, one line, then silence.
    size_t logged = log.size();
    // The fixture writes no music file for this stem.
    roomChange("marsh");
    h.advance(2000);
    // Two seconds of ticks add only one line, so the missing music is not retried on every tick.
    ASSERT_EQ(log.size(), logged + 1);
    EXPECT_NE(log.back().find("\\music\\marsh.mus"), std::string::npos);
    EXPECT_EQ(game.MMControl1.Mode(), MMControl::kNotOpen);

    // The next room with other music plays it.
    size_t before = h.played().size();
    roomChange("cave");
    h.advance(2);
    EXPECT_EQ(filesPlayedSince(h, before), std::vector<std::string>{"cave.mus"});
    // The cave music opens without adding a log line.
    EXPECT_EQ(log.size(), logged + 1);

    // Back into the silent room: one more try, no more.
    roomChange("marsh");
    h.advance(2000);
    // Going back to the missing stem is a new stem, so it is tried once more and logged once.
    EXPECT_EQ(log.size(), logged + 2);

    // Music off and on tries it once more.
    h.press(game, 'M', platform::vk::CtrlMask);
    h.press(game, 'M', platform::vk::CtrlMask);
    h.advance(2000);
    EXPECT_EQ(log.size(), logged + 3);
    EXPECT_EQ(game.musicon, 1);
    EXPECT_TRUE(game.cmdmusic.Checked);

    // The same stem across rooms leaves it silent without trying.
    roomChange("marsh");
    h.advance(2000);
    EXPECT_EQ(log.size(), logged + 3);
    before = h.played().size();
    roomChange("town");
    h.advance(2);
    EXPECT_EQ(filesPlayedSince(h, before), std::vector<std::string>{"town.mus"});
}

TEST(ControlMenu, MusicOffOnRestartsThePresentRoomsMusic) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    h.advance(1000);

    // Turning music off closes the channel at once, leaving nothing playing.
    h.click(game.cmdmusic);
    EXPECT_EQ(game.musicon, 0);
    EXPECT_FALSE(game.cmdmusic.Checked);
    EXPECT_EQ(game.MMControl1.Mode(), MMControl::kNotOpen) << "closed at once";
    EXPECT_EQ(h.playingCount(), 0);

    // No reopening while off, not even for another room's music.
    const size_t before = h.played().size();
    // A room change with a new stem while music is off.
    h.app().dispatch([&] {
        game.musicname = "cave";
        game.MMControl1.Command("stop");
    });
    // Two full music lengths pass and nothing is opened.
    h.advance(Headless::kMusicMs * 2);
    EXPECT_EQ(h.played().size(), before);

    // Turning music on starts the present stem, cave, at once, not the town music that played
    // before.
    h.click(game.cmdmusic);
    EXPECT_EQ(game.musicon, 1);
    EXPECT_TRUE(game.cmdmusic.Checked);
    EXPECT_EQ(startsOf(h, "cave.mus"), std::vector<int64_t>{h.nowMs()});
    EXPECT_EQ(game.MMControl1.DeviceType, "Sequencer");
}

// ---- The Control menu

TEST(ControlMenu, ShortcutsSwitchTheCheckMarks) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // The expected switch states after each press; both start on, and each Ctrl+S or Ctrl+M flips
    // its own switch and check mark.
    struct Press {
        char key;
        int soundon, musicon;
    };
    for (const Press& p :
         {Press{'S', 0, 1}, Press{'M', 0, 0}, Press{'S', 1, 0}, Press{'M', 1, 1}}) {
        SCOPED_TRACE(std::string("Ctrl+") + p.key);
        h.press(game, p.key, platform::vk::CtrlMask);
        EXPECT_EQ(game.soundon, p.soundon);
        EXPECT_EQ(game.cmdsound.Checked, p.soundon == 1);
        EXPECT_EQ(game.musicon, p.musicon);
        EXPECT_EQ(game.cmdmusic.Checked, p.musicon == 1);
    }
}

TEST(ControlMenu, HelpAndAboutOpenOnceBesideTheGame) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    helpform& help = h.form<helpform>();
    aboutfrm& about = h.form<aboutfrm>();

    // Ctrl+H opens the help window and makes it the active window.
    h.press(game, 'H', platform::vk::CtrlMask);
    EXPECT_TRUE(help.visible());
    EXPECT_EQ(h.app().activeForm(), &help);
    h.click(game.cmdabout);
    EXPECT_TRUE(about.visible());
    EXPECT_EQ(h.app().activeForm(), &about);

    // Asked again, the open help window comes to the front as it is.
    help.Label1.Caption = "marked";
    // Clicking Help again does not reload the window, so the marker set on its label is still
    // there.
    h.click(game.cmdhelp);
    EXPECT_EQ(h.app().activeForm(), &help);
    EXPECT_EQ(help.Label1.Caption, "marked");

    // The game goes on behind them.
    const size_t before = h.played().size();
    // The room music still ends and loops while the other windows are active.
    h.advance(Headless::kMusicMs + 2);
    EXPECT_EQ(filesPlayedSince(h, before), std::vector<std::string>{"town.mus"});

    // Closing them brings the play window back, which refills the health.
    h.close(about);
    // Closing the about window leaves help active.
    EXPECT_EQ(h.app().activeForm(), &help);
    // The health is lowered so the refill on returning to the play window can be seen.
    game.health = 3;
    h.close(help);
    EXPECT_FALSE(help.loaded());
    EXPECT_FALSE(about.loaded());
    EXPECT_EQ(h.app().activeForm(), &game);
    EXPECT_EQ(game.health, game.maxhealth);
    EXPECT_EQ(game.maxhealth, 10);
}

TEST(HelpWindow, ExplainsPlayingAndTalking) {
    Sounds folder;
    Headless h(folder.root(), programResources());
    // The help window is shown alone, without the play window.
    h.app().dispatch([&] { h.app().show<helpform>(); });
    const helpform& help = h.form<helpform>();
    EXPECT_EQ(help.Caption, "Korvath Help");
    EXPECT_EQ(help.Label1.Caption, "KORVATH HELP");
    EXPECT_EQ(help.Label2.Caption,
              "How to use Korvath in the land of Verar : Use the arrow keys to move Korvath "
              "throughout the map.  Korvath can move in 8 directions : Northwest, North, "
              "Northeast, West, East, Southwest, South, Southeast.  The Space bar activates "
              "Korvath's sword.  Korvath also has the ability to have conversations with "
              "characters.  To accomplish this, Korvath needs to make contact with the character "
              "and a dialog box will appear.  ");

    // The third label is checked in parts: how it starts and ends, three phrases it must contain,
    // and the name appearing exactly once.
    const std::string& talk = help.Label3.Caption;
    EXPECT_TRUE(talk.starts_with("In Conversation : "));
    EXPECT_TRUE(talk.ends_with("To end the conversation type in : bye or click the 'bye' button."));
    for (const char* part :
         {"will stimulate additional conversation", "[NEWS]",
          "These conversations are important as they may reveal secrets such as hidden levels in "
          "the game."})
        EXPECT_NE(talk.find(part), std::string::npos) << part;
    size_t names = 0;
    // Searching again from one past each find counts every occurrence, overlapping or not.
    for (size_t at = talk.find("Korvath"); at != std::string::npos;
         at = talk.find("Korvath", at + 1))
        ++names;
    EXPECT_EQ(names, 1u);
}

}  // namespace

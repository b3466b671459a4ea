// The game folder: names from data, case, and replacing files safely.
#include "platform/gamefolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "support/faultscript.h"
#include "support/tempdir.h"

#include <sys/stat.h>
#include <unistd.h>

using platform::GameFolder;

namespace {

TEST(GameFolderTest, NamesFromDataMustBePlainFileNames) {
    testing_support::TempDir dir;
    dir.write("levels/map1-1.dat", "town\n");
    dir.write("secret.txt", "x");
    GameFolder folder(dir.path());
    struct Case {
        std::string path;
        bool found;
    } cases[] = {
        {"\\levels\\map1-1.dat", true},
        {"/levels/map1-1.dat", true},
        {"levels\\map1-1.dat", true},
        {"\\LEVELS\\Map1-1.DAT", true},
        {"\\levels\\..\\secret.txt", false},
        {"\\levels\\", false},
        {"\\levels\\sub\\x.dat", false},
        {"\\levels\\..", false},
        {std::string("\\levels\\map1-1.dat\0x", 20), false},
        {"secret.txt", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folder.find(c.path).has_value(), c.found);
    }
    EXPECT_FALSE(folder.writeText("\\levels\\..\\secret.txt", "gone"));
    EXPECT_EQ(dir.read("secret.txt"), "x");
    EXPECT_TRUE(GameFolder::isPlainName("map1-1.dat"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"})
        EXPECT_FALSE(GameFolder::isPlainName(bad)) << bad;
    // The longest name is still written, temporary file and all; a longer one
    // could not be.
    const std::string longest(GameFolder::kLongestName, 'x');
    EXPECT_TRUE(folder.writeText(longest, "x"));
    EXPECT_EQ(dir.read(longest), "x");
    EXPECT_FALSE(GameFolder::isPlainName(longest + "x"));
}

TEST(GameFolderTest, WritingReplacesTheExistingSpellingAtomically) {
    testing_support::TempDir dir;
    dir.write("Levels/Map1-1.DAT", "old\n");
    GameFolder folder(dir.path());
    ASSERT_TRUE(folder.writeLines("\\levels\\map1-1.dat", {"town", "0", "-5"}));
    EXPECT_EQ(dir.read("Levels/Map1-1.DAT"), "town\n0\n-5\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Levels" / "map1-1.dat"));

    ASSERT_TRUE(folder.copyFile("\\levels\\map1-1.dat", "\\saves\\map1-1.s1") ==
                false);  // no saves folder yet
    std::filesystem::create_directories(dir.path() / "saves");
    ASSERT_TRUE(folder.copyFile("\\levels\\map1-1.dat", "\\saves\\map1-1.s1"));
    EXPECT_EQ(dir.read("saves/map1-1.s1"), "town\n0\n-5\n");
    // Nothing temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "Levels"), {}), 1);
}

// The folders the game only reads are looked up once per game path, those it
// writes every time. Between two lookups a file that was found is removed and
// one that was missing appears: a remembered path does not see either change.
TEST(GameFolderTest, ReadOnlyFoldersAreLookedUpOncePerPath) {
    struct Case {
        std::string onDisk;  // the folder's spelling on disk; empty: the game folder
        std::string asked;   // the folder part of the game paths
        bool remembered;
    } cases[] = {
        {"pics", "\\pics\\", true},
        {"char", "\\CHAR\\", true},
        {"Sounds", "\\sounds\\", true},
        {"music", "/Music/", true},
        {"levels", "\\levels\\", false},
        {"saves", "\\saves\\", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        testing_support::TempDir dir;
        const std::string at = c.onDisk.empty() ? "" : c.onDisk + "/";
        const auto seen = dir.write(at + "Seen.dat", "x");
        GameFolder folder(dir.path());
        for (const char* name : {"Seen.dat", "sEEN.dat"})
            EXPECT_EQ(folder.find(c.asked + name), seen) << name;
        EXPECT_FALSE(folder.find(c.asked + "new.dat"));

        dir.remove(at + "Seen.dat");
        dir.write(at + "new.dat", "x");
        for (const char* name : {"Seen.dat", "sEEN.dat"}) {
            if (c.remembered)
                EXPECT_EQ(folder.find(c.asked + name), seen) << name;
            else
                EXPECT_FALSE(folder.find(c.asked + name)) << name;
        }
        EXPECT_EQ(folder.find(c.asked + "new.dat").has_value(), !c.remembered);

        // Writing through the game folder is seen at once, in any folder.
        ASSERT_TRUE(folder.writeText(c.asked + "new.dat", "y"));
        EXPECT_EQ(folder.find(c.asked + "new.dat"), dir.path() / (at + "new.dat"));
    }
}

TEST(GameFolderTest, AFailedWriteLeavesTheOldFileIntact) {
    testing_support::TempDir dir;
    dir.write("saves.drr", "EMPTY\nlevel1\n1\n");
    GameFolder folder(dir.path());
    std::string error;
    {
        // The disk fills up while the temporary file is written.
        auto script = testing_support::FaultScript::failing(1);
        EXPECT_FALSE(folder.writeText("saves.drr", "half", &error));
    }
    EXPECT_NE(error.find("saves.drr"), std::string::npos);
    EXPECT_EQ(dir.read("saves.drr"), "EMPTY\nlevel1\n1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A copy whose source is missing changes nothing either.
    EXPECT_FALSE(folder.copyFile("\\levels\\missing.mst", "saves.drr", &error));
    EXPECT_EQ(dir.read("saves.drr"), "EMPTY\nlevel1\n1\n");
}

// Another program plants links where the writers once put their temporary
// and kept files, at names anyone could foresee: a write still goes to the
// game folder and nowhere else.
TEST(GameFolderTest, ALinkPlantedAtAForeseeableNameDoesNotRedirectAWrite) {
    testing_support::TempDir dir, elsewhere;
    dir.write("saves.drr", "old table");
    dir.write("levels/a.dat", "old a");
    const auto outside = elsewhere.write("precious.dat", "precious");
    const std::string pid = std::to_string(::getpid());
    for (const std::string& name : {"saves.drr.tmp-" + pid, "levels/a.dat.tmp-" + pid + "-0",
                                    "levels/a.dat.old-" + pid + "-0"})
        std::filesystem::create_symlink(outside, dir.path() / name);
    GameFolder folder(dir.path());
    std::string error;
    EXPECT_TRUE(folder.writeText("saves.drr", "new table", &error)) << error;
    EXPECT_TRUE(folder.replaceFiles({{"\\levels\\a.dat", {}, "new a"}}, &error)) << error;
    EXPECT_EQ(dir.read("saves.drr"), "new table");
    EXPECT_EQ(dir.read("levels/a.dat"), "new a");
    EXPECT_EQ(elsewhere.read("precious.dat"), "precious");
}

// Every file the game reads as text has a size limit by its kind: a file at
// the limit is read, one byte more is refused before any of it is read, with
// the file named. Where the file lies and its name decide the kind, without
// regard to case.
TEST(GameFolderTest, EachKindOfTextFileIsReadUpToItsLimit) {
    struct Case {
        std::string gamePath, onDisk;
        const platform::SizeLimit& limit;
        std::string refusal;
    } cases[] = {
        {"\\levels\\map1-1.dat", "levels/map1-1.dat", platform::kRoomFileLimit,
         "the 256 KB a room file"},
        {"\\Levels\\map1-1.DA1", "levels/map1-1.da1", platform::kRoomFileLimit,
         "the 256 KB a room file"},
        {"\\saves\\map1-1.s3", "saves/map1-1.s3", platform::kRoomFileLimit,
         "the 256 KB a room file"},
        {"\\char\\shop2.sph", "char/shop2.sph", platform::kSpeechLimit, "the 256 KB a speech file"},
        {"FileL3.lst", "filel3.lst", platform::kListLimit, "the 256 KB a file list"},
        {"saves.drr", "saves.drr", platform::kSaveTableLimit, "the 64 KB the save table"},
        {"invlist.dat", "invlist.dat", platform::kInventoryListLimit,
         "the 16 KB the inventory list"},
        {"inv.dat", "inv.dat", platform::kAnyFileLimit, "the 64 MB a file of the game folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        testing_support::TempDir dir;
        const auto path = dir.write(c.onDisk, "x");
        GameFolder folder(dir.path());
        EXPECT_EQ(&GameFolder::sizeLimitFor(c.gamePath), &c.limit);
        std::string error;
        if (c.limit.bytes <= platform::kSpeechLimit.bytes) {
            std::filesystem::resize_file(path, c.limit.bytes);
            const auto text = folder.readText(c.gamePath, &error);
            ASSERT_TRUE(text) << error;
            EXPECT_EQ(text->size(), c.limit.bytes);
        }
        std::filesystem::resize_file(path, c.limit.bytes + 1);  // sparse: quick to make
        EXPECT_FALSE(folder.readListItems(c.gamePath, &error));
        EXPECT_EQ(error, "\"" + path.string() + "\" is larger than " + c.refusal + " may be");
    }
}

// Ends the run, failed, should a read it guards wait for longer than
// `seconds`: a read that waits on a named pipe for a writer waits forever.
class HangWatchdog {
public:
    explicit HangWatchdog(unsigned seconds) {
        std::signal(SIGALRM, onAlarm);
        ::alarm(seconds);
    }
    ~HangWatchdog() {
        ::alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

private:
    static void onAlarm(int) {
        constexpr char kSay[] = "HangWatchdog: a read of the game folder is waiting forever\n";
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, kSay, sizeof kSay - 1);
        std::_Exit(EXIT_FAILURE);
    }
};

// A named pipe or a folder where a room file, a list or a speech file should
// be is no file of the game: it is refused at once, by the lookup and by the
// reader itself (which may be given a path found before it was replaced),
// with the file named, and nothing waits for a writer that never comes.
TEST(GameFolderTest, OnlyARegularFileIsRead) {
    struct Kind {
        std::string gamePath, onDisk;
    } kinds[] = {
        {"\\levels\\map1-1.dat", "levels/map1-1.dat"},
        {"mainlst.lst", "mainlst.lst"},
        {"\\char\\shop.sph", "char/shop.sph"},
    };
    for (const Kind& k : kinds) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(k.gamePath + (pipe ? " a named pipe" : " a folder"));
            testing_support::TempDir dir;
            const auto path = dir.path() / k.onDisk;
            std::filesystem::create_directories(path.parent_path());
            if (pipe)
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            else
                std::filesystem::create_directory(path);
            GameFolder folder(dir.path());
            HangWatchdog watchdog(60);

            EXPECT_FALSE(folder.find(k.gamePath));
            std::string error;
            EXPECT_FALSE(folder.readText(k.gamePath, &error));
            EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
            error.clear();
            EXPECT_FALSE(
                platform::readWholeFile(path, GameFolder::sizeLimitFor(k.gamePath), &error));
            EXPECT_EQ(error, "cannot read \"" + path.string() + "\"");
        }
    }
}

}  // namespace

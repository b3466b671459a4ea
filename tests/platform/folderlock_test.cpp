// One game per folder: the lock on a folder is held by one process at a time
// and goes with the process that holds it, however that process ends.
#include "platform/folderlock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using platform::FolderLock;
using testing_support::lockInChild;

namespace {

// A process that takes the lock on `file` and keeps it until it is killed.
class Holder {
public:
    explicit Holder(const fs::path& file) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            FolderLock lock(file);
            const char held = lock.held() ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        if (pid_ > 0 && ::read(ready[0], &answer, 1) == 1) held_ = answer == 'y';
        ::close(ready[0]);
    }
    ~Holder() { kill(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool held() const { return held_; }
    // Ends the holder the way a crash does: no destructor, no cleanup.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(FolderLock, OneProcessAtATimeUntilTheHolderDies) {
    testing_support::TempDir dir;
    // The folder does not exist yet: the lock makes it.
    const fs::path folder = dir.path() / "data" / "korvath";
    {
        Holder first(folder);
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(lockInChild(folder), "busy");
        FolderLock here(folder);
        EXPECT_FALSE(here.held());
        EXPECT_TRUE(here.busy());
        EXPECT_EQ(here.error(), "");

        // Killed, the holder gives the lock back.
        first.kill();
        EXPECT_EQ(lockInChild(folder), "held");
    }
    // A holder that ends its lock gives it back too; another folder's lock
    // is another lock, also the folder above.
    {
        FolderLock here(folder);
        ASSERT_TRUE(here.held());
        EXPECT_EQ(lockInChild(dir.path() / "other"), "held");
        EXPECT_EQ(lockInChild(dir.path() / "data"), "held");
        EXPECT_EQ(lockInChild(folder), "busy");
    }
    EXPECT_EQ(lockInChild(folder), "held");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 0) << "no lock file is made";
}

// The lock is the folder's, not a name's: every name that leads to the folder
// meets the one lock, and nothing that takes a name in or beside it can hang,
// refuse or get around the lock.
TEST(FolderLock, EveryNameOfTheFolderMeetsTheOneLock) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / "korvath";
    fs::create_directories(folder / "levels");
    fs::create_directory_symlink(folder, dir.path() / "link");
    fs::create_directories(dir.path() / "xdg");
    fs::create_directory_symlink(folder, dir.path() / "xdg" / "korvath");
    // What an earlier release used as its lock file, now a trap: a FIFO that
    // would block an open for ever, inside and beside the folder.
    ASSERT_EQ(::mkfifo((folder / "korvath.lock").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir.path() / "korvath.lock").c_str(), 0644), 0);

    Holder first(folder);
    ASSERT_TRUE(first.held());
    for (const fs::path& name : {folder, dir.path() / "link", dir.path() / "xdg" / "korvath",
                                 folder / "levels" / "..", dir.path() / "link" / "."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lockInChild(name), "busy");
    }
    // The lock file gone: still one lock, for it never was one.
    fs::remove(folder / "korvath.lock");
    EXPECT_EQ(lockInChild(folder), "busy");
    first.kill();
    EXPECT_EQ(lockInChild(dir.path() / "link"), "held");
}

TEST(FolderLock, AFolderThatCannotBeMadeOrIsNoFolderIsAnError) {
    testing_support::TempDir dir;
    dir.write("blocked", "a file where the folder's parent would be");
    dir.write("file", "a file where the folder would be");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    for (const char* name : {"blocked/korvath", "file", "fifo", "dangling"}) {
        SCOPED_TRACE(name);
        FolderLock lock(dir.path() / name);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.busy());
        EXPECT_NE(lock.error().find(name), std::string::npos) << lock.error();
    }
}

}  // namespace

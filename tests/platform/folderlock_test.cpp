// One game per folder: the lock on a folder is held by one process at a time
// and goes with the process that holds it, however that process ends.
#include "platform/folderlock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/tempdir.h"

namespace fs = std::filesystem;
using platform::FolderLock;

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

// What taking the lock on `file` gives in a process of its own: "held",
// "busy" or "failed".
std::string lockInChild(const fs::path& file) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        FolderLock lock(file);
        ::_exit(lock.held() ? 0 : lock.busy() ? 1 : 2);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return "failed";
    const int code = WEXITSTATUS(status);
    return code == 0 ? "held" : code == 1 ? "busy" : "failed";
}

TEST(FolderLock, OneProcessAtATimeUntilTheHolderDies) {
    testing_support::TempDir dir;
    // The folder of the lock file does not exist yet: the lock makes it.
    const fs::path file = dir.path() / "data" / "korvath.lock";
    {
        Holder first(file);
        ASSERT_TRUE(first.held());
        EXPECT_EQ(lockInChild(file), "busy");
        FolderLock here(file);
        EXPECT_FALSE(here.held());
        EXPECT_TRUE(here.busy());
        EXPECT_EQ(here.error(), "");

        // Killed, the holder gives the lock back.
        first.kill();
        EXPECT_EQ(lockInChild(file), "held");
    }
    // A holder that ends its lock gives it back too; another folder's lock
    // is another lock.
    {
        FolderLock here(file);
        ASSERT_TRUE(here.held());
        EXPECT_EQ(lockInChild(dir.path() / "other.lock"), "held");
        EXPECT_EQ(lockInChild(file), "busy");
    }
    EXPECT_EQ(lockInChild(file), "held");
}

TEST(FolderLock, ALockFileThatCannotBeMadeIsAnError) {
    testing_support::TempDir dir;
    dir.write("blocked", "a file where the lock file's folder would be");
    fs::create_symlink(dir.path() / "elsewhere", dir.path() / "planted.lock");
    for (const char* name : {"blocked/korvath.lock", "planted.lock"}) {
        SCOPED_TRACE(name);
        FolderLock lock(dir.path() / name);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.busy());
        EXPECT_NE(lock.error().find(name), std::string::npos) << lock.error();
    }
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere")) << "a planted link is not followed";
}

}  // namespace

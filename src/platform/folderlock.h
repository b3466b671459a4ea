#pragma once
// One game per folder: while the game runs it holds an exclusive lock on one
// lock file for the folder it writes, so that a second start on the same
// folder is told and ends before it reads or writes anything there.
//
// The lock is an advisory flock(2) on an open file: it goes with the process,
// so a game that crashes or is killed never leaves its folder locked. The lock
// file itself stays; it holds nothing.
#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
public:
    // Takes the lock on `file`, making it (and its folder) when missing.
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not held because another process holds it.
    bool busy() const { return busy_; }
    // Not held for another reason: what failed.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string error_;
};

}  // namespace platform

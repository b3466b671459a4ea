#pragma once
// One game per folder: while the game runs it holds an exclusive lock on the
// folder it writes, so that a second start on the same folder is told and
// ends before it reads or writes anything there.
//
// The lock is an advisory flock(2) on the folder itself, opened as a folder:
// there is no lock file whose name could be taken by something else, and two
// names of one folder (a symbolic link, a bind mount) reach one lock. It goes
// with the process, so a game that crashes or is killed never leaves its
// folder locked.
#include <filesystem>
#include <string>

#include "platform/folderid.h"

namespace platform {

class FolderLock {
public:
    // Takes the lock on `folder`, making it (and the folders above it) when
    // missing. Links on the way are followed: the lock is the folder's.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not held because another process holds it.
    bool busy() const { return busy_; }
    // Not held for another reason: what failed first (a folder that could
    // not be made says why it could not, not that it is missing).
    const std::string& error() const { return error_; }
    // The folder locked, while the lock is held: the game writes into this
    // folder only, whatever its name comes to lead to later.
    const FolderId& folder() const { return folder_; }

private:
    // One try: opens the folder and locks it; false when the folder the name
    // leads to was replaced meanwhile, to be tried again.
    bool tryOnce(const std::filesystem::path& folder, const std::error_code& made);

    int fd_ = -1;
    FolderId folder_;
    bool busy_ = false;
    std::string error_;
};

}  // namespace platform

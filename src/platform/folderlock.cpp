#include "platform/folderlock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // A folder that is renamed and replaced between the open and the lock
    // would leave this process locking a folder that no longer has the name:
    // the lock is taken again on what the name leads to now. Three such races
    // in a row are no accident.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (tryOnce(folder, made)) return;
    error_ = "the folder " + quoted(folder) + " keeps being replaced";
}

bool FolderLock::tryOnce(const std::filesystem::path& folder, const std::error_code& made) {
    // Opened as a folder only, so nothing else at its name (a FIFO, a device)
    // is ever opened, and never blocking. Close-on-exec: a program the game
    // starts never holds the lock for it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Where the folder could not be made, that is the reason it cannot
        // be opened (a read-only disk, a folder the player may not write, a
        // link to a disk that is not mounted).
        const int failure = errno;
        struct stat at {};
        if (auto link = linkLeadingNowhere(folder))
            error_ = *link;
        else if (failure == ENOTDIR && ::lstat(folder.c_str(), &at) == 0 && !S_ISDIR(at.st_mode))
            error_ = quoted(folder) + ", the game folder, is not a folder";
        else if (made)
            error_ = "cannot make the game folder " + quoted(folder) + ": " + made.message();
        else
            error_ =
                "cannot open the game folder " + quoted(folder) + ": " + std::strerror(failure);
        return true;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int failure = errno;
        ::close(fd);
        busy_ = failure == EWOULDBLOCK;
        if (!busy_)
            error_ =
                "cannot lock the game folder " + quoted(folder) + ": " + std::strerror(failure);
        return true;
    }
    struct stat locked {
    }, named{};
    if (::fstat(fd, &locked) != 0 || ::stat(folder.c_str(), &named) != 0 ||
        locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    folder_ = {locked.st_dev, locked.st_ino};
    return true;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      folder_(other.folder_),
      busy_(other.busy_),
      error_(std::move(other.error_)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the folder gives the lock back
}

}  // namespace platform

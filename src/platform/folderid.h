#pragma once
// What a folder is, as the file system tells it apart from every other: its
// device and inode. Every name of one folder (a symbolic link to it, a bind
// mount of it) gives the same identity, so folders are compared by what they
// are, never by their names.
#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FolderId&) const = default;
};

// The identity of what `path` leads to, links followed; nullopt when nothing
// is there.
inline std::optional<FolderId> folderId(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}

}  // namespace platform

#pragma once
// What a folder is, as the file system tells it apart from every other: its
// device and inode. Every name of one folder (a symbolic link to it, a bind
// mount of it) gives the same identity, so folders are compared by what they
// are, never by their names.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// The identities of a folder and of every folder above it that exists, the
// nearest first, links followed: for a folder that is not there yet, those
// of the folders that would hold it.
std::vector<FolderId> folderChain(const std::filesystem::path& folder);

// Whether `folder` is one of `folders`, or lies inside one, however it is
// reached.
bool liesIn(const std::filesystem::path& folder, const std::vector<FolderId>& folders);

// The identities of `folder` and of the folders in it, links followed, each
// once, down to `depth` levels.
std::vector<FolderId> folderTree(const std::filesystem::path& folder, int depth);

// Where a symbolic link on the way to `folder` (the folder itself, or one
// above it) leads nowhere: "the folder "…" is a link to "…", which is not
// there" (or "which leads round in a loop", "which is not a folder", or
// "which cannot be reached: " and the system's reason, as "Permission
// denied"); nullopt when every link on the way leads to a folder.
std::optional<std::string> linkLeadingNowhere(const std::filesystem::path& folder);

}  // namespace platform

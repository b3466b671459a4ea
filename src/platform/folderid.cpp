/*
 * Tells folders apart by device and inode, not by name. folderChain climbs from a folder to the
 * top, keeping the identity of each level that exists; liesIn matches that chain against given
 * identities; folderTree gathers identities downward. linkLeadingNowhere walks a path from its top
 * down to the first link that does not end in a folder.
 */
#include "platform/folderid.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/gamefolder.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

std::vector<FolderId> folderChain(const fs::path& folder) {
    std::vector<FolderId> ids;
    std::error_code ec;
    // Resolves the links of the part that exists; when that fails, the path is only tidied
    // lexically, so a chain is still walked.
    fs::path at = fs::weakly_canonical(folder, ec);
    if (ec) at = folder.lexically_normal();
    for (;;) {
        if (auto id = folderId(at)) ids.push_back(*id);
        // "/" is its own parent, and a relative path runs out at empty. For "/a/b" the levels
        // checked are "/a/b", "/a" and "/", then the loop ends.
        if (at == at.parent_path() || at.empty()) break;
        at = at.parent_path();
    }
    return ids;
}

bool liesIn(const fs::path& folder, const std::vector<FolderId>& folders) {
    if (folders.empty()) return false;
    const auto chain = folderChain(folder);
    return std::find_first_of(chain.begin(), chain.end(), folders.begin(), folders.end()) !=
           chain.end();
}

namespace {

void addTree(const fs::path& folder, int depth, std::vector<FolderId>& ids) {
    const auto id = folderId(folder);
    // A folder already seen, under any name, ends the descent there, so a link back up never
    // loops.
    if (!id || std::find(ids.begin(), ids.end(), *id) != ids.end()) return;
    ids.push_back(*id);
    if (depth == 0) return;
    listFolder(folder, [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (entry.is_directory(ec)) addTree(entry.path(), depth - 1, ids);
        return true;
    });
}

}  // namespace

std::vector<FolderId> folderTree(const fs::path& folder, int depth) {
    std::vector<FolderId> ids;
    addTree(folder, depth, ids);
    return ids;
}

std::optional<std::string> linkLeadingNowhere(const fs::path& folder) {
    fs::path at;
    for (const fs::path& part : folder.lexically_normal()) {
        at /= part;
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) continue;
        struct stat st {};
        const bool there = ::stat(at.c_str(), &st) == 0;
        // errno is kept at once, before the later calls can change it.
        const int failure = there ? 0 : errno;
        if (there && S_ISDIR(st.st_mode)) continue;
        // Missing and looping are told as such; anything else (a folder on
        // the way closed to the player) by the system's own reason.
        const std::string why =
            there                                     ? "which is not a folder"
            : failure == ENOENT || failure == ENOTDIR ? "which is not there"
            : failure == ELOOP                        ? "which leads round in a loop"
                               : "which cannot be reached: " + std::string(std::strerror(failure));
        return "the folder " + quoted(at) + " is a link to " + quoted(fs::read_symlink(at, ec)) +
               ", " + why;
    }
    return std::nullopt;
}

}  // namespace platform

#include "platform/installedgame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// What the game writes, and so what the player's folder is completed with: the
// working room files, the save slots' copies and the save table, in the order
// they are copied (the table last: a new player's folder that has one is
// whole). A name "*" is every file of the folder, "*.ext" every file with
// that ending.
struct Written {
    std::string_view folder;  // empty: the game folder itself
    std::string_view name;
};
constexpr Written kWritten[] = {{"levels", "*.dat"}, {"saves", "*"}, {"", "saves.drr"}};

bool matches(std::string_view pattern, const std::string& lowerName) {
    if (pattern == "*") return true;
    if (pattern.substr(0, 1) == "*")
        return lowerName.size() > pattern.size() - 1 &&
               std::string_view(lowerName).substr(lowerName.size() - (pattern.size() - 1)) ==
                   pattern.substr(1);
    return lowerName == pattern;
}

// The names in `folder`, in lower case; nullopt when it cannot be listed.
std::optional<std::set<std::string>> lowerNames(const fs::path& folder) {
    std::set<std::string> names;
    const std::error_code ec = listFolder(folder, [&](const fs::directory_entry& entry) {
        names.insert(lower(entry.path().filename().string()));
        return true;
    });
    if (ec) return std::nullopt;
    return names;
}

// How far down the installed data's folders are taken: the data is a folder
// or two deep, and a link in it that leads far away is followed no further.
constexpr int kDataDepth = 4;

// Why a folder could not be made: a link on the way that leads nowhere, else
// what the system said.
std::string cannotMake(const fs::path& folder, const std::error_code& ec) {
    if (auto link = linkLeadingNowhere(folder)) return *link;
    return "cannot make " + quoted(folder) + ": " + ec.message();
}

// Why the player's folder `user` and the data folder `data`, whose folders
// are `dataFolders`, would meet; nullopt when they do not.
std::optional<std::string> playersFolderInData(const fs::path& data,
                                               const std::vector<FolderId>& dataFolders,
                                               const fs::path& user) {
    // The player's folder in the data (the data folder is the first of its
    // folders), or the data in the player's folder.
    const bool userInData = liesIn(user, dataFolders);
    const auto userId = folderId(user);
    if (!userInData && !(userId && liesIn(data, {*userId}))) return std::nullopt;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(user, ec)))
        return "the player's folder " + quoted(user) + " is a link to " +
               quoted(fs::read_symlink(user, ec)) + ", which " +
               (userInData ? "is, or lies inside, a folder of the game's data folder "
                           : "holds the game's data folder ") +
               quoted(data) +
               ": the game would write into its own data. Make it a folder of its own";
    return "the player's folder " + quoted(user) + " and the game's data folder " + quoted(data) +
           " are one folder, or one lies inside the other: the game would write into its own "
           "data. Set XDG_DATA_HOME to another folder";
}

// Why the data folder `data` cannot be played: it is missing, it is no
// folder, or it or a folder on the way is closed to the player (an install
// made under a strict umask), named with the system's reason; nullopt when
// it can be read. A program that knows of no data folder has none.
std::optional<std::string> unreadableData(const fs::path& data, bool known) {
    const std::string named = "the game's data folder " + quoted(data);
    struct stat st {};
    const bool there = known && ::stat(data.c_str(), &st) == 0;
    const int failure = !known ? ENOENT : there ? 0 : errno;
    if (failure == ENOENT || failure == ENOTDIR) return named + " is missing";
    if (failure != 0 && failure != EACCES)
        return named + " cannot be read: " + std::strerror(failure);
    if (there && !S_ISDIR(st.st_mode)) return named + " is not a folder";
    if (there && ::access(data.c_str(), R_OK | X_OK) == 0) return std::nullopt;
    // Closed to the player: the first folder on the way that may not be
    // entered, else the data folder itself.
    fs::path closed;
    for (const fs::path& part : data) {
        closed /= part;
        if (closed != data && ::access(closed.c_str(), X_OK) != 0) break;
    }
    return named + " cannot be read: the folder " + quoted(closed) +
           " is closed to this user (Permission denied)";
}

}  // namespace

fs::path programFolder() {
    std::error_code ec;
    fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : binary.parent_path();
}

fs::path userDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "korvath";
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "korvath";
    return {};
}

bool foldersMeet(const fs::path& a, const fs::path& b) {
    // `inner` is `outer` or lies inside it when `outer` exists and is `inner`
    // or one of the folders above it.
    auto within = [](const fs::path& inner, const fs::path& outer) {
        const auto id = folderId(outer);
        return id && liesIn(inner, {*id});
    };
    return within(a, b) || within(b, a);
}

bool isBuildFolder(const fs::path& program) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(program / kBuildMark, ec));
}

std::optional<GamePlace> findGame(const fs::path& program, const fs::path& installedData,
                                  const fs::path& user, std::string* error) {
    // A build's staged folder is played in place, wherever it was copied.
    // Any other program is installed: a folder of the player's named
    // "levels" in the folder of his programs makes no game folder of it.
    if (isBuildFolder(program)) return GamePlace{GameFolder(program), program / "res", {}};
    const fs::path data = (program / installedData).lexically_normal();
    if (auto why = unreadableData(data, !installedData.empty())) {
        setError(error, *why);
        return std::nullopt;
    }
    if (user.empty()) {
        setError(error,
                 "cannot tell where to keep the game's files: neither XDG_DATA_HOME nor "
                 "HOME is set to an absolute path");
        return std::nullopt;
    }
    // The data's folders are taken once, before anything is made: every
    // check from here on, up to the game's last write, uses them.
    std::vector<FolderId> dataFolders = folderTree(data, kDataDepth);
    if (auto meet = playersFolderInData(data, dataFolders, user)) {
        setError(error, *meet);
        return std::nullopt;
    }
    GamePlace place{GameFolder(data, user), data / "res", data};
    place.folder.neverWriteInto(std::move(dataFolders));
    return place;
}

std::optional<fs::path> writtenFolderInData(const std::vector<FolderId>& dataFolders,
                                            const fs::path& user) {
    std::vector<fs::path> folders = writtenFolders(user);
    folders.insert(folders.begin(), user);
    for (const fs::path& folder : folders)
        if (liesIn(folder, dataFolders)) return folder;
    return std::nullopt;
}

bool prepareGame(const GamePlace& game, std::string* error) {
    if (game.data.empty()) return true;
    if (auto folder = writtenFolderInData(game.folder.dataFolders(), game.folder.root())) {
        setError(error, "the folder " + quoted(*folder) +
                            ", where the game keeps the player's files, is a folder of the "
                            "game's data folder " +
                            quoted(game.data) +
                            " or lies inside one, reached through a link or a mount: the game "
                            "would write into its own data. Make it a folder of its own");
        return false;
    }
    // A link that leads nowhere (a disk not mounted) is told before anything
    // is copied, so a refused start leaves the player's folder as it was.
    // So is a name the game keeps as a folder taken by something else (a
    // file named "saves"), where no folder of that name, in any spelling, is.
    for (const fs::path& folder : writtenFolders(game.folder.root())) {
        if (auto link = linkLeadingNowhere(folder)) {
            setError(error, *link);
            return false;
        }
        std::error_code ec;
        if (!fs::is_directory(folder, ec) &&
            !findFolder(game.folder.root(), folder.filename().string())) {
            setError(error,
                     quoted(folder) + ", where the game keeps the player's files, is not a folder");
            return false;
        }
    }
    return completeUserFolder(game.data, game.folder.root(), error);
}

bool completeUserFolder(const fs::path& data, const fs::path& user, std::string* error) {
    std::error_code ec;
    fs::create_directories(user, ec);
    if (ec) {
        setError(error, cannotMake(user, ec));
        return false;
    }
    for (const Written& w : kWritten) {
        fs::path from = data, into = user;
        if (!w.folder.empty()) {
            auto found = findFolder(data, std::string(w.folder));
            if (!found) continue;
            from = *found;
            if (auto own = findFolder(user, std::string(w.folder))) {
                into = *own;
            } else {
                into = user / found->filename();
                fs::create_directory(into, ec);
                if (ec) {
                    setError(error, cannotMake(into, ec));
                    return false;
                }
            }
        }
        const auto there = lowerNames(into);
        if (!there) {
            setError(error, "cannot read " + quoted(into));
            return false;
        }
        bool copied = true;
        const std::error_code listed = listFolder(from, [&](const fs::directory_entry& entry) {
            const std::string name = entry.path().filename().string();
            const std::string lowerName = lower(name);
            std::error_code kind;
            if (!matches(w.name, lowerName) || there->count(lowerName) ||
                !entry.is_regular_file(kind))
                return true;
            auto bytes = readWholeFile(entry.path());
            if (!bytes) {
                setError(error, "cannot read " + quoted(entry.path()));
                return copied = false;
            }
            return copied = atomicWrite(into / name, *bytes, error);
        });
        if (!copied) return false;
        if (listed) {
            setError(error, "cannot read " + quoted(from) + ": " + listed.message());
            return false;
        }
    }
    return true;
}

}  // namespace platform

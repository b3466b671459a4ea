#include "platform/installedgame.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <string_view>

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
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(lower(it->path().filename().string()));
    if (ec) return std::nullopt;
    return names;
}

// The identities of a folder and of every folder above it that exists, the
// nearest first: for a folder that is not there yet, those of the folders
// that would hold it.
std::vector<FolderId> identities(const fs::path& folder) {
    std::vector<FolderId> ids;
    std::error_code ec;
    fs::path at = fs::weakly_canonical(folder, ec);
    if (ec) at = folder.lexically_normal();
    for (;;) {
        if (auto id = folderId(at)) ids.push_back(*id);
        if (at == at.parent_path() || at.empty()) break;
        at = at.parent_path();
    }
    return ids;
}

// The identities of the data folder and of the folders in it, links
// followed, each once. The data is a few folders deep; a link in it that
// leads far away is not followed further than that.
void dataFolders(const fs::path& folder, int depth, std::vector<FolderId>& ids) {
    const auto id = folderId(folder);
    if (!id || std::find(ids.begin(), ids.end(), *id) != ids.end()) return;
    ids.push_back(*id);
    if (depth == 0) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) dataFolders(it->path(), depth - 1, ids);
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
        if (!id) return false;
        const auto ids = identities(inner);
        return std::find(ids.begin(), ids.end(), *id) != ids.end();
    };
    return within(a, b) || within(b, a);
}

std::optional<GamePlace> findGame(const fs::path& program, const fs::path& installedData,
                                  const fs::path& user, std::string* error) {
    std::error_code ec;
    // An installed game's data folder, where there is one, is played whatever
    // else lies beside the program: a player's own folder named "levels" in
    // the folder of his programs makes no game folder of it.
    const fs::path data = (program / installedData).lexically_normal();
    const bool installed = !installedData.empty() && fs::is_directory(data, ec);
    if (!installed && fs::is_directory(program / "levels", ec))
        return GamePlace{GameFolder(program), program / "res", {}};
    if (!installed) {
        setError(error, "the game's data folder " + quoted(data) + " is missing");
        return std::nullopt;
    }
    if (user.empty()) {
        setError(error,
                 "cannot tell where to keep the game's files: neither XDG_DATA_HOME nor "
                 "HOME is set to an absolute path");
        return std::nullopt;
    }
    if (foldersMeet(data, user)) {
        setError(error, "the player's folder " + quoted(user) + " and the game's data folder " +
                            quoted(data) +
                            " are one folder, or one lies inside the other: the game would "
                            "write into its own data. Set XDG_DATA_HOME to another folder");
        return std::nullopt;
    }
    return GamePlace{GameFolder(data, user), data / "res", data};
}

std::optional<fs::path> writtenFolderInData(const fs::path& data, const fs::path& user) {
    std::vector<FolderId> ids;
    dataFolders(data, 4, ids);
    std::vector<fs::path> folders = writtenFolders(user);
    folders.insert(folders.begin(), user);
    for (const fs::path& folder : folders) {
        const auto chain = identities(folder);
        if (std::find_first_of(chain.begin(), chain.end(), ids.begin(), ids.end()) != chain.end())
            return folder;
    }
    return std::nullopt;
}

bool prepareGame(const GamePlace& game, std::string* error) {
    if (game.data.empty()) return true;
    if (auto folder = writtenFolderInData(game.data, game.folder.root())) {
        setError(error, "the folder " + quoted(*folder) +
                            ", where the game keeps the player's files, is a folder of the "
                            "game's data folder " +
                            quoted(game.data) +
                            " or lies inside one, reached through a link or a mount: the game "
                            "would write into its own data. Make it a folder of its own");
        return false;
    }
    return completeUserFolder(game.data, game.folder.root(), error);
}

bool completeUserFolder(const fs::path& data, const fs::path& user, std::string* error) {
    std::error_code ec;
    fs::create_directories(user, ec);
    if (ec) {
        setError(error, "cannot make \"" + user.string() + "\": " + ec.message());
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
                    setError(error, "cannot make \"" + into.string() + "\": " + ec.message());
                    return false;
                }
            }
        }
        const auto there = lowerNames(into);
        if (!there) {
            setError(error, "cannot read \"" + into.string() + "\"");
            return false;
        }
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            const std::string name = entry.path().filename().string();
            const std::string lowerName = lower(name);
            if (!matches(w.name, lowerName) || there->count(lowerName) ||
                !entry.is_regular_file(ec))
                continue;
            auto bytes = readWholeFile(entry.path());
            if (!bytes) {
                setError(error, "cannot read \"" + entry.path().string() + "\"");
                return false;
            }
            if (!atomicWrite(into / name, *bytes, error)) return false;
        }
        if (ec) {
            setError(error, "cannot read \"" + from.string() + "\": " + ec.message());
            return false;
        }
    }
    return true;
}

}  // namespace platform

#include "platform/installedgame.h"

#include <set>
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

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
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

std::optional<GamePlace> findGame(const fs::path& program, const fs::path& installedData,
                                  const fs::path& user, std::string* error) {
    std::error_code ec;
    const fs::path data = program / installedData;
    if (fs::is_directory(program / "levels", ec) || installedData.empty() ||
        !fs::is_directory(data, ec))
        return GamePlace{GameFolder(program), program / "res", {}, program / "korvath.lock"};
    if (user.empty()) {
        setError(error,
                 "cannot tell where to keep the game's files: neither XDG_DATA_HOME nor "
                 "HOME is set to an absolute path");
        return std::nullopt;
    }
    return GamePlace{GameFolder(data, user), data / "res", data,
                     user.parent_path() / (user.filename().string() + ".lock")};
}

bool prepareGame(const GamePlace& game, std::string* error) {
    return game.data.empty() || completeUserFolder(game.data, game.folder.root(), error);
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

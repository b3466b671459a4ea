#include "platform/installedgame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <unistd.h>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// What the game writes, and so what the player's folder starts with: the
// working room files, the save slots' copies and the save table. A name "*"
// is every file of the folder, "*.ext" every file with that ending.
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

// Copies the written files of `data` into `to`, keeping the data's spelling.
bool copyWritten(const fs::path& data, const fs::path& to, std::string* error) {
    std::error_code ec;
    for (const Written& w : kWritten) {
        fs::path from = data, into = to;
        if (!w.folder.empty()) {
            bool found = false;
            for (const auto& entry : fs::directory_iterator(data, ec)) {
                const std::string name = entry.path().filename().string();
                if (lower(name) == w.folder && entry.is_directory(ec)) {
                    from = entry.path();
                    into = to / name;
                    found = true;
                }
            }
            if (!found) continue;
            fs::create_directory(into, ec);
            if (ec) {
                setError(error, "cannot make \"" + into.string() + "\": " + ec.message());
                return false;
            }
        }
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            const std::string name = entry.path().filename().string();
            if (!matches(w.name, lower(name)) || !entry.is_regular_file(ec)) continue;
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

}  // namespace

fs::path programFolder() {
    std::error_code ec;
    fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : binary.parent_path();
}

fs::path userDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "korvath";
    if (home && *home) return fs::path(home) / ".local" / "share" / "korvath";
    return {};
}

std::optional<GamePlace> findGame(const fs::path& program, const fs::path& installedData,
                                  const fs::path& user, std::string* error) {
    std::error_code ec;
    const fs::path data = program / installedData;
    if (fs::is_directory(program / "levels", ec) || installedData.empty() ||
        !fs::is_directory(data, ec))
        return GamePlace{GameFolder(program), program / "res"};
    if (user.empty()) {
        setError(error,
                 "cannot tell where to keep the game's files: neither XDG_DATA_HOME nor "
                 "HOME is set");
        return std::nullopt;
    }
    if (!makeUserFolder(data, user, error)) return std::nullopt;
    return GamePlace{GameFolder(data, user), data / "res"};
}

bool makeUserFolder(const fs::path& data, const fs::path& user, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(user, ec)) return true;
    const fs::path parent = user.parent_path();
    const std::string partial = user.filename().string() + ".partial-";
    fs::create_directories(parent, ec);
    // What an interrupted first start left behind.
    for (const auto& entry : fs::directory_iterator(parent, ec))
        if (entry.path().filename().string().rfind(partial, 0) == 0)
            fs::remove_all(entry.path(), ec);

    const fs::path fresh = parent / (partial + std::to_string(::getpid()));
    ec.clear();
    fs::create_directories(fresh, ec);
    if (ec) {
        setError(error, "cannot make \"" + fresh.string() + "\": " + ec.message());
        return false;
    }
    if (!copyWritten(data, fresh, error)) {
        fs::remove_all(fresh, ec);
        return false;
    }
    if (std::rename(fresh.c_str(), user.c_str()) != 0) {
        const int failure = errno;
        fs::remove_all(fresh, ec);
        if (fs::is_directory(user, ec)) return true;  // another start was quicker
        setError(error, "cannot make \"" + user.string() + "\": " + std::strerror(failure));
        return false;
    }
    return true;
}

}  // namespace platform

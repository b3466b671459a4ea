#include "platform/gamefolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The folders the game never writes to.
constexpr std::string_view kReadOnlyFolders[] = {"pics", "char", "sounds", "music"};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The subfolder `name` of `root`, matched without regard to case.
std::optional<fs::path> findFolder(const fs::path& root, const std::string& name) {
    std::error_code ec;
    fs::path exact = root / name;
    if (fs::is_directory(exact, ec)) return exact;
    const std::string want = lower(name);
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.is_directory(ec) && lower(entry.path().filename().string()) == want)
            return entry.path();
    }
    return std::nullopt;
}

}  // namespace

GameFolder::GameFolder(fs::path root) : roots_{std::move(root)} {}

GameFolder::GameFolder(fs::path readOnly, fs::path writable)
    : roots_{std::move(writable), std::move(readOnly)} {}

bool GameFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

std::optional<GameFolder::Parts> GameFolder::split(std::string_view gamePath) {
    // "\folder\name", "folder\name" or "name"; either slash separates.
    std::vector<std::string_view> parts;
    size_t pos = 0;
    if (!gamePath.empty() && (gamePath[0] == '\\' || gamePath[0] == '/')) pos = 1;
    while (true) {
        size_t end = gamePath.find_first_of("\\/", pos);
        if (end == std::string_view::npos) {
            parts.push_back(gamePath.substr(pos));
            break;
        }
        parts.push_back(gamePath.substr(pos, end - pos));
        pos = end + 1;
    }
    if (parts.size() > 2) return std::nullopt;
    for (auto p : parts)
        if (!isPlainName(p)) return std::nullopt;
    if (parts.size() == 1) return Parts{"", std::string(parts[0])};
    return Parts{std::string(parts[0]), std::string(parts[1])};
}

bool GameFolder::isReadOnlyFolder(std::string_view folder) {
    const std::string name = lower(folder);
    for (std::string_view f : kReadOnlyFolders)
        if (name == f) return true;
    return false;
}

std::optional<fs::path> GameFolder::findIn(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec)) return exact;
    const std::string want = lower(name);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (lower(entry.path().filename().string()) == want && entry.is_regular_file(ec))
            return entry.path();
    }
    return std::nullopt;
}

std::optional<fs::path> GameFolder::lookUp(const Parts& parts) const {
    for (const fs::path& root : roots_) {
        std::optional<fs::path> dir = root;
        if (!parts.folder.empty()) dir = findFolder(root, parts.folder);
        if (!dir) continue;
        if (auto file = findIn(*dir, parts.name)) return file;
    }
    return std::nullopt;
}

std::optional<fs::path> GameFolder::find(std::string_view gamePath) const {
    if (auto seen = remembered_.find(gamePath); seen != remembered_.end()) return seen->second;
    auto parts = split(gamePath);
    if (!parts) return std::nullopt;
    auto file = lookUp(*parts);
    if (isReadOnlyFolder(parts->folder)) remembered_.emplace(gamePath, file);
    return file;
}

std::optional<fs::path> GameFolder::target(std::string_view gamePath) const {
    auto parts = split(gamePath);
    if (!parts) return std::nullopt;
    const fs::path& root = roots_.front();
    fs::path dir = root;
    if (!parts->folder.empty()) {  // keep the spelling of an existing folder
        auto folder = findFolder(root, parts->folder);
        if (!folder) return root / parts->folder / parts->name;
        dir = *folder;
    }
    return findIn(dir, parts->name).value_or(dir / parts->name);
}

std::optional<std::string> GameFolder::readText(std::string_view gamePath,
                                                std::string* error) const {
    auto path = find(gamePath);
    if (!path) {
        setError(error, "cannot find \"" + std::string(gamePath) + "\" in the game folder");
        return std::nullopt;
    }
    auto text = readWholeFile(*path);
    if (!text) setError(error, "cannot read \"" + path->string() + "\"");
    return text;
}

std::optional<std::vector<ListItem>> GameFolder::readListItems(std::string_view gamePath,
                                                               std::string* error) const {
    auto text = readText(gamePath, error);
    if (!text) return std::nullopt;
    return splitListItems(*text);
}

std::optional<std::vector<std::string>> GameFolder::readLines(std::string_view gamePath,
                                                              std::string* error) const {
    auto text = readText(gamePath, error);
    if (!text) return std::nullopt;
    return splitLines(*text);
}

bool GameFolder::writeText(std::string_view gamePath, std::string_view text,
                           std::string* error) const {
    auto path = target(gamePath);
    if (!path) {
        // Appended, not "\"" + std::string(...): GCC 12 at -O3 warns falsely
        // (-Wrestrict) on a literal plus a temporary string.
        setError(error, std::string("\"").append(gamePath).append("\" is not a plain file name"));
        return false;
    }
    if (!atomicWrite(*path, text, error)) return false;
    // What was remembered of a folder the game does not write may be out of date now.
    if (isReadOnlyFolder(split(gamePath)->folder)) remembered_.clear();
    return true;
}

bool GameFolder::writeLines(std::string_view gamePath, const std::vector<std::string>& values,
                            std::string* error) const {
    return writeText(gamePath, joinLines(values), error);
}

bool GameFolder::copyFile(std::string_view fromGamePath, std::string_view toGamePath,
                          std::string* error) const {
    auto text = readText(fromGamePath, error);
    if (!text) return false;
    return writeText(toGamePath, *text, error);
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

namespace {

// Writes bytes to `tmp`, flushed to the disk; on a fault the file is removed
// and the error names `target`, the file the bytes were meant for.
bool writeTemporary(const fs::path& tmp, const fs::path& target, std::string_view bytes,
                    std::string* error) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, "cannot write \"" + target.string() + "\": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    int savedErrno = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        setError(error, "cannot write \"" + target.string() + "\": " + std::strerror(savedErrno));
    }
    return ok;
}

fs::path temporaryFor(const fs::path& target, const std::string& tag = {}) {
    fs::path tmp = target;
    tmp += ".tmp-" + std::to_string(::getpid()) + tag;
    return tmp;
}

}  // namespace

bool GameFolder::copyFiles(const std::vector<std::pair<std::string, std::string>>& fromTo,
                           std::string* error) const {
    struct Pending {
        fs::path tmp, target;
    };
    std::vector<Pending> pending;
    auto discard = [&pending] {
        for (const Pending& p : pending) ::unlink(p.tmp.c_str());
    };
    for (size_t k = 0; k < fromTo.size(); ++k) {
        const auto& [from, to] = fromTo[k];
        auto text = readText(from, error);
        if (!text) {
            discard();
            return false;
        }
        auto path = target(to);
        std::error_code ec;
        if (!path || fs::is_directory(*path, ec)) {
            setError(error, path ? "cannot write \"" + path->string() + "\": a folder stands there"
                                 : "\"" + to + "\" is not a plain file name");
            discard();
            return false;
        }
        Pending p{temporaryFor(*path, "-" + std::to_string(k)), *path};
        if (!writeTemporary(p.tmp, p.target, *text, error)) {
            discard();
            return false;
        }
        pending.push_back(std::move(p));
    }
    for (size_t k = 0; k < pending.size(); ++k) {
        if (std::rename(pending[k].tmp.c_str(), pending[k].target.c_str()) == 0) continue;
        const int savedErrno = errno;
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(k));
        discard();
        setError(error, "cannot put \"" + pending.front().target.string() +
                            "\" in place: " + std::strerror(savedErrno) + "; the " +
                            std::to_string(k) + " files before it were replaced");
        return false;
    }
    return true;
}

bool atomicWrite(const fs::path& target, std::string_view bytes, std::string* error) {
    const fs::path tmp = temporaryFor(target);
    if (!writeTemporary(tmp, target, bytes, error)) return false;
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        const int savedErrno = errno;
        ::unlink(tmp.c_str());
        setError(error, "cannot write \"" + target.string() + "\": " + std::strerror(savedErrno));
        return false;
    }
    return true;
}

}  // namespace platform

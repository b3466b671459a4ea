#include "platform/gamefolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"
#include "platform/writefaults.h"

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
    if (name.empty() || name == "." || name == ".." || name.size() > kLongestName) return false;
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
    return readWholeFile(*path, sizeLimitFor(gamePath), error);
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

const SizeLimit& GameFolder::sizeLimitFor(std::string_view gamePath) {
    // Where a file lies ("" for the game folder itself) and its name: "*" is
    // any name, "*.ext" any name with that ending.
    struct Kind {
        std::string_view folder, name;
        const SizeLimit& limit;
    };
    static constexpr Kind kKinds[] = {
        {"levels", "*", kRoomFileLimit},    {"saves", "*", kRoomFileLimit},
        {"char", "*.sph", kSpeechLimit},    {"", "*.lst", kListLimit},
        {"", "saves.drr", kSaveTableLimit}, {"", "invlist.dat", kInventoryListLimit}};
    const auto parts = split(gamePath);
    if (!parts) return kAnyFileLimit;
    const std::string folder = lower(parts->folder), name = lower(parts->name);
    for (const Kind& k : kKinds) {
        const bool named =
            k.name.front() == '*' ? name.ends_with(k.name.substr(1)) : name == k.name;
        if (k.folder == folder && named) return k.limit;
    }
    return kAnyFileLimit;
}

std::string largerThan(const SizeLimit& limit) {
    const uint64_t kb = 1024, mb = 1024 * 1024;
    const std::string size = limit.bytes % mb == 0   ? std::to_string(limit.bytes / mb) + " MB"
                             : limit.bytes % kb == 0 ? std::to_string(limit.bytes / kb) + " KB"
                                                     : std::to_string(limit.bytes) + " bytes";
    return "is larger than the " + size + " " + limit.kind + " may be";
}

namespace {

// A file opened for reading, closed when it goes.
struct OpenFile {
    int fd;
    explicit OpenFile(const fs::path& path)
        // Never waits on a named pipe or a device that was put where a file should be.
        : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The size of a regular file; nullopt for anything else.
    std::optional<uint64_t> size() const {
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<uint64_t>(st.st_size);
    }

    // Reads into `out` until the end of the file or until `out` holds `most`
    // bytes; false on a read error. `expected` is how much there should be.
    bool readUpTo(std::string& out, size_t most, size_t expected) const {
        // Room for what is expected and one byte more, so that the end of
        // the file is seen without growing the buffer.
        out.clear();
        out.resize(std::min(most, std::max<size_t>(expected + 1, 4096)));
        size_t done = 0;
        while (done < most) {
            if (done == out.size()) out.resize(std::min(most, out.size() * 2));
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
        return true;
    }
};

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& path, const SizeLimit& limit,
                                         std::string* error) {
    const OpenFile file(path);
    const std::optional<uint64_t> size = file.size();
    bool tooLarge = size && *size > limit.bytes;
    if (size && !tooLarge) {
        // One byte more than the limit tells a file that grew past it since.
        const size_t most = static_cast<size_t>(limit.bytes) + 1;
        std::string text;
        if (file.readUpTo(text, most, static_cast<size_t>(*size))) {
            if (text.size() < most) return text;
            tooLarge = true;
        }
    }
    if (tooLarge)
        setError(error, "\"" + path.string() + "\" " + largerThan(limit));
    else
        setError(error, "cannot read \"" + path.string() + "\"");
    return std::nullopt;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    return readWholeFile(path, kAnyFileLimit);
}

std::optional<std::string> readFileStart(const fs::path& path, size_t bytes, uint64_t& fileSize) {
    const OpenFile file(path);
    const std::optional<uint64_t> size = file.size();
    std::string start;
    if (!size ||
        !file.readUpTo(start, bytes, static_cast<size_t>(std::min<uint64_t>(*size, bytes))))
        return std::nullopt;
    fileSize = std::max<uint64_t>(*size, start.size());
    return start;
}

namespace {

// The hook of the innermost WriteFaults guard; the game never sets one.
const WriteFaultHook* gFaultHook = nullptr;

// 0, or the errno a test makes this step fail with.
int injectedFault(WriteStep step, const fs::path& target) {
    return gFaultHook ? (*gFaultHook)(step, target) : 0;
}

std::string cannotWrite(const fs::path& target, int err) {
    return "cannot write \"" + target.string() + "\": " + std::strerror(err);
}

// Writes bytes to `tmp`, flushed to the disk; on a fault the file is removed
// and the error names `target`, the file the bytes were meant for.
bool writeTemporary(const fs::path& tmp, const fs::path& target, std::string_view bytes,
                    std::string* error) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, cannotWrite(target, errno));
        return false;
    }
    // A fault a test asks for strikes where a full disk would: with the
    // temporary file made and not yet written whole.
    int savedErrno = injectedFault(WriteStep::Temporary, target);
    bool ok = savedErrno == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            savedErrno = errno;
        } else {
            done += static_cast<size_t>(n);
        }
    }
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
        setError(error, cannotWrite(target, savedErrno));
    }
    return ok;
}

// rename(2) as one step of writing `target`; on a fault errno says why.
bool renameStep(WriteStep step, const fs::path& from, const fs::path& to, const fs::path& target) {
    if (const int err = injectedFault(step, target)) {
        errno = err;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// A name beside `target` for a file of our own: "<target>.<kind>-<pid><tag>".
fs::path sideFile(const fs::path& target, const char* kind, const std::string& tag = {}) {
    fs::path side = target;
    side += std::string(".") + kind + "-" + std::to_string(::getpid()) + tag;
    return side;
}

fs::path temporaryFor(const fs::path& target, const std::string& tag = {}) {
    return sideFile(target, "tmp", tag);
}

// A file of a batch on its way into place.
struct Pending {
    fs::path target, tmp;
    fs::path kept;  // the old file's second name while it is replaced; empty: none kept
    bool existed = false;
};

// Errors of link(2) that mean the file system has no second names for a file.
bool noSecondNames(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

// Keeps the old file at the target under a second name, so that it can be
// put back should a later file of the batch fail. A target that does not
// exist needs nothing kept. Where the file system has no second names for a
// file, a copy of the old contents does instead.
bool keepOld(Pending& p, size_t k, std::string* error) {
    std::error_code ec;
    p.existed = fs::exists(fs::symlink_status(p.target, ec));
    if (!p.existed) return true;
    p.kept = sideFile(p.target, "old", "-" + std::to_string(k));
    ::unlink(p.kept.c_str());  // left by a run with this process number that did not finish
    int err = injectedFault(WriteStep::KeepOld, p.target);
    if (err == 0 && ::link(p.target.c_str(), p.kept.c_str()) == 0) return true;
    if (err == 0) err = errno;
    if (noSecondNames(err)) {
        auto old = readWholeFile(p.target);
        if (old && writeTemporary(p.kept, p.kept, *old, error)) return true;
        if (!old) setError(error, "cannot read \"" + p.target.string() + "\"");
    } else {
        setError(error, "cannot keep the old \"" + p.target.string() +
                            "\" while it is replaced: " + std::strerror(err));
    }
    p.kept.clear();
    return false;
}

// After a failed rename: every target before it gets its old file back
// (or, if it did not exist, is removed again). The targets that could not
// be put back, each with why; empty when every one was.
std::vector<std::string> putBack(const std::vector<Pending>& replaced) {
    std::vector<std::string> stuck;
    for (auto p = replaced.rbegin(); p != replaced.rend(); ++p) {
        int err = injectedFault(WriteStep::PutBack, p->target);
        if (err == 0 && p->existed && std::rename(p->kept.c_str(), p->target.c_str()) != 0)
            err = errno;
        // A batch naming a file twice has put it back already: renaming a
        // second name of the same file does nothing, and a new file is gone.
        if (err == 0 && p->existed) ::unlink(p->kept.c_str());
        if (err == 0 && !p->existed && ::unlink(p->target.c_str()) != 0 && errno != ENOENT)
            err = errno;
        if (err == 0) continue;
        stuck.push_back("\"" + p->target.string() + "\" (" +
                        (p->existed ? "its old contents are in \"" + p->kept.string() + "\""
                                    : std::string("it did not exist before")) +
                        "): " + std::strerror(err));
    }
    return stuck;
}

// What a batch that failed after `replaced` renames left, for its error.
std::string afterPutBack(size_t replaced, const std::vector<std::string>& stuck) {
    if (stuck.empty() && replaced == 0) return "; nothing was changed";
    if (stuck.empty() && replaced == 1)
        return "; the file already in place was put back, so nothing was changed";
    if (stuck.empty())
        return "; the " + std::to_string(replaced) +
               " files already in place were put back, so nothing was changed";
    std::string left =
        "; putting back the files before it failed too, and these hold their new contents:";
    for (const std::string& s : stuck) left += " " + s + ";";
    left.pop_back();
    return left;
}

}  // namespace

WriteFaults::WriteFaults(WriteFaultHook hook) : hook_(std::move(hook)), outer_(gFaultHook) {
    gFaultHook = &hook_;
}

WriteFaults::~WriteFaults() {
    gFaultHook = outer_;
}

bool GameFolder::replaceFiles(const std::vector<Replacement>& batch, std::string* error,
                              bool* partlyDone) const {
    if (partlyDone) *partlyDone = false;
    std::vector<Pending> pending;
    // Nothing is in place yet: nothing has changed, and nothing of ours stays.
    auto giveUp = [&pending] {
        for (const Pending& p : pending) {
            ::unlink(p.tmp.c_str());
            if (!p.kept.empty()) ::unlink(p.kept.c_str());
        }
        return false;
    };

    for (size_t k = 0; k < batch.size(); ++k) {
        const Replacement& r = batch[k];
        std::optional<std::string> read;
        if (!r.from.empty() && !(read = readText(r.from, error))) return giveUp();
        auto path = target(r.to);
        std::error_code ec;
        if (!path || fs::is_directory(*path, ec)) {
            setError(error, path ? "cannot write \"" + path->string() + "\": a folder stands there"
                                 : "\"" + r.to + "\" is not a plain file name");
            return giveUp();
        }
        Pending p{*path, temporaryFor(*path, "-" + std::to_string(k)), {}, false};
        if (!writeTemporary(p.tmp, p.target, read ? *read : r.text, error)) return giveUp();
        pending.push_back(std::move(p));
    }
    for (size_t k = 0; k < pending.size(); ++k)
        if (!keepOld(pending[k], k, error)) return giveUp();

    for (size_t k = 0; k < pending.size(); ++k) {
        const Pending& p = pending[k];
        if (renameStep(WriteStep::Rename, p.tmp, p.target, p.target)) continue;
        const int err = errno;
        const std::string what =
            "cannot put \"" + p.target.string() + "\" in place: " + std::strerror(err);
        const auto firstLeft = pending.begin() + static_cast<std::ptrdiff_t>(k);
        const std::vector<std::string> stuck = putBack({pending.begin(), firstLeft});
        pending.erase(pending.begin(), firstLeft);  // what is left is not in place
        giveUp();
        setError(error, what + afterPutBack(k, stuck));
        if (partlyDone) *partlyDone = !stuck.empty();
        return false;
    }
    for (const Pending& p : pending)
        if (!p.kept.empty()) ::unlink(p.kept.c_str());
    return true;
}

bool atomicWrite(const fs::path& target, std::string_view bytes, std::string* error) {
    const fs::path tmp = temporaryFor(target);
    if (!writeTemporary(tmp, target, bytes, error)) return false;
    if (!renameStep(WriteStep::Rename, tmp, target, target)) {
        const int savedErrno = errno;
        ::unlink(tmp.c_str());
        setError(error, cannotWrite(target, savedErrno));
        return false;
    }
    return true;
}

}  // namespace platform

#include "platform/gamefolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/batchjournal.h"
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

}  // namespace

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

std::string cannotFlush(const fs::path& folder, int err) {
    return "cannot flush the folder \"" + folder.string() + "\": " + std::strerror(err);
}

// A file name of ours beside `target`, new each time.
fs::path besideTarget(const fs::path& target, SideFile kind) {
    return target.parent_path() / sideFileName(target.filename().string(), kind, randomSideTag());
}

// Writes bytes to a new file of `kind` beside `target`, flushed to the disk,
// and returns its path. Its name cannot be foreseen, and it is made afresh,
// never opened through a link another process planted. On a fault nothing is
// left and the error names `target`, the file the bytes were meant for.
std::optional<fs::path> writeBeside(const fs::path& target, SideFile kind, std::string_view bytes,
                                    std::string* error) {
    fs::path side;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        side = besideTarget(target, kind);
        fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        setError(error, cannotWrite(target, errno));
        return std::nullopt;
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
        ::unlink(side.c_str());
        setError(error, cannotWrite(target, savedErrno));
        return std::nullopt;
    }
    return side;
}

// rename(2) as one step of writing `target`; on a fault errno says why.
bool renameStep(WriteStep step, const fs::path& from, const fs::path& to, const fs::path& target) {
    if (const int err = injectedFault(step, target)) {
        errno = err;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// A folder flushed to the disk as one step of a write: 0, or the errno of the fault.
int flushStep(WriteStep step, const fs::path& folder) {
    if (const int err = injectedFault(step, folder)) return err;
    return flushFolder(folder);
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
bool keepOld(Pending& p, std::string* error) {
    std::error_code ec;
    p.existed = fs::exists(fs::symlink_status(p.target, ec));
    if (!p.existed) return true;
    int err = injectedFault(WriteStep::KeepOld, p.target);
    for (int attempt = 0; err == 0 && attempt < 8; ++attempt) {
        p.kept = besideTarget(p.target, SideFile::Old);
        if (::link(p.target.c_str(), p.kept.c_str()) == 0) return true;
        if (errno != EEXIST) err = errno;
    }
    p.kept.clear();
    if (noSecondNames(err)) {
        auto old = readWholeFile(p.target);
        if (!old) {
            setError(error, "cannot read \"" + p.target.string() + "\"");
            return false;
        }
        auto copy = writeBeside(p.target, SideFile::Old, *old, error);
        if (copy) p.kept = *copy;
        return copy.has_value();
    }
    setError(error, "cannot keep the old \"" + p.target.string() +
                        "\" while it is replaced: " + std::strerror(err ? err : EEXIST));
    return false;
}

// Removes what a batch made for the files that are not in place.
void discard(std::vector<Pending>::const_iterator from, std::vector<Pending>::const_iterator to) {
    for (; from != to; ++from) {
        removeFile(from->tmp);
        if (!from->kept.empty()) removeFile(from->kept);
    }
}

// After a failed rename: every target before it gets its old file back
// (or, if it did not exist, is removed again). The targets that could not
// be put back, each with why; empty when every one was.
std::vector<std::string> putBack(std::vector<Pending>::const_iterator begin,
                                 std::vector<Pending>::const_iterator end) {
    std::vector<std::string> stuck;
    while (end != begin) {
        const Pending& p = *--end;
        int err = injectedFault(WriteStep::PutBack, p.target);
        if (err == 0 && p.existed && std::rename(p.kept.c_str(), p.target.c_str()) != 0)
            err = errno;
        // A batch naming a file twice has put it back already: renaming a
        // second name of the same file does nothing, and a new file is gone.
        if (err == 0 && p.existed) ::unlink(p.kept.c_str());
        if (err == 0 && !p.existed) err = removeFile(p.target);
        if (err == 0) continue;
        stuck.push_back("\"" + p.target.string() + "\" (" +
                        (p.existed ? "its old contents are in \"" + p.kept.string() + "\""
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
    return left + ". The game puts them back when it next starts";
}

// The folders of the targets, each once, in the order of the batch.
std::vector<fs::path> foldersOf(std::vector<Pending>::const_iterator begin,
                                std::vector<Pending>::const_iterator end) {
    std::vector<fs::path> folders;
    for (; begin != end; ++begin) {
        fs::path folder = begin->target.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

// A path below `root`, as a journal names it.
std::string journalPath(const fs::path& root, const fs::path& path) {
    return path.lexically_relative(root).generic_string();
}

// Puts the journal of a batch in place at `journal` and flushes it to the
// disk; on a fault nothing of it is left.
bool writeJournal(const fs::path& journal, const std::vector<Pending>& pending,
                  std::string* error) {
    const fs::path root = journal.parent_path();
    std::vector<JournalEntry> entries;
    for (const Pending& p : pending)
        entries.push_back({journalPath(root, p.target), journalPath(root, p.tmp),
                           p.kept.empty() ? std::string() : journalPath(root, p.kept)});
    const auto text = formatJournal(entries);
    if (!text) {
        setError(error, "cannot write \"" + journal.string() +
                            "\": the batch is too large or names a file it cannot hold");
        return false;
    }
    const auto tmp = writeBeside(journal, SideFile::New, *text, error);
    if (!tmp) return false;
    if (!renameStep(WriteStep::Journal, *tmp, journal, journal)) {
        setError(error, cannotWrite(journal, errno));
        removeFile(*tmp);
        return false;
    }
    if (const int err = flushStep(WriteStep::FlushFolder, root)) {
        setError(error, cannotFlush(root, err));
        removeFile(journal);
        return false;
    }
    return true;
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
    const fs::path journal = root() / kJournalName;
    std::vector<Pending> pending;
    // Nothing is in place yet: nothing has changed, and nothing of ours stays.
    auto giveUp = [&pending] {
        discard(pending.begin(), pending.end());
        return false;
    };
    // The first `replaced` files are in place: they get their old files back.
    auto undo = [&](size_t replaced, const std::string& what) {
        const auto firstLeft = pending.begin() + static_cast<std::ptrdiff_t>(replaced);
        const std::vector<std::string> stuck = putBack(pending.begin(), firstLeft);
        discard(firstLeft, pending.end());
        // Every old file back on the disk before the journal goes; else it
        // stays, and the next start puts back what is not.
        bool flushed = stuck.empty();
        for (const fs::path& folder : foldersOf(pending.begin(), firstLeft))
            flushed = flushed && flushFolder(folder) == 0;
        if (flushed && removeFile(journal) == 0) flushFolder(root());
        setError(error, what + afterPutBack(replaced, stuck));
        if (partlyDone) *partlyDone = !stuck.empty();
        return false;
    };

    if (batch.empty()) return true;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(journal, ec))) {
        setError(error, "cannot write \"" + journal.string() +
                            "\": a change that was cut short is not undone yet; the game undoes "
                            "it when it next starts");
        return false;
    }
    for (const Replacement& r : batch) {
        std::optional<std::string> read;
        if (!r.from.empty() && !(read = readText(r.from, error))) return giveUp();
        auto path = target(r.to);
        if (!path || fs::is_directory(*path, ec)) {
            setError(error, path ? "cannot write \"" + path->string() + "\": a folder stands there"
                                 : "\"" + r.to + "\" is not a plain file name");
            return giveUp();
        }
        auto tmp = writeBeside(*path, SideFile::New, read ? *read : r.text, error);
        if (!tmp) return giveUp();
        pending.push_back({*path, *tmp, {}, false});
    }
    for (Pending& p : pending)
        if (!keepOld(p, error)) return giveUp();
    if (std::string why; !writeJournal(journal, pending, &why)) {
        setError(error, why + "; nothing was changed");
        return giveUp();
    }

    for (size_t k = 0; k < pending.size(); ++k) {
        const Pending& p = pending[k];
        if (!renameStep(WriteStep::Rename, p.tmp, p.target, p.target))
            return undo(
                k, "cannot put \"" + p.target.string() + "\" in place: " + std::strerror(errno));
    }
    for (const fs::path& folder : foldersOf(pending.begin(), pending.end()))
        if (const int err = flushStep(WriteStep::FlushFolder, folder))
            return undo(pending.size(), cannotFlush(folder, err));
    int err = injectedFault(WriteStep::RemoveJournal, journal);
    if (err == 0) err = removeFile(journal);
    if (err != 0)
        return undo(pending.size(), "cannot remove \"" + journal.string() +
                                        "\" once the files were in place: " + std::strerror(err));

    // The change is made. What fails from here on changes nothing the player
    // sees: a kept file left is removed at the next start.
    flushStep(WriteStep::Settle, root());
    for (const Pending& p : pending)
        if (!p.kept.empty() && injectedFault(WriteStep::Settle, p.target) == 0) removeFile(p.kept);
    return true;
}

bool atomicWrite(const fs::path& target, std::string_view bytes, std::string* error) {
    const auto tmp = writeBeside(target, SideFile::New, bytes, error);
    if (!tmp) return false;
    if (!renameStep(WriteStep::Rename, *tmp, target, target)) {
        const int savedErrno = errno;
        removeFile(*tmp);
        setError(error, cannotWrite(target, savedErrno));
        return false;
    }
    // Written: every reader sees the new file now. Should the folder not
    // reach the disk, a power cut brings back the old file, whole.
    flushStep(WriteStep::Settle, target.parent_path());
    return true;
}

}  // namespace platform

// The game folder's writers: one file replaced atomically (writeText,
// writeLines, copyFile, atomicWrite), and batches of files replaced all or
// none (replaceFiles; its journal is in batchjournal.cpp).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/batchjournal.h"
#include "platform/gamefolder.h"
#include "platform/text.h"
#include "platform/writefaults.h"

namespace fs = std::filesystem;

namespace platform {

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

bool GameFolder::mayWriteInto(const fs::path& folder, std::string* error) const {
    if (locked_ && folderId(root()) != locked_) {
        setError(error, "the game folder " + quoted(root()) +
                            " was moved or deleted while the game ran, so nothing was written");
        return false;
    }
    if (!liesIn(folder, data_)) return true;
    setError(error, "the folder " + quoted(folder) + " is a folder of the game's data folder " +
                        quoted(roots_.back()) +
                        " or lies inside one, reached through a link or a mount, so nothing "
                        "was written");
    return false;
}

bool GameFolder::writeText(std::string_view gamePath, std::string_view text,
                           std::string* error) const {
    auto path = target(gamePath);
    if (!mayWriteInto(path ? path->parent_path() : root(), error)) return false;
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
    if (!mayWriteInto(root(), error)) return false;
    auto text = readText(fromGamePath, error);
    if (!text) return false;
    return writeText(toGamePath, *text, error);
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
    if (!mayWriteInto(root(), error)) return false;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(journal, ec))) {
        setError(error, "cannot write \"" + journal.string() +
                            "\": a change that was cut short is not undone yet; the game undoes "
                            "it when it next starts");
        return false;
    }
    std::vector<fs::path> checked{root()};
    for (const Replacement& r : batch) {
        std::optional<std::string> read;
        if (!r.from.empty() && !(read = readText(r.from, error))) return giveUp();
        auto path = target(r.to);
        if (!path || fs::is_directory(*path, ec)) {
            setError(error, path ? "cannot write \"" + path->string() + "\": a folder stands there"
                                 : "\"" + r.to + "\" is not a plain file name");
            return giveUp();
        }
        // Each folder of the batch is checked once, before anything is written into it.
        if (std::find(checked.begin(), checked.end(), path->parent_path()) == checked.end()) {
            if (!mayWriteInto(path->parent_path(), error)) return giveUp();
            checked.push_back(path->parent_path());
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

}  // namespace platform

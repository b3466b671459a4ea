#include "platform/batchjournal.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "platform/gamefolder.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view kHeader = "korvath journal 1";
constexpr size_t kTagLength = 16;

std::string_view suffixOf(SideFile kind) {
    return kind == SideFile::New ? ".tmp-" : ".old-";
}

bool isTag(std::string_view tag) {
    if (tag.size() != kTagLength) return false;
    for (char c : tag)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "name" or "folder/name", each a plain name, none holding a line feed.
bool isJournalPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto plain = [](std::string_view name) {
        return GameFolder::isPlainName(name) && name.find('\n') == std::string_view::npos;
    };
    return plain(first) && (slash == std::string_view::npos || plain(rest));
}

// Whether `side` is the file of `kind` that a writer keeps beside `target`.
bool isSideOf(std::string_view side, std::string_view target, SideFile kind) {
    const std::string_view suffix = suffixOf(kind);
    return side.size() == target.size() + suffix.size() + kTagLength &&
           side.substr(0, target.size()) == target &&
           side.substr(target.size(), suffix.size()) == suffix &&
           isTag(side.substr(target.size() + suffix.size()));
}

}  // namespace

std::string randomSideTag() {
    uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
        std::random_device device;
        value = (uint64_t{device()} << 32) ^ device();
    }
    char tag[kTagLength + 1];
    std::snprintf(tag, sizeof tag, "%016" PRIx64, value);
    return tag;
}

std::string sideFileName(std::string_view name, SideFile kind, std::string_view tag) {
    return std::string(name).append(suffixOf(kind)).append(tag);
}

bool isSideFileName(std::string_view name) {
    const size_t suffix = suffixOf(SideFile::New).size();
    if (name.size() <= suffix + kTagLength) return false;
    const std::string_view target = name.substr(0, name.size() - suffix - kTagLength);
    return isSideOf(name, target, SideFile::New) || isSideOf(name, target, SideFile::Old);
}

std::optional<std::string_view> sideFileTarget(std::string_view name) {
    if (isSideFileName(name))
        return name.substr(0, name.size() - suffixOf(SideFile::New).size() - kTagLength);
    // Earlier releases named them after the writer's process number and the
    // file's place in its batch: "<name>.tmp-<pid>", "<name>.tmp-<pid>-<n>",
    // "<name>.old-<pid>-<n>".
    auto number = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 10 &&
               std::all_of(digits.begin(), digits.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    for (SideFile kind : {SideFile::New, SideFile::Old}) {
        const size_t at = name.rfind(suffixOf(kind));
        if (at == std::string_view::npos || at == 0) continue;
        const std::string_view rest = name.substr(at + suffixOf(kind).size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos
                ? kind == SideFile::New && number(rest)
                : number(rest.substr(0, dash)) && number(rest.substr(dash + 1)))
            return name.substr(0, at);
    }
    return std::nullopt;
}

std::optional<std::string> formatJournal(const std::vector<JournalEntry>& entries) {
    std::string text = std::string(kHeader) + "\n";
    for (const JournalEntry& e : entries) {
        if (!isJournalPath(e.target) || !isSideOf(e.temporary, e.target, SideFile::New) ||
            !(e.kept.empty() || isSideOf(e.kept, e.target, SideFile::Old)))
            return std::nullopt;
        text += "file " + e.target + "\nnew " + e.temporary + "\n";
        text += e.kept.empty() ? "none\n" : "old " + e.kept + "\n";
        if (text.size() > kJournalLimit.bytes) return std::nullopt;
    }
    text += "end " + std::to_string(entries.size()) + "\n";
    if (entries.empty() || text.size() > kJournalLimit.bytes) return std::nullopt;
    return text;
}

std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text, std::string* why) {
    size_t lineNumber = 0;
    auto refuse = [&](const std::string& what) -> std::optional<std::vector<JournalEntry>> {
        if (why) *why = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    if (text.size() > kJournalLimit.bytes) {
        if (why) *why = "larger than a journal can be";
        return std::nullopt;
    }
    // The next line without its line feed; nullopt at the end or a last line without one.
    auto next = [&]() -> std::optional<std::string_view> {
        ++lineNumber;
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        return line;
    };
    // The rest of `line` after `tag`, or nullopt when it does not start with it.
    auto after = [](std::optional<std::string_view> line,
                    std::string_view tag) -> std::optional<std::string_view> {
        if (!line || line->substr(0, tag.size()) != tag) return std::nullopt;
        return line->substr(tag.size());
    };

    if (next() != kHeader) return refuse("not the start of a journal");
    std::vector<JournalEntry> entries;
    while (true) {
        const auto line = next();
        if (auto count = after(line, "end ")) {
            if (*count != std::to_string(entries.size()) || entries.empty())
                return refuse("the count is not the number of files");
            if (!text.empty()) return refuse("more follows the end");
            return entries;
        }
        auto target = after(line, "file ");
        if (!target || !isJournalPath(*target)) return refuse("not a file of the game folder");
        JournalEntry entry{std::string(*target), {}, {}};
        auto temporary = after(next(), "new ");
        if (!temporary || !isSideOf(*temporary, entry.target, SideFile::New))
            return refuse("not the new contents of " + entry.target);
        entry.temporary = *temporary;
        const auto old = next();
        if (old != "none") {
            auto kept = after(old, "old ");
            if (!kept || !isSideOf(*kept, entry.target, SideFile::Old))
                return refuse("not the old file of " + entry.target);
            entry.kept = *kept;
        }
        entries.push_back(std::move(entry));
    }
}

int flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return err;
}

int removeFile(const fs::path& file) {
    return ::unlink(file.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

namespace {

// The journal at `path`, read only when it is a file (not a link) no larger
// than a journal can be; nullopt and why when it is not one the game wrote.
std::optional<std::vector<JournalEntry>> readJournal(const fs::path& path, std::string& why) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        why = "not a file";
        return std::nullopt;
    }
    const auto text = readWholeFile(path, kJournalLimit, &why);
    if (!text) return std::nullopt;
    return parseJournal(*text, &why);
}

// Removes the files of the writers' own naming in `folder` that were kept
// beside a target `written` accepts (its name in lower case); folders stay.
void removeSideFiles(const fs::path& folder, bool (*written)(const std::string&)) {
    std::error_code ec;
    std::vector<fs::path> found;
    // A listing that fails part-way sweeps what it listed; the rest stays
    // for the next start.
    listFolder(folder, [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        const auto target = sideFileTarget(name);
        if (target && written(lower(*target)) &&
            entry.symlink_status(ec).type() != fs::file_type::directory)
            found.push_back(entry.path());
        return true;
    });
    for (const fs::path& file : found) removeFile(file);
}

bool anyName(const std::string&) {
    return true;
}

// The files the game writes in the game folder itself.
bool writtenInTheRoot(const std::string& lowerName) {
    return lowerName == kJournalName ||
           std::find(std::begin(kWrittenRootFiles), std::end(kWrittenRootFiles), lowerName) !=
               std::end(kWrittenRootFiles);
}

}  // namespace

bool GameFolder::recoverInterruptedBatch(std::string* undone, std::string* error) const {
    if (undone) undone->clear();
    auto fail = [error](std::string what) {
        if (error) *error = std::move(what);
        return false;
    };
    const fs::path journal = root() / kJournalName;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(journal, ec))) {
        std::string why;
        const auto entries = readJournal(journal, why);
        if (!entries)
            return fail("\"" + journal.string() +
                        "\" is not the record of an unfinished change that this game writes (" +
                        why +
                        "), so nothing was undone. Once the files of the game folder are "
                        "as they should be, remove it and start the game again.");
        // Backwards, as a failed batch puts back: a file named twice ends as
        // it was before the first.
        std::vector<std::string> stuck, names;
        std::vector<fs::path> folders;
        for (auto e = entries->rbegin(); e != entries->rend(); ++e) {
            const fs::path target = root() / e->target;
            int err = 0;
            if (e->kept.empty()) {
                err = removeFile(target);
            } else if (::rename((root() / e->kept).c_str(), target.c_str()) == 0) {
                // Not replaced yet: the kept file is the target's second name.
                err = removeFile(root() / e->kept);
            } else if (errno != ENOENT) {  // no kept file: it is back already
                err = errno;
            }
            if (err == 0) err = removeFile(root() / e->temporary);
            if (err != 0) stuck.push_back("\"" + e->target + "\": " + std::strerror(err));
            if (std::find(folders.begin(), folders.end(), target.parent_path()) == folders.end())
                folders.push_back(target.parent_path());
            if (std::find(names.begin(), names.end(), e->target) == names.end())
                names.insert(names.begin(), e->target);
        }
        for (const fs::path& folder : folders)
            if (const int err = flushFolder(folder))
                stuck.push_back("the folder \"" + folder.string() + "\": " + std::strerror(err));
        if (stuck.empty()) {
            if (const int err = removeFile(journal))
                stuck.push_back(std::string("removing it: ") + std::strerror(err));
        }
        if (!stuck.empty()) {
            std::string what =
                "cannot undo the change that was cut short when the game last ran, "
                "as \"" +
                journal.string() + "\" records it:";
            for (const std::string& s : stuck) what += " " + s + ";";
            what.pop_back();
            return fail(what + ". The game tries again when it next starts.");
        }
        flushFolder(root());
        if (undone) {
            *undone =
                "the last change to the game folder was cut short and has been undone; "
                "these files are as they were before it:";
            for (const std::string& name : names) *undone += " " + name + ",";
            undone->pop_back();
        }
    }
    // Left by a write that was cut short before its batch had a journal, or
    // after it had none any more: only where the game writes, in every
    // spelling of its folders. Any other folder is not the game's to tidy.
    removeSideFiles(root(), writtenInTheRoot);
    for (const fs::path& folder : writtenFolders(root())) removeSideFiles(folder, anyName);
    return true;
}

}  // namespace platform

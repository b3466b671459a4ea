#pragma once
// The journal of a batch of replaced files (GameFolder::replaceFiles), and the
// names of the files the writers keep beside a target.
//
// The journal is one small file at the root of the folder the game writes. It
// is in place from just before the first file of a batch is renamed until
// every file is, so that a batch a crash cut short can be undone at the next
// start. One line each, every line ending in a line feed:
//
//   korvath journal 1
//   file levels/map1-1.dat                        a file the batch replaces
//   new levels/map1-1.dat.tmp-0123456789abcdef    its new contents
//   old levels/map1-1.dat.old-fedcba9876543210    its old file, kept; or
//   none                                          it did not exist
//   ...                                           (file, new, old or none, for each)
//   end 20                                        the number of files
//
// Paths are relative to the root, of one or two plain names joined by "/";
// a new or old file lies beside its target and is named by the game. A
// journal that breaks any of this, or is larger than kJournalLimit, is not
// read at all.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kJournalName = "korvath.journal";

struct JournalEntry {
    std::string target;     // relative to the root, "/"-separated
    std::string temporary;  // the new contents, beside the target
    std::string kept;       // the old file, beside the target; empty when there was none

    bool operator==(const JournalEntry&) const = default;
};

// The journal of `entries`; nullopt when a path is not one a journal can hold
// (the reader would refuse it) or the journal would be too large.
std::optional<std::string> formatJournal(const std::vector<JournalEntry>& entries);
// The entries of a journal; nullopt and why when it is not one the game writes.
std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text,
                                                      std::string* why = nullptr);

// The files a writer keeps beside a target "<name>": the new contents,
// "<name>.tmp-<tag>", and the old file, "<name>.old-<tag>", where the tag is
// 16 lower-case hex digits no other process can foresee.
enum class SideFile { New, Old };
std::string randomSideTag();
std::string sideFileName(std::string_view name, SideFile kind, std::string_view tag);
// Whether a file name is one the writers give the files they keep.
bool isSideFileName(std::string_view name);
// The name of the target a file of the writers' naming was kept beside, this
// release's or an earlier one's (so that what an interrupted write of theirs
// left is swept too); nullopt for any other name.
std::optional<std::string_view> sideFileTarget(std::string_view name);

// Flushes a folder to the disk, so that the renames in it outlast a power
// cut: 0, or the errno of the fault. A file system that cannot flush a folder
// has nothing to flush.
int flushFolder(const std::filesystem::path& folder);
// unlink(2) that does not mind the file being gone already: 0 or the errno.
int removeFile(const std::filesystem::path& file);

}  // namespace platform

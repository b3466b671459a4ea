#pragma once
// The game folder: every data file of the game lies in it or in one of its
// subfolders ("levels", "pics", "char", "sounds", "music", "saves").
//
// Paths are written the game's way, "\levels\" + name, or a bare name for a
// file in the folder itself. Names that come from data files must be plain
// file names: a name with a path separator, "..", a NUL, nothing at all or
// more than kLongestName bytes is treated as a missing file. Lookup ignores
// case.
//
// The folders the game only reads ("pics", "char", "sounds", "music") are
// looked up once per game path: the file found, or that there is none, is
// remembered, so a handler that sets a picture every tick makes no
// file-system call after the first time. Rooms, lists and saves are looked up
// afresh every time, because the game writes them.
//
// An installed game reads its data from a folder it may not write to. Its
// game folder has two roots: the player's own folder, which holds a copy of
// the files the game writes, and the installed data folder. A game path is
// looked up in the player's folder first, then in the installed one, and it
// is always written to the player's folder; the installed one is never
// written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/folderid.h"
#include "platform/listitems.h"

namespace platform {

// The largest file of each kind the game reads. A file above its limit is
// refused before anything of it is read into memory: nothing the game or its
// data writes comes near these sizes, and a file that does is not one of its
// data files (a room followed by 60 MB of blank lines, say). Each limit is
// several times the largest file its format allows or its data needs. The
// readers of text files hold some 40 to 70 bytes of memory for each byte of
// a file of blank lines, their costliest kind, so a text file at its limit
// costs at most a few tens of MB (bench/limits_bench.cpp).
struct SizeLimit {
    const char* kind;  // for the refusal: "... is larger than the 256 KB <kind> may be"
    uint64_t bytes;
};
// A room file (in "levels", its versions and the save slots' copies in
// "saves"): at most 372 items, 25 walls of 5, 25 objects of 4, 26 exits of 5
// and 17 more; with every name at its longest (kLongestName bytes) that is
// about 75 KB, and a real room is well under 2 KB.
inline constexpr SizeLimit kRoomFileLimit{"a room file", 256 * 1024};
// A speech file in "char": a greeting shows 59 items, an answer file holds the
// lines of each keyword's answer, at most 1,000 for one keyword. The window
// shows some 600 characters at once, and a character's speech is a few KB;
// the limit holds 1,000 answer lines of 256 characters.
inline constexpr SizeLimit kSpeechLimit{"a speech file", 256 * 1024};
// A file list ("mainlst.lst", "filel0.lst" to "filel10.lst"): one room file
// name per line, 1,200 names at their longest or some 20,000 ordinary ones;
// the sample world lists 20 rooms.
inline constexpr SizeLimit kListLimit{"a file list", 256 * 1024};
// The save table "saves.drr": 30 lines, ten descriptions with their difficulty
// and progress; a description is typed into a one-line box. The save window
// refuses to write a table above it.
inline constexpr SizeLimit kSaveTableLimit{"the save table", 64 * 1024};
// The inventory list "invlist.dat": ten item names, one a line.
inline constexpr SizeLimit kInventoryListLimit{"the inventory list", 16 * 1024};
// A picture: a room background of 640 x 480 is 1.2 MB even as a 32-bit BMP.
// Only a file that its first bytes show to be a picture of a sane size is
// read whole, by the desktop to decode it.
inline constexpr SizeLimit kPictureLimit{"a picture", 32 * 1024 * 1024};
// A sound or music file, decoded whole by the desktop's sound: six minutes of
// CD-quality WAVE; a sound effect is a second or two, under 200 KB.
inline constexpr SizeLimit kSoundLimit{"a sound or music file", 64 * 1024 * 1024};
// The journal of a batch (batchjournal.h): a batch of the largest lists the
// game writes is a few hundred files and a few hundred bytes a file.
inline constexpr SizeLimit kJournalLimit{"the batch journal", 4 * 1024 * 1024};
// Any other file of the game folder: the largest limit above.
inline constexpr SizeLimit kAnyFileLimit{"a file of the game folder", kSoundLimit.bytes};

// "is larger than the 256 KB a room file may be", for the refusal of a file.
std::string largerThan(const SizeLimit& limit);

// Where the game writes: files in these folders of the game folder, any name
// (rooms, save slots' copies), and in the game folder itself only these files
// and the journal of a batch (batchjournal.h). Only there does the start sweep
// away what a write cut short left.
inline constexpr std::string_view kWrittenFolders[] = {"levels", "saves"};
inline constexpr std::string_view kWrittenRootFiles[] = {"saves.drr", "invlist.dat", "inv.dat"};

class GameFolder {
public:
    // A game folder in one place, read and written (a build's staged folder, tests).
    explicit GameFolder(std::filesystem::path root = {});
    // An installed game: read from `writable`, then from `readOnly`; written to `writable`.
    GameFolder(std::filesystem::path readOnly, std::filesystem::path writable);

    // Where the game's files are written.
    const std::filesystem::path& root() const { return roots_.front(); }

    // The folder this game holds the lock on (folderlock.h), the one it may
    // write: from now on every write first checks that root() still leads to
    // it, and a folder moved, deleted or replaced while the game runs is
    // written no more, whatever now stands at its name. Without it (tests,
    // tools) a write goes wherever root() leads.
    void writeOnlyInto(FolderId locked) { locked_ = locked; }
    // The folders of an installed game's data folder, taken once at the start
    // (folderTree): every write first checks that the folder it goes into
    // lies in none of them, so a link or a mount put in the way while the
    // game runs never leads a write into the installed data.
    void neverWriteInto(std::vector<FolderId> dataFolders) { data_ = std::move(dataFolders); }
    const std::vector<FolderId>& dataFolders() const { return data_; }

    // The longest name a data file may give, in bytes: with the suffix of the
    // files a writer keeps beside it (".tmp-" and 16 hex digits), it stays
    // within the 255 bytes a file system allows a name.
    static constexpr size_t kLongestName = 200;
    static bool isPlainName(std::string_view name);

    // The existing file a game path names, found without regard to case.
    std::optional<std::filesystem::path> find(std::string_view gamePath) const;
    // Where a game path is written: the existing file's spelling when there is
    // one, else the path as given. Empty when the path is not acceptable.
    std::optional<std::filesystem::path> target(std::string_view gamePath) const;

    // The size limit of the file a game path names, by where it lies and its name.
    static const SizeLimit& sizeLimitFor(std::string_view gamePath);

    // Readers: nullopt and a message naming the file when it cannot be read
    // or is above its size limit.
    std::optional<std::string> readText(std::string_view gamePath,
                                        std::string* error = nullptr) const;
    std::optional<std::vector<ListItem>> readListItems(std::string_view gamePath,
                                                       std::string* error = nullptr) const;
    std::optional<std::vector<std::string>> readLines(std::string_view gamePath,
                                                      std::string* error = nullptr) const;

    // Writers (gamefolderwrite.cpp) replace the target atomically: the new
    // contents go to a temporary file in the same folder, which is then
    // renamed into place, and the folder is flushed to the disk.
    bool writeText(std::string_view gamePath, std::string_view text,
                   std::string* error = nullptr) const;
    bool writeLines(std::string_view gamePath, const std::vector<std::string>& values,
                    std::string* error = nullptr) const;
    bool copyFile(std::string_view fromGamePath, std::string_view toGamePath,
                  std::string* error = nullptr) const;

    // One file of a batch: the game path it replaces, and its new contents,
    // read from the game path `from` or, when `from` is empty, `text` itself.
    struct Replacement {
        std::string to;
        std::string from;
        std::string text;
    };
    // Several files replaced as one change, all of them or none. Every new
    // contents are written to a temporary file beside their target first;
    // then each old file is kept under a second name, a journal naming them
    // all is put in the writable root (batchjournal.h), and only then are the
    // new files renamed into place. Once every folder renamed into is flushed
    // to the disk the journal is removed, and with it the change is made; the
    // kept old files go last. A fault at any step puts every target back as
    // it was (a file that did not exist is removed again), and the error says
    // what failed and that nothing changed. Should putting back fail as well,
    // `partlyDone` is set, the error names every file left with its new
    // contents and where its old ones are, and the journal stays for the next
    // start to finish putting back. While a journal stands no batch is made.
    bool replaceFiles(const std::vector<Replacement>& batch, std::string* error = nullptr,
                      bool* partlyDone = nullptr) const;

    // At the start of the game, before anything reads a room (batchjournal.cpp):
    // a batch that a crash cut short is undone from its journal (every kept
    // old file put back, every new file that had none removed, the temporary
    // files and the journal removed), and `undone` says which files it put
    // back, for the log; empty when there was none. Then every file of the
    // writers' own naming that no journal names is removed where the game
    // writes: in kWrittenFolders of the writable root, and beside
    // kWrittenRootFiles and the journal in the root itself; nothing anywhere
    // else. False, with `error`, when a journal cannot be read or not undone
    // whole: then nothing more is removed, and the journal stays.
    bool recoverInterruptedBatch(std::string* undone, std::string* error = nullptr) const;

private:
    // The folder and file parts of a game path; nullopt when not acceptable.
    struct Parts {
        std::string folder;  // empty for the game folder itself
        std::string name;
    };
    static std::optional<Parts> split(std::string_view gamePath);
    static bool isReadOnlyFolder(std::string_view folder);
    static std::optional<std::filesystem::path> findIn(const std::filesystem::path& dir,
                                                       const std::string& name);
    // Looks in the file system every time: in each root, the writable one first.
    std::optional<std::filesystem::path> lookUp(const Parts& parts) const;
    // Whether a file may be written into `folder`: root() still leads to the
    // locked folder, and `folder` is none of the installed data's folders
    // and lies inside none; false and why when not.
    bool mayWriteInto(const std::filesystem::path& folder, std::string* error) const;

    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // The writable root first; an installed game's read-only data folder second.
    std::vector<std::filesystem::path> roots_;
    std::optional<FolderId> locked_;
    std::vector<FolderId> data_;
    // Game paths into the read-only folders, exactly as asked for, and what
    // they were found to name.
    mutable std::unordered_map<std::string, std::optional<std::filesystem::path>, PathHash,
                               std::equal_to<>>
        remembered_;
};

// Calls `visit` with each entry of `folder`, in no order, until it returns
// false. Every step of the listing reports its error rather than throwing: a
// listing that fails part-way (an I/O error on a network disk) ends there,
// and the error is returned; none when the whole folder was listed.
std::error_code listFolder(
    const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::directory_entry&)>& visit);

// The subfolder `name` of `root`, matched without regard to case.
std::optional<std::filesystem::path> findFolder(const std::filesystem::path& root,
                                                const std::string& name);
// Everything in `root` named as one of kWrittenFolders, in every spelling:
// the folders the game writes in a game folder, or what stands at their names.
std::vector<std::filesystem::path> writtenFolders(const std::filesystem::path& root);

// The whole contents of a file, byte for byte; nullopt, and a message naming
// the file, when it cannot be read or is larger than `limit`. No more than
// limit + 1 bytes are ever read, even of a file that grows meanwhile.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, const SizeLimit& limit,
                                         std::string* error = nullptr);
// Any file of the game folder, up to kAnyFileLimit.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The first `bytes` bytes of a file (fewer when it is shorter) and its size,
// for telling what a file holds without reading it whole; nullopt when it
// cannot be read.
std::optional<std::string> readFileStart(const std::filesystem::path& path, size_t bytes,
                                         uint64_t& fileSize);

// Writes bytes to a temporary file beside `target`, then renames it into
// place and flushes the folder.
bool atomicWrite(const std::filesystem::path& target, std::string_view bytes, std::string* error);

}  // namespace platform

// The game folder: finding a game path's file and reading it within its size
// limit. The writers are in gamefolderwrite.cpp.
#include "platform/gamefolder.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The folders the game never writes to.
constexpr std::string_view kReadOnlyFolders[] = {"pics", "char", "sounds", "music"};

}  // namespace

// Errors go to ec rather than being thrown. The loop stops at the first error or when visit
// returns false, and that error is returned.
std::error_code listFolder(const fs::path& folder,
                           const std::function<bool(const fs::directory_entry&)>& visit) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!visit(*it)) break;
    return ec;
}

std::optional<fs::path> findFolder(const fs::path& root, const std::string& name) {
    std::error_code ec;
    fs::path exact = root / name;
    // The exact spelling costs one check; only when it misses is the folder listed and every name
    // compared in lower case.
    if (fs::is_directory(exact, ec)) return exact;
    const std::string want = lower(name);
    std::optional<fs::path> found;
    listFolder(root, [&](const fs::directory_entry& entry) {
        if (entry.is_directory(ec) && lower(entry.path().filename().string()) == want)
            found = entry.path();
        // Returning false once a match is found ends the listing, so the first match in listing
        // order wins.
        return !found;
    });
    return found;
}

std::vector<fs::path> writtenFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    listFolder(root, [&](const fs::directory_entry& entry) {
        // Any entry whose lower-cased name is one of kWrittenFolders counts, folder or not, so
        // "Levels" and "LEVELS" are both returned.
        const std::string name = lower(entry.path().filename().string());
        if (std::find(std::begin(kWrittenFolders), std::end(kWrittenFolders), name) !=
            std::end(kWrittenFolders))
            folders.push_back(entry.path());
        return true;
    });
    return folders;
}

GameFolder::GameFolder(fs::path root) : roots_{std::move(root)} {}

// The writable root goes first, so lookups try it before the installed data, and root() returns
// it.
GameFolder::GameFolder(fs::path readOnly, fs::path writable)
    : roots_{std::move(writable), std::move(readOnly)} {}

bool GameFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kLongestName) return false;
    // The view's length of 4 keeps the NUL in the set; a plain literal would end before it. A
    // colon is refused too.
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

std::optional<GameFolder::Parts> GameFolder::split(std::string_view gamePath) {
    // "\folder\name", "folder\name" or "name"; either slash separates.
    std::vector<std::string_view> parts;
    size_t pos = 0;
    // One leading slash is skipped: "\levels\a.rm" gives "levels" and "a.rm", while "\\a.rm" gives
    // an empty first part, which isPlainName refuses.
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
    // Only one folder level is accepted, so "a\b\c" is refused.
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
    // is_regular_file follows links and does not accept a folder of that name.
    if (fs::is_regular_file(exact, ec)) return exact;
    const std::string want = lower(name);
    std::optional<fs::path> found;
    listFolder(dir, [&](const fs::directory_entry& entry) {
        // The name is compared first, so only an entry whose name matches has its type asked for.
        if (lower(entry.path().filename().string()) == want && entry.is_regular_file(ec))
            found = entry.path();
        return !found;
    });
    return found;
}

std::optional<fs::path> GameFolder::lookUp(const Parts& parts) const {
    for (const fs::path& root : roots_) {
        // With a folder part, a root that lacks that folder is passed over and the next root is
        // tried.
        std::optional<fs::path> dir = root;
        if (!parts.folder.empty()) dir = findFolder(root, parts.folder);
        if (!dir) continue;
        if (auto file = findIn(*dir, parts.name)) return file;
    }
    return std::nullopt;
}

std::optional<fs::path> GameFolder::find(std::string_view gamePath) const {
    // The transparent hash lets a string_view look up a key without making a string. Keys are
    // exact, so "\pics\A.bmp" and "\pics\a.bmp" are kept apart.
    if (auto seen = remembered_.find(gamePath); seen != remembered_.end()) return seen->second;
    auto parts = split(gamePath);
    if (!parts) return std::nullopt;
    auto file = lookUp(*parts);
    // A miss is remembered too, as nullopt, so a missing picture asked for every tick is looked
    // for only once.
    if (isReadOnlyFolder(parts->folder)) remembered_.emplace(gamePath, file);
    return file;
}

std::optional<fs::path> GameFolder::target(std::string_view gamePath) const {
    auto parts = split(gamePath);
    if (!parts) return std::nullopt;
    // Only the writable root is ever a target; the installed data never is.
    const fs::path& root = roots_.front();
    fs::path dir = root;
    if (!parts->folder.empty()) {  // keep the spelling of an existing folder
        auto folder = findFolder(root, parts->folder);
        if (!folder) return root / parts->folder / parts->name;
        dir = *folder;
    }
    // The existing file's spelling is kept, so writing "A.RM" over "a.rm" replaces that file
    // rather than making a second one.
    return findIn(dir, parts->name).value_or(dir / parts->name);
}

std::optional<std::string> GameFolder::readText(std::string_view gamePath,
                                                std::string* error) const {
    auto path = find(gamePath);
    if (!path) {
        setError(error, "cannot find \"" + std::string(gamePath) + "\" in the game folder");
        return std::nullopt;
    }
    // The limit follows the game path as given, not the spelling of the file found.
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

const SizeLimit& GameFolder::sizeLimitFor(std::string_view gamePath) {
    // Where a file lies ("" for the game folder itself) and its name: "*" is
    // any name, "*.ext" any name with that ending.
    struct Kind {
        std::string_view folder, name;
        const SizeLimit& limit;
    };
    // The first kind that matches wins. Folder and name are compared in lower case, and "" matches
    // only files of the game folder itself.
    static constexpr Kind kKinds[] = {
        {"levels", "*", kRoomFileLimit},    {"saves", "*", kRoomFileLimit},
        {"char", "*.sph", kSpeechLimit},    {"", "*.lst", kListLimit},
        {"", "saves.drr", kSaveTableLimit}, {"", "invlist.dat", kInventoryListLimit}};
    const auto parts = split(gamePath);
    // A path that split refuses gets the largest limit.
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
    // 256 * 1024 is not a whole number of MB but is of KB, giving "256 KB"; 64 * 1024 * 1024 gives
    // "64 MB".
    const std::string size = limit.bytes % mb == 0   ? std::to_string(limit.bytes / mb) + " MB"
                             : limit.bytes % kb == 0 ? std::to_string(limit.bytes / kb) + " KB"
                                                     : std::to_string(limit.bytes) + " bytes";
    return "is larger than the " + size + " " + limit.kind + " may be";
}

namespace {

// A file opened for reading, closed when it goes.
struct OpenFile {
    int fd;
    // fd stays -1 when the open fails; size() then gives nullopt, so the readers give up.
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
        // The check is made on the open descriptor, so the file measured is the one read, whatever
        // is renamed onto the path meanwhile.
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<uint64_t>(st.st_size);
    }

    // Reads into `out` until the end of the file or until `out` holds `most`
    // bytes; false on a read error. `expected` is how much there should be.
    bool readUpTo(std::string& out, size_t most, size_t expected) const {
        // Room for what is expected and one byte more, so that the end of
        // the file is seen without growing the buffer.
        out.clear();
        // For example, expecting 100 bytes with most at 262145 gives a 4096-byte buffer, while
        // readFileStart asking for 16 bytes gets a 16-byte one.
        out.resize(std::min(most, std::max<size_t>(expected + 1, 4096)));
        size_t done = 0;
        while (done < most) {
            // A full buffer doubles in size, never past most.
            if (done == out.size()) out.resize(std::min(most, out.size() * 2));
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            // An interrupted read is tried again; a read of 0 bytes is the end of the file.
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
    // size is nullopt when the open failed or the path is not a regular file. Neither counts as
    // too large, so both end in "cannot read".
    bool tooLarge = size && *size > limit.bytes;
    if (size && !tooLarge) {
        // One byte more than the limit tells a file that grew past it since.
        const size_t most = static_cast<size_t>(limit.bytes) + 1;
        std::string text;
        if (file.readUpTo(text, most, static_cast<size_t>(*size))) {
            // Reading stops at most bytes, and reaching that means the file grew past the limit
            // after fstat. With a limit of 262144, a file grown to 300000 bytes fills 262145 and
            // is refused.
            if (text.size() < most) return text;
            tooLarge = true;
        }
    }
    // A read error leaves tooLarge false and ends in "cannot read".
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
    // The larger of the fstat size and the bytes read, so a file that grew after fstat is never
    // reported smaller than what came back.
    fileSize = std::max<uint64_t>(*size, start.size());
    return start;
}

}  // namespace platform

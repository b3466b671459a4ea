// The list-item reader on any bytes, as the game reads its file lists: through
// the game folder, from a file on disk. Every line gives at least one item,
// numbered by its line; an item never holds a line end; and a list whose every
// line is one plain file name reads as exactly those names, one per line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "platform/gamefolder.h"
#include "platform/listitems.h"

namespace {

std::filesystem::path folder;

void removeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// One line that is one plain file name and nothing else: no comma, no blank,
// quote or carriage return that the reader would take away.
bool isOneName(std::string_view line) {
    return platform::GameFolder::isPlainName(line) && line.find(',') == std::string_view::npos &&
           line.front() != ' ' && line.front() != '\t' && line.front() != '"' &&
           line.back() != ' ' && line.back() != '\t' && line.back() != '\r';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string name = (std::filesystem::temp_directory_path() / "korvath-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    folder = name;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "filel0.lst", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));

    std::string error;
    const auto read = platform::GameFolder(folder).readListItems("FileL0.lst", &error);
    require(read.has_value(), "a list on disk is read", error);
    const std::vector<platform::ListItem>& items = *read;
    const std::vector<std::string> lines = platform::splitLines(text);

    size_t next = 1;  // the line the next item may start on, at the latest
    for (const platform::ListItem& item : items) {
        const auto line = static_cast<size_t>(item.line);
        require(line >= 1 && line <= next && line <= lines.size(),
                "items come line by line, every line giving one at least", item.text);
        next = line + 1;
        require(item.text.find('\n') == std::string::npos, "an item holds no line end", item.text);
    }
    require(next == lines.size() + 1, "the last line gives an item");

    bool namesOnly = true;
    for (const std::string& line : lines) namesOnly = namesOnly && isOneName(line);
    if (!namesOnly) return 0;
    require(items.size() == lines.size(), "a list of names gives one item a line");
    for (size_t k = 0; k < lines.size(); ++k)
        require(items[k].text == lines[k] && items[k].line == static_cast<int>(k) + 1,
                "a list of names reads as those names", lines[k]);
    return 0;
}

// The copy the file lists drive (saving a slot, loading it, NEW GAME) on any
// pair of lists, as saving reads them: the driving list "filel0.lst" names
// files in "levels", its partner "filel1.lst" names their copies in "saves".
//
// The input is the driving list, a NUL, the partner list, a NUL and the names
// of the files "levels" holds (list items); without the second part the
// partner is the driving list, without the third "levels" holds every file
// the driving list names. "saves" holds an old copy of every file the partner
// names.
//
// Either every file the driving list names is copied over its partner and
// nothing else changes, or nothing changes at all and the one message names a
// list and a line of it (and quotes a name of that line, when it quotes one).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "platform/gamefolder.h"
#include "platform/listitems.h"
#include "windows/filelists.h"

namespace {

namespace fs = std::filesystem;
using fuzzcheck::require;
using Files = std::map<std::string, std::string>;  // "saves/name" -> bytes

// Every file of the game folder, "levels" and "saves" included.
Files snapshot(const fs::path& root) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        files[entry.path().lexically_relative(root).string()] =
            platform::readWholeFile(entry.path()).value_or("<unreadable>");
    }
    return files;
}

// A list's names as the copy pairs them: blank items at its end are no names.
std::vector<platform::ListItem> names(std::string_view list) {
    std::vector<platform::ListItem> items = platform::splitListItems(list);
    while (!items.empty() && items.back().text.empty()) items.pop_back();
    return items;
}

// Files named by the items of `list`, `bytes` followed by the name; at most
// 24 (the sample world's lists name 20).
void makeFiles(const platform::GameFolder& folder, const std::string& sub, std::string_view list,
               const std::string& bytes) {
    size_t made = 0;
    for (const platform::ListItem& item : platform::splitListItems(list)) {
        if (made == 24) break;
        const std::string path = "\\" + sub + "\\" + item.text;
        if (!platform::GameFolder::isPlainName(item.text) || folder.find(path)) continue;
        std::ofstream(*folder.target(path), std::ios::binary) << bytes << item.text;
        ++made;
    }
}

void requireRefusal(const std::string& error, const std::string& list, std::string_view text) {
    const std::vector<std::string> lines = platform::splitLines(text);
    fuzzcheck::requireRefusal(error, list, lines.size());
    const size_t line = std::stoul(error.substr(list.size() + 7));
    const size_t open = error.find('"');
    const size_t close = error.rfind("\" is not");
    if (open == std::string::npos || close == std::string::npos || close <= open) return;
    const std::string name = error.substr(open + 1, close - open - 1);
    require(lines[line - 1].find(name) != std::string::npos, "the name quoted is on the line named",
            error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (size_t pos = 0; parts.size() < 3;) {
        const size_t nul = parts.size() < 2 ? input.find('\0', pos) : std::string_view::npos;
        parts.push_back(input.substr(pos, nul == std::string_view::npos ? nul : nul - pos));
        if (nul == std::string_view::npos) break;
        pos = nul + 1;
    }
    const std::string_view driving = parts[0];
    const std::string_view partner = parts.size() > 1 ? parts[1] : parts[0];
    const std::string_view present = parts.size() > 2 ? parts[2] : parts[0];

    const fs::path& root = fuzzcheck::scratchFolder();
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    fs::create_directories(root / "saves");
    const platform::GameFolder folder(root);
    require(folder.writeText("filel0.lst", driving) && folder.writeText("filel1.lst", partner),
            "the lists are written");
    makeFiles(folder, "levels", present, "level ");
    makeFiles(folder, "saves", partner, "old ");

    // What the copy must do, where it can: the file each name finds and the
    // file each partner name writes.
    const std::vector<platform::ListItem> from = names(driving), to = names(partner);
    std::vector<std::pair<std::optional<fs::path>, std::optional<fs::path>>> pairs;
    for (size_t k = 0; k < from.size() && k < to.size(); ++k)
        pairs.emplace_back(folder.find("\\levels\\" + from[k].text),
                           folder.target("\\saves\\" + to[k].text));

    const Files before = snapshot(root);
    const std::string error =
        copyListedFiles(folder, {"filel0.lst", "levels"}, {"filel1.lst", "saves"});
    const Files after = snapshot(root);

    if (!error.empty()) {
        require(after == before, "a refused copy changes no file", error);
        if (error.rfind("filel0.lst", 0) == 0)
            requireRefusal(error, "filel0.lst", driving);
        else
            requireRefusal(error, "filel1.lst", partner);
        return 0;
    }
    for (size_t k = 1; k < from.size(); ++k)
        require(from[k].line > from[k - 1].line, "the driving list gives one name a line");
    require(to.size() >= from.size(), "every name has a partner");
    Files expected = before;
    for (const auto& [source, target] : pairs) {
        require(source && target, "every file named is there and every partner writable");
        expected[target->lexically_relative(root).string()] =
            before.at(source->lexically_relative(root).string());
    }
    require(after == expected, "every file named, and nothing else, is copied over its partner");
    return 0;
}

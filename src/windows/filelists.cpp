/*
 * Turns two paired list files into one batch of file replacements. readList loads a list, rejects
 * a line holding two names and drops blank lines at its end. copyListedFiles pairs the two lists
 * by position, checks every name and every source file, and hands the whole batch to
 * GameFolder::replaceFiles together with any extra writes. The three public wrappers only fix
 * which lists and folders pair up for a new game, a save and a load.
 */
#include "windows/filelists.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

std::string at(const std::string& list, int line) {
    return list + ", line " + std::to_string(line) + ": ";
}

// A list's names, one per line; blank lines at its end are not names. A line
// holding two names would pair every later line with the wrong partner.
std::optional<std::vector<platform::ListItem>> readList(const platform::GameFolder& folder,
                                                        const std::string& list,
                                                        std::string& error) {
    auto items = folder.readListItems(list, &error);
    if (!items) return std::nullopt;
    // Each item keeps the line it came from, so two neighbouring items with the same line number
    // mean that line held two names.
    for (size_t k = 1; k < items->size(); ++k) {
        if ((*items)[k].line == (*items)[k - 1].line) {
            error = at(list, (*items)[k].line) + "the line holds more than one name.";
            return std::nullopt;
        }
    }
    while (!items->empty() && items->back().text.empty()) items->pop_back();
    return items;
}

}  // namespace

std::string slotList(int slot) {
    return "filel" + std::to_string(slot) + ".lst";
}

std::string copyListedFiles(const platform::GameFolder& folder, const ListedFiles& from,
                            const ListedFiles& to,
                            const std::vector<platform::GameFolder::Replacement>& alsoWritten,
                            bool* partlyDone) {
    std::string error;
    auto sources = readList(folder, from.list, error);
    if (!sources) return error;
    auto targets = readList(folder, to.list, error);
    if (!targets) return error;
    // A longer target list is allowed, and its extra names are left unwritten. Example: 12 sources
    // against 10 targets reports source index 10, the 11th name.
    if (targets->size() < sources->size()) {
        const platform::ListItem& first = (*sources)[targets->size()];  // the first one alone
        return at(from.list, first.line) + "\"" + first.text + "\" has no partner: " + to.list +
               " holds fewer names (" + std::to_string(targets->size()) + ") than " + from.list +
               " (" + std::to_string(sources->size()) + ").";
    }

    const std::string fromFolder = "\\" + std::string(from.folder) + "\\";
    const std::string toFolder = "\\" + std::string(to.folder) + "\\";
    std::vector<platform::GameFolder::Replacement> batch;
    for (size_t k = 0; k < sources->size(); ++k) {
        const platform::ListItem& source = (*sources)[k];
        const platform::ListItem& target = (*targets)[k];
        // Source first, then target, so the message names whichever list holds the bad entry.
        for (auto [list, item] : {std::pair{&from.list, &source}, std::pair{&to.list, &target}})
            if (!platform::GameFolder::isPlainName(item->text))
                return at(*list, item->line) + "\"" + item->text + "\" is not a plain file name.";
        // Every source is checked before anything is written, so a missing file stops the copy
        // with no file changed.
        if (!folder.find(fromFolder + source.text))
            return at(from.list, source.line) + "\"" + source.text + "\" is not in the " +
                   from.folder + " folder.";
        // The target path comes first, then the source it is copied from.
        batch.push_back({toFolder + target.text, fromFolder + source.text, {}});
    }
    // Extra writes, such as the save table on a save, join the same batch, so they succeed or fail
    // together with the copies.
    batch.insert(batch.end(), alsoWritten.begin(), alsoWritten.end());
    if (!folder.replaceFiles(batch, &error, partlyDone)) return error;
    return {};
}

std::string restoreWorkingRooms(const platform::GameFolder& folder) {
    bool partlyDone = false;
    const std::string error =
        copyListedFiles(folder, {kMasterList, "levels"}, {kWorkingList, "levels"}, {}, &partlyDone);
    if (error.empty()) return {};
    // partlyDone tells the player whether the room files may now be a mix of old and new.
    if (partlyDone)
        return "The rooms could not be reset for a new game, and some room files could not "
               "be put back as they were.\n\n" +
               error;
    return "The rooms could not be reset for a new game; no room file was changed.\n\n" + error;
}

std::string saveSlotRooms(const platform::GameFolder& folder, int slot,
                          const platform::GameFolder::Replacement& table) {
    // Save: working rooms in "levels" go into the slot's files in "saves", with the table as the
    // one extra write.
    return copyListedFiles(folder, {kWorkingList, "levels"}, {slotList(slot), "saves"}, {table});
}

std::string loadSlotRooms(const platform::GameFolder& folder, int slot) {
    // Load is the reverse direction with no extra write, so the save table is left as it was.
    return copyListedFiles(folder, {slotList(slot), "saves"}, {kWorkingList, "levels"});
}

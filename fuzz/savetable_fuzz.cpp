// The save-slot table reader on any bytes. A short table gets a note naming
// the file; whatever table it reads, the save window's writer writes so that
// it reads back as the same table, whole. So does a table with a description
// the player typed in any slot, cleaned as the save window cleans it: no
// description moves another slot's fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "platform/listitems.h"
#include "windows/savetable.h"

namespace {

void requireRoundTrip(const SaveTable& table, std::string_view what) {
    using fuzzcheck::require;
    const std::string written = formatSaveTable(table);
    std::string note;
    const SaveTable back = parseSaveTable(written, note);
    require(note.empty(), "the writer's table is whole", std::string(what) + "\n" + note);
    require(back == table, "the writer's table reads back as the same table",
            std::string(what) + "\n" + written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string note;
    const SaveTable table = parseSaveTable(text, note);
    if (!note.empty()) {
        require(note.rfind(std::string(kSaveTable) + " ", 0) == 0, "a note names the file", note);
        require(note.find('\n') == std::string::npos, "a note is one line", note);
    }
    requireRoundTrip(table, "the table as read");

    // The first lines of the file, one for each slot, and the whole file, typed
    // as descriptions.
    std::vector<std::string> typed = platform::splitLines(text);
    if (typed.size() > kSlots) typed.resize(kSlots);
    typed.emplace_back(text);
    for (size_t k = 0; k < typed.size(); ++k) {
        SaveTable saved = table;
        saved[k % kSlots].name = cleanDescription(typed[k]);
        requireRoundTrip(saved, "typed into slot " + std::to_string(k % kSlots + 1) + ": " +
                                    saved[k % kSlots].name);
    }
    return 0;
}

// The batch journal reader on any bytes. It reads only what the writer
// writes: a journal it accepts is, byte for byte, the writer's journal of the
// files it read, and every path in it lies in the game folder (relative, no
// "..", at most one folder deep), the new and old files beside their target
// and named as the writers name them. A refusal says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "platform/batchjournal.h"

namespace {

void requireInTheFolder(const std::string& path, const std::string& text) {
    using fuzzcheck::require;
    require(!path.empty() && path[0] != '/', "a path is relative", text);
    size_t start = 0, parts = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        require(part != ".." && part != "." && !part.empty(), "a path stays in the folder", text);
        ++parts;
        start = end + 1;
    }
    require(parts <= 2, "a path is at most one folder deep", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto entries = platform::parseJournal(text, &why);
    if (!entries) {
        require(!why.empty(), "a refusal says why", text);
        return 0;
    }
    require(platform::formatJournal(*entries) == text,
            "an accepted journal is the writer's journal of its files", text);
    for (const platform::JournalEntry& e : *entries) {
        requireInTheFolder(e.target, text);
        for (const std::string* side : {&e.temporary, &e.kept}) {
            if (side->empty()) continue;
            requireInTheFolder(*side, text);
            require(side->substr(0, e.target.size()) == e.target &&
                        platform::isSideFileName(side->substr(side->rfind('/') + 1)),
                    "a new or old file lies beside its target, named by the writers", text);
        }
    }
    return 0;
}

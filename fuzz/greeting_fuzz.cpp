// The greeting reader on any bytes. It never refuses: it gives at most 59
// items (the window has room for no more), none holding a line end.
//
// Then the lines of the same bytes, as items, are written by the fuzz
// targets' own writer (fuzz/itemwriter.h), each followed by a comma or a line
// end as the first byte says: the greeting is the first 59 of those items.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "fuzz/itemwriter.h"
#include "story/speech.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> greeting = korvath::parseGreeting(text);
    require(greeting.size() <= korvath::kGreetingItems, "a greeting is 59 items at most",
            std::to_string(greeting.size()));
    for (const std::string& item : greeting)
        require(item.find('\n') == std::string::npos, "an item holds no line end", item);

    std::vector<std::string> items = fuzzcheck::writableItems(text);
    const std::string written = fuzzcheck::writeItems(items, size > 0 ? data[0] : 0u);
    items.resize(std::min(items.size(), korvath::kGreetingItems));
    require(korvath::parseGreeting(written) == items,
            "a greeting reads back as the items written, 59 at most", written);
    return 0;
}

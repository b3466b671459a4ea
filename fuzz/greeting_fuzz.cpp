// The greeting reader on any bytes. It never refuses: it gives the file's
// list items in order, at most 59 of them (the window has room for no more),
// none holding a line end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "platform/listitems.h"
#include "story/speech.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> greeting = korvath::parseGreeting(text);
    const std::vector<platform::ListItem> items = platform::splitListItems(text);
    require(greeting.size() == std::min(items.size(), korvath::kGreetingItems),
            "the greeting is the file's items, 59 at most", std::to_string(greeting.size()));
    for (size_t k = 0; k < greeting.size(); ++k) {
        require(greeting[k] == items[k].text, "the items are the file's, in order", greeting[k]);
        require(greeting[k].find('\n') == std::string::npos, "an item holds no line end",
                greeting[k]);
    }
    return 0;
}

// The inventory list reader on any bytes. It never refuses: it gives ten
// names, the file's first ten items in order (a slot the file does not fill
// is empty), none holding a line end; and the ten names, written by the play
// window's writer, read back as the same names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "platform/listitems.h"
#include "playwindow/invlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InventoryList names = parseInventoryList(text);
    const std::vector<platform::ListItem> items = platform::splitListItems(text);
    for (size_t i = 0; i < kInventorySlots; ++i) {
        require(names[i] == (i < items.size() ? items[i].text : std::string()),
                "slot " + std::to_string(i + 1) + " holds the file's item of that number",
                names[i]);
        require(names[i].find('\n') == std::string::npos, "a name holds no line end", names[i]);
    }

    const std::string written = formatInventoryList(names);
    require(platform::splitLines(written).size() == kInventorySlots, "the list is ten lines",
            written);
    require(parseInventoryList(written) == names, "the writer's list reads back as the same names",
            written);
    return 0;
}

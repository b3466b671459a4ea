// The inventory list reader on any bytes. It never refuses: it gives ten
// names, none holding a line end; and the ten names, written by the play
// window's writer, read back as the same names.
//
// The lines of the same bytes, as names, written by the fuzz targets' own
// writer (fuzz/itemwriter.h) one a line or with commas as the first byte
// says, read back as the first ten of those names (a slot the file does not
// fill is empty).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "fuzz/itemwriter.h"
#include "platform/listitems.h"
#include "playwindow/invlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InventoryList names = parseInventoryList(text);
    for (size_t i = 0; i < kInventorySlots; ++i)
        require(names[i].find('\n') == std::string::npos, "a name holds no line end", names[i]);

    const std::vector<std::string> items = fuzzcheck::writableItems(text);
    const std::string file = fuzzcheck::writeItems(items, size > 0 ? data[0] : 0u);
    const InventoryList read = parseInventoryList(file);
    for (size_t i = 0; i < kInventorySlots; ++i)
        require(read[i] == (i < items.size() ? items[i] : std::string()),
                "slot " + std::to_string(i + 1) + " holds name " + std::to_string(i + 1) +
                    " of those written",
                file);

    const std::string written = formatInventoryList(names);
    require(platform::splitLines(written).size() == kInventorySlots, "the list is ten lines",
            written);
    require(parseInventoryList(written) == names, "the writer's list reads back as the same names",
            written);
    return 0;
}

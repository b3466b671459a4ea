// The room file reader on any bytes. A room it accepts, written by the game's
// own writer, reads back as the same room; a file it refuses gets one message
// naming the file and the line, and no room.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "platform/listitems.h"
#include "playwindow/roomfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const korvath::RoomFileResult first = korvath::parseRoomFile(text, "map1-1.dat");
    if (!first.room) {
        fuzzcheck::requireRefusal(first.error, "map1-1.dat", platform::splitLines(text).size() + 1);
        return 0;
    }
    require(first.error.empty(), "an accepted room has no message", first.error);

    const std::string written = korvath::formatRoomFile(*first.room);
    const korvath::RoomFileResult second = korvath::parseRoomFile(written, "map1-1.dat");
    require(second.room.has_value(), "the writer's text is accepted",
            second.error + "\n" + written);
    require(*second.room == *first.room, "the writer's text reads back as the same room", written);
    return 0;
}

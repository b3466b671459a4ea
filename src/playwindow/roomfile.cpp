/*
 * Reads and writes one room file. parseRoomFile hands the text to ItemReader, which gives out the
 * list items one at a time and keeps the first fault as one message naming the file and line;
 * readRoom pulls the fields through it in a fixed order: the music stem, the block value, twelve
 * bounds and entry numbers, then a counted list each of walls, objects and exits, then only blank
 * lines. formatRoomFile emits the same fields in the same order, quoting any text the reader would
 * alter.
 */
#include "playwindow/roomfile.h"

#include <cstddef>
#include <utility>

#include "platform/listitems.h"

namespace korvath {

namespace {

// Walks the list items of one room file in order. The first fault ends the
// reading: it records one message and every later call fails too.
class ItemReader {
public:
    // The items and the raw lines are split from the same text, so atEnd can look up an item's raw
    // line by its 1-based line number.
    ItemReader(std::string_view text, std::string_view fileName)
        : fileName_(fileName),
          items_(platform::splitListItems(text)),
          lines_(platform::splitLines(text)) {}

    // Empty until the first fault; parseRoomFile returns it when reading fails.
    const std::string& error() const { return error_; }

    bool text(std::string& out, const std::string& what) {
        const platform::ListItem* item = next(what);
        if (item == nullptr) return false;
        out = item->text;
        return true;
    }

    // A text that does not parse is reported at its own line with the text quoted.
    bool number(int& out, const std::string& what) {
        const platform::ListItem* item = next(what);
        if (item == nullptr) return false;
        if (!platform::parseWholeNumber(item->text, out)) {
            return fail(item->line, what + " must be a whole number in -32768..32767, not \"" +
                                        item->text + "\"");
        }
        return true;
    }

    // The range is checked after parsing, and the line comes from the item just taken (pos_ - 1);
    // a count of -1 gives "must be 0..max, not -1".
    bool count(int& out, int max, const std::string& what) {
        if (!number(out, what)) return false;
        if (out < 0 || out > max) {
            return fail(items_[pos_ - 1].line, what + " must be 0.." + std::to_string(max) +
                                                   ", not " + std::to_string(out));
        }
        return true;
    }

    // After the block only blank lines may follow (blanks, tabs, stray
    // carriage returns); they are ignored.
    bool atEnd() {
        // Every item left after the exits must sit on a line of only spaces, tabs or carriage
        // returns; the first other line fails with that whole line quoted.
        for (; pos_ < items_.size(); ++pos_) {
            const int line = items_[pos_].line;
            const std::string& raw = lines_[static_cast<size_t>(line) - 1];
            if (raw.find_first_not_of(" \t\r") != std::string::npos) {
                return fail(line, "unexpected text after the room's last item: \"" + raw + "\"");
            }
        }
        return true;
    }

private:
    // Once error_ is set, every read returns nullptr without advancing, so each chain of && in
    // readRoom stops at the first fault. Running out of items reports the line just past the last
    // one, lines_.size() + 1.
    const platform::ListItem* next(const std::string& what) {
        if (!error_.empty()) return nullptr;
        if (pos_ == items_.size()) {
            fail(static_cast<int>(lines_.size()) + 1, "the file ends before " + what);
            return nullptr;
        }
        return &items_[pos_++];
    }

    // Only the first message is kept; later faults still return false, so a caller can write
    // return fail(...).
    bool fail(int line, const std::string& message) {
        if (error_.empty()) {
            error_ = std::string(fileName_) + ", line " + std::to_string(line) + ": " + message;
        }
        return false;
    }

    // A view only: the name it was given must outlive the reader, which parseRoomFile keeps within
    // its own call.
    std::string_view fileName_;
    std::vector<platform::ListItem> items_;
    std::vector<std::string> lines_;
    size_t pos_ = 0;
    std::string error_;
};

// The index is 0-based and the message is 1-based: of("x1", "wall", 0) gives "the x1 of wall 1".
std::string of(const char* field, const char* record, size_t index) {
    return std::string("the ") + field + " of " + record + " " + std::to_string(index + 1);
}

bool readRoom(ItemReader& in, RoomFile& room) {
    if (!in.text(room.music, "the music stem") || !in.number(room.block, "the block value"))
        return false;

    // Pointers into room, listed in file order, so the loop below writes each field in the order
    // it is read.
    const std::pair<int*, const char*> numbers[] = {
        {&room.topbound, "the top bound"},    {&room.bottombound, "the bottom bound"},
        {&room.leftbound, "the left bound"},  {&room.rightbound, "the right bound"},
        {&room.entryutop, "the U entry Top"}, {&room.entryuleft, "the U entry Left"},
        {&room.entrydtop, "the D entry Top"}, {&room.entrydleft, "the D entry Left"},
        {&room.entryrtop, "the R entry Top"}, {&room.entryrleft, "the R entry Left"},
        {&room.entryltop, "the L entry Top"}, {&room.entrylleft, "the L entry Left"},
    };
    for (const auto& [field, what] : numbers) {
        if (!in.number(*field, what)) return false;
    }

    int walls = 0;
    // The count is range-checked before the resize, so a room never holds more than kMaxWalls
    // walls; the same holds for objects and exits below.
    if (!in.count(walls, kMaxWalls, "the wall count")) return false;
    room.walls.resize(static_cast<size_t>(walls));
    for (size_t k = 0; k < room.walls.size(); ++k) {
        WallRecord& w = room.walls[k];
        if (!in.text(w.name, of("name", "wall", k)) || !in.number(w.x1, of("x1", "wall", k)) ||
            !in.number(w.y1, of("y1", "wall", k)) || !in.number(w.x2, of("x2", "wall", k)) ||
            !in.number(w.y2, of("y2", "wall", k)))
            return false;
    }

    int objects = 0;
    if (!in.count(objects, kMaxObjects, "the object count")) return false;
    room.objects.resize(static_cast<size_t>(objects));
    for (size_t i = 0; i < room.objects.size(); ++i) {
        ObjectRecord& o = room.objects[i];
        if (!in.text(o.sprite, of("sprite stem", "object", i)) ||
            !in.text(o.kind, of("kind word", "object", i)) ||
            !in.number(o.top, of("Top", "object", i)) ||
            !in.number(o.left, of("Left", "object", i)))
            return false;
    }

    int exits = 0;
    if (!in.count(exits, kMaxExits, "the exit count")) return false;
    room.exits.resize(static_cast<size_t>(exits));
    for (size_t j = 0; j < room.exits.size(); ++j) {
        ExitRecord& e = room.exits[j];
        if (!in.text(e.target, of("target stem", "exit", j)) ||
            !in.text(e.side, of("side", "exit", j)) || !in.number(e.line, of("line", "exit", j)) ||
            !in.number(e.low, of("range low", "exit", j)) ||
            !in.number(e.high, of("range high", "exit", j)))
            return false;
    }

    // The room is complete only if nothing but blank lines follows the last exit.
    return in.atEnd();
}

// The reader drops the blanks around an unquoted item and ends it at a comma,
// and it takes a carriage return at the end of a line for part of a CRLF line
// end; a text that would lose anything so is written in quotes.
std::string textItem(const std::string& text) {
    // For example "a,b" or " x" is written in quotes, while an empty text is written as it stands.
    const bool needsQuotes =
        text.find(',') != std::string::npos ||
        (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                           text.back() == '\t' || text.back() == '\r'));
    return needsQuotes ? "\"" + text + "\"" : text;
}

}  // namespace

RoomFileResult parseRoomFile(std::string_view text, std::string_view fileName) {
    ItemReader in(text, fileName);
    RoomFile room;
    // On a fault: no room, plus the reader's one message; on success the message is empty.
    if (!readRoom(in, room)) return {std::nullopt, in.error()};
    return {std::move(room), {}};
}

std::string formatRoomFile(const RoomFile& room) {
    std::vector<std::string> v;
    auto num = [&v](int n) { v.push_back(std::to_string(n)); };
    auto txt = [&v](const std::string& s) { v.push_back(textItem(s)); };

    txt(room.music);
    num(room.block);
    for (int n : {room.topbound, room.bottombound, room.leftbound, room.rightbound, room.entryutop,
                  room.entryuleft, room.entrydtop, room.entrydleft, room.entryrtop, room.entryrleft,
                  room.entryltop, room.entrylleft})
        num(n);

    // Each count is taken from the size of its vector, so the written count always matches the
    // records written after it.
    num(static_cast<int>(room.walls.size()));
    for (const WallRecord& w : room.walls) {
        txt(w.name);
        for (int n : {w.x1, w.y1, w.x2, w.y2}) num(n);
    }
    num(static_cast<int>(room.objects.size()));
    for (const ObjectRecord& o : room.objects) {
        txt(o.sprite);
        txt(o.kind);
        num(o.top);
        num(o.left);
    }
    num(static_cast<int>(room.exits.size()));
    for (const ExitRecord& e : room.exits) {
        txt(e.target);
        txt(e.side);
        for (int n : {e.line, e.low, e.high}) num(n);
    }
    return platform::joinLines(v);
}

}  // namespace korvath

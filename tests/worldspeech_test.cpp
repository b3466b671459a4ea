// Checks the shipped sample world's speech files, and that every picture and
// tune its rooms name is staged beside the game.
#include "support/world.h"

namespace korvath::worldcheck {
namespace {

// ---------------------------------------------------------------------------
// Speech files.

std::vector<std::string> bracketedWords(const std::string& text) {
    // Collects the text between each '[' and the first ']' after it. For example, "say [HELLO] or
    // [BYE]" gives HELLO and BYE, and "[]" gives an empty word.
    std::vector<std::string> words;
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        // An unclosed bracket ends the scan; later brackets are not read.
        if (close == std::string::npos) break;
        words.push_back(text.substr(open + 1, close - open - 1));
    }
    return words;
}

bool hasLower(const std::string& s) {
    // The cast to unsigned char keeps std::islower defined for bytes above 127.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::islower(c); });
}

bool containsCheat(const std::string& text) {
    // Upper-cases a copy so that the phrase is found in any mix of cases.
    std::string upper = text;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(kCheatPhrase) != std::string::npos;
}

// One character's greeting and answers: the answer file is a run of records
// (keyword, line count, that many whole lines), and every keyword shown in
// brackets has an answer.
std::vector<std::string> speechFaults(const std::string& stem) {
    std::vector<std::string> faults;
    // A character's answers sit in its name with 2 appended, which is why the test below rejects a
    // speaker named that way.
    const std::string greetName = stem + ".sph", answerName = stem + "2.sph";
    const auto greeting = readWholeFile(kSourceGame / "char" / greetName);
    const auto answers = readWholeFile(kSourceGame / "char" / answerName);
    if (!greeting) faults.push_back(stem + ": char/" + greetName + " is missing");
    if (!answers) faults.push_back(stem + ": char/" + answerName + " is missing");
    // Without both files nothing further can be checked, so only the missing-file faults are
    // returned.
    if (!greeting || !answers) return faults;
    auto fault = [&](const std::string& file, size_t line, const std::string& what) {
        faults.push_back(file + ", line " + std::to_string(line) + ": " + what);
    };

    // shown gathers all the text a player can read, both greeting and answers, for the bracket
    // checks at the end.
    std::string shown;
    const auto greetItems = platform::splitListItems(*greeting);
    if (greetItems.empty() || greetItems.size() > 59) {
        faults.push_back(greetName + " holds " + std::to_string(greetItems.size()) +
                         " items, not 1..59");
    }
    for (const auto& item : greetItems) shown += " " + item.text;

    std::set<std::string> keywords;
    const auto lines = platform::splitLines(*answers);
    // n advances a whole record at a time. For example, the lines HELLO, 2, "line a", "line b"
    // form one record, and n goes from 0 to 4.
    for (size_t n = 0; n < lines.size();) {
        const std::string& keyword = lines[n];
        const auto items = platform::splitListItems(keyword);
        int count = 0;
        // The keyword must read back as exactly one list item equal to the whole line, so no comma
        // or padding may change it; it must be non-empty, have no lower case and not parse as a
        // number.
        if (items.size() != 1 || items[0].text != keyword || keyword.empty() || hasLower(keyword) ||
            platform::parseWholeNumber(keyword, count)) {
            fault(answerName, n + 1, "\"" + keyword + "\" is no upper-case keyword");
        }
        // insert reports false for a keyword already seen.
        if (!keywords.insert(keyword).second) fault(answerName, n + 1, keyword + " answered twice");
        if (n + 1 >= lines.size() || !platform::parseWholeNumber(lines[n + 1], count) ||
            count < 0 || lines[n + 1] != std::to_string(count)) {
            fault(answerName, n + 2, "a line count must follow keyword " + keyword);
            // Without a valid count the next record cannot be found, so the scan stops.
            break;
        }
        if (n + 2 + static_cast<size_t>(count) > lines.size()) {
            // A count that runs past the end also loses the record boundary, so the scan stops
            // here too.
            fault(answerName, lines.size(), "the file ends inside the answer to " + keyword);
            break;
        }
        for (size_t k = n + 2; k < n + 2 + static_cast<size_t>(count); ++k) {
            // A keyword scan that reads the file item by item must never take
            // an answer line for a keyword, nor split it at a comma.
            if (!hasLower(lines[k]) || lines[k].find(',') != std::string::npos) {
                fault(answerName, k + 1, "an answer line needs lower case and no comma");
            }
            shown += " " + lines[k];
        }
        n += 2 + static_cast<size_t>(count);
    }

    for (const auto& word : bracketedWords(shown)) {
        // Innkeepers may show [YES] without an answer record; every other bracketed word needs
        // one.
        if (word == "YES" && kInnkeepers.contains(stem)) continue;
        if (!keywords.contains(word))
            faults.push_back(stem + " shows [" + word + "] but has no answer");
    }
    if (const auto it = kStoryWords.find(stem); it != kStoryWords.end()) {
        const auto words = bracketedWords(shown);
        if (std::find(words.begin(), words.end(), it->second) == words.end()) {
            faults.push_back(stem + " never shows its story word [" + it->second + "]");
        }
    }
    if (kInnkeepers.contains(stem) && shown.find("[YES]") == std::string::npos) {
        faults.push_back(stem + " never tells the player to say [YES]");
    }
    if (containsCheat(shown)) faults.push_back(stem + " gives the cheat phrase away");
    return faults;
}

TEST(WorldSpeech, EveryCharacterHasAGreetingAndAnswers) {
    std::set<std::string> speakers;
    // Collected over every room file, so characters that appear only in story versions get checked
    // too.
    for (const auto& [file, room] : world().rooms) {
        for (const auto& o : room.objects) {
            if (isCharacter(o.kind)) speakers.insert(o.sprite);
        }
    }
    ASSERT_FALSE(speakers.empty());
    std::vector<std::string> faults;
    for (const auto& stem : speakers) {
        // A character's answer file must not be another character's greeting.
        if (speakers.contains(stem + "2")) {
            faults.push_back(stem + "2.sph would be both " + stem + "'s answers and " + stem +
                             "2's greeting");
        }
        const auto f = speechFaults(stem);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    for (const auto& [stem, word] : kStoryWords) {
        // Every character with a story word must stand in some room.
        if (!speakers.contains(stem)) faults.push_back("no room holds the character " + stem);
    }
    expectNoFaults(faults);
}

// ---------------------------------------------------------------------------
// Generated pictures and music, in the staged game folder.

TEST(WorldAssets, EveryPictureAndTuneTheRoomsNameIsStaged) {
    // Paths are relative to the staged game folder. The first room's picture is required even
    // though no exit leads there, and the drop sprites even though no room may place them.
    std::set<std::string> wanted = {"pics/" + std::string(kFirstRoom) + ".pic"};
    for (const char* drop : {"key", "gem", "potion"})
        wanted.insert("char/" + std::string(drop) + ".spr");
    for (const auto& [file, room] : world().rooms) {
        wanted.insert("music/" + room.music + ".mus");
        // A room is wanted by its picture through every exit that leads to it.
        for (const auto& e : room.exits) wanted.insert("pics/" + e.target + ".pic");
        for (const auto& o : room.objects) {
            wanted.insert("char/" + o.sprite + ".spr");
            // Monsters and walkers cycle three frames; a struck character
            // turns into a chaser and does too.
            if (o.kind != "object" && o.kind != "city") {
                wanted.insert("char/" + o.sprite + "2.spr");
                wanted.insert("char/" + o.sprite + "3.spr");
            }
        }
    }
    std::vector<std::string> faults;
    for (const auto& name : wanted) {
        std::error_code ec;
        // The error_code overload reports a missing file through ec instead of throwing, so every
        // missing name is collected.
        const auto size = fs::file_size(kStageGame / name, ec);
        if (ec || size == 0)
            faults.push_back(name + " is missing or empty in " + kStageGame.string());
    }
    expectNoFaults(faults);
}

}  // namespace
}  // namespace korvath::worldcheck

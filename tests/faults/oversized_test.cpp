// Data files far larger than any the game reads (a valid file with a great
// deal after it) are refused before they are read, each with the refusal its
// reader gives for bad data: the file named, and nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "support/play.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
#include "windows/titleform.h"

namespace {

using platform::headless::Headless;
using testing_support::openGame;
using testing_support::say;
using testing_support::talkTo;

// The log line that names `file`; empty when there is none.
std::string logLineAbout(Headless& h, const std::string& file) {
    for (const std::string& line : h.app().log().lines())
        if (line.find(file) != std::string::npos) return line;
    return {};
}

// Makes `file` one byte larger than its limit, its own contents first (a
// sparse file: nothing more is written).
void overgrow(const TempGame& folder, const std::string& file, const platform::SizeLimit& limit) {
    if (!std::filesystem::exists(folder.root() / file)) folder.write(file, "");
    std::filesystem::resize_file(folder.root() / file, limit.bytes + 1);
}

// Every file of the game folder but those a conversation always writes.
std::map<std::string, std::string> filesKept(const TempGame& folder) {
    auto files = testing_support::filesBelow(folder.root());
    for (const char* written : {"invlist.dat", "inv.dat"}) files.erase(written);
    return files;
}

struct Oversized {
    const char* name;
    const char* file;  // in the "story" fixture
    const platform::SizeLimit& limit;
    // What the player does; what he, or the log, is told.
    std::string (*play)(Headless& h, const TempGame& folder);
};

void PrintTo(const Oversized& c, std::ostream* os) {
    *os << c.name;
}

class OversizedFile : public ::testing::TestWithParam<Oversized> {};

TEST_P(OversizedFile, IsRefusedWithItsNameAndChangesNothing) {
    const Oversized& c = GetParam();
    TempGame folder("story");
    overgrow(folder, c.file, c.limit);
    const auto before = filesKept(folder);

    Headless h(folder.root(), programResources());
    const std::string told = c.play(h, folder);
    const std::string path = (folder.root() / c.file).string();
    EXPECT_NE(told.find("\"" + path + "\" " + platform::largerThan(c.limit)), std::string::npos)
        << told;
    EXPECT_EQ(filesKept(folder), before);
    EXPECT_EQ(std::filesystem::file_size(folder.root() / c.file), c.limit.bytes + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, OversizedFile,
    ::testing::Values(Oversized{"Greeting", "char/shop.sph", platform::kSpeechLimit,
                                [](Headless& h, const TempGame&) {
                                    Form2& talk = talkTo(h, openGame(h), "shop");
                                    EXPECT_EQ(talk.Label1.Caption, "");
                                    EXPECT_TRUE(talk.visible());
                                    return logLineAbout(h, "shop.sph");
                                }},
                      Oversized{"AnswerFile", "char/shop2.sph", platform::kSpeechLimit,
                                [](Headless& h, const TempGame&) {
                                    Form2& talk = talkTo(h, openGame(h), "shop");
                                    say(h, talk, "RAIDERS");
                                    EXPECT_EQ(talk.Label1.Caption,
                                              "Sorry I don't know anything about that...");
                                    return logLineAbout(h, "shop2.sph");
                                }},
                      Oversized{"InventoryList", "invlist.dat", platform::kInventoryListLimit,
                                [](Headless& h, const TempGame& folder) {
                                    Mygame& game = openGame(h);
                                    Form2& talk = talkTo(h, game, "shop");
                                    // The conversation reads the list again whenever it is
                                    // activated.
                                    folder.write("invlist.dat", "potion\n");
                                    overgrow(folder, "invlist.dat", platform::kInventoryListLimit);
                                    h.activate(game);
                                    h.activate(talk);
                                    EXPECT_EQ(talk.invowned[1], "0");
                                    return logLineAbout(h, "invlist.dat");
                                }},
                      Oversized{"SaveTable", "saves.drr", platform::kSaveTableLimit,
                                [](Headless& h, const TempGame&) {
                                    h.app().dispatch([&] { h.app().show<titleform>(); });
                                    h.click(h.form<titleform>().Command2);
                                    fileform& load = h.form<fileform>();
                                    for (int s = 1; s <= 10; ++s)
                                        EXPECT_EQ(load.slotname[s], "EMPTY") << s;
                                    return logLineAbout(h, "saves.drr");
                                }},
                      Oversized{"SlotCopy", "saves/map1-2.s2", platform::kRoomFileLimit,
                                [](Headless& h, const TempGame&) {
                                    h.app().dispatch([&] { h.app().show<titleform>(); });
                                    h.click(h.form<titleform>().Command2);
                                    fileform& load = h.form<fileform>();
                                    h.click(load.Command2);
                                    h.click(load.gobutton);
                                    EXPECT_FALSE(h.form<Mygame>().loaded());
                                    return load.Statuslbl.Caption;
                                }},
                      Oversized{"MasterList", "mainlst.lst", platform::kListLimit,
                                [](Headless& h, const TempGame&) {
                                    titleform& title = h.form<titleform>();
                                    title.warned = 1;
                                    h.app().dispatch([&] { h.app().show<titleform>(); });
                                    h.click(title.Command3);
                                    EXPECT_TRUE(title.visible());
                                    return h.messages().empty() ? std::string()
                                                                : h.messages()[0].text;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The save window never writes a table it would refuse to read: a
// description that would take the table past its limit is refused.
TEST(OversizedSaveTable, IsNeverWritten) {
    TempGame folder("story");
    const auto before = testing_support::filesBelow(folder.root());
    Headless h(folder.root(), programResources());
    fileform* save = nullptr;
    h.app().dispatch([&] {
        save = &h.app().ensureLoaded<fileform>();
        save->datatransfer.Caption = "save";
        save->datatransfer2.Caption = "3";
        save->datatransfer3.Caption = "level1";
        h.app().show<fileform>();
    });
    save->filetxt.Text = std::string(platform::kSaveTableLimit.bytes, 'x');
    h.click(save->gobutton);
    EXPECT_EQ(save->Statuslbl.Caption, "The game was not saved: the description is too long.");
    EXPECT_EQ(save->slotname[1], "EMPTY");
    EXPECT_EQ(testing_support::filesBelow(folder.root()), before);

    // A long description that keeps the table within it is saved.
    save->filetxt.Text = std::string(platform::kSaveTableLimit.bytes / 2, 'x');
    h.click(save->gobutton);
    EXPECT_FALSE(save->loaded());
    EXPECT_EQ(folder.read("saves.drr").substr(0, 4), "xxxx");
}

}  // namespace

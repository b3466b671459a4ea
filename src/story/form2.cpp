// The conversation window: greeting, keywords and answers, the keyword rules
// that move the story on, and what closing the conversation hands back to the
// play window.
#include "story/form2.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/listitems.h"
#include "playwindow/invlist.h"
#include "playwindow/mygame.h"
#include "story/speech.h"
#include "windows/fileform.h"

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The keyword rules, tested in this order; at most one applies.
struct KeywordRule {
    const char* speaker;
    const char* word;  // compared with the typed word in upper case
    int progress;      // the conversation's progress the rule needs; 0: any
    const char* post;  // the word for the play window; nullptr: the save window opens
};
constexpr KeywordRule kKeywordRules[] = {
    {"lady", "GO ON STAY", 0, "YDDYF4"}, {"shop", "HERO", 1, "prog1"},
    {"lou", "GUNGA", 5, "prog5"},        {"subgood", "END", 16, "prog16"},
    {"ind", "VIOLENT", 12, "prog12"},    {"innk", "YES", 0, nullptr},
    {"innk2", "YES", 0, nullptr},        {"innk3", "YES", 0, nullptr},
};

}  // namespace

Form2::Form2(platform::App& app) : Form(app, "Form2") {
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Form2::design() {
    Caption = "Korvath";
    ClientWidth = 4740;
    ClientHeight = 4275;
    setPicture(app().designPicture("form2.png"));
    setIcon(app().designPicture("icon.png"));

    place(Label1, 240, 120, 4185, 3375);
    Label1.BackColor = platform::colors::White;
    Label1.ForeColor = platform::colors::Red;
    Label1.font = {"Times New Roman", 12, false, false};
    Label1.WordWrap = true;
    place(Label3, 240, 3840, 1095, 375);
    Label3.Caption = "ASK ABOUT :";
    Label3.ForeColor = platform::colors::Red;
    Label3.Transparent = true;

    place(Text1, 1440, 3840, 1575, 285);
    Text1.TabIndex = 0;
    place(Command1, 4080, 3960, 615, 255);
    Command1.Caption = "Enter";
    Command1.Default = true;
    Command1.TabIndex = 1;
    place(Command2, 4080, 3600, 615, 255);
    Command2.Caption = "Bye";
    Command2.TabIndex = 2;

    for (platform::Label* mailbox : {&Label2, &datatransfer2, &datatransfer3, &datatransfer})
        mailbox->Visible = false;
    Text1.setFocus();
}

// The window is loaded for each conversation (the play window posts into it).
void Form2::Form_Load() {
    openedWith_.reset();
}

void Form2::Form_Activate() {
    greetcount = 1;
    showindex = 1;
    speakername = Label2.Caption;
    // The progress is taken once per conversation: were it taken again when
    // the player clicks back into this window, a progress keyword could post
    // its word twice and the story would skip a step.
    const std::array<std::string, 3> labels{Label2.Caption, datatransfer2.Caption,
                                            datatransfer3.Caption};
    if (openedWith_ != labels) {
        openedWith_ = labels;
        int progress = 0;
        talkprognumber = platform::parseWholeNumber(datatransfer2.Caption, progress) ? progress : 0;
    }
    readInventory();
    showGreeting();
}

void Form2::readInventory() {
    std::string error;
    const InventoryList names = readInventoryList(app().folder(), &error);
    if (!error.empty()) reportOnce(error);
    for (size_t i = 1; i <= kInventorySlots; ++i) {
        invname[i] = names[i - 1];
        invowned[i] = invname[i].empty() ? "0" : "1";
    }
}

void Form2::showGreeting() {
    Label1.Caption = "";
    for (const std::string& item : korvath::parseGreeting(speech(speakername + ".sph")))
        greeting[greetcount++] = item;
    while (showindex != greetcount) Label1.Caption += " " + greeting[showindex++];
}

// Enter
void Form2::Command1_Click() {
    linecount = 1;
    showindex = 1;
    keyword.clear();
    keylines = 0;
    keyfound = 0;
    Text1.Text = upper(Text1.Text);
    Label1.Caption = "";
    checkname(speakername);
    if (!loaded()) return;  // an innkeeper's "YES" closed the conversation
    findAnswer();
    if (Text1.Text == "BYE") {
        closeConversation();
        return;
    }
    if (keyfound == 0) Label1.Caption = "Sorry I don't know anything about that...";
    Text1.Text = "";
    while (showindex != linecount) Label1.Caption += " " + answer[showindex++];
}

// Bye
void Form2::Command2_Click() {
    closeConversation();
}

void Form2::checkname(const std::string& who) {
    const auto rule = std::find_if(std::begin(kKeywordRules), std::end(kKeywordRules),
                                   [&who](const KeywordRule& r) { return who == r.speaker; });
    if (rule == std::end(kKeywordRules) || Text1.Text != rule->word) return;
    if (rule->progress != 0 && talkprognumber != rule->progress) return;
    // The conversation lives no longer than its play window (which closes it
    // as it goes), so a loaded play window is the one it was opened from.
    Mygame& game = app().form<Mygame>();
    if (!game.loaded()) return;
    if (rule->post) {
        game.datatransfer.Caption = rule->post;
        if (rule->progress != 0) ++talkprognumber;
        return;
    }
    fileform& save = app().ensureLoaded<fileform>();
    save.datatransfer.Caption = "save";
    save.datatransfer2.Caption = datatransfer2.Caption;
    save.datatransfer3.Caption = datatransfer3.Caption;
    app().show<fileform>();
    unload();
    game.unload();  // the room the hero stands in is not written back
}

// The answer lines of every record whose keyword is the typed word.
void Form2::findAnswer() {
    const std::string name = speakername + "2.sph";
    const korvath::AnswerFile file = korvath::parseAnswerFile(speech(name), "\\char\\" + name);
    if (!file.fault.empty()) reportOnce(file.fault);
    if (!file.records.empty()) keyword = file.records.back().keyword;  // the last one read
    const korvath::Answer found = korvath::findAnswer(file, Text1.Text);
    if (!found.found) return;
    keyfound = 1;
    keylines = found.keylines;
    for (const std::string& line : found.lines) answer[linecount++] = line;
}

void Form2::closeConversation() {
    hide();
    unload();
}

// Closing the conversation, however it is closed.
void Form2::Form_Unload() {
    // Closed by its play window as that one goes (the hero's death): there is
    // nothing to hand back, and the going window must not come back.
    Mygame& game = app().form<Mygame>();
    if (game.loaded() && !game.unloading()) {
        game.Wanderguy.setEnabled(true);
        game.Hostileguy.setEnabled(true);
        game.datatransfer2.Caption = "walk";
    }
    std::vector<std::string> lines;
    for (size_t i = 1; i <= 10; ++i) lines.push_back(invowned[i] == "1" ? invname[i] : "");
    std::string error;
    if (!app().folder().writeLines("inv.dat", lines, &error)) app().log().line(error);
}

std::string Form2::speech(const std::string& name) {
    std::string error;
    auto text = app().folder().readText("\\char\\" + name, &error);
    if (text) return *text;
    reportOnce(error);
    return {};
}

void Form2::reportOnce(const std::string& line) {
    if (reported_.insert(line).second) app().log().line(line);
}

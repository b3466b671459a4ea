#pragma once
// The conversation window: the character's greeting, a keyword typed by the
// player and the character's answer. Some keywords move the story on; "YES"
// to an innkeeper saves the game. The play window posts the character's
// sprite stem, the story progress and the difficulty word into the hidden
// labels before it shows the window.
#include <array>
#include <optional>
#include <set>
#include <string>

#include "platform/app.h"

class Form2 final : public platform::Form {
public:
    explicit Form2(platform::App& app);

    void Form_Activate() override;
    void Form_Unload() override;
    void Command1_Click();  // Enter
    void Command2_Click();  // Bye
    // Applies the keyword rule of speaker `who` to the text of Text1.
    void checkname(const std::string& who);

    // ---- Fields: they keep their values while the program runs.
    std::string speakername;                            // the character's sprite stem
    int talkprognumber = 0;                             // the story progress of this conversation
    std::array<std::string, 11> invname{}, invowned{};  // 1..10, from "invlist.dat"
    std::array<std::string, 61> greeting{};             // 1..59 used
    int greetcount = 0;
    std::string keyword;
    int keyfound = 0;
    int keylines = 0;
    std::array<std::string, 1001> answer{};  // 1..1000
    int linecount = 0;
    int showindex = 0;

    // ---- Controls
    platform::Label Label1{*this};  // the conversation text
    platform::Label Label3{*this};  // "ASK ABOUT :"
    platform::TextBox Text1{*this};
    platform::CommandButton Command1{*this};  // Enter, the default button
    platform::CommandButton Command2{*this};  // Bye
    platform::Label Label2{*this};            // mailbox: the character's sprite stem
    platform::Label datatransfer2{*this};     // mailbox: the story progress number
    platform::Label datatransfer3{*this};     // mailbox: the difficulty word
    platform::Label datatransfer{*this};      // not used

private:
    void design() override;
    void Form_Load() override;
    void readInventory();
    void showGreeting();
    void findAnswer();
    void closeConversation();
    // A speech file's text; a missing one is reported once and reads as empty.
    std::string speech(const std::string& name);
    void reportOnce(const std::string& line);

    // The labels this conversation was opened with; a new conversation takes
    // its story progress once, at its first activation.
    std::optional<std::array<std::string, 3>> openedWith_;
    std::set<std::string> reported_;
};

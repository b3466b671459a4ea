#pragma once
// The headless backend: no window system, a virtual clock. Tests build the
// game's windows on it, inject keys, clicks, typing and window activation,
// advance the clock and read back what is drawn and what is played.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app.h"

namespace platform::headless {

struct MessageRecord {
    std::string title, text;
    Icon icon;
};

struct PlayRecord {
    std::string file;  // the file opened, as found in the game folder
    AudioKind kind;
    int64_t startMs;
};

class Headless final : public Backend {
public:
    // Music has no length in its header; a music stream "plays" this long.
    static constexpr int64_t kMusicMs = 60000;

    explicit Headless(std::filesystem::path gameFolder, std::filesystem::path resources = {});
    // A game folder of two roots (an installed game).
    explicit Headless(GameFolder gameFolder, std::filesystem::path resources = {});
    ~Headless() override;

    App& app() { return app_; }
    template <class F>
    F& form() {
        return app_.form<F>();
    }

    // Moves the virtual clock on by `ms`, firing everything that falls due.
    void advance(int64_t ms);
    int64_t nowMs() const { return app_.scheduler().nowMs(); }

    void press(Form& form, int keyCode, int shift = 0) { app_.keyDown(form, keyCode, shift); }
    void click(CommandButton& b) { app_.click(b); }
    void click(OptionButton& o) { app_.click(o); }
    void click(MenuItem& m) { app_.click(m); }
    // Types at the end of the text box's text; Backspace removes the last letter.
    void type(TextBox& box, const std::string& text);
    void backspace(TextBox& box);
    void activate(Form& form) { app_.userActivated(form); }
    void close(Form& form) { app_.closeRequested(form); }

    const std::vector<MessageRecord>& messages() const { return messages_; }
    const std::vector<PlayRecord>& played() const { return played_; }
    int playingCount() const { return playing_; }
    bool endedRun() const { return ended_; }

    // Images and labels of a window as drawn: visible ones, in drawing order.
    std::vector<const Control*> drawn(const Form& form) const;

    // Backend
    void messageBox(const std::string& title, const std::string& text, Icon icon) override;
    std::unique_ptr<AudioClip> openAudio(AudioKind kind, const std::filesystem::path& file,
                                         std::string& error) override;
    void ended() override { ended_ = true; }

private:
    class Clip;
    App app_;
    std::vector<MessageRecord> messages_;
    std::vector<PlayRecord> played_;
    int playing_ = 0;
    bool ended_ = false;
};

}  // namespace platform::headless

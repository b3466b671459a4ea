#pragma once
// The desktop backend: the game's windows as Qt widgets, its sound through
// SDL2_mixer, its clock from the system's monotonic clock.
//
// Every input reaches the game through the App; after each event the windows
// on the screen are brought in line with the forms (the forms are the truth),
// and one precise single-shot timer wakes the program when the next game
// timer is due.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/backend.h"

class QWidget;

namespace platform::desktop {

class Desktop final : public Backend {
public:
    // The program's own run, on its game folder, with its own pictures in
    // `resources`.
    Desktop(int& argc, char** argv, GameFolder gameFolder, std::filesystem::path resources);
    // A run on a given game folder (tests). Uses the QApplication that exists,
    // or makes one.
    explicit Desktop(std::filesystem::path gameFolder, std::filesystem::path resources = {});
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    App& app();

    // Runs `start` as the first event (it shows the first window), then the
    // event loop until the run ends. Returns the program's exit status.
    int run(std::function<void(App&)> start);
    // Runs `start` as the first event and returns; the caller turns the event
    // loop (tests).
    void start(std::function<void(App&)> start);

    // The top-level widget of a visible window and its client area (the part
    // below the menu bar); nullptr when the window is not on the screen.
    QWidget* window(const Form& form) const;
    QWidget* clientArea(const Form& form) const;

    // False when no audio device could be opened: the game runs silent.
    bool audioAvailable() const;

    // Backend
    void messageBox(const std::string& title, const std::string& text, Icon icon) override;
    std::unique_ptr<AudioClip> openAudio(AudioKind kind, const std::filesystem::path& file,
                                         std::string& error) override;
    void modelChanged() override;
    void ended() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::desktop

#pragma once
// What a backend (headless or desktop) provides beneath the platform layer.
// Backends hold no game rules.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Form;

enum class Icon { None, Exclamation, Information, Critical };
enum class AudioKind { Wave, Sequencer };

// One opened sound clip or music stream. Destroying it closes it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    // Starts from the beginning; the backend calls `ended` on the
    // user-interface thread when the clip has played to its end by itself.
    virtual void play(std::function<void()> ended) = 0;
    virtual void stop() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Modal: returns when the player has closed the box.
    virtual void messageBox(const std::string& title, const std::string& text, Icon icon) = 0;

    // Nullptr and a reason when the file cannot be opened as that kind.
    virtual std::unique_ptr<AudioClip> openAudio(AudioKind kind, const std::filesystem::path& file,
                                                 std::string& error) = 0;

    // The model changed during the last event (shown, hidden, moved, captions...).
    virtual void modelChanged() {}
    // The run is over: no window is loaded, or QUIT.
    virtual void ended() {}
};

}  // namespace platform

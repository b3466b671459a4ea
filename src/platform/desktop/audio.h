#pragma once
// Sound through SDL2_mixer: sound clips on mixer channels, one music stream.
//
// The mixer reports the end of a clip on its own audio thread; the report is
// posted to this object, which lives on the user-interface thread, and there
// checked against what is playing now, so that a clip that was stopped,
// closed or replaced never reports an end.
#include <QObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::desktop {

class SdlAudio final : public QObject {
public:
    // Opens the audio device. When that fails the program runs silent:
    // available() is false and failure() says why.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return available_; }
    const std::string& failure() const { return failure_; }

    // A sound clip (Wave) or a music stream (Sequencer); the format is told by
    // the file's content. Every clip must be destroyed before this object.
    std::unique_ptr<AudioClip> open(AudioKind kind, const std::filesystem::path& file,
                                    std::string& error);

private:
    class Sound;
    class Music;
    static void channelDone(int channel);  // on the audio thread
    static void musicDone();               // on the audio thread
    void channelFinished(int channel);
    void musicFinished();
    int playOnFreeChannel(Sound& sound);

    bool available_ = false;
    bool sdlStarted_ = false;
    std::string failure_;
    std::vector<Sound*> channels_;  // the sound each mixer channel plays, if any
    Music* music_ = nullptr;        // the music stream that holds the one music slot
};

}  // namespace platform::desktop

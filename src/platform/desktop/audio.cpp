#include "platform/desktop/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QMetaObject>
#include <atomic>

#include "platform/gamefolder.h"

namespace platform::desktop {

namespace {

constexpr int kFirstChannels = 16;  // grows when every channel is busy
const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The mixer's callbacks carry no context: the one open engine.
std::atomic<SdlAudio*> openEngine{nullptr};

std::string mixerError() {
    const char* e = Mix_GetError();
    return e && *e ? e : "unknown mixer error";
}

}  // namespace

// ---- a sound clip: decoded at open, played on a free mixer channel

class SdlAudio::Sound final : public AudioClip {
public:
    Sound(SdlAudio& engine, Mix_Chunk* chunk) : engine_(engine), chunk_(chunk) {}
    ~Sound() override {
        stop();
        Mix_FreeChunk(chunk_);
    }

    void play(std::function<void()> ended) override {
        stop();
        if (chunk_->alen == 0 || engine_.playOnFreeChannel(*this) < 0) {
            // Nothing to hear: the clip has ended as soon as it started.
            if (ended) ended();
            return;
        }
        ended_ = std::move(ended);
    }

    void stop() override {
        if (channel_ >= 0) {
            engine_.channels_[size_t(channel_)] = nullptr;
            Mix_HaltChannel(channel_);  // its end report finds no owner
            channel_ = -1;
        }
        ended_ = nullptr;
    }

private:
    friend class SdlAudio;
    SdlAudio& engine_;
    Mix_Chunk* chunk_;
    int channel_ = -1;
    std::function<void()> ended_;
};

// ---- a music stream: read from the bytes it was opened with

class SdlAudio::Music final : public AudioClip {
public:
    Music(SdlAudio& engine, std::unique_ptr<std::string> bytes, Mix_Music* music)
        : engine_(engine), bytes_(std::move(bytes)), music_(music) {}
    ~Music() override {
        stop();
        Mix_FreeMusic(music_);
    }

    void play(std::function<void()> ended) override {
        stop();
        // Only one stream plays: the one that held the slot is silenced and
        // will not report an end.
        if (engine_.music_) engine_.music_->ended_ = nullptr;
        engine_.music_ = nullptr;
        Mix_HaltMusic();
        if (Mix_PlayMusic(music_, 1) != 0) {
            if (ended) ended();
            return;
        }
        engine_.music_ = this;
        ended_ = std::move(ended);
    }

    void stop() override {
        if (engine_.music_ == this) {
            engine_.music_ = nullptr;
            Mix_HaltMusic();
        }
        ended_ = nullptr;
    }

private:
    friend class SdlAudio;
    SdlAudio& engine_;
    std::unique_ptr<std::string> bytes_;  // the stream reads from them while it plays
    Mix_Music* music_;
    std::function<void()> ended_;
};

// ---- the engine

SdlAudio::SdlAudio() {
    // SDL would catch Ctrl+C and termination for an event queue we never read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return;
    }
    sdlStarted_ = true;
    // Decoders that are missing show up when a file of their kind is opened.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure_ = mixerError();
        return;
    }
    channels_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), nullptr);
    if (std::filesystem::exists(kSoundFont)) Mix_SetSoundFonts(kSoundFont);
    openEngine = this;
    Mix_ChannelFinished(&SdlAudio::channelDone);
    Mix_HookMusicFinished(&SdlAudio::musicDone);
    available_ = true;
}

SdlAudio::~SdlAudio() {
    if (available_) {
        // Once the hooks are gone no report is under way (the mixer calls
        // them with its lock held); reports already posted die with this object.
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        openEngine = nullptr;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    if (sdlStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::unique_ptr<AudioClip> SdlAudio::open(AudioKind kind, const std::filesystem::path& file,
                                          std::string& error) {
    if (!available_) {
        error = "no sound device (" + failure_ + ")";
        return nullptr;
    }
    auto read = readWholeFile(file, kSoundLimit, &error);
    if (!read) return nullptr;
    auto bytes = std::make_unique<std::string>(std::move(*read));
    if (bytes->empty()) {
        error = "the file is empty";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    if (kind == AudioKind::Wave) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // decodes it all; the bytes can go
        if (!chunk) {
            error = mixerError();
            return nullptr;
        }
        return std::make_unique<Sound>(*this, chunk);
    }
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (!music) {
        error = mixerError();
        return nullptr;
    }
    return std::make_unique<Music>(*this, std::move(bytes), music);
}

int SdlAudio::playOnFreeChannel(Sound& sound) {
    int channel = Mix_PlayChannel(-1, sound.chunk_, 0);
    if (channel < 0 && Mix_Playing(-1) == int(channels_.size())) {
        // Every channel is busy: make more, the busy ones play on.
        channels_.resize(size_t(Mix_AllocateChannels(int(channels_.size()) * 2)), nullptr);
        channel = Mix_PlayChannel(-1, sound.chunk_, 0);
    }
    if (channel < 0 || size_t(channel) >= channels_.size()) return -1;
    channels_[size_t(channel)] = &sound;
    sound.channel_ = channel;
    return channel;
}

void SdlAudio::channelDone(int channel) {
    if (SdlAudio* engine = openEngine.load())
        QMetaObject::invokeMethod(
            engine, [engine, channel] { engine->channelFinished(channel); }, Qt::QueuedConnection);
}

void SdlAudio::musicDone() {
    if (SdlAudio* engine = openEngine.load())
        QMetaObject::invokeMethod(
            engine, [engine] { engine->musicFinished(); }, Qt::QueuedConnection);
}

void SdlAudio::channelFinished(int channel) {
    if (channel < 0 || size_t(channel) >= channels_.size()) return;
    Sound* sound = channels_[size_t(channel)];
    // A report for a clip stopped earlier may arrive after another clip took
    // the channel: the channel still playing tells it apart.
    if (!sound || Mix_Playing(channel)) return;
    channels_[size_t(channel)] = nullptr;
    sound->channel_ = -1;
    auto ended = std::move(sound->ended_);
    sound->ended_ = nullptr;
    if (ended) ended();  // may close the clip: nothing of it is touched after this
}

void SdlAudio::musicFinished() {
    Music* music = music_;
    if (!music || Mix_PlayingMusic()) return;
    music_ = nullptr;
    auto ended = std::move(music->ended_);
    music->ended_ = nullptr;
    if (ended) ended();
}

}  // namespace platform::desktop

/*
 * Stands in for a real platform without sound or screen, driven by a Scheduler whose clock only
 * moves when advance is called. A Clip plays nothing: play records the clip in played_, raises
 * playing_ and schedules its end after the clip's length, and stop or the destructor cancels that
 * end. advance walks the clock from one due event to the next, so scheduled work runs in time
 * order. The rest records or forwards input: typed text, shown message boxes, and the controls a
 * visible form would draw.
 */
#include "platform/headless/headless.h"

#include "platform/gamefolder.h"
#include "platform/wavinfo.h"

namespace platform::headless {

class Headless::Clip final : public AudioClip {
public:
    Clip(Headless& owner, std::string file, AudioKind kind, int64_t lengthMicros)
        : owner_(owner), file_(std::move(file)), kind_(kind), length_(lengthMicros) {}
    // Cancels a pending end, whose callback captures this, so it cannot run after the clip is
    // gone.
    ~Clip() override { stop(); }

    void play(std::function<void()> ended) override {
        // Replaying a playing clip first cancels its earlier end, so playing_ counts each clip
        // once.
        stop();
        Scheduler& s = owner_.app_.scheduler();
        owner_.played_.push_back({file_, kind_, s.nowMs()});
        ++owner_.playing_;
        event_ = s.at(s.now() + length_, [this, ended = std::move(ended)] {
            // Cleared before ended() runs, so a stop() from inside ended() does nothing and
            // playing_ is not lowered twice.
            event_ = 0;
            --owner_.playing_;
            ended();
        });
    }
    void stop() override {
        if (event_ == 0) return;
        owner_.app_.scheduler().cancel(event_);
        event_ = 0;
        --owner_.playing_;
    }

private:
    Headless& owner_;
    std::string file_;
    AudioKind kind_;
    int64_t length_;
    uint64_t event_ = 0;
};

Headless::Headless(std::filesystem::path gameFolder, std::filesystem::path resources)
    : Headless(GameFolder(std::move(gameFolder)), std::move(resources)) {}

Headless::Headless(GameFolder gameFolder, std::filesystem::path resources)
    : app_(*this, std::move(gameFolder), std::move(resources)) {
    app_.scheduler().setQuantum(1000);  // 1 ms: tests count ticks exactly
    app_.log().setEcho(false);
}

Headless::~Headless() = default;

void Headless::advance(int64_t ms) {
    Scheduler& s = app_.scheduler();
    // Milliseconds to microseconds: advance(5) at now 2000 gives a target of 7000.
    const Scheduler::Micros target = s.now() + ms * 1000;
    // Events scheduled while running, if due by the target, run too; the clock is then left at the
    // target even if the app ended.
    while (!app_.ended()) {
        auto due = s.nextDue();
        if (!due || *due > target) break;
        s.setNow(*due);
        app_.runDue();
    }
    s.setNow(target);
}

void Headless::type(TextBox& box, const std::string& text) {
    app_.textEdited(box, box.Text + text);
}

void Headless::backspace(TextBox& box) {
    if (!box.Text.empty()) app_.textEdited(box, box.Text.substr(0, box.Text.size() - 1));
}

std::vector<const Control*> Headless::drawn(const Form& form) const {
    std::vector<const Control*> out;
    if (!form.visible()) return out;
    // Every visible image is listed before any visible label, each in the form's order.
    for (const Control* c : form.controls())
        if (c->kind() == ControlKind::Image && static_cast<const Image*>(c)->Visible)
            out.push_back(c);
    for (const Control* c : form.controls())
        if (c->kind() == ControlKind::Label && static_cast<const Label*>(c)->Visible)
            out.push_back(c);
    return out;
}

void Headless::messageBox(const std::string& title, const std::string& text, Icon icon) {
    messages_.push_back({title, text, icon});
}

std::unique_ptr<AudioClip> Headless::openAudio(AudioKind kind, const std::filesystem::path& file,
                                               std::string& error) {
    // Only the start of the file is read: the duration is in the header.
    uint64_t size = 0;
    auto start = readFileStart(file, kWavStart, size);
    if (!start) {
        error = "cannot read the file";
        return nullptr;
    }
    if (size > kSoundLimit.bytes) {
        error = "the file " + largerThan(kSoundLimit);
        return nullptr;
    }
    // Music is not parsed: any non-empty file lasts kMusicMs.
    int64_t length = kMusicMs * 1000;
    if (kind == AudioKind::Wave) {
        auto d = wavDurationMicros(*start, size);
        if (!d) {
            error = "not a WAVE sound";
            return nullptr;
        }
        length = *d;
    } else if (size == 0) {
        error = "empty music file";
        return nullptr;
    }
    return std::make_unique<Clip>(*this, file.filename().string(), kind, length);
}

}  // namespace platform::headless

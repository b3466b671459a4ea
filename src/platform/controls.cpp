/*
 * Implements what the controls do. Each control registers itself with its window for its lifetime
 * and is live only while that window is loaded; picture loads, focus, timer starts and media
 * commands do nothing otherwise. Timers are started in the app's scheduler only while enabled,
 * live and with a positive interval, and stopped otherwise. The media control moves between not
 * open, stopped and playing. Close and play each bump a generation number, and an end report is
 * acted on only while its generation still matches.
 */
#include "platform/controls.h"

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/text.h"

namespace platform {

Control::Control(Form& owner, ControlKind kind) : form_(owner), kind_(kind) {
    owner.addControl(this);
}

Control::~Control() {
    form_.removeControl(this);
}

App& Control::app() const {
    return form_.app();
}

bool Control::live() const {
    return form_.loaded();
}

// ---- Image

void Image::reset() {
    // Only the plain properties go back to their defaults; the picture is cleared separately.
    static_cast<ImageProps&>(*this) = ImageProps{};
    picture_ = nullptr;
}

void Image::copyFrom(const Image& other) {
    static_cast<ImageProps&>(*this) = other;
    picture_ = other.picture_;
}

void Image::loadPicture(std::string_view gamePath) {
    if (!live()) return;
    if (gamePath.empty()) {
        picture_ = nullptr;
        return;
    }
    if (auto p = app().gamePicture(gamePath)) setPicture(std::move(p));
}

void Image::setPicture(PicturePtr picture) {
    picture_ = std::move(picture);
    // An image that does not stretch takes the size of its picture.
    if (picture_ && !Stretch) {
        // A 32 by 20 pixel picture gives Width 480 and Height 300.
        Width = picture_->width * 15;
        Height = picture_->height * 15;
    }
}

// ---- TextBox, OptionButton

void TextBox::setFocus() {
    if (live() && Visible && Enabled) form().setFocus(this);
}

void OptionButton::setValue(bool on) {
    if (on) {
        // Others are cleared through value_ directly, so their Click does not run; setting false
        // leaves the others as they are.
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::OptionButton)
                static_cast<OptionButton*>(c)->value_ = false;
    }
    value_ = on;
}

// ---- Timer

Timer::~Timer() {
    app().scheduler().stop(*this);
}

void Timer::reset() {
    enabled_ = false;
    interval_ = 0;
    app().scheduler().stop(*this);
    seq_ = app().scheduler().nextSequence();
}

void Timer::setEnabled(bool on) {
    // Setting the same value again does not reschedule, so a counting timer keeps its next tick.
    if (on == enabled_) return;
    enabled_ = on;
    schedule();
}

void Timer::setInterval(int ms) {
    // A negative interval becomes 0, so schedule() stops the timer, as setInterval(0) would.
    interval_ = ms < 0 ? 0 : ms;
    schedule();
}

void Timer::schedule() {
    if (enabled_ && interval_ > 0 && live())
        app().scheduler().start(*this);  // a timer already counting keeps its next tick
    else
        app().scheduler().stop(*this);
}

void Timer::fire() {
    if (enabled_ && interval_ > 0 && live() && Tick) Tick();
}

// ---- MMControl

MMControl::MMControl(Form& owner) : Control(owner, ControlKind::MMControl) {}

MMControl::~MMControl() = default;

void MMControl::reset() {
    close();
    DeviceType.clear();
    FileName.clear();
    Visible = false;
}

void MMControl::Command(std::string_view command) {
    if (!live()) return;
    const std::string cmd = lower(command);
    if (cmd == "open") {
        // Closing first means a failed open leaves the control not open rather than holding the
        // previous clip.
        close();
        open();
    } else if (cmd == "play") {
        if (mode_ == kNotOpen) return;
        // The end callback carries this generation and reaches finished() through app().dispatch.
        const uint64_t generation = ++generation_;
        mode_ = kPlaying;
        clip_->play(
            [this, generation] { app().dispatch([this, generation] { finished(generation); }); });
    } else if (cmd == "stop") {
        if (mode_ != kPlaying) return;
        ++generation_;
        clip_->stop();
        mode_ = kStopped;
    } else if (cmd == "close") {
        close();
    }
}

void MMControl::open() {
    const std::string device = lower(DeviceType);
    AudioKind kind;
    if (device == "waveaudio") {
        kind = AudioKind::Wave;
    } else if (device == "sequencer") {
        kind = AudioKind::Sequencer;
    } else {
        app().log().line("cannot open \"" + FileName + "\": unknown device type \"" + DeviceType +
                         "\"");
        return;
    }
    auto file = app().folder().find(FileName);
    if (!file) {
        app().log().line("cannot open \"" + FileName + "\": no such file in the game folder");
        return;
    }
    std::string error;
    clip_ = app().backend().openAudio(kind, *file, error);
    if (!clip_) {
        app().log().line("cannot open \"" + FileName + "\": " + error);
        return;
    }
    mode_ = kStopped;
}

void MMControl::close() {
    ++generation_;
    clip_.reset();
    mode_ = kNotOpen;
}

void MMControl::finished(uint64_t generation) {
    // Stale reports are dropped: play at generation 3, then stop makes it 4, and a report carrying
    // 3 does nothing.
    if (generation != generation_ || mode_ != kPlaying || !live()) return;
    mode_ = kStopped;
    if (Done) Done();
}

}  // namespace platform

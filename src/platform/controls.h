#pragma once
// The controls a window is made of. Each control belongs to one window for the
// whole run; loading the window restores it to its design values, unloading
// the window returns it to nothing (timers stopped, media closed).
//
// Plain properties are public fields. Properties whose change does something
// (a picture read, a timer started, a sound opened) are set through methods.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pictures.h"
#include "platform/scheduler.h"

namespace platform {

class Form;
class App;

// Colours as the game writes them: &HBBGGRR.
using Color = uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}
namespace colors {
constexpr Color Black = 0x000000, White = 0xFFFFFF, Red = 0x0000FF, ButtonFace = 0xC0C0C0;
}

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class ControlKind {
    Image,
    Label,
    CommandButton,
    TextBox,
    OptionButton,
    Menu,
    MenuItem,
    Timer,
    MMControl
};

class Control {
public:
    Control(Form& owner, ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    App& app() const;
    ControlKind kind() const { return kind_; }
    bool live() const;  // its window is loaded

    // Back to the state before design values are applied.
    virtual void reset() = 0;
    // The window is being unloaded: release what the control holds.
    virtual void release() {}

private:
    Form& form_;
    ControlKind kind_;
};

struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Rect&) const = default;
};

// A control's position and size in one line, as a design lists them.
inline void place(Rect& r, int left, int top, int width, int height) {
    r.Left = left;
    r.Top = top;
    r.Width = width;
    r.Height = height;
}

struct ImageProps : Rect {
    bool Visible = true;
    bool Enabled = true;
    bool Stretch = false;
};

class Image : public Control, public ImageProps {
public:
    explicit Image(Form& owner) : Control(owner, ControlKind::Image) {}
    void reset() override;
    void copyFrom(const Image& other);

    const PicturePtr& Picture() const { return picture_; }
    // A game path ("\char\hero.spr"): a missing picture keeps the current one
    // and is logged once; the empty name clears the picture.
    void loadPicture(std::string_view gamePath);
    // A picture the program provides itself; nullptr clears.
    void setPicture(PicturePtr picture);
    std::string pictureName() const { return picture_ ? picture_->name : std::string(); }

private:
    PicturePtr picture_;
};

struct LabelProps : Rect {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    Color ForeColor = colors::Black;
    Color BackColor = colors::ButtonFace;
    bool Transparent = false;  // the background is not painted
    Font font;
    bool WordWrap = false;
    int Alignment = 0;  // 0 left, 1 right, 2 centre
    bool operator==(const LabelProps&) const = default;
};

class Label : public Control, public LabelProps {
public:
    explicit Label(Form& owner) : Control(owner, ControlKind::Label) {}
    void reset() override { static_cast<LabelProps&>(*this) = LabelProps{}; }
    void copyFrom(const Label& other) { static_cast<LabelProps&>(*this) = other; }
};

struct ButtonProps : Rect {
    std::string Caption;  // "&" marks the access key
    bool Visible = true;
    bool Enabled = true;
    bool Default = false;  // Enter presses it
    Font font;
    int TabIndex = 0;
    bool operator==(const ButtonProps&) const = default;
};

class CommandButton : public Control, public ButtonProps {
public:
    explicit CommandButton(Form& owner) : Control(owner, ControlKind::CommandButton) {}
    void reset() override { static_cast<ButtonProps&>(*this) = ButtonProps{}; }
    std::function<void()> Click;
};

struct TextBoxProps : Rect {
    std::string Text;
    bool Visible = true;
    bool Enabled = true;
    bool MultiLine = false;
    Color ForeColor = colors::Black;
    Color BackColor = colors::White;
    Font font;
    int TabIndex = 0;
};

class TextBox : public Control, public TextBoxProps {
public:
    explicit TextBox(Form& owner) : Control(owner, ControlKind::TextBox) {}
    void reset() override { static_cast<TextBoxProps&>(*this) = TextBoxProps{}; }
    void setFocus();
    std::function<void()> Change;
};

struct OptionProps : Rect {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    Color ForeColor = colors::Black;
    Color BackColor = colors::ButtonFace;
    Font font;
    int TabIndex = 0;
};

// Option buttons form one group per window: selecting one clears the others.
class OptionButton : public Control, public OptionProps {
public:
    explicit OptionButton(Form& owner) : Control(owner, ControlKind::OptionButton) {}
    void reset() override {
        static_cast<OptionProps&>(*this) = OptionProps{};
        value_ = false;
    }
    bool Value() const { return value_; }
    void setValue(bool on);
    std::function<void()> Click;

private:
    bool value_ = false;
};

struct MenuProps {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const MenuProps&) const = default;
};

class Menu : public Control, public MenuProps {
public:
    explicit Menu(Form& owner) : Control(owner, ControlKind::Menu) {}
    void reset() override { static_cast<MenuProps&>(*this) = MenuProps{}; }
};

struct MenuItemProps {
    std::string Caption;
    bool Checked = false;
    bool Visible = true;
    bool Enabled = true;
    char Shortcut = 0;  // 'S' for Ctrl+S; 0 for none
    bool operator==(const MenuItemProps&) const = default;
};

class MenuItem : public Control, public MenuItemProps {
public:
    MenuItem(Form& owner, Menu& parent) : Control(owner, ControlKind::MenuItem), parent_(parent) {}
    void reset() override { static_cast<MenuItemProps&>(*this) = MenuItemProps{}; }
    Menu& parent() const { return parent_; }
    std::function<void()> Click;

private:
    Menu& parent_;
};

class Timer : public Control {
public:
    explicit Timer(Form& owner) : Control(owner, ControlKind::Timer) {}
    ~Timer() override;
    void reset() override;
    void release() override { reset(); }

    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }
    // Enabling starts the count from now; enabling an enabled timer changes nothing.
    void setEnabled(bool on);
    // A new interval applies from the next tick; 0 stops the ticks.
    void setInterval(int ms);
    std::function<void()> Tick;

private:
    friend class Scheduler;
    void schedule();
    void fire();
    bool enabled_ = false;
    int interval_ = 0;
    Scheduler::Micros due_ = 0;
    uint64_t seq_ = 0;
};

class AudioClip;

// A multimedia device: a sound clip ("waveaudio") or a music stream
// ("sequencer"). Mode 524 not open, 525 stopped, 526 playing.
class MMControl : public Control {
public:
    static constexpr int kNotOpen = 524, kStopped = 525, kPlaying = 526;

    explicit MMControl(Form& owner);
    ~MMControl() override;
    void reset() override;
    void release() override { reset(); }

    std::string DeviceType;
    std::string FileName;  // a game path such as "\sounds\thump.snd"
    bool Visible = false;

    int Mode() const { return mode_; }
    // "open", "play", "stop", "close", matched without regard to case.
    void Command(std::string_view command);
    std::function<void()> Done;  // the clip played to its end

private:
    void open();
    void close();
    void finished(uint64_t generation);

    int mode_ = kNotOpen;
    std::unique_ptr<AudioClip> clip_;
    uint64_t generation_ = 0;
};

}  // namespace platform

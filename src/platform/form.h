#pragma once
// A window. Each window is one object for the whole run; its fields outlive
// unloading. Loading creates its controls with their design values and runs
// Form_Load; unloading runs Form_Unload and destroys its controls.
#include <string>
#include <vector>

#include "platform/controls.h"

namespace platform {

class App;
class ArrayBase;

struct FormProps {
    std::string Caption;
    int ClientWidth = 0, ClientHeight = 0;  // twips
    Color BackColor = colors::ButtonFace;
    Color ForeColor = colors::Black;
};

class Form : public FormProps {
public:
    Form(App& app, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    App& app() const { return app_; }
    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return loaded_ && visible_; }
    // Its Form_Unload is running: still loaded, but going.
    bool unloading() const { return unloading_; }

    void load();  // nothing when loaded already
    void show();  // loads if needed, shows modeless and brings it to the front
    void hide();
    void unload();  // safe from inside one of this window's own handlers

    const PicturePtr& Picture() const { return picture_; }
    void loadPicture(std::string_view gamePath);  // as Image::loadPicture
    void setPicture(PicturePtr picture) { picture_ = std::move(picture); }
    const PicturePtr& Icon() const { return icon_; }
    void setIcon(PicturePtr icon) { icon_ = std::move(icon); }

    // Controls in creation order: the drawing order of images and labels.
    const std::vector<Control*>& controls() const { return controls_; }
    // The control still exists (array elements come and go).
    bool owns(const Control* c) const;
    // The control that has the keyboard focus (a text box, a command button
    // or an option button); nullptr when the keys go to the window itself.
    // The game gives a text box the focus; the desktop moves it with Tab.
    Control* focus() const { return focus_; }
    void setFocus(Control* c) { focus_ = c; }
    // Bumped whenever controls are made or destroyed (for backends that mirror them).
    uint64_t controlsVersion() const { return controlsVersion_; }

    // Events the platform delivers.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    virtual void Form_KeyDown(int KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }

protected:
    // Sets every control's design values; runs at every load, before Form_Load.
    virtual void design() = 0;

private:
    friend class Control;
    friend class ArrayBase;
    void addControl(Control* c);
    void removeControl(Control* c);
    void controlsChanged() { ++controlsVersion_; }

    App& app_;
    std::string name_;
    bool loaded_ = false;
    bool visible_ = false;
    bool unloading_ = false;
    PicturePtr picture_, icon_;
    std::vector<Control*> controls_;
    std::vector<ArrayBase*> arrays_;
    Control* focus_ = nullptr;
    uint64_t controlsVersion_ = 0;
};

// What a window knows of its control arrays: they are emptied at unload.
class ArrayBase {
public:
    explicit ArrayBase(Form& owner) : owner_(owner) { owner.arrays_.push_back(this); }
    virtual ~ArrayBase();
    virtual void clear() = 0;

protected:
    Form& owner() const { return owner_; }

private:
    Form& owner_;
};

}  // namespace platform

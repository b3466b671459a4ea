/*
 * Runs a window's life cycle. load resets the window's fields and controls to their design values,
 * then runs Form_Load. unload runs Form_Unload, then empties the control arrays and releases the
 * controls. Adding, removing and unloading each bump controlsVersion_.
 */
#include "platform/form.h"

#include <algorithm>

#include "platform/app.h"

namespace platform {

Form::Form(App& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() = default;

ArrayBase::~ArrayBase() {
    auto& arrays = owner_.arrays_;
    // An array that goes takes itself off its owner's list, so a later unload never clears it.
    arrays.erase(std::remove(arrays.begin(), arrays.end(), this), arrays.end());
}

void Form::addControl(Control* c) {
    controls_.push_back(c);
    ++controlsVersion_;
}

void Form::removeControl(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (focus_ == c) focus_ = nullptr;
    ++controlsVersion_;
}

bool Form::owns(const Control* c) const {
    return std::find(controls_.begin(), controls_.end(), c) != controls_.end();
}

void Form::load() {
    if (loaded_ || app_.ended()) return;
    loaded_ = true;
    visible_ = false;
    // Assigning the FormProps base clears the caption, size and colours left from an earlier load
    // before design() sets them.
    static_cast<FormProps&>(*this) = FormProps{};
    picture_ = nullptr;
    icon_ = nullptr;
    focus_ = nullptr;
    for (Control* c : controls_) c->reset();
    design();
    Form_Load();
}

void Form::show() {
    load();
    // load does nothing once the app has ended, so the window is not shown.
    if (!loaded_) return;
    visible_ = true;
    app_.shown(*this);
}

void Form::hide() {
    if (!loaded_) return;
    visible_ = false;
    app_.hidden(*this);
}

void Form::unload() {
    // A call from inside Form_Unload returns here, so the controls are released only once.
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    Form_Unload();
    for (ArrayBase* a : arrays_) a->clear();
    for (Control* c : controls_) c->release();
    loaded_ = false;
    visible_ = false;
    focus_ = nullptr;
    picture_ = nullptr;
    unloading_ = false;
    app_.hidden(*this);
    ++controlsVersion_;
}

void Form::loadPicture(std::string_view gamePath) {
    if (!loaded_) return;
    if (gamePath.empty()) {
        picture_ = nullptr;
        return;
    }
    if (auto p = app_.gamePicture(gamePath)) picture_ = std::move(p);
}

}  // namespace platform

#pragma once
// A control array: elements made at run time from a design element.
//
// The design element (index 0, or whichever index the window was designed
// with) is an ordinary control of the window. Loading element i copies the
// design element's properties and starts hidden; unloading it destroys it with
// its picture. Indices of the elements that exist stay valid.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/form.h"

namespace platform {

template <class T>
class ControlArray final : public ArrayBase {
public:
    ControlArray(Form& owner, T& designElement, int designIndex = 0)
        : ArrayBase(owner), design_(designElement), designIndex_(designIndex) {}

    bool exists(int i) const { return i == designIndex_ || elements_.count(i) != 0; }

    T& operator[](int i) {
        if (i == designIndex_) return design_;
        auto it = elements_.find(i);
        if (it == elements_.end())
            throw std::out_of_range("control array element " + std::to_string(i) +
                                    " does not exist");
        return *it->second;
    }

    // Makes element i from the design element; an element that exists stays
    // as it is. Nothing is made while the window is not loaded.
    T& load(int i) {
        if (exists(i) || !owner().loaded()) return exists(i) ? (*this)[i] : design_;
        auto element = std::make_unique<T>(owner());
        element->copyFrom(design_);
        element->Visible = false;
        T& ref = *element;
        elements_.emplace(i, std::move(element));
        return ref;
    }

    void unload(int i) { elements_.erase(i); }

    int count() const { return static_cast<int>(elements_.size()) + 1; }

    void clear() override { elements_.clear(); }

private:
    T& design_;
    int designIndex_;
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace platform

/*
 * Typed text and text set by code both pass through setText, which stores it, refreshes the text
 * component through Show and then calls the listeners. Focus is a single pointer shared by all
 * fields, so focusing one takes the focus from another without telling it.
 */
#include "platform/ui/InputField.h"

#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace ui {
namespace {

// The focused field; only the main thread touches it.
const InputField* focused = nullptr;

}  // namespace

InputField::~InputField() {
    // A pointer left behind would dangle, and a later field created at the same address would seem
    // focused.
    if (focused == this) {
        focused = nullptr;
    }
}

void InputField::setText(std::string text) {
    // Unchanged text calls nobody, so a listener may set the text it was given without starting an
    // endless recursion.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Show();
    const std::vector<Listener> listeners = listeners_;  // a listener may change the list
    for (const Listener& listener : listeners) {
        // Passes the current text: if a listener sets another one, the listeners after it in this
        // loop get the newer text.
        listener(text_);
    }
}

void InputField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    Show();
}

void InputField::setTextComponent(CanvasText& shown) {
    shown_ = engine::WeakRef(shown);
    Show();
}

void InputField::AddValueChangedListener(Listener listener) { listeners_.push_back(std::move(listener)); }

void InputField::RemoveAllValueChangedListeners() { listeners_.clear(); }

void InputField::Focus() { focused = this; }

bool InputField::isFocused() const { return focused == this; }

void InputField::OnPointerClick(const PointerEventData& /*data*/) { Focus(); }

void InputField::Update() {
    const std::string& typed = sceneObject().host().input().typedText();
    if (isFocused() && interactable_ && !typed.empty() &&
        CanvasGroup::InteractableInHierarchy(sceneObject())) {
        setText(text_ + typed);
    }
}

void InputField::Show() {
    if (CanvasText* shown = shown_.get()) {
        shown->setText(text_.empty() ? placeholder_ : text_);
    }
}

}  // namespace ui

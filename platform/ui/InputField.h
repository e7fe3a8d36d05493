#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/PointerHandlers.h"

namespace ui {

class CanvasText;

// A single-line text field of the canvas. A click focuses it; the focused field of the host (one
// at most) appends the text typed in each frame (engine::Input::typedText) while it is active and
// interactable. It shows its text, or its placeholder while the text is empty, in its text
// component, when it has one. Every change of the text, typed or set, calls the listeners
// with the new text.
class InputField : public engine::Behaviour, public IPointerClickHandler {
  public:
    using Listener = std::function<void(const std::string& text)>;

    ~InputField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Where the text or the placeholder is shown.
    void setTextComponent(CanvasText& shown);

    void AddValueChangedListener(Listener listener);
    void RemoveAllValueChangedListeners();

    void Focus();
    bool isFocused() const;

    void OnPointerClick(const PointerEventData& data) override;

  protected:
    void Update() override;

  private:
    void Show();

    std::string text_;
    std::string placeholder_;
    bool interactable_ = true;
    engine::WeakRef<CanvasText> shown_;
    std::vector<Listener> listeners_;
};

}  // namespace ui

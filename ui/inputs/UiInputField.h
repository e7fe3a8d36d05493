#pragma once

#include <string>

#include "platform/ui/InputField.h"
#include "ui/elements/UiRect.h"

namespace engine {
class SceneObject;
}

namespace tessera {

// The text field of the UI kit: a themed image that a tap focuses, with a label inside that shows
// the typed text or, while there is none, the placeholder.
class UiInputField {
  public:
    UiInputField() = delete;

    static ui::InputField& Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                  std::string placeholder = {});
};

}  // namespace tessera

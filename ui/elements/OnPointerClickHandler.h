#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/elements/UiDelegate.h"

namespace tessera {

// A bare component that passes on the clicks on its object.
class OnPointerClickHandler final : public engine::Behaviour, public ui::IPointerClickHandler {
  public:
    UiDelegateList<> OnPointerClicked;

    void OnPointerClick(const ui::PointerEventData& data) override;
};

}  // namespace tessera

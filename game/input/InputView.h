#pragma once

#include "app/views/EntityView.h"
#include "platform/ui/PointerHandlers.h"

namespace tessera {

// The touch surface over the game: a finger down sets FingerDown unless the level is complete
// or failed; lifting it clears the flag.
class InputView final : public EntityView, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
  public:
    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
};

}  // namespace tessera

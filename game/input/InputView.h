#pragma once

#include "app/views/EntityView.h"
#include "platform/ui/PointerHandlers.h"

namespace tessera {

// The touch surface over the game: a finger down sets FingerDown unless the level is complete
// or failed or the game is paused (what lies over the game need not cover all of it); lifting it
// clears the flag.
class InputView final : public EntityView, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
  public:
    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
};

}  // namespace tessera

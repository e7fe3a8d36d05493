/*
 * Turns pointer events into the FingerDown flag of the Game context.
 */
#include "game/input/InputView.h"

namespace tessera {

void InputView::OnPointerDown(const ui::PointerEventData& /*data*/) {
    GameContext& game = _contexts->game();
    if (!game.isLevelFailed() && !game.isLevelComplete() && !_contexts->gameState().isPause()) {
        game.isFingerDown(true);
    }
}

// Clears without conditions, so a finger lifted after a pause or level end leaves no flag set.
void InputView::OnPointerUp(const ui::PointerEventData& /*data*/) { _contexts->game().isFingerDown(false); }

}  // namespace tessera

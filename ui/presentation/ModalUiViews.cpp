/*
 * Forwards a swipe step to the presenter, or ignores it without a presenter, entity or modal
 * state.
 */
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

void ModalUiScreen::Drag(float x) {
    GameEntity* entity = LinkedEntity();
    if (Screen() != nullptr && entity != nullptr && entity->hasModalState()) {
        Screen()->Drag(x, entity->modalState().Value);
    }
}

}  // namespace tessera

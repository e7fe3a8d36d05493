/*
 * Forwards each click to its subscribers without the event data.
 */
#include "ui/elements/OnPointerClickHandler.h"

namespace tessera {

void OnPointerClickHandler::OnPointerClick(const ui::PointerEventData& /*data*/) {
    OnPointerClicked.Invoke();
}

}  // namespace tessera

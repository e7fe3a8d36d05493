#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/ui/PointerHandlers.h"

namespace tessera {

class ModalUiScreen;

// Lets the player swipe its screen away to the right, the screen below following: the screens
// track the finger; a release while the finger moves right, or at rest past half the width,
// closes the screen, else it snaps back. Only while the screen can go back.
class BackAreaView final : public engine::Behaviour,
                           public ui::IBeginDragHandler,
                           public ui::IDragHandler,
                           public ui::IEndDragHandler {
  public:
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

    void DestroyCurrentScreen();
    void SnapBackToCurrentScreen();

  protected:
    // Finds its screen and makes its own image invisible (it still takes touches).
    void Awake() override;

  private:
    bool CanGoBack();
    // How far the finger has moved right since the start, in widths of the screen's parent (at
    // least 0).
    float Progress(math::Vector2 position);

    engine::WeakRef<ModalUiScreen> _screen;
    engine::WeakRef<ModalUiScreen> _previousScreen;
    math::Vector2 _startPosition;
};

}  // namespace tessera

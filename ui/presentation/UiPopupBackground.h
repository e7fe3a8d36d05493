#pragma once

#include <memory>
#include <vector>

#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"
#include "platform/tween/Tween.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

class UiBackground;

// Darkens what lies behind the top modal of its category: it sits just below that modal's view,
// fades in over two thirds of the theme's popup duration while the stack holds any, and fades out
// over the whole duration when it empties.
class UiPopupBackground final : public UiThemed<>, public IAnyModalStackListener {
  public:
    engine::WeakRef<UiBackground> Background;
    ModalCategory Category = ModalCategory::Popup;

    void OnAnyModalStack(AppEntity* entity, ModalCategory category,
                         const std::shared_ptr<std::vector<GameEntity*>>& value) override;
    void Show(GameEntity& top);
    void Hide();

    bool IsShowing() const { return _isShowing; }

  protected:
    // Listens for the stacks, goes transparent and inactive.
    void Awake() override;
    void OnDestroy() override;
    // The background takes the theme's popup background sprite.
    void UpdateState() override;

  private:
    // Directly below the top's view, when both hang under one parent.
    void MoveBelow(GameEntity& top);
    float Duration();

    ecs::EntityHandle _listener;
    bool _isShowing = false;
    tween::Tween _tween;
};

}  // namespace tessera

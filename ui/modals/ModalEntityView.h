#pragma once

#include <functional>

#include "app/views/EntityView.h"
#include "ecs/events/game/GameListeners.h"

namespace tessera {

// The view of a modal (a screen or a popup). It plays Show or Resume when its entity becomes the
// top of its stack, Suspend when it is covered, and Hide when it is closed, after which the base
// clean-up runs. Here the transitions only activate or deactivate the object; the presenters play
// theirs first.
class ModalEntityView : public EntityView, public ITopModalListener, public ITopModalRemovedListener {
  public:
    // Called with the view when a transition has ended; may be empty.
    using OnComplete = std::function<void(ModalEntityView&)>;

    // The base link, then listens for the entity's TopModal flag coming and going.
    void Link(Contexts& contexts, GameEntity& entity) override;
    // Hides, then cleans up with the entity's Pooled flag as it is now.
    void OnDestroyed(GameEntity* entity) override;

    void OnTopModal(GameEntity* entity) override;
    void OnTopModalRemoved(GameEntity* entity) override;

    virtual void Show(OnComplete onComplete = {});
    virtual void Hide(OnComplete onComplete = {});
    virtual void Suspend(OnComplete onComplete = {});
    virtual void Resume(OnComplete onComplete = {});

  protected:
    // A view destroyed by the engine stops listening to its entity.
    void OnDestroy() override;

    // Activates or deactivates the object, then calls back.
    void Finish(bool active, const OnComplete& onComplete);
};

}  // namespace tessera

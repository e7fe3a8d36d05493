/*
 * Turns changes of the entity's TopModal flag into the view's transitions, with ModalState
 * choosing which one. Each transition ends in Finish, which switches the object and then calls
 * back.
 */
#include "ui/modals/ModalEntityView.h"

#include "platform/engine/SceneObject.h"

namespace tessera {

void ModalEntityView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    entity.AddTopModalListener(this);
    entity.AddTopModalRemovedListener(this);
}

void ModalEntityView::OnDestroyed(GameEntity* entity) {
    if (entity != LinkedEntity()) {
        return;
    }
    // Captured by value, since an overriding Hide may call back later, when the entity has
    // changed. Such an override must call back, or the clean-up does not run.
    const bool isPooled = entity->isPooled();
    Hide([isPooled](ModalEntityView& view) { view.Cleanup(isPooled); });
}

void ModalEntityView::OnTopModal(GameEntity* entity) {
    if (entity->hasModalState() && entity->modalState().Value == ModalState::Resume) {
        Resume();
    } else {
        Show();
    }
}

void ModalEntityView::OnTopModalRemoved(GameEntity* entity) {
    if (entity->hasModalState() && entity->modalState().Value == ModalState::Suspend) {
        Suspend();
    } else if (!entity->isDestroyed()) {
        Hide();
    }
}

void ModalEntityView::Show(OnComplete onComplete) { Finish(true, onComplete); }
void ModalEntityView::Hide(OnComplete onComplete) { Finish(false, onComplete); }
void ModalEntityView::Suspend(OnComplete onComplete) { Finish(false, onComplete); }
void ModalEntityView::Resume(OnComplete onComplete) { Finish(true, onComplete); }

void ModalEntityView::OnDestroy() {
    if (GameEntity* entity = LinkedEntity(); entity != nullptr && entity->isEnabled()) {
        if (entity->hasTopModalListener()) {
            entity->RemoveTopModalListener(this);
        }
        if (entity->hasTopModalRemovedListener()) {
            entity->RemoveTopModalRemovedListener(this);
        }
    }
    EntityView::OnDestroy();
}

void ModalEntityView::Finish(bool active, const OnComplete& onComplete) {
    sceneObject().SetActive(active);
    // Comes last because the callback may clean up the view.
    if (onComplete) {
        onComplete(*this);
    }
}

}  // namespace tessera

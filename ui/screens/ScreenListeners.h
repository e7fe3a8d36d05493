#pragma once

#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButtonBase.h"

namespace tessera {

// The listening of the screens: listener entities they own, and the click listeners of buttons
// that a layout may leave out.
struct ScreenListeners {
    // Destroys the listener entity, when it still lives, and forgets it.
    static void Destroy(ecs::EntityHandle& listener) {
        if (ecs::Entity* entity = listener.get()) {
            entity->Destroy();
        }
        listener = {};
    }

    template <class TButton>
    static void AddClick(const engine::WeakRef<TButton>& button, const UiButtonBaseDelegate& listener) {
        if (TButton* target = button.get()) {
            target->AddClickListener(listener);
        }
    }

    template <class TButton>
    static void RemoveClicks(const engine::WeakRef<TButton>& button) {
        if (TButton* target = button.get()) {
            target->RemoveAllClickListeners();
        }
    }
};

}  // namespace tessera

/*
 * Applies the hidden flag given at construction when the object wakes.
 */
#include "app/scenes/SceneRootBehaviour.h"

#include "platform/engine/SceneObject.h"

namespace tessera {

void SceneRootBehaviour::Awake() {
    if (StartsHidden) {
        sceneObject().SetActive(false);
    }
}

}  // namespace tessera

#pragma once

#include <limits>

#include "app/services/geometry/ComponentWise.h"
#include "platform/engine/Collider.h"
#include "platform/engine/SceneObject.h"
#include "platform/math/Vector.h"

namespace tessera {

struct SceneObjectExtensions {
    // The ground-plane (x, z) rectangle over the world boxes of the colliders on `go` and on its
    // descendants that are active in the hierarchy, set as minimum then maximum. Disabled colliders
    // count for nothing. Without any collider it is the degenerate rectangle whose minimum is the
    // largest float and whose maximum is its negative.
    static math::Rect GetBounds(const engine::SceneObject& go) {
        constexpr float kLargest = std::numeric_limits<float>::max();
        math::Vector2 min{kLargest, kLargest};
        math::Vector2 max{-kLargest, -kLargest};
        for (const engine::Collider* collider : go.GetComponentsInChildren<engine::Collider>(true)) {
            if (Counts(*collider, go)) {
                const math::Bounds box = collider->bounds();
                min = componentwise::Min(min, {box.min().x, box.min().z});
                max = componentwise::Max(max, {box.max().x, box.max().z});
            }
        }
        math::Rect rect;
        rect.setMin(min);
        rect.setMax(max);
        return rect;
    }

  private:
    // The object's own colliders count even while it is inactive; a descendant's only while the
    // descendant is active in the hierarchy.
    static bool Counts(const engine::Collider& collider, const engine::SceneObject& go) {
        const engine::SceneObject& owner = collider.sceneObject();
        return collider.enabled() && (&owner == &go || owner.activeInHierarchy());
    }
};

}  // namespace tessera

/*
 * Measures a prefab by building a short-lived copy under an inactive holder, folding its collider
 * boxes into one and destroying holder and copy together.
 */
#include "platform/engine/PrefabBounds.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

math::Bounds Enclosing(const math::Bounds& a, const math::Bounds& b) {
    const auto lowest = [](math::Vector3 p, math::Vector3 q) {
        return math::Vector3{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
    };
    const auto highest = [](math::Vector3 p, math::Vector3 q) {
        return math::Vector3{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
    };
    math::Bounds enclosing;
    enclosing.SetMinMax(lowest(a.min(), b.min()), highest(a.max(), b.max()));
    return enclosing;
}

}  // namespace

std::optional<math::Bounds> PrefabBounds(Host& host, const Prefab& prefab) {
    SceneObject& holder = host.CreateObject("PrefabBounds");
    holder.SetActive(false);
    std::optional<math::Bounds> enclosing;
    if (SceneObject* built = host.Instantiate(prefab, &holder.transform())) {
        // The `true` is needed because the holder makes the whole copy inactive in the hierarchy;
        // without it the search would skip everything.
        for (const Collider* collider : built->GetComponentsInChildren<Collider>(true)) {
            // The first box is taken as it is, so no starting box at the origin stretches the
            // result.
            enclosing = enclosing ? Enclosing(*enclosing, collider->bounds()) : collider->bounds();
        }
    }
    host.DestroyImmediate(holder);
    return enclosing;
}

}  // namespace engine

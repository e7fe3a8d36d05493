#pragma once

#include <optional>

#include "platform/math/Vector.h"

namespace engine {

class Host;
class Prefab;

// The world box enclosing every collider of the resource as built at the origin, or nothing when
// it has none. The resource is built under an inactive holder and destroyed at once, so none of its
// behaviours wakes.
std::optional<math::Bounds> PrefabBounds(Host& host, const Prefab& prefab);

}  // namespace engine

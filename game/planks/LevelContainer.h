#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"

namespace physics {
class Rigidbody;
}

namespace tessera {

// A block of small cubes standing on the ground; damage lets its upper rows fall.
class LevelContainer final : public engine::Behaviour {
  public:
    static constexpr float CubeSize = 0.25f;
    // A block of more cubes is logged and not built.
    static constexpr std::int64_t MaxCubes = 65536;

    struct Fields {
        engine::Prefab CubeTemplate;  // its root carries a rigid body
    };

    explicit LevelContainer(Fields fields) : _fields(std::move(fields)) {}

    // Fills a block of `size` (centred on the container in x and z, standing on height 0) with
    // kinematic cubes, 4 per unit in each axis (rounded, halves to even). A size that gives a
    // negative count, or too many cubes, is logged and gives none.
    void Setup(math::Vector3 size);
    // Releases to physics every row above the part still standing, `percentage` of the block's
    // rows (see FirstBrokenRow).
    void SetDamage(float percentage);

    // The number of cubes along x, y (rows) and z.
    math::Vector3Int cubeCounts() const { return _counts; }
    // The cube at (i, j, k), or null when out of range or gone.
    physics::Rigidbody* cube(std::int32_t i, std::int32_t j, std::int32_t k) const;

  private:
    std::size_t IndexOf(std::int32_t i, std::int32_t j, std::int32_t k) const;

    Fields _fields;
    math::Vector3Int _counts;
    std::vector<engine::WeakRef<physics::Rigidbody>> _cubes;  // x-major, then y, then z
};

}  // namespace tessera

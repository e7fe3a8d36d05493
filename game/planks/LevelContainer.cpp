/*
 * Builds a grid of frozen cubes and later lets part of it drop. Setup turns the size into counts,
 * which fix the grid's shape for SetDamage, cube and IndexOf until the next Setup. Each slot holds
 * a weak reference, so a cube that was destroyed or could not be built reads as null and is passed
 * over. SetDamage does not freeze cubes again, so a later, higher percentage restores no rows.
 */
#include "game/planks/LevelContainer.h"

#include "app/services/geometry/Vector3Extensions.h"
#include "game/planks/Breakage.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/physics/Rigidbody.h"

namespace tessera {
namespace {

using math::Vector3;

const logging::Logger& Log() { return logging::GetLogger("tessera.LevelContainer"); }

// The cube counts for `size`, or none (logged) when a count is negative or the total too large.
math::Vector3Int CountsFor(Vector3 size) {
    // Four cubes of 0.25 fill one unit: a size of (1, 0.5, 2) gives 4, 2 and 8.
    const math::Vector3Int n = Vector3Extensions::ToVector3Int(size * 4.0f);
    if (n.x < 0 || n.y < 0 || n.z < 0) {
        Log().Error("a block of size ({}, {}, {}) gives a negative number of cubes; it gets none", size.x,
                    size.y, size.z);
        return {};
    }
    // Two counts multiply within 64 bits, and so does a face of at most MaxCubes with the third.
    const std::int64_t face = std::int64_t{n.x} * n.y;
    if (face > LevelContainer::MaxCubes || face * n.z > LevelContainer::MaxCubes) {
        Log().Error("a block of size ({}, {}, {}) needs more than {} cubes; it gets none", size.x, size.y,
                    size.z, LevelContainer::MaxCubes);
        return {};
    }
    return n;
}

}  // namespace

void LevelContainer::Setup(Vector3 size) {
    const Vector3 corner = size * -0.5f;
    _counts = CountsFor(size);
    // Slots start as null, so a cube that fails below leaves a gap and the others keep their
    // indices. A count of 0 gives an empty list.
    _cubes.assign(static_cast<std::size_t>(_counts.x) * static_cast<std::size_t>(_counts.y) *
                      static_cast<std::size_t>(_counts.z),
                  nullptr);
    engine::Host& host = sceneObject().host();
    for (std::int32_t i = 0; i < _counts.x; ++i) {
        for (std::int32_t j = 0; j < _counts.y; ++j) {
            for (std::int32_t k = 0; k < _counts.z; ++k) {
                engine::SceneObject* object = host.Instantiate(_fields.CubeTemplate, &transform());
                auto* body = object != nullptr ? object->GetComponent<physics::Rigidbody>() : nullptr;
                if (body == nullptr) {
                    Log().Error("the cube template '{}' gave no rigid body", _fields.CubeTemplate.name());
                    if (object != nullptr) {
                        // Without a body, damage could not release the object, so it is not kept.
                        host.Destroy(*object);
                    }
                    continue;
                }
                body->setKinematic(true);
                // The half cube in y makes the bottom row rest on 0: rows 0 and 1 have their
                // centres at 0.125 and 0.375.
                object->transform().setPosition({corner.x + CubeSize * static_cast<float>(i),
                                                 CubeSize * 0.5f + CubeSize * static_cast<float>(j),
                                                 corner.z + CubeSize * static_cast<float>(k)});
                object->transform().setLocalScale(Vector3::one() * CubeSize);
                _cubes[IndexOf(i, j, k)] = engine::WeakRef<physics::Rigidbody>(*body);
            }
        }
    }
}

void LevelContainer::SetDamage(float percentage) {
    // With 8 rows, 0.5 gives 4 and releases rows 4 to 7, while 1 gives 8 and releases none.
    const std::int32_t first = FirstBrokenRow(_counts.y, percentage);
    for (std::int32_t i = 0; i < _counts.x; ++i) {
        for (std::int32_t j = first; j < _counts.y; ++j) {
            for (std::int32_t k = 0; k < _counts.z; ++k) {
                if (physics::Rigidbody* body = cube(i, j, k)) {
                    body->setKinematic(false);
                }
            }
        }
    }
}

physics::Rigidbody* LevelContainer::cube(std::int32_t i, std::int32_t j, std::int32_t k) const {
    // IndexOf does no check of its own, and an index outside the counts could otherwise land on
    // another cube's slot.
    if (i < 0 || j < 0 || k < 0 || i >= _counts.x || j >= _counts.y || k >= _counts.z) {
        return nullptr;
    }
    return _cubes[IndexOf(i, j, k)].get();
}

std::size_t LevelContainer::IndexOf(std::int32_t i, std::int32_t j, std::int32_t k) const {
    // With counts 4, 2 and 8, cube (1, 1, 3) is at (1 * 2 + 1) * 8 + 3 = 27.
    return (static_cast<std::size_t>(i) * static_cast<std::size_t>(_counts.y) + static_cast<std::size_t>(j)) *
               static_cast<std::size_t>(_counts.z) +
           static_cast<std::size_t>(k);
}

}  // namespace tessera

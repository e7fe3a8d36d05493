/*
 * Works out which rows a hit breaks and throws a broken pair apart. KickApart runs Kick for the
 * left piece and then the right, with a side of -1 or 1 mirroring the push and the spin. The
 * caller's generator supplies the random values, so the order of draws decides the outcome.
 */
#include "game/planks/Breakage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody.h"

namespace tessera {
namespace {

using math::Vector3;

void Kick(physics::Rigidbody& piece, Vector3 lift, float side, engine::Random& random) {
    const float drift = random.Range(0.0f, 4.0f);
    piece.AddForce(lift + Vector3{2.0f * side, 0.0f, 0.0f} + Vector3::forward() * drift,
                   physics::ForceMode::VelocityChange);
    const int spin = random.Range(-5, 5);
    piece.AddTorque({static_cast<float>(spin), 0.0f, -5.0f * side}, physics::ForceMode::VelocityChange);
}

}  // namespace

std::int32_t FirstBrokenRow(std::int32_t rows, float percentage) {
    if (std::isnan(percentage) || rows <= 0) {
        return std::max(rows, 0);
    }
    // Held to [0, 1] first, so that the product converts without overflow.
    const float standing = static_cast<float>(rows) * std::clamp(percentage, 0.0f, 1.0f);
    // A full share returns rows itself instead of converting back from float, which cannot hold
    // large counts exactly.
    const std::int32_t first =
        standing >= static_cast<float>(rows) ? rows : static_cast<std::int32_t>(standing);
    // With 4 rows, 0.1 gives 0.4, which truncates to 0 and is raised to 1, so the bottom row
    // stands until the share reaches 0.
    return percentage > 0.0f ? std::max(first, 1) : first;
}

void KickApart(physics::Rigidbody& left, physics::Rigidbody& right, Vector3 lift, engine::Random& random) {
    Kick(left, lift, -1.0f, random);
    Kick(right, lift, 1.0f, random);
}

}  // namespace tessera

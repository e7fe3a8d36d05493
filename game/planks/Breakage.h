#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace engine {
class Random;
}
namespace physics {
class Rigidbody;
}

namespace tessera {

// The lowest of `rows` rows that a damage of `percentage` (the share of the whole still standing)
// breaks: the integer part of rows × percentage, at least 1 for any percentage above 0 and at least
// 0 below. A NaN breaks nothing (gives `rows`).
std::int32_t FirstBrokenRow(std::int32_t rows, float percentage);

// Throws two pieces apart, drawing from `random` in this order: the left piece's forward drift
// (0 to 4) and spin (-5 to 4), then the right piece's. Each flies up by `lift` and 2 to its side,
// and spins ±5 about the forward axis.
void KickApart(physics::Rigidbody& left, physics::Rigidbody& right, math::Vector3 lift,
               engine::Random& random);

}  // namespace tessera

#pragma once

namespace ecs {

// Base of every component record. Records are plain aggregates owned by their context.
struct IComponent {};

}  // namespace ecs

#pragma once

#include <concepts>
#include <ranges>

#include "platform/engine/Behaviour.h"

namespace tessera {

// A collection of pointers to behaviours (of any behaviour type).
template <class Range>
concept BehaviourRange = std::ranges::input_range<Range> &&
                         std::convertible_to<std::ranges::range_reference_t<Range>, engine::Behaviour*>;

struct BehaviourExtensions {
    // Sets the enabled switch of every behaviour of the collection, in order.
    template <BehaviourRange Behaviours>
    static void SetEnabled(Behaviours&& behaviours, bool enabled) {
        for (engine::Behaviour* behaviour : behaviours) {
            behaviour->setEnabled(enabled);
        }
    }
};

}  // namespace tessera

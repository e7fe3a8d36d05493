/*
 * Adds the system that creates the touch view to the feature.
 */
#include "game/input/InputFeature.h"

#include <memory>

namespace tessera {

InputFeature::InputFeature(Contexts& contexts) : Feature("InputFeature") {
    Add(std::make_unique<CreateInputViewSystem>(contexts));
}

}  // namespace tessera

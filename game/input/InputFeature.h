#pragma once

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Creates the touch view once, when the game systems initialize: an entity with Asset "InputView".
class CreateInputViewSystem final : public ecs::IInitializeSystem {
  public:
    static constexpr const char* Asset = "InputView";

    explicit CreateInputViewSystem(Contexts& contexts) : _context(contexts.game()) {}

    void Initialize() override { _context.CreateEntity()->AddAsset(Asset); }

  private:
    GameContext& _context;
};

class InputFeature final : public Feature {
  public:
    explicit InputFeature(Contexts& contexts);
};

}  // namespace tessera

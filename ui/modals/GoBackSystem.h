#pragma once

#include "ecs/Contexts.h"
#include "platform/ecs/Systems.h"

namespace engine {
class Input;
}

namespace tessera {

// The back key: in a frame in which it went down, the newest go-back action runs. The actions'
// owners add and remove them; at most one runs per frame.
class GoBackSystem final : public ecs::IInitializeSystem, public ecs::IExecuteSystem {
  public:
    GoBackSystem(Contexts& contexts, const engine::Input& input);

    // Sets the go-back list to a new empty one.
    void Initialize() override;
    void Execute() override;

  private:
    AppContext& _app;
    const engine::Input& _input;
};

}  // namespace tessera

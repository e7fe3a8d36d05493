#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Every pass, copies the progress of each scene load; a finished load gets Scene and loses
// AsyncOperation and Progress (SceneBuildIndex stays).
class LoadSceneAsyncSystem final : public ecs::IExecuteSystem {
  public:
    explicit LoadSceneAsyncSystem(Contexts& contexts);

    void Execute() override;

  private:
    ecs::Group<AppEntity>& _loads;
    std::vector<AppEntity*> _buffer;
};

}  // namespace tessera

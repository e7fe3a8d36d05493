#pragma once

#include <thread>

#include "app/services/dispatch/MainThreadDispatcher.h"
#include "ecs/Contexts.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Owns the main-thread dispatcher, publishes it as the unique App component MainThreadDispatcher
// and runs what other threads queued on it once per pass.
class QueueOnMainThreadSystem final : public ecs::IInitializeSystem, public ecs::IExecuteSystem {
  public:
    QueueOnMainThreadSystem(Contexts& contexts, std::thread::id mainThread);

    void Initialize() override;
    void Execute() override;

  private:
    Contexts& _contexts;
    MainThreadDispatcher _dispatcher;
};

}  // namespace tessera

#pragma once

#include <memory>
#include <thread>

#include "app/services/dispatch/MainThreadDispatcher.h"
#include "ecs/Contexts.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Owns the main-thread dispatcher, publishes a handle to it as the unique App component
// MainThreadDispatcher and runs what other threads queued on it once per pass. The handle reads as
// gone once the system is destroyed (at quit).
class QueueOnMainThreadSystem final : public ecs::IInitializeSystem, public ecs::IExecuteSystem {
  public:
    QueueOnMainThreadSystem(Contexts& contexts, std::thread::id mainThread);

    void Initialize() override;
    void Execute() override;

  private:
    Contexts& _contexts;
    const std::shared_ptr<MainThreadDispatcher> _dispatcher;
};

}  // namespace tessera

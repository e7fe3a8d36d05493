#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "platform/engine/Host.h"
#include "platform/engine/Task.h"
#include "platform/log/Logging.h"
#include "services/startup/ConsentDecisions.h"
#include "services/startup/MainThreadHandOff.h"

namespace tessera {

// The start-up of one outside service. It registers its pending initialization when the systems
// initialize and starts the service once consent is settled (ContinueWithGdprConsent), which
// happens once per run. The start-up finishes the pending initialization when it is over; one that
// waits for the service's answers is finished anyway, with a warning, after StartUpTimeoutSeconds
// of unscaled time, so that a service that never answers cannot keep the app at the splash.
class OutsideStartUpSystem : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AppEntity> {
  public:
    static constexpr float StartUpTimeoutSeconds = 10.0f;

    using ReactiveSystem::Execute;
    void Initialize() override;

    // Whether the start-up has registered and not finished yet.
    bool IsPending() const;

  protected:
    OutsideStartUpSystem(Contexts& contexts, engine::Host& host, std::string_view loggerName);

    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) final;

    // Starts the service with the consent decisions as they are now.
    virtual void StartUp() = 0;

    // The start-up now waits for the service: the time-out starts, and the returned hand-off
    // carries the service's answers to the main thread while this system lives.
    MainThreadHandOff AwaitAnswers();
    // The hand-off alone, with no time-out of its own.
    MainThreadHandOff HandOff() const;
    // Destroys the pending initialization; nothing when it is gone already.
    void FinishStartUp();

    const logging::Logger& _logger;
    Contexts& _contexts;

  private:
    engine::Task FinishWhenOverdue();

    engine::Host& _host;
    const std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // answers and tasks end with it
};

}  // namespace tessera

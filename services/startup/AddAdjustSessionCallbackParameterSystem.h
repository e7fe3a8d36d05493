#pragma once

#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/engine/Task.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"

namespace tessera {

// Once all services are initialized: gives the attribution SDK the A/B test and group as session
// parameters, has it send its first packages (which ends its start delay) and runs SetAdId.
class AddAdjustSessionCallbackParameterSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    static constexpr float AdIdPollSeconds = 1.0f;
    static constexpr int MaxAdIdPolls = 60;

    AddAdjustSessionCallbackParameterSystem(Contexts& contexts, engine::TaskScheduler& tasks,
                                            sdk::AttributionSdk& attribution, sdk::AdMediationSdk& ads);
    using ReactiveSystem::Execute;

    // Polls the attribution SDK's device id every AdIdPollSeconds and makes it the ad SDK's user
    // id once known. Polls only while the attribution SDK is enabled and the player gives both
    // advertising and analytics consent, and gives up, with a warning, after MaxAdIdPolls.
    engine::Task SetAdId();

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    bool MayShareAdId() const;

    Contexts& _contexts;
    engine::TaskScheduler& _tasks;
    sdk::AttributionSdk& _attribution;
    sdk::AdMediationSdk& _ads;
    const std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // the poll ends with it
};

}  // namespace tessera

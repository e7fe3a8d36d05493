/*
 * Waits for the flag that all services are initialized, then does its work in one synchronous step
 * followed by a polling coroutine. Execute hands over the session parameters before it releases
 * the first packages, and starts SetAdId last. SetAdId asks MayShareAdId before each poll, so
 * consent withdrawn midway ends the polling quietly.
 */
#include "services/startup/AddAdjustSessionCallbackParameterSystem.h"

#include <string>

#include "app/config/IGameConfig.h"
#include "platform/log/Logging.h"
#include "services/startup/ConsentDecisions.h"

namespace tessera {

AddAdjustSessionCallbackParameterSystem::AddAdjustSessionCallbackParameterSystem(
    Contexts& contexts, engine::TaskScheduler& tasks, sdk::AttributionSdk& attribution,
    sdk::AdMediationSdk& ads)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AllServicesInitialized(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _tasks(tasks),
      _attribution(attribution),
      _ads(ads) {}

bool AddAdjustSessionCallbackParameterSystem::Filter(AppEntity* entity) {
    return entity->areAllServicesInitialized();
}

void AddAdjustSessionCallbackParameterSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    const IGameConfig& game = *_contexts.config().gameConfig().value;
    // Both parameters go in before SendFirstPackages, so that the first packages can carry them.
    _attribution.AddSessionCallbackParameter("ab_test", game.ABTest());
    _attribution.AddSessionCallbackParameter("ab_group", game.ABGroup());
    _attribution.SendFirstPackages();
    _tasks.Start(SetAdId(), _lifetime);
}

engine::Task AddAdjustSessionCallbackParameterSystem::SetAdId() {
    // The first poll needs no wait and the last, number 60, returns before waiting, so the warning
    // comes after 59 one-second pauses. Refused consent or a disabled SDK ends the loop without a
    // warning.
    for (int poll = 1; MayShareAdId(); ++poll) {
        const std::string adId = _attribution.Adid();
        if (!adId.empty()) {
            _ads.SetUserId(adId);
            co_return;
        }
        if (poll == MaxAdIdPolls) {
            logging::GetLogger("tessera.AddAdjustSessionCallbackParameterSystem")
                .Warn("The attribution device id did not come after {} polls: the ad SDK gets no user id",
                      MaxAdIdPolls);
            co_return;
        }
        co_await engine::WaitForSeconds{AdIdPollSeconds};
    }
}

bool AddAdjustSessionCallbackParameterSystem::MayShareAdId() const {
    AppContext& app = _contexts.app();
    return _attribution.IsEnabled() && HasAdvertisingConsent(app) && HasAnalyticsConsent(app);
}

}  // namespace tessera

/*
 * Passes one consent decision to four switches of the engine's analytics in a single synchronous
 * step, then finishes the start-up, so no time-out task is needed.
 */
#include "services/startup/InitEngineAnalyticsSystem.h"

namespace tessera {

InitEngineAnalyticsSystem::InitEngineAnalyticsSystem(Contexts& contexts, engine::Host& host,
                                                     sdk::EngineAnalytics& analytics)
    : OutsideStartUpSystem(contexts, host, "tessera.InitEngineAnalyticsSystem"), _analytics(analytics) {}

void InitEngineAnalyticsSystem::StartUp() {
    _logger.Info("Initialize the engine's analytics");
    const bool refused = !HasAnalyticsConsent(_contexts.app());
    _analytics.SetEnabled(!refused);
    _analytics.SetDeviceStatsEnabled(!refused);
    // This switch has the opposite sense: refusal turns the limit on.
    _analytics.SetLimitUserTracking(refused);
    _analytics.SetPerformanceReportingEnabled(!refused);
    FinishStartUp();
}

}  // namespace tessera

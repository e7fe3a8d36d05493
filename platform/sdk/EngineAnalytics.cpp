/*
 * Passes each analytics call to the call log under its method name, with its arguments in order.
 * It keeps no state besides the log, so the switches are recorded but do not stop later events
 * from being recorded.
 */
#include "platform/sdk/EngineAnalytics.h"

namespace sdk {

EngineAnalytics::EngineAnalytics() : log_("sdk.EngineAnalytics") {}

EngineAnalytics& EngineAnalytics::Shared() {
    // Created on first use and deliberately not deleted, so code that runs during program exit can
    // still use it.
    static EngineAnalytics* const shared = new EngineAnalytics();
    return *shared;
}

void EngineAnalytics::SetEnabled(bool enabled) { log_.Record("SetEnabled", {enabled}); }

void EngineAnalytics::SetDeviceStatsEnabled(bool enabled) { log_.Record("SetDeviceStatsEnabled", {enabled}); }

void EngineAnalytics::SetLimitUserTracking(bool limited) { log_.Record("SetLimitUserTracking", {limited}); }

void EngineAnalytics::SetPerformanceReportingEnabled(bool enabled) {
    log_.Record("SetPerformanceReportingEnabled", {enabled});
}

void EngineAnalytics::CustomEvent(const std::string& name, const Parameters& data) {
    log_.Record("CustomEvent", {name, data});
}

void EngineAnalytics::LevelComplete(std::int32_t levelIndex, const Parameters& extraData) {
    // The extra data is recorded even when empty, so this call has two arguments, while the other
    // level events have one.
    log_.Record("LevelComplete", {levelIndex, extraData});
}

void EngineAnalytics::LevelQuit(std::int32_t levelIndex) { log_.Record("LevelQuit", {levelIndex}); }

void EngineAnalytics::LevelSkip(std::int32_t levelIndex) { log_.Record("LevelSkip", {levelIndex}); }

void EngineAnalytics::LevelFail(std::int32_t levelIndex) { log_.Record("LevelFail", {levelIndex}); }

}  // namespace sdk

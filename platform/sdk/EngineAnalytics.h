#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk/CallLog.h"

namespace sdk {

// Stand-in of the engine's analytics service: its switches, custom events with a dictionary of
// typed values, and the standard level events (each reaches the service as "level_complete",
// "level_quit", "level_skip" or "level_fail" with "level_index" and the extra data).
class EngineAnalytics {
  public:
    EngineAnalytics();
    EngineAnalytics(const EngineAnalytics&) = delete;
    EngineAnalytics& operator=(const EngineAnalytics&) = delete;

    // The process-wide instance the headless game uses.
    static EngineAnalytics& Shared();

    void SetEnabled(bool enabled);
    void SetDeviceStatsEnabled(bool enabled);
    void SetLimitUserTracking(bool limited);
    void SetPerformanceReportingEnabled(bool enabled);

    void CustomEvent(const std::string& name, const Parameters& data = {});
    void LevelComplete(std::int32_t levelIndex, const Parameters& extraData = {});
    void LevelQuit(std::int32_t levelIndex);
    void LevelSkip(std::int32_t levelIndex);
    void LevelFail(std::int32_t levelIndex);

    CallLog& log() { return log_; }

  private:
    CallLog log_;
};

}  // namespace sdk

/*
 * Stands in for a real tracker so that tests can state which operations must arrive, with which
 * arguments and in which order, or make one throw, without any SDK. Left alone, a mocked operation
 * does nothing. Tests wrap the class in StrictMock when an unexpected call has to count as a
 * failure.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "services/tracking/ITracker.h"

namespace tessera::testing {

// Not final, because a test derives from it to get a second tracker type that can be looked up
// separately.
class MockTracker : public ITracker {
  public:
    // The override on each method ties its signature to the interface: if a parameter changes
    // there, this stops compiling instead of becoming an unrelated method.
    MOCK_METHOD(void, TrackCompleteAllLevels, (int level, bool reused), (override));
    MOCK_METHOD(void, TrackLevelComplete, (int level, int shownLevel, bool reused), (override));
    MOCK_METHOD(void, TrackLevelRetry, (int level), (override));
    MOCK_METHOD(void, TrackLevelSkip, (int level), (override));
    MOCK_METHOD(void, TrackLevelFail, (int level), (override));
    MOCK_METHOD(void, TrackInterstitials10, (), (override));
    MOCK_METHOD(void, TrackInterstitial25, (), (override));
    MOCK_METHOD(void, TrackInterstitials100, (), (override));
    // Receives the running total as well, although callers of the tracking service pass only the
    // trigger.
    MOCK_METHOD(void, TrackInterstitialShow, (const std::string& trigger, int total), (override));
    MOCK_METHOD(void, TrackInterstitialClick, (const std::string& trigger), (override));
    MOCK_METHOD(void, TrackInterstitialFail, (const std::string& trigger, const std::string& errorCode),
                (override));
    MOCK_METHOD(void, TrackRewardedVideoShow, (const std::string& trigger), (override));
    MOCK_METHOD(void, TrackRewardedVideoComplete, (const std::string& trigger), (override));
    MOCK_METHOD(void, TrackRewardedVideoClick, (const std::string& trigger), (override));
    MOCK_METHOD(void, TrackRewardedVideoFail, (const std::string& trigger, const std::string& errorCode),
                (override));
    MOCK_METHOD(void, TrackRate, (), (override));
    MOCK_METHOD(void, TrackDeeplinkOpen, (const std::string& linkId), (override));
    MOCK_METHOD(void, TrackNotificationOpen, (const std::string& messageId), (override));
    MOCK_METHOD(void, TrackGdprOptOut, (bool advertising, bool analytics), (override));
    MOCK_METHOD(void, TrackSafeArea, (const std::string& debugString), (override));
    MOCK_METHOD(void, TrackSessionStart, (), (override));
    MOCK_METHOD(void, TrackSessionEnd, (int duration), (override));
    MOCK_METHOD(void, TrackXpromo, (const XpromoEntry& entry), (override));
};

}  // namespace tessera::testing

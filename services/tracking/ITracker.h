/*
 * Defines the interface between the tracking service and its analytics back ends. The service
 * keeps a list of trackers and calls the same method on each in turn, so an implementation sees an
 * event only after consent has been checked. A new event needs a method here, an override in every
 * tracker and a forwarding method in the service.
 */
#pragma once

#include <string>

#include "app/config/XpromoEntry.h"

namespace tessera {

// One analytics back end. Level numbers arrive one-based; consent and failures are the tracking
// service's concern, a tracker only translates each event for its service.
class ITracker {
  public:
    // The service owns trackers through pointers to this base, so deleting them needs a virtual
    // destructor.
    virtual ~ITracker() = default;

    virtual void TrackCompleteAllLevels(int level, bool reused) = 0;
    virtual void TrackLevelComplete(int level, int shownLevel, bool reused) = 0;
    virtual void TrackLevelRetry(int level) = 0;
    virtual void TrackLevelSkip(int level) = 0;
    virtual void TrackLevelFail(int level) = 0;
    // The three milestone methods are called when the count of shown interstitials is exactly 10,
    // 25 or 100, just before the show event for that same advert.
    virtual void TrackInterstitials10() = 0;
    virtual void TrackInterstitial25() = 0;
    virtual void TrackInterstitials100() = 0;
    // The total includes the advert being reported.
    virtual void TrackInterstitialShow(const std::string& trigger, int total) = 0;
    virtual void TrackInterstitialClick(const std::string& trigger) = 0;
    virtual void TrackInterstitialFail(const std::string& trigger, const std::string& errorCode) = 0;
    virtual void TrackRewardedVideoShow(const std::string& trigger) = 0;
    virtual void TrackRewardedVideoComplete(const std::string& trigger) = 0;
    virtual void TrackRewardedVideoClick(const std::string& trigger) = 0;
    virtual void TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode) = 0;
    virtual void TrackRate() = 0;
    virtual void TrackDeeplinkOpen(const std::string& linkId) = 0;
    virtual void TrackNotificationOpen(const std::string& messageId) = 0;
    virtual void TrackGdprOptOut(bool advertising, bool analytics) = 0;
    virtual void TrackSafeArea(const std::string& debugString) = 0;
    virtual void TrackSessionStart() = 0;
    // Duration in whole seconds.
    virtual void TrackSessionEnd(int duration) = 0;
    // The entry is lent for the call; a tracker that needs it later must copy it.
    virtual void TrackXpromo(const XpromoEntry& entry) = 0;
};

}  // namespace tessera

/*
 * Plays the part of an advert provider without displaying anything: it logs each request and
 * reports a show as successful after a real-time delay. Its failure callback is not used, so a
 * rewarded video here ends with a reward. Rewarded availability is kept as a flag in the App
 * context, lowered when a video starts and raised again after a reload delay.
 */
#include "services/ads/DebugAdProvider.h"

#include <fmt/format.h>

#include <utility>

#include "platform/engine/Host.h"
#include "services/ads/RealtimeDelay.h"
#include "services/tracking/TrackingService.h"

namespace tessera {
namespace {

std::string_view Text(bool value) { return value ? "True" : "False"; }

}  // namespace

DebugAdProvider::DebugAdProvider(Contexts& contexts)
    : _logger(logging::GetLogger("tessera.DebugAdProvider")), _contexts(contexts) {
    _contexts.app().isRewardedVideoAvailable(true);
}

void DebugAdProvider::SetConsent(bool consent) {
    _logger.Info("DebugAdProvider has consent: {}", Text(consent));
    // Reports initialization before SetConsent returns, so listeners must have subscribed by then.
    // UpdateConsent does not raise it again.
    _onInitialized.Raise();
}

void DebugAdProvider::UpdateConsent(bool consent) {
    _logger.Info("DebugAdProvider has consent: {}", Text(consent));
}

void DebugAdProvider::PreloadAds() { _logger.Info("PreloadAds"); }

void DebugAdProvider::ShowBanner() { _logger.Debug("ShowBanner"); }

void DebugAdProvider::SetBannerBackgroundColor(math::Color color) {
    _logger.Debug("SetBannerBackgroundColor RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b,
                  color.a);
}

void DebugAdProvider::DestroyBanner() { _logger.Debug("DestroyBanner"); }

void DebugAdProvider::ShowInterstitial(const std::string& trigger, ResultCallback onComplete) {
    _logger.Debug("ShowInterstitial {}", trigger);
    // Tracking is optional here; the show goes on without it.
    if (TrackingService::Instance) {
        TrackingService::Instance->TrackInterstitialShow(trigger);
    }
    After(ShowSeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete(true);
        }
    });
}

void DebugAdProvider::ShowRewardedVideo(const std::string& trigger, ResultCallback onRewardedVideo,
                                        FailedCallback /*onRewardedVideoFailed*/) {
    _logger.Debug("ShowRewardedVideo {}", trigger);
    if (TrackingService::Instance) {
        TrackingService::Instance->TrackRewardedVideoShow(trigger);
    }
    After(ShowSeconds, [onRewardedVideo = std::move(onRewardedVideo)] {
        if (onRewardedVideo) {
            onRewardedVideo(true);
        }
    });
    // Lowered before the reload is scheduled: without a host, After runs its action at once, and
    // the reverse order would leave the flag down. The reload time counts from the start of the
    // video, not from its end.
    _contexts.app().isRewardedVideoAvailable(false);
    After(RewardedReloadSeconds, [this] { _contexts.app().isRewardedVideoAvailable(true); });
}

void DebugAdProvider::OnApplicationPause(bool pauseStatus) {
    _logger.Debug("OnApplicationPause: {}", Text(pauseStatus));
}

void DebugAdProvider::After(float seconds, std::function<void()> action) {
    if (engine::Host* host = engine::Host::current()) {
        // Bound to _lifetime because the reload action uses this provider when the delay is over.
        host->tasks().Start(RealtimeDelay(seconds, std::move(action)), _lifetime);
    } else {
        action();
    }
}

}  // namespace tessera

/*
 * Passes game events to all trackers, subject to the player's consent. Each public method wraps
 * its arguments in a closure and gives it to Track, which holds it while consent is undecided,
 * drops it when tracking is not allowed, or hands it to Send, which runs it on every tracker.
 * SetGdprConsent settles the held events. Cross promotion also sends a click request over HTTP,
 * and its completion callback runs whether or not that request is made or succeeds.
 */
#include "services/tracking/TrackingService.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/SystemInfo.h"
#include "platform/log/Printable.h"
#include "services/tracking/XpromoClickUrl.h"

namespace tessera {
namespace {

// One more, saturating at the largest int.
int Next(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

}  // namespace

// Takes ownership of the trackers but only borrows the contexts, which must outlive the service.
// The advertising id source may be empty; it is tested before use.
TrackingService::TrackingService(Contexts& contexts, std::vector<std::unique_ptr<ITracker>> trackers,
                                 AdvertisingIdSource advertisingId, std::string clickEndpoint)
    : _logger(logging::GetLogger("tessera.TrackingService")),
      _contexts(contexts),
      _tracker(std::move(trackers)),
      _advertisingId(std::move(advertisingId)),
      _clickEndpoint(std::move(clickEndpoint)) {}

// The decision is stored before the replay, otherwise Track would put the events back on hold.
// Swapping the queue out first leaves _held empty in both cases, so a refusal discards the events
// when the local goes out of scope. Replayed events go out in the order they arrived and still
// pass MayTrack.
void TrackingService::SetGdprConsent(bool consent) {
    _consent = consent ? Consent::Given : Consent::Refused;
    auto held = std::exchange(_held, {});
    if (consent) {
        for (const Event& event : held) {
            Track(event);
        }
    }
}

// Undecided counts as no. A missing analytics status does not block, but an explicit opt-out does,
// even with consent given. The status is read on each call, so a later change takes effect at
// once.
bool TrackingService::MayTrack() {
    AppContext& app = _contexts.app();
    return _consent == Consent::Given &&
           !(app.hasGdprAnalytics() && app.gdprAnalytics().Value == GdprStatus::OptOut);
}

void TrackingService::Track(Event event) {
    if (_consent == Consent::Undecided) {
        // When the queue is full the oldest events are kept and new ones are lost; the flag limits
        // the warning to one instead of one per dropped event.
        if (_held.size() < MaxHeldEvents) {
            _held.push_back(std::move(event));
        } else if (!_heldOverflowLogged) {
            _heldOverflowLogged = true;
            _logger.Warn("{} events wait for the analytics consent; later ones are dropped", MaxHeldEvents);
        }
        return;
    }
    if (MayTrack()) {
        Send(event);
    }
}

void TrackingService::Send(const Event& event) {
    for (const auto& tracker : _tracker) {
        // Caught per tracker, so that one failing back end neither keeps the event from the others
        // nor throws into the game code.
        try {
            event(*tracker);
        } catch (const std::exception& error) {
            _logger.Warn(logging::Printable(error.what()));
        } catch (...) {
            _logger.Warn("A tracker failed with an unknown exception");
        }
    }
}

void TrackingService::TrackAllLevelsCompleted(int level, bool reused) {
    // Captured by value, as in the other methods here, because a held event may run long after
    // this call and its arguments are gone.
    Track([=](ITracker& t) { t.TrackCompleteAllLevels(level, reused); });
}

void TrackingService::TrackLevelComplete(int level, int shownLevel, bool reused) {
    // Both numbers are raised by one when the event is created, so 4 and 9 are reported as 5 and
    // 10. The largest int stays as it is instead of overflowing.
    Track([level = Next(level), shownLevel = Next(shownLevel), reused](ITracker& t) {
        t.TrackLevelComplete(level, shownLevel, reused);
    });
}

void TrackingService::TrackLevelFail(int level) {
    Track([level = Next(level)](ITracker& t) { t.TrackLevelFail(level); });
}

void TrackingService::TrackLevelRetry(int level) {
    Track([level = Next(level)](ITracker& t) { t.TrackLevelRetry(level); });
}

void TrackingService::TrackLevelSkip(int level) {
    Track([level = Next(level)](ITracker& t) { t.TrackLevelSkip(level); });
}

void TrackingService::TrackInterstitialShow(const std::string& trigger) {
    AppContext& app = _contexts.app();
    // A missing counter starts at zero, so the first show gives 1.
    const int seen = Next(app.hasInterstitialsSeen() ? app.interstitialsSeen().Value : 0);
    // The counter is stored before any consent check, so shows count even if their events are held
    // or dropped.
    app.ReplaceInterstitialsSeen(seen);
    // Testing for equality makes a milestone fire when the count reaches it, not on later shows.
    // With 9 stored, seen is 10: the milestone event goes first, then the show event with a total
    // of 10.
    if (seen == 10) {
        Track([](ITracker& t) { t.TrackInterstitials10(); });
    } else if (seen == 25) {
        Track([](ITracker& t) { t.TrackInterstitial25(); });
    } else if (seen == 100) {
        Track([](ITracker& t) { t.TrackInterstitials100(); });
    }
    Track([trigger, seen](ITracker& t) { t.TrackInterstitialShow(trigger, seen); });
}

void TrackingService::TrackInterstitialClick(const std::string& trigger) {
    Track([trigger](ITracker& t) { t.TrackInterstitialClick(trigger); });
}

void TrackingService::TrackInterstitialFail(const std::string& trigger, const std::string& errorCode) {
    Track([trigger, errorCode](ITracker& t) { t.TrackInterstitialFail(trigger, errorCode); });
}

void TrackingService::TrackRewardedVideoShow(const std::string& trigger) {
    Track([trigger](ITracker& t) { t.TrackRewardedVideoShow(trigger); });
}

void TrackingService::TrackRewardedVideoComplete(const std::string& trigger) {
    Track([trigger](ITracker& t) { t.TrackRewardedVideoComplete(trigger); });
}

void TrackingService::TrackRewardedVideoClick(const std::string& trigger) {
    Track([trigger](ITracker& t) { t.TrackRewardedVideoClick(trigger); });
}

void TrackingService::TrackRewardedVideoFail(const std::string& trigger, const std::string& errorCode) {
    Track([trigger, errorCode](ITracker& t) { t.TrackRewardedVideoFail(trigger, errorCode); });
}

void TrackingService::TrackRate() {
    Track([](ITracker& t) { t.TrackRate(); });
}

void TrackingService::TrackDeeplinkOpen(const std::string& linkId) {
    Track([linkId](ITracker& t) { t.TrackDeeplinkOpen(linkId); });
}

void TrackingService::TrackNotificationOpen(const std::string& messageId) {
    Track([messageId](ITracker& t) { t.TrackNotificationOpen(messageId); });
}

void TrackingService::TrackGdprOptOut(bool advertising, bool analytics) {
    Track([=](ITracker& t) { t.TrackGdprOptOut(advertising, analytics); });
}

void TrackingService::TrackSafeArea(const std::string& debugString) {
    Track([debugString](ITracker& t) { t.TrackSafeArea(debugString); });
}

void TrackingService::TrackSessionStart() {
    Track([](ITracker& t) { t.TrackSessionStart(); });
}

void TrackingService::TrackSessionEnd(int duration) {
    Track([duration](ITracker& t) { t.TrackSessionEnd(duration); });
}

void TrackingService::TrackXpromo(const XpromoEntry& entry, std::function<void()> onComplete) {
    // Copies the entry into the event, which may be held. The click request below is never held:
    // without permission at this moment it is skipped.
    Track([entry](ITracker& t) { t.TrackXpromo(entry); });
    TrackAndRun(BuildAttributedXpromoUrl(entry.AndroidTracker), std::move(onComplete));
}

std::string TrackingService::BuildAttributedXpromoUrl(const std::string& trackerToken) {
    XpromoClick click;
    click.trackerToken = trackerToken;
    // Without a running host the package identifier and version keep their defaults, and the URL
    // is still built.
    if (engine::Host* host = engine::Host::current()) {
        click.packageIdentifier = host->application().identifier();
        click.version = host->application().version();
    }
    GameContext& game = _contexts.game();
    click.completedLevels = game.hasCompletedLevels() ? game.completedLevels().Value : 0;
    AppContext& app = _contexts.app();
    // An absent advertising status counts as a refusal here, stricter than MayTrack, which lets an
    // absent analytics status pass.
    const bool advertisingRefused =
        !app.hasGdprAdvertising() || app.gdprAdvertising().Value == GdprStatus::OptOut;
    if (!advertisingRefused && _advertisingId) {
        click.advertisingId = _advertisingId();
    }
    click.deviceType = engine::SystemInfo::deviceType();
    click.operatingSystem = engine::SystemInfo::operatingSystem();
    // The namespace qualifier is needed: the unqualified name would find this member function,
    // which hides the free function.
    return tessera::BuildAttributedXpromoUrl(_clickEndpoint, click);
}

void TrackingService::TrackAndRun(const std::string& url, std::function<void()> onComplete) {
    engine::Host* host = engine::Host::current();
    // Stays null when tracking is not allowed, so a player's refusal skips the request without an
    // error; only an allowed request that cannot be sent is logged.
    const char* refusal = nullptr;
    if (MayTrack() && host == nullptr) {
        refusal = "No engine host runs: the click request is not sent: ";
    } else if (MayTrack() && !IsSecureOrLoopbackUrl(url)) {
        refusal = "A click request goes only to https: not sent: ";
    }
    if (!MayTrack() || refusal != nullptr) {
        if (refusal != nullptr) {
            _logger.Error("{}{}", refusal, logging::Printable(url));
        }
        if (onComplete) {
            // The callback runs at once, within this call, so the caller's next step does not
            // depend on tracking.
            onComplete();
        }
        return;
    }
    // The host cannot be null here: a null host with tracking allowed has set a refusal, and
    // tracking not allowed has returned above.
    host->tasks().Start(SilentTrackAndRun(_client.get(url), url, std::move(onComplete)), _lifetime);
}

// The parameters are taken by value because the coroutine outlives its caller: its frame keeps the
// request, URL and callback across the waits.
engine::Task TrackingService::SilentTrackAndRun(std::shared_ptr<http::Request> request, std::string url,
                                                std::function<void()> onComplete) {
    // Polls once per frame without blocking; a request that is already done skips the wait.
    while (!request->isDone()) {
        co_await engine::NextFrame{};
    }
    // A failure is only logged, and the callback below still runs. The host is looked up again
    // because frames may have passed since the start.
    if (!request->response().succeeded()) {
        if (engine::Host* host = engine::Host::current()) {
            host->console().LogError("Track and Run failed: " + logging::Printable(url));
        }
    }
    // Gives up this coroutine's share of the request before the callback runs, so it is not held
    // during whatever the callback does.
    request.reset();
    if (onComplete) {
        onComplete();
    }
}

}  // namespace tessera

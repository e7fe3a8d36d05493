/*
 * Records SDK calls in a log and plays out an advert's life through requested answers, which raise
 * the events that callers listen to. Load marks a unit as ready, Show uses up that mark and puts
 * the unit on screen, and Close takes it off again; both kinds of advert share these methods, told
 * apart by Kind. lock_ guards the slots, the reward and the initialized flag. It is released
 * before an event is raised, so that a handler may call back into this object without deadlocking.
 */
#include "platform/sdk/AdMediationSdk.h"

#include <fmt/core.h>

#include <utility>

namespace sdk {
namespace {

constexpr std::string_view kLogger = "sdk.AdMediation";

}  // namespace

// The call and request names of one kind of advert.
struct AdMediationSdk::Names {
    // load and show serve both as log entries and as request names, ready is only logged, and
    // close is only requested. The views point at string constants, so copies of them stay valid
    // in answers that come later.
    std::string_view load;
    std::string_view ready;
    std::string_view show;
    std::string_view close;
};

const AdMediationSdk::Names& AdMediationSdk::NamesOf(Kind kind) {
    static constexpr Names interstitial{kLoadInterstitial, "IsInterstitialReady", kShowInterstitial,
                                        kCloseInterstitial};
    static constexpr Names rewarded{kLoadRewarded, "IsRewardedAdReady", kShowRewarded, kCloseRewarded};
    return kind == Kind::Interstitial ? interstitial : rewarded;
}

std::string_view ToString(BannerPosition position) {
    return position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

std::string Reward::ToString() const { return fmt::format("Reward: {} {}", amount, label); }

AdMediationSdk::AdMediationSdk() : StandIn(kLogger) {}

AdMediationSdk& AdMediationSdk::Shared() {
    // The close is requested only once an advert is displayed, so the delays add up: it is hidden
    // 0.1 + 2 = 2.1 s after being shown.
    return SharedStandIn<AdMediationSdk>({
        {kInitialize, AnswerPolicy::AtOnce()},
        {kLoadInterstitial, AnswerPolicy::After(1.0f)},
        {kShowInterstitial, AnswerPolicy::After(0.1f)},
        {kCloseInterstitial, AnswerPolicy::After(2.0f)},
        {kLoadRewarded, AnswerPolicy::After(1.0f)},
        {kShowRewarded, AnswerPolicy::After(0.1f)},
        {kCloseRewarded, AnswerPolicy::After(2.0f)},
    });
}

void AdMediationSdk::SetSdkKey(const std::string& key) { log_.Record("SetSdkKey", {Secret{key}}); }

void AdMediationSdk::InitializeSdk() {
    log_.Record("InitializeSdk");
    // The outcome is ignored, and the flag is set before the event, so a handler that asks
    // IsInitialized gets true.
    answers_.Answer(std::string(kInitialize), [this](Outcome) {
        {
            const std::lock_guard guard(lock_);
            initialized_ = true;
        }
        OnSdkInitialized.Raise(SdkConfiguration{"US"});
    });
}

bool AdMediationSdk::IsInitialized() const {
    const std::lock_guard guard(lock_);
    return initialized_;
}

// This and the settings below are only recorded; no later answer depends on them.
void AdMediationSdk::SetIsAgeRestrictedUser(bool restricted) {
    log_.Record("SetIsAgeRestrictedUser", {restricted});
}

void AdMediationSdk::SetHasUserConsent(bool consent) { log_.Record("SetHasUserConsent", {consent}); }

void AdMediationSdk::SetDoNotSell(bool doNotSell) { log_.Record("SetDoNotSell", {doNotSell}); }

void AdMediationSdk::SetUserId(const std::string& userId) { log_.Record("SetUserId", {userId}); }

void AdMediationSdk::ShowMediationDebugger() { log_.Record("ShowMediationDebugger"); }

void AdMediationSdk::LoadInterstitial(const std::string& adUnitId) { Load(Kind::Interstitial, adUnitId); }

bool AdMediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(Kind::Interstitial, adUnitId);
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnitId) { Show(Kind::Interstitial, adUnitId); }

void AdMediationSdk::LoadRewardedAd(const std::string& adUnitId) { Load(Kind::Rewarded, adUnitId); }

bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(Kind::Rewarded, adUnitId);
}

void AdMediationSdk::ShowRewardedAd(const std::string& adUnitId) { Show(Kind::Rewarded, adUnitId); }

// Banners keep no state here: showing one that was never created is recorded like any other call.
void AdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    log_.Record("CreateBanner", {adUnitId, std::string(ToString(position))});
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) { log_.Record("ShowBanner", {adUnitId}); }

void AdMediationSdk::HideBanner(const std::string& adUnitId) { log_.Record("HideBanner", {adUnitId}); }

void AdMediationSdk::DestroyBanner(const std::string& adUnitId) { log_.Record("DestroyBanner", {adUnitId}); }

void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, math::Color color) {
    log_.Record("SetBannerBackgroundColor", {adUnitId, color});
}

void AdMediationSdk::Click() {
    for (const Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        // Copied out under the lock, so the event can be raised after its release. With an advert
        // of each kind on screen both are clicked, the interstitial first.
        std::optional<std::string> onScreen;
        {
            const std::lock_guard guard(lock_);
            onScreen = SlotOf(kind).onScreen;
        }
        if (onScreen) {
            EventsOf(kind).Clicked.Raise(*onScreen);
        }
    }
}

// Close reads the reward when the advert closes, so a change made while one is on screen still
// counts for it.
void AdMediationSdk::SetReward(Reward reward) {
    const std::lock_guard guard(lock_);
    reward_ = std::move(reward);
}

void AdMediationSdk::Load(Kind kind, const std::string& adUnitId) {
    const Names& names = NamesOf(kind);
    log_.Record(std::string(names.load), {adUnitId});
    // The id is captured by value, since the answer may come after the caller's string is gone.
    answers_.Answer(std::string(names.load), [this, kind, adUnitId](Outcome outcome) {
        if (outcome.failed()) {
            EventsOf(kind).LoadFailed.Raise(adUnitId, outcome.errorCode);
            return;
        }
        {
            const std::lock_guard guard(lock_);
            // Marked before Loaded is raised, so a handler can show the unit at once. The set
            // holds a unit once: two loads in a row still allow one show.
            SlotOf(kind).ready.insert(adUnitId);
        }
        EventsOf(kind).Loaded.Raise(adUnitId);
    });
}

bool AdMediationSdk::IsReady(Kind kind, const std::string& adUnitId) {
    const Names& names = NamesOf(kind);
    log_.Record(std::string(names.ready), {adUnitId});
    const std::lock_guard guard(lock_);
    // Asking does not use up the mark.
    return SlotOf(kind).ready.contains(adUnitId);
}

void AdMediationSdk::Show(Kind kind, const std::string& adUnitId) {
    const Names& names = NamesOf(kind);
    log_.Record(std::string(names.show), {adUnitId});
    bool wasReady = false;
    {
        const std::lock_guard guard(lock_);
        // Checks and uses up the mark in one step: of two shows after one load, the second fails.
        // A display that fails later has used it up as well, so the unit must be loaded again.
        wasReady = SlotOf(kind).ready.erase(adUnitId) > 0;
    }
    if (!wasReady) {
        // Raised before Show returns, not through an answer.
        EventsOf(kind).DisplayFailed.Raise(adUnitId, kAdNotReady);
        return;
    }
    answers_.Answer(std::string(names.show), [this, kind, adUnitId, close = names.close](Outcome outcome) {
        if (outcome.failed()) {
            EventsOf(kind).DisplayFailed.Raise(adUnitId, outcome.errorCode);
            return;
        }
        {
            const std::lock_guard guard(lock_);
            SlotOf(kind).onScreen = adUnitId;
        }
        EventsOf(kind).Displayed.Raise(adUnitId);
        // Requested from inside the show's answer, after the Displayed handlers have run; a failed
        // display never leads to a close.
        answers_.Answer(std::string(close),
                        [this, kind, adUnitId](Outcome closed) { Close(kind, adUnitId, closed); });
    });
}

void AdMediationSdk::Close(Kind kind, const std::string& adUnitId, Outcome outcome) {
    Reward reward;
    {
        const std::lock_guard guard(lock_);
        // Cleared before the events below, so a Click from their handlers no longer finds this
        // advert.
        SlotOf(kind).onScreen.reset();
        reward = reward_;
    }
    // A failure withholds only the reward; Hidden follows either way. For an interstitial the
    // outcome makes no difference.
    if (kind == Kind::Rewarded && !outcome.failed()) {
        Rewarded.ReceivedReward.Raise(adUnitId, reward);
    }
    EventsOf(kind).Hidden.Raise(adUnitId);
}

FullscreenAdEvents& AdMediationSdk::EventsOf(Kind kind) {
    // Gives the events both kinds share, as a reference to the public members that callers
    // subscribe to. ReceivedReward is not among them, so Close uses Rewarded directly.
    return kind == Kind::Interstitial ? static_cast<FullscreenAdEvents&>(Interstitial) : Rewarded;
}

}  // namespace sdk

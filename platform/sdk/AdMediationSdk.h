#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"
#include "platform/sdk/Event.h"
#include "platform/sdk/StandIn.h"

namespace sdk {

enum class BannerPosition { TopCenter, BottomCenter };
std::string_view ToString(BannerPosition position);

// What the SDK reports with its initialization.
struct SdkConfiguration {
    std::string countryCode;
};

struct Reward {
    std::string label;
    std::int32_t amount = 0;
    std::string ToString() const;
};

// The events of one kind of full-screen advert; each carries the ad unit id.
struct FullscreenAdEvents {
    Event<std::string> Loaded;
    Event<std::string, std::int32_t> LoadFailed;  // error code
    Event<std::string> Displayed;
    Event<std::string> Clicked;
    Event<std::string> Hidden;
    Event<std::string, std::int32_t> DisplayFailed;  // error code
};

struct RewardedAdEvents : FullscreenAdEvents {
    Event<std::string, Reward> ReceivedReward;
};

// Stand-in of the ad-mediation SDK: initialization with the privacy flags, interstitial and
// rewarded adverts by ad unit id, and one banner per ad unit.
//
// Asynchronous answers (see Answers), by request name:
//   kInitialize        OnSdkInitialized; a failure code changes nothing (the SDK initializes anyway)
//   kLoadInterstitial  Loaded (the unit is ready) or LoadFailed with the code; likewise kLoadRewarded
//   kShowInterstitial  Displayed, or DisplayFailed with the code; likewise kShowRewarded. A unit
//                      that is not ready fails at once with kAdNotReady.
//   kCloseInterstitial the player closes the displayed advert: Hidden
//   kCloseRewarded     success: ReceivedReward, then Hidden; a failure: closed early, Hidden alone
// Click() is the player tapping the advert on screen.
class AdMediationSdk final : public StandIn {
  public:
    static constexpr std::string_view kInitialize = "Initialize";
    static constexpr std::string_view kLoadInterstitial = "LoadInterstitial";
    static constexpr std::string_view kShowInterstitial = "ShowInterstitial";
    static constexpr std::string_view kCloseInterstitial = "CloseInterstitial";
    static constexpr std::string_view kLoadRewarded = "LoadRewardedAd";
    static constexpr std::string_view kShowRewarded = "ShowRewardedAd";
    static constexpr std::string_view kCloseRewarded = "CloseRewardedAd";
    static constexpr std::int32_t kAdNotReady = -24;

    // Every answer held.
    AdMediationSdk();

    // The process-wide instance the headless game uses: it initializes at once, loads in 1 s,
    // displays after 0.1 s, and the player closes an advert after 2 s, having earned the reward.
    static AdMediationSdk& Shared();

    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const;
    void SetIsAgeRestrictedUser(bool restricted);
    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    void SetUserId(const std::string& userId);
    void ShowMediationDebugger();

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId);
    void ShowRewardedAd(const std::string& adUnitId);

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    void SetBannerBackgroundColor(const std::string& adUnitId, math::Color color);

    Event<SdkConfiguration> OnSdkInitialized;
    FullscreenAdEvents Interstitial;
    RewardedAdEvents Rewarded;

    // The player taps the advert on screen (nothing when none is); its Clicked event.
    void Click();
    // The reward a watched rewarded advert gives.
    void SetReward(Reward reward);

  private:
    enum class Kind { Interstitial, Rewarded };
    struct Names;
    static const Names& NamesOf(Kind kind);
    struct Slot {
        std::set<std::string> ready;          // ad units loaded and not shown since
        std::optional<std::string> onScreen;  // the unit displayed and not hidden yet
    };

    void Load(Kind kind, const std::string& adUnitId);
    bool IsReady(Kind kind, const std::string& adUnitId);
    void Show(Kind kind, const std::string& adUnitId);
    void Close(Kind kind, const std::string& adUnitId, Outcome outcome);
    FullscreenAdEvents& EventsOf(Kind kind);
    Slot& SlotOf(Kind kind) { return kind == Kind::Interstitial ? interstitial_ : rewarded_; }

    mutable std::mutex lock_;
    bool initialized_ = false;
    Slot interstitial_;
    Slot rewarded_;
    Reward reward_{"coins", 1};
};

}  // namespace sdk

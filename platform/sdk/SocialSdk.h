#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/StandIn.h"

namespace sdk {

// Stand-in of the social network's SDK: initialization, its collection switches and app events.
// Asynchronous answer: kInit completes Init (a failure code still completes it: the SDK reports
// no failure).
class SocialSdk final : public StandIn {
  public:
    static constexpr std::string_view kInit = "Init";

    // The SDK's standard event and parameter names.
    static constexpr std::string_view kEventLevelAchieved = "fb_mobile_level_achieved";
    static constexpr std::string_view kEventAchievementUnlocked = "fb_mobile_achievement_unlocked";
    static constexpr std::string_view kEventCompleteRegistration = "fb_mobile_complete_registration";
    static constexpr std::string_view kEventAddToWishlist = "fb_mobile_add_to_wishlist";
    static constexpr std::string_view kParameterLevel = "fb_level";
    static constexpr std::string_view kParameterDescription = "fb_description";
    static constexpr std::string_view kParameterContentType = "fb_content_type";
    static constexpr std::string_view kParameterContentId = "fb_content_id";

    // Every answer held.
    SocialSdk();

    // The process-wide instance the headless game uses: initialized after 0.2 s.
    static SocialSdk& Shared();

    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const;
    void SetAutoLogAppEventsEnabled(bool enabled);
    void SetAdvertiserIdCollectionEnabled(bool enabled);
    void ActivateApp();
    // Recorded as (name, valueToSum or none, parameters or none).
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     std::optional<Parameters> parameters = std::nullopt);

  private:
    mutable std::mutex lock_;
    bool initialized_ = false;
};

}  // namespace sdk

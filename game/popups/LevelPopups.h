#pragma once

#include <string_view>

#include "game/popups/LevelPopupView.h"

namespace tessera {

// After a won level: continue asks for a rating at the configured levels, or shows an
// interstitial, and then starts the next level.
class LevelCompletePopupView final : public LevelPopupView {
  public:
    static constexpr std::string_view ResourceName = "LevelCompletePopup";
    static constexpr float kRewardTime = 1.0f;
    static constexpr float kBonusTime = 1.4f;

  protected:
    RewardTimes Rewards() const override { return {kRewardTime, kBonusTime}; }
    std::optional<std::string> TitleList(const Localization& texts) const override;
    void Continue() override;
    const logging::Logger& Log() const override;
};

// After the last strike failed: continue retries the level after an interstitial; the extra try
// gives one more strike for watching a rewarded video.
class LevelFailPopupView final : public LevelPopupView {
  public:
    static constexpr std::string_view ResourceName = "LevelFailPopup";
    static constexpr float kRewardTime = 0.7f;
    static constexpr float kBonusTime = 0.8f;
    static constexpr float kExtraTryTime = 1.0f;

    // Set in the layout, with a canvas group.
    engine::WeakRef<UiButton> ExtraTryButton;

    void Show(OnComplete onComplete = {}) override;
    void AddListeners() override;
    void RemoveListeners() override;

  protected:
    void Awake() override;
    RewardTimes Rewards() const override { return {kRewardTime, kBonusTime}; }
    std::optional<std::string> TitleList(const Localization& texts) const override;
    void ExtendIntro(tween::Sequence& intro) override;
    void Continue() override;
    const logging::Logger& Log() const override;

  private:
    void OnExtraTry(UiButtonBase& button);
};

// After the last level of the content: continue starts the next one after an interstitial.
class AllLevelsCompletePopupView final : public LevelPopupView {
  public:
    static constexpr std::string_view ResourceName = "AllLevelsCompletePopup";
    static constexpr float kRewardTime = 1.0f;

  protected:
    RewardTimes Rewards() const override { return {kRewardTime, std::nullopt}; }
    void Continue() override;
    const logging::Logger& Log() const override;
};

}  // namespace tessera

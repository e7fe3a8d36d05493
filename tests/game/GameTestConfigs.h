/*
 * Serves three configuration interfaces from one object, so that a test can hand the same instance
 * to code that wants any of them. Some getters return public fields, which are read anew at each
 * call, so an assignment made after the object was handed over shows at the next call. The others
 * give fixed answers, nearly all zero, false or empty. Getters that return references point into
 * this object, which must therefore outlive their users.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/IGameConfig.h"
#include "app/config/ILevelConfig.h"
#include "app/config/IViewConfig.h"

namespace tessera::testing {

// The level-related and the flying coins' members of the three configurations, set directly by the
// tests.
class LevelTestConfigs final : public IGameConfig, public ILevelConfig, public IViewConfig {
  public:
    std::int32_t materialRepeatStreak = 5;
    std::int32_t minLevelForAds = 3;
    float removedLowerLevels = 0.3f;
    std::int32_t shuffleGroups = 2;
    // Handed out by reference, so changing the list while a caller walks through it would
    // invalidate that caller's iterators.
    std::vector<std::string> stackableObjects{"StackableA", "StackableB"};
    std::int32_t ratePopupLevelStart = 0;
    std::int32_t ratePopupLevelInterval = 1;
    // The four flying values stay at zero unless a test sets them.
    float flyingMoneyCurveDistance = 0.0f;
    float flyingMoneyDuration = 0.0f;
    float flyingMoneyDelay = 0.0f;
    std::int32_t flyingMoneyParticles = 0;

    std::int32_t MaterialRepeatStreak() const override { return materialRepeatStreak; }
    std::int32_t MinLevelForAds() const override { return minLevelForAds; }
    float RemovedLowerLevels() const override { return removedLowerLevels; }
    std::int32_t ShuffleGroups() const override { return shuffleGroups; }
    const std::vector<std::string>& StackableObjects() const override { return stackableObjects; }

    std::int32_t CurrencyFromLevelCompleteMin() const override { return 0; }
    std::int32_t CurrencyFromLevelCompleteMax() const override { return 0; }
    // The fixed text getters share one empty member, because a reference to a temporary string
    // would dangle once the call returned.
    const std::string& ABTest() const override { return _noText; }
    const std::string& ABGroup() const override { return _noText; }
    std::int32_t FirstAdFreeSeconds() const override { return 0; }
    std::int32_t AdFreeSeconds() const override { return 0; }
    std::int32_t AdFreeSkips() const override { return 0; }
    std::int32_t RatePopupLevelStart() const override { return ratePopupLevelStart; }
    std::int32_t RatePopupLevelInterval() const override { return ratePopupLevelInterval; }
    const std::string& PooledAudioSource() const override { return _noText; }
    // Shares its empty list with Levels.
    const std::vector<std::string>& AssociatedDomains() const override { return _noTexts; }
    bool UseRemoteConfig() const override { return false; }
    const std::string& GdprAccessDataUrl() const override { return _noText; }
    const std::string& GdprDeleteDataUrl() const override { return _noText; }
    const std::string& GdprAccessDataAssetUrl() const override { return _noText; }
    const std::string& GdprDeleteDataAssetUrl() const override { return _noText; }
    // The one fixed answer that is neither zero, false nor empty: a portrait size, 1080 wide by
    // 1920 high.
    math::Vector2 ReferenceResolution() const override { return {1080.0f, 1920.0f}; }
    // Does nothing, so the fields keep what the test gave them.
    void ActivateFetched() override {}

    const std::vector<std::string>& Levels() const override { return _noTexts; }

    const std::vector<PlankVisualData>& PlankVisuals() const override { return _noPlanks; }
    float FlyingMoneyCurveDistance() const override { return flyingMoneyCurveDistance; }
    float FlyingMoneyDuration() const override { return flyingMoneyDuration; }
    float FlyingMoneyDelay() const override { return flyingMoneyDelay; }
    std::int32_t FlyingMoneyParticles() const override { return flyingMoneyParticles; }
    // From here on the durations, counts and delay are fixed at zero; unlike the flying values, a
    // test cannot change them through a field.
    float WinAnimationDuration() const override { return 0.0f; }
    float FailAnimationDuration() const override { return 0.0f; }
    std::int32_t WinParticlesCount() const override { return 0; }
    float WinParticlesDelay() const override { return 0.0f; }
    const std::string& LevelCompleteSfx() const override { return _noText; }
    const std::string& LevelFailedSfx() const override { return _noText; }
    const std::string& LevelCompleteConfettiSfx() const override { return _noText; }

  private:
    // These const members rule out assigning one LevelTestConfigs to another, so a test resets
    // values field by field. They also keep the shared empty answers from being altered for every
    // getter at once.
    const std::string _noText;
    const std::vector<std::string> _noTexts;
    const std::vector<PlankVisualData> _noPlanks;
};

}  // namespace tessera::testing

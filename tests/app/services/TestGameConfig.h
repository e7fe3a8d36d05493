/*
 * Stands in for the game configuration in tests without loading anything. Five values are public
 * fields that a test assigns, and the remaining getters answer with fixed constants. The getters
 * read the fields at the time of the call, so a test may still change a value after the object has
 * been handed over. Several getters return references into the object, so it has to outlive
 * whoever holds one.
 */
#pragma once

#include <string>
#include <vector>

#include "app/config/IGameConfig.h"

namespace tessera::testing {

// A game configuration whose members the tests set directly.
class TestGameConfig final : public IGameConfig {
  public:
    std::string pooledAudioSource;
    math::Vector2 referenceResolution{1080.0f, 1920.0f};
    std::int32_t firstAdFreeSeconds = 0;
    std::int32_t adFreeSeconds = 0;
    std::int32_t adFreeSkips = 0;

    // Refers to the field itself, so a later assignment is visible through a reference taken
    // earlier.
    const std::string& PooledAudioSource() const override { return pooledAudioSource; }
    math::Vector2 ReferenceResolution() const override { return referenceResolution; }

    std::int32_t MaterialRepeatStreak() const override { return 1; }
    std::int32_t CurrencyFromLevelCompleteMin() const override { return 0; }
    std::int32_t CurrencyFromLevelCompleteMax() const override { return 0; }
    const std::string& ABTest() const override { return _noText; }
    const std::string& ABGroup() const override { return _noText; }
    std::int32_t MinLevelForAds() const override { return 0; }
    std::int32_t FirstAdFreeSeconds() const override { return firstAdFreeSeconds; }
    std::int32_t AdFreeSeconds() const override { return adFreeSeconds; }
    std::int32_t AdFreeSkips() const override { return adFreeSkips; }
    std::int32_t RatePopupLevelStart() const override { return 0; }
    std::int32_t RatePopupLevelInterval() const override { return 1; }
    const std::vector<std::string>& AssociatedDomains() const override { return _noDomains; }
    bool UseRemoteConfig() const override { return false; }
    const std::string& GdprAccessDataUrl() const override { return _noText; }
    const std::string& GdprDeleteDataUrl() const override { return _noText; }
    const std::string& GdprAccessDataAssetUrl() const override { return _noText; }
    const std::string& GdprDeleteDataAssetUrl() const override { return _noText; }
    void ActivateFetched() override {}

  private:
    // Give the reference-returning getters something that lives as long as the object; a reference
    // to a temporary would dangle.
    const std::string _noText;
    const std::vector<std::string> _noDomains;
};

}  // namespace tessera::testing

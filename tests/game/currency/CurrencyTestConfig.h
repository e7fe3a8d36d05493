/*
 * Answers the view configuration with fixed values: the coin numbers come from public fields, the
 * rest are zeros and empty texts or lists. The coin getters read their fields at each call, so a
 * test may change a number at any time before the code it tests asks for it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/IViewConfig.h"

namespace tessera::testing {

// The flying coins' members of the view configuration, set directly by the tests.
class CurrencyTestConfig final : public IViewConfig {
  public:
    float flyingMoneyCurveDistance = 0.5f;
    float flyingMoneyDuration = 1.0f;
    float flyingMoneyDelay = 0.1f;
    std::int32_t flyingMoneyParticles = 10;

    float FlyingMoneyCurveDistance() const override { return flyingMoneyCurveDistance; }
    float FlyingMoneyDuration() const override { return flyingMoneyDuration; }
    float FlyingMoneyDelay() const override { return flyingMoneyDelay; }
    std::int32_t FlyingMoneyParticles() const override { return flyingMoneyParticles; }

    const std::vector<PlankVisualData>& PlankVisuals() const override { return _noPlanks; }
    const std::vector<std::string>& StackableObjects() const override { return _noTexts; }
    float WinAnimationDuration() const override { return 0.0f; }
    float FailAnimationDuration() const override { return 0.0f; }
    std::int32_t WinParticlesCount() const override { return 0; }
    float WinParticlesDelay() const override { return 0.0f; }
    const std::string& LevelCompleteSfx() const override { return _noText; }
    const std::string& LevelFailedSfx() const override { return _noText; }
    const std::string& LevelCompleteConfettiSfx() const override { return _noText; }

  private:
    // The getters above return references, so these empty values are members that live as long as
    // the config. A reference to a temporary would dangle as soon as the getter returned.
    const std::string _noText;
    const std::vector<std::string> _noTexts;
    const std::vector<PlankVisualData> _noPlanks;
};

}  // namespace tessera::testing

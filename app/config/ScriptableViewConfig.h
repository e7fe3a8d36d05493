/*
 * Holds the view settings taken from one asset and serves them through the IViewConfig interface.
 * The constructor receives the asset, and the getters return the stored fields as they are,
 * without computing or checking anything. The class declares no setters, so code that has only the
 * interface can read the settings but not change them.
 */
#pragma once

#include "app/config/AssetValue.h"
#include "app/config/IViewConfig.h"

namespace tessera {

class ScriptableViewConfig final : public IViewConfig {
  public:
    explicit ScriptableViewConfig(const AssetValue& asset);

    // The list and string getters return references into this object, so a caller that keeps one
    // needs the config to outlive it. The numbers are returned by value.
    const std::vector<PlankVisualData>& PlankVisuals() const override { return _plankVisuals; }
    const std::vector<std::string>& StackableObjects() const override { return _stackableObjects; }
    float FlyingMoneyCurveDistance() const override { return _flyingMoneyCurveDistance; }
    float FlyingMoneyDuration() const override { return _flyingMoneyDuration; }
    float FlyingMoneyDelay() const override { return _flyingMoneyDelay; }
    std::int32_t FlyingMoneyParticles() const override { return _flyingMoneyParticles; }
    float WinAnimationDuration() const override { return _winAnimationDuration; }
    float FailAnimationDuration() const override { return _failAnimationDuration; }
    std::int32_t WinParticlesCount() const override { return _winParticlesCount; }
    float WinParticlesDelay() const override { return _winParticlesDelay; }
    const std::string& LevelCompleteSfx() const override { return _levelCompleteSfx; }
    const std::string& LevelFailedSfx() const override { return _levelFailedSfx; }
    const std::string& LevelCompleteConfettiSfx() const override { return _levelCompleteConfettiSfx; }

  private:
    std::vector<PlankVisualData> _plankVisuals;
    std::vector<std::string> _stackableObjects;
    // The initialisers give each number a defined value before the constructor body runs; the
    // strings and lists start out empty on their own.
    float _flyingMoneyCurveDistance = 0.0f;
    float _flyingMoneyDuration = 0.0f;
    float _flyingMoneyDelay = 0.0f;
    std::int32_t _flyingMoneyParticles = 0;
    float _winAnimationDuration = 0.0f;
    float _failAnimationDuration = 0.0f;
    std::int32_t _winParticlesCount = 0;
    float _winParticlesDelay = 0.0f;
    std::string _levelCompleteSfx;
    std::string _levelFailedSfx;
    std::string _levelCompleteConfettiSfx;
};

}  // namespace tessera

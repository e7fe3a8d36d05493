#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

// The look of one plank kind, by asset names.
struct PlankVisualData {
    std::string Material;
    std::string WholeMesh;
    std::vector<std::string> BrokenMeshes;
};

class IViewConfig {
  public:
    virtual ~IViewConfig() = default;

    virtual const std::vector<PlankVisualData>& PlankVisuals() const = 0;
    // Asset names of the stack-object view templates.
    virtual const std::vector<std::string>& StackableObjects() const = 0;
    virtual float FlyingMoneyCurveDistance() const = 0;
    virtual float FlyingMoneyDuration() const = 0;
    virtual float FlyingMoneyDelay() const = 0;
    virtual std::int32_t FlyingMoneyParticles() const = 0;
    virtual float WinAnimationDuration() const = 0;
    virtual float FailAnimationDuration() const = 0;
    virtual std::int32_t WinParticlesCount() const = 0;
    virtual float WinParticlesDelay() const = 0;
    // Audio clip asset names.
    virtual const std::string& LevelCompleteSfx() const = 0;
    virtual const std::string& LevelFailedSfx() const = 0;
    virtual const std::string& LevelCompleteConfettiSfx() const = 0;
};

}  // namespace tessera

#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Loads whether adverts are disabled into AdsDisabled and saves every change of it.
class AdsDisabledUserDataSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<AppEntity> {
  public:
    // 1 while adverts are disabled, else 0.
    static constexpr std::string_view Key = "Tessera.Ads.AreAdsDisabled";

    explicit AdsDisabledUserDataSystem(Contexts& contexts);

    // AdsDisabled when the saved value (0 when absent) is exactly 1.
    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _context;
};

// Loads the number of interstitials ever displayed into InterstitialsSeen and saves every change.
class InterstitialsSeenUserDataSystem final : public ecs::IInitializeSystem,
                                              public ecs::ReactiveSystem<AppEntity> {
  public:
    static constexpr std::string_view Key = "Tessera.Ads.InterstitialsSeen";

    explicit InterstitialsSeenUserDataSystem(Contexts& contexts);

    // The saved count, 0 when absent.
    void Initialize() override;

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _context;
};

// The saved values of the advert feature.
class AdsFeature final : public Feature {
  public:
    explicit AdsFeature(Contexts& contexts);
};

}  // namespace tessera

#pragma once

#include <cstdint>

#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace engine {
class SceneObject;
}

namespace tessera {

// Reserves the space of the banner advert at the foot of a layout: an undrawn image of the theme's
// banner colour, as high as `Height` in canvas units, active exactly while adverts are not disabled.
class UiBanner final : public engine::Behaviour,
                       public IAnyAdsDisabledListener,
                       public IAnyAdsDisabledRemovedListener,
                       public IAnySafeAreaListener {
  public:
    // The banner height to reserve, in screen pixels before the safe-area scaling.
    std::int32_t Height = 150;

    // An object under `parent`, stretched along its foot, with the image, layout element and banner.
    static UiBanner& Create(engine::SceneObject& parent);

    void SetBannerBackgroundColor(math::Color color);

    void OnAnyAdsDisabled(AppEntity* entity) override;
    void OnAnyAdsDisabledRemoved(AppEntity* entity) override;
    // Size delta (0, h) and preferred height h, h being Height in canvas units.
    void OnAnySafeArea(AppEntity* entity, std::int32_t top, std::int32_t bottom, std::int32_t left,
                       std::int32_t right) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    ecs::EntityHandle _listener;
};

}  // namespace tessera

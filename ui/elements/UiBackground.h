#pragma once

#include <cstdint>
#include <string>

#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "ui/elements/UiStyles.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

class UiImage;

// A themed background that reaches under the safe area's insets: while enabled it follows the
// safe area and moves and grows its rectangle by the insets in canvas units.
class UiBackground final : public UiThemed<>, public IAnySafeAreaListener {
  public:
    UiBackgroundStyle Style = UiBackgroundStyle::Background;

    // A stretched object under `parent` with the image, the widget and its element.
    static UiBackground& Create(engine::SceneObject& parent, std::string name, UiBackgroundStyle style);

    UiImage* Image();
    std::string Sprite();
    void SetSprite(std::string sprite);
    math::Color Color();
    void SetColor(math::Color color);
    float Alpha();
    void SetAlpha(float alpha);

    // Anchored position (0, H((top - bottom) / 2)) and size delta (0, H(top + bottom) + 1), with H
    // the safe-area height conversion and the halving rounding toward zero.
    void OnAnySafeArea(AppEntity* entity, std::int32_t top, std::int32_t bottom, std::int32_t left,
                       std::int32_t right) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateState() override;

  private:
    UiImage* _image = nullptr;
    ecs::EntityHandle _listener;
};

}  // namespace tessera

#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/tween/Tween.h"
#include "ui/elements/UiRect.h"

namespace engine {
class SceneObject;
}

namespace tessera {

class UiImage;

// One strike of the level in the HUD: its image is lit while the strike is still to be played.
class StageIndicatorView final : public engine::Behaviour {
  public:
    static constexpr float kFadeDuration = 0.2f;

    engine::WeakRef<UiImage> ActiveImage;

    // An indicator under `parent` at `rect`: a dark frame and the lit image over it.
    static StageIndicatorView& Create(engine::SceneObject& parent, std::string name, const UiRect& rect);

    // Fades the lit image in (true) or out (false), from where the last fade left it.
    void SetActive(bool active);

  protected:
    void OnDestroy() override { _fade.Kill(); }

  private:
    tween::Tween _fade;
};

}  // namespace tessera

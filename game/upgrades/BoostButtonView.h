#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace ui {
class RectTransform;
}

namespace tessera {

class UiAnimation;
class UiButtonBase;

// The boost button of the in-game interface, shown from content index 4 on: a rewarded video
// gives the hand Boost, whatever the video's reward flag, and the button goes until the next level
// start, where it slides in from the right.
class BoostButtonView final : public engine::Behaviour,
                              public IAnyBoostListener,
                              public IAnyCurrentLevelListener {
  public:
    static constexpr const char* Trigger = "boost";
    static constexpr std::int32_t ShownAboveLevel = 3;
    static constexpr float SlideDelaySeconds = 0.3f;
    static constexpr float SlideSeconds = 1.0f;

    struct Fields {
        UiButtonBase* Button = nullptr;
        std::vector<UiAnimation*> Animations;
    };

    explicit BoostButtonView(Fields fields) : _fields(std::move(fields)) {}

    void OnClick(UiButtonBase& button);
    void OnAnyBoost(GameEntity* entity) override;
    void OnAnyCurrentLevel(GameEntity* entity, std::int32_t value) override;

  protected:
    // Listens for Boost and CurrentLevel for as long as it lives, and shows itself as the content
    // index already set asks.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Fields _fields;
    Contexts* _contexts = nullptr;
    ecs::EntityHandle _listener;
    math::Vector2 _anchoredPos;
    ui::RectTransform* _rectTransform = nullptr;
    tween::Tween _slide;
};

}  // namespace tessera

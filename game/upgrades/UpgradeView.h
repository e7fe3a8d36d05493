#pragma once

#include <cstdint>

#include "app/views/EntityView.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui

namespace tessera {

class TutorialArrowView;
class UiImage;
class UiLabel;
class UpgradeButton;

// The upgrade panel, open from a level start until the first touch: the coins, a button per upgrade
// with its price and level, and the pulsing tap-to-start label. At content index 1 a tutorial arrow
// and a blocking background keep the player on it until the damage upgrade is bought; they are left
// out, or go, while the coins do not cover it, so that nobody is held there with no way on.
class UpgradeView final : public EntityView,
                          public IAnyHandDamageLevelListener,
                          public IAnyHandSpeedLevelListener,
                          public IAnyAffordableListener,
                          public IAnyAffordableRemovedListener,
                          public IAnyUpgradeCostListener,
                          public IAnyCurrencyListener {
  public:
    static constexpr float FadeOutSeconds = 0.3f;
    static constexpr math::Vector3 TapToStartFrom{0.95f, 0.95f, 0.95f};
    static constexpr float TapToStartSeconds = 0.6f;
    static constexpr float BottomBoxDelaySeconds = 0.5f;
    static constexpr float BottomBoxSeconds = 0.5f;

    struct Fields {
        ui::CanvasGroup* CanvasGroup = nullptr;
        UpgradeButton* UpgradeButtonLeft = nullptr;   // damage
        UpgradeButton* UpgradeButtonRight = nullptr;  // speed
        UiLabel* CurrencyLabel = nullptr;
        UiLabel* TapToStartLabel = nullptr;
        ui::RectTransform* BottomBox = nullptr;
        TutorialArrowView* TutorialArrow = nullptr;
        UiImage* GameBlockingBackground = nullptr;
    };

    explicit UpgradeView(Fields fields) : _fields(fields) {}

    void Link(Contexts& contexts, GameEntity& entity) override;
    // Fades out, then goes back to its pool; its buttons stop taking clicks at once.
    void OnDestroyed(GameEntity* entity) override;

    void AddListeners();
    void RemoveListeners();
    void ShowTutorial(bool show);
    // Throws std::out_of_range for an unknown upgrade.
    void SetButtons(Upgrade upgrade, bool isAffordable);

    void OnAnyHandDamageLevel(GameEntity* entity, std::int32_t value) override;
    void OnAnyHandSpeedLevel(GameEntity* entity, std::int32_t value) override;
    void OnAnyAffordable(GameEntity* entity) override;
    void OnAnyAffordableRemoved(GameEntity* entity) override;
    void OnAnyUpgradeCost(GameEntity* entity, std::int32_t value) override;
    void OnAnyCurrency(GameEntity* entity, std::int32_t value) override;

    const Fields& fields() const { return _fields; }

  protected:
    void Awake() override;

  private:
    UpgradeButton& ButtonOf(Upgrade upgrade) const;
    void ShowTitle(Upgrade upgrade, std::int32_t level);

    Fields _fields;
    tween::Tween _tapToStartSequence;
    tween::Tween _bottomBoxSlide;
    math::Vector2 _bottomBoxAnchoredPos;
};

}  // namespace tessera

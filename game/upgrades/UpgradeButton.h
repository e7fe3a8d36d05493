#pragma once

#include <array>
#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace engine {
class SceneObject;
}

namespace tessera {

class UiAnimation;
class UiButtonBase;
class UiImage;
class UiLabel;

// The button of one upgrade on the upgrade panel. A press buys the upgrade when the coins cover its
// price; otherwise, while the rewarded path is on, it asks for a rewarded video that pays for it.
// Affordable, it shows the coin look and plays its animations; unaffordable, the rewarded look when
// that path is on, else the coin look, inactive.
class UpgradeButton final : public engine::Behaviour {
  public:
    struct Fields {
        std::array<math::Color, 2> ButtonColors{};  // affordable, not affordable
        UiImage* Background = nullptr;
        std::vector<UiAnimation*> Animations;
        UiLabel* TitleLabel = nullptr;
        UiLabel* CostLabel = nullptr;
        UiButtonBase* Button = nullptr;
        engine::SceneObject* CoinTransform = nullptr;
        engine::SceneObject* RewardedTransform = nullptr;
    };

    explicit UpgradeButton(Fields fields) : _fields(std::move(fields)) {}

    // Binds the button to `upgrade` and the shared contexts.
    void Setup(Upgrade upgrade);
    void AddListeners();
    void RemoveListeners();
    void OnClick(UiButtonBase& button);

    bool IsAffordable() const { return _isAffordable; }
    void IsAffordable(bool value);
    bool IsRewardedEnabled() const { return _isRewardedEnabled; }
    void IsRewardedEnabled(bool value);

    UiLabel& TitleLabel() const { return *_fields.TitleLabel; }
    UiLabel& CostLabel() const { return *_fields.CostLabel; }
    UiButtonBase& Button() const { return *_fields.Button; }

  private:
    void UpdateVisual();

    Fields _fields;
    bool _isAffordable = false;
    Contexts* _contexts = nullptr;
    Upgrade _upgradeType = Upgrade::HandDamage;
    bool _isRewardedEnabled = false;
};

}  // namespace tessera

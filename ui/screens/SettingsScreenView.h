#pragma once

#include <vector>

#include "ecs/events/app/AppListeners.h"
#include "ecs/events/audio/AudioListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

class UiButton;
class UiButtonBase;
class UiSwitch;

// The settings screen: sound and vibration on or off (their switches follow the flags), and the
// opt-out popup for a user whom the consent laws affect. Its buttons fly in from the right, one
// after another, as part of the screen's show.
class SettingsScreenView final : public ModalUiScreen,
                                 public IModalDelegate,
                                 public IAnyMutedListener,
                                 public IAnyMutedRemovedListener,
                                 public IAnyVibrationEnabledListener,
                                 public IAnyVibrationEnabledRemovedListener {
  public:
    static constexpr float kButtonFlyDuration = 0.5f;
    // Where the buttons come from, as the horizontal coordinate of their anchors.
    static constexpr float kButtonStartAnchor = 1.5f;
    static constexpr float kButtonRestAnchor = 0.5f;

    engine::WeakRef<UiButton> SoundButton;
    engine::WeakRef<UiButton> VibrationButton;
    engine::WeakRef<UiButton> RateButton;
    engine::WeakRef<UiButton> GdprButton;
    engine::WeakRef<UiSwitch> SoundSwitch;
    engine::WeakRef<UiSwitch> VibrationSwitch;

    void Link(Contexts& contexts, GameEntity& entity) override;
    void Show(OnComplete onComplete = {}) override;
    void OnDestroyed(GameEntity* entity) override;

    void AddListeners() override;
    void RemoveListeners() override;

    void OnAnyMuted(AudioEntity* entity) override;
    void OnAnyMutedRemoved(AudioEntity* entity) override;
    void OnAnyVibrationEnabled(AppEntity* entity) override;
    void OnAnyVibrationEnabledRemoved(AppEntity* entity) override;

  protected:
    // Fixes the staggered buttons and their start times in the show.
    void Awake() override;
    void OnDestroy() override;

  private:
    struct StaggeredButton {
        engine::WeakRef<UiButton> button;
        float insertTime;
    };

    void StopListening();
    static void SetSwitch(const engine::WeakRef<UiSwitch>& toggle, bool isOn, bool animated);

    void OnSound(UiButtonBase& button);
    void OnVibration(UiButtonBase& button);
    void OnRate(UiButtonBase& button);
    void OnGdpr(UiButtonBase& button);

    std::vector<StaggeredButton> _staggeredButtons;
    ecs::EntityHandle _audioListener;
    ecs::EntityHandle _appListener;
};

}  // namespace tessera

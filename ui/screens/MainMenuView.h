#pragma once

#include "ecs/events/app/AppListeners.h"
#include "ecs/events/gamestate/GameStateListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

class UiButton;
class UiButtonBase;
class UiImageButton;

// The game's main menu, a pooled screen. The first one of a run stands in place at once; each
// showing sets GameReady. Play starts a round, or ends the pause; either closes the menu. A
// reminder button, sliding in from the top, offers the opt-out popup while the player has refused
// advertising or analytics and adverts are on.
class MainMenuView final : public ModalUiScreen,
                           public IModalDelegate,
                           public IAnyGdprConsentUpdatedListener,
                           public IAnyAdsDisabledListener,
                           public IAnyStartRoundListener,
                           public IAnyPauseRemovedListener {
  public:
    static constexpr math::Vector3 kPulseFrom{0.95f, 0.95f, 0.95f};
    static constexpr float kPulseDuration = 0.6f;
    static constexpr float kReminderSlideDelay = 3.0f;
    static constexpr float kReminderSlideDuration = 2.0f;

    engine::WeakRef<UiButton> PlayButton;
    engine::WeakRef<UiImageButton> SettingsButton;
    engine::WeakRef<UiImageButton> RateButton;
    engine::WeakRef<UiImageButton> InstagramButton;
    engine::WeakRef<UiButton> GdprReminderButton;

    // Whether the next main menu shown is the run's first; tests of a new run set it again.
    static inline bool IsFirstShow = true;

    void Link(Contexts& contexts, GameEntity& entity) override;
    void Show(OnComplete onComplete = {}) override;
    void Resume(OnComplete onComplete = {}) override;
    void OnDestroyed(GameEntity* entity) override;

    void AddListeners() override;
    void RemoveListeners() override;

    void OnAnyGdprConsentUpdated(AppEntity* entity) override;
    void OnAnyAdsDisabled(AppEntity* entity) override;
    void OnAnyStartRound(GameStateEntity* entity) override;
    void OnAnyPauseRemoved(GameStateEntity* entity) override;

  protected:
    // Remembers where the reminder button rests.
    void Awake() override;
    void OnDestroy() override;

  private:
    void UpdateReminder();
    void Close();
    void StopListening();

    void OnPlay(UiButtonBase& button);
    void OnSettings(UiButtonBase& button);
    void OnRate(UiButtonBase& button);
    void OnGdprReminder(UiButtonBase& button);
    void OnInstagram(UiButtonBase& button);

    ecs::EntityHandle _appListener;
    ecs::EntityHandle _gameStateListener;
    tween::Tween _pulse;
    tween::Tween _reminderSlide;
    math::Vector2 _reminderPosition;
};

}  // namespace tessera

/*
 * Shows the sound and vibration settings as switches and opens the rating and the opt-out popup. A
 * tap changes a flag in the audio or app context and leaves the switch alone; the listener
 * entities made in Link report the change, and the callbacks then move the switch. The switches so
 * follow the contexts even when other code changes a flag. _staggeredButtons, filled in Awake,
 * drives both the fly-in and the removal of click listeners.
 */
#include "ui/screens/SettingsScreenView.h"

#include <string>
#include <utility>

#include "app/services/rating/AppRating.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiSwitch.h"
#include "ui/elements/UiTweens.h"
#include "ui/screens/ScreenListeners.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {

// The numbers are start times in seconds within the show. A button given a click listener in
// AddListeners must also be listed here, or RemoveListeners will miss it.
void SettingsScreenView::Awake() {
    _staggeredButtons = {
        {SoundButton, 0.0f}, {VibrationButton, 0.03f}, {RateButton, 0.09f}, {GdprButton, 0.12f}};
}

void SettingsScreenView::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiScreen::Link(contexts, entity);
    AudioEntity* audioListener = contexts.audio().CreateEntity();
    audioListener->AddAnyMutedListener(this);
    audioListener->AddAnyMutedRemovedListener(this);
    _audioListener = ecs::EntityHandle(audioListener);
    AppEntity* appListener = contexts.app().CreateEntity();
    appListener->AddAnyVibrationEnabledListener(this);
    appListener->AddAnyVibrationEnabledRemovedListener(this);
    _appListener = ecs::EntityHandle(appListener);

    // The listeners report later changes, so the present state is set by hand, without animation.
    // Sound is stored as muted, hence the negation.
    SetSwitch(SoundSwitch, !contexts.audio().isMuted(), false);
    SetSwitch(VibrationSwitch, contexts.app().isVibrationEnabled(), false);
    if (UiButton* gdpr = GdprButton.get()) {
        AppContext& app = contexts.app();
        // Either privacy law is enough to offer the button.
        gdpr->sceneObject().SetActive(app.isUserAffectedByGdpr() || app.isUserAffectedByCcpa());
    }
}

// The buttons' flights belong to the show, which therefore ends with the last of them.
void SettingsScreenView::Show(OnComplete onComplete) {
    ModalUiScreen::Show(std::move(onComplete));
    UiScreen* screen = Screen();
    if (screen == nullptr) {
        return;
    }
    tween::Tweens& tweens = UiTweens::Instance();
    for (const StaggeredButton& staggered : _staggeredButtons) {
        // A button that the layout leaves out is skipped, and the others keep their start times.
        UiButton* button = staggered.button.get();
        auto* rect = button != nullptr ? button->sceneObject().GetComponent<ui::RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        const float minY = rect->anchorMin().y;
        const float maxY = rect->anchorMax().y;
        // Moved at once, since the tween of a later button starts after a delay and it would
        // otherwise be seen at rest first. Only x changes.
        rect->setAnchorMin({kButtonStartAnchor, minY});
        rect->setAnchorMax({kButtonStartAnchor, maxY});
        // Insert places the flight at a fixed time, and Join runs the other anchor alongside it;
        // if they moved apart, the button would change its width. The last flight starts at 0.12
        // and ends kButtonFlyDuration later.
        screen->ShowTween
            .Insert(staggered.insertTime,
                    tween::MoveAnchorMin(tweens, *rect, {kButtonRestAnchor, minY}, kButtonFlyDuration)
                        .SetEase(tween::Ease::OutBack))
            .Join(tween::MoveAnchorMax(tweens, *rect, {kButtonRestAnchor, maxY}, kButtonFlyDuration)
                      .SetEase(tween::Ease::OutBack));
    }
}

// Other entities are ignored, so this view stops listening only with its own.
void SettingsScreenView::OnDestroyed(GameEntity* entity) {
    if (entity != LinkedEntity()) {
        return;
    }
    ModalUiScreen::OnDestroyed(entity);
    StopListening();
}

void SettingsScreenView::OnDestroy() {
    StopListening();
    ModalUiScreen::OnDestroy();
}

// Reached from both OnDestroyed and OnDestroy; the emptied handles make a repeat harmless.
void SettingsScreenView::StopListening() {
    ScreenListeners::Destroy(_audioListener);
    ScreenListeners::Destroy(_appListener);
}

void SettingsScreenView::AddListeners() {
    ScreenListeners::AddClick(SoundButton, UiButtonBaseDelegate::Of<&SettingsScreenView::OnSound>(*this));
    ScreenListeners::AddClick(VibrationButton,
                              UiButtonBaseDelegate::Of<&SettingsScreenView::OnVibration>(*this));
    ScreenListeners::AddClick(RateButton, UiButtonBaseDelegate::Of<&SettingsScreenView::OnRate>(*this));
    ScreenListeners::AddClick(GdprButton, UiButtonBaseDelegate::Of<&SettingsScreenView::OnGdpr>(*this));
}

void SettingsScreenView::RemoveListeners() {
    for (const StaggeredButton& staggered : _staggeredButtons) {
        ScreenListeners::RemoveClicks(staggered.button);
    }
}

void SettingsScreenView::SetSwitch(const engine::WeakRef<UiSwitch>& toggle, bool isOn, bool animated) {
    if (UiSwitch* target = toggle.get()) {
        target->SetIsToggled(isOn, animated);
    }
}

// The sense is reversed here: muted means the switch is off.
void SettingsScreenView::OnAnyMuted(AudioEntity* /*entity*/) { SetSwitch(SoundSwitch, false, true); }
void SettingsScreenView::OnAnyMutedRemoved(AudioEntity* /*entity*/) { SetSwitch(SoundSwitch, true, true); }
void SettingsScreenView::OnAnyVibrationEnabled(AppEntity* /*entity*/) {
    SetSwitch(VibrationSwitch, true, true);
}
void SettingsScreenView::OnAnyVibrationEnabledRemoved(AppEntity* /*entity*/) {
    SetSwitch(VibrationSwitch, false, true);
}

void SettingsScreenView::OnSound(UiButtonBase& /*button*/) {
    AudioContext& audio = _contexts->audio();
    // The switch is not touched; OnAnyMuted or OnAnyMutedRemoved moves it.
    audio.isMuted(!audio.isMuted());
}

void SettingsScreenView::OnVibration(UiButtonBase& /*button*/) {
    AppContext& app = _contexts->app();
    app.isVibrationEnabled(!app.isVibrationEnabled());
    // Read after the change, so the player feels the feedback when turning vibration on and
    // nothing when turning it off.
    if (app.isVibrationEnabled()) {
        app.CreateEntity()->AddTapticNotificationFeedback(NotificationFeedback::Success);
    }
}

void SettingsScreenView::OnRate(UiButtonBase& /*button*/) { AppRating::Rate(); }

void SettingsScreenView::OnGdpr(UiButtonBase& /*button*/) {
    ViewGameContextExtension::CreateGamePopup(_contexts->game(),
                                              std::string(ScreenResources::GdprOptOutPopup), false);
}

}  // namespace tessera

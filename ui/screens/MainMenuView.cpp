/*
 * Runs the main menu from link to teardown. Link creates two listener entities and starts the play
 * button's pulse, Show and Resume decide whether the reminder button appears, and both OnDestroyed
 * and OnDestroy end in StopListening. Play does not close the menu itself: it changes a flag in
 * the game state, and the listener callback for that change closes it. The handlers that use
 * _contexts do so without a check, so the view must be linked before its buttons can be clicked.
 */
#include "ui/screens/MainMenuView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/services/localization/Localization.h"
#include "app/services/rating/AppRating.h"
#include "app/services/safearea/SafeAreaUtil.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiTweens.h"
#include "ui/screens/ScreenListeners.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {

namespace {

// Gives null both for a missing button and for one without a RectTransform, so callers need a
// single check.
ui::RectTransform* RectOf(UiButtonBase* button) {
    return button != nullptr ? button->sceneObject().GetComponent<ui::RectTransform>() : nullptr;
}

// Whether the player refused advertising or analytics.
bool HasOptedOut(AppContext& app) {
    // Each has-check must precede its read. A consent that has not been recorded counts as not
    // refused.
    return (app.hasGdprAdvertising() && app.gdprAdvertising().Value == GdprStatus::OptOut) ||
           (app.hasGdprAnalytics() && app.gdprAnalytics().Value == GdprStatus::OptOut);
}

}  // namespace

// UpdateReminder moves the button and slides it back to this position, so it must be read before
// the first slide; a later read could take a point in mid-flight for the resting place.
void MainMenuView::Awake() {
    if (ui::RectTransform* rect = RectOf(GdprReminderButton.get())) {
        _reminderPosition = rect->anchoredPosition();
    }
}

// The handles are kept because the listener entities hold a pointer to this view and must be
// destroyed before it goes.
void MainMenuView::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiScreen::Link(contexts, entity);
    AppEntity* appListener = contexts.app().CreateEntity();
    appListener->AddAnyGdprConsentUpdatedListener(this);
    appListener->AddAnyAdsDisabledListener(this);
    _appListener = ecs::EntityHandle(appListener);
    GameStateEntity* gameStateListener = contexts.gameState().CreateEntity();
    gameStateListener->AddAnyStartRoundListener(this);
    gameStateListener->AddAnyPauseRemovedListener(this);
    _gameStateListener = ecs::EntityHandle(gameStateListener);

    if (UiButton* play = PlayButton.get()) {
        // A pulse left from an earlier link would drive the same scale. The new one goes from 0.95
        // to 1 in 0.6 seconds and back again, 1.2 seconds a cycle, and with -1 loops it runs until
        // killed.
        _pulse.Kill();
        play->transform().setLocalScale(kPulseFrom);
        _pulse =
            tween::ScaleLocal(UiTweens::Instance(), play->transform(), math::Vector3::one(), kPulseDuration)
                .SetEase(tween::Ease::InOutSine)
                .SetLoops(-1, tween::LoopType::Yoyo);
    }
}

// IsFirstShow is static, so one showing uses it up for all instances. The base Show runs first, so
// that Complete acts on the tween of this showing and jumps to its end.
void MainMenuView::Show(OnComplete onComplete) {
    ModalUiScreen::Show(std::move(onComplete));
    UpdateReminder();
    if (IsFirstShow) {
        IsFirstShow = false;
        if (UiScreen* screen = Screen()) {
            screen->ShowTween.Complete();
        }
    }
    _contexts->app().isGameReady(true);
}

// Consent or adverts may have changed since the last showing, so the reminder is worked out again,
// and its slide restarts.
void MainMenuView::Resume(OnComplete onComplete) {
    ModalUiScreen::Resume(std::move(onComplete));
    UpdateReminder();
}

// A call for an entity other than the linked one is ignored, so it cannot stop this view's
// listeners.
void MainMenuView::OnDestroyed(GameEntity* entity) {
    if (entity != LinkedEntity()) {
        return;
    }
    ModalUiScreen::OnDestroyed(entity);
    StopListening();
}

void MainMenuView::OnDestroy() {
    StopListening();
    ModalUiScreen::OnDestroy();
}

// May run twice for one view, from OnDestroyed and then OnDestroy: Destroy empties each handle, so
// the second pass finds nothing to destroy.
void MainMenuView::StopListening() {
    ScreenListeners::Destroy(_appListener);
    ScreenListeners::Destroy(_gameStateListener);
    _pulse.Kill();
    _reminderSlide.Kill();
}

void MainMenuView::AddListeners() {
    ScreenListeners::AddClick(PlayButton, UiButtonBaseDelegate::Of<&MainMenuView::OnPlay>(*this));
    ScreenListeners::AddClick(SettingsButton, UiButtonBaseDelegate::Of<&MainMenuView::OnSettings>(*this));
    ScreenListeners::AddClick(RateButton, UiButtonBaseDelegate::Of<&MainMenuView::OnRate>(*this));
    ScreenListeners::AddClick(GdprReminderButton,
                              UiButtonBaseDelegate::Of<&MainMenuView::OnGdprReminder>(*this));
    ScreenListeners::AddClick(InstagramButton, UiButtonBaseDelegate::Of<&MainMenuView::OnInstagram>(*this));
}

// Clears every click listener on these buttons, including those added by other code.
void MainMenuView::RemoveListeners() {
    ScreenListeners::RemoveClicks(PlayButton);
    ScreenListeners::RemoveClicks(SettingsButton);
    ScreenListeners::RemoveClicks(RateButton);
    ScreenListeners::RemoveClicks(InstagramButton);
    ScreenListeners::RemoveClicks(GdprReminderButton);
}

void MainMenuView::UpdateReminder() {
    UiButton* reminder = GdprReminderButton.get();
    if (reminder == nullptr || _contexts == nullptr) {
        return;
    }
    AppContext& app = _contexts->app();
    reminder->sceneObject().SetActive(!app.areAdsDisabled() && HasOptedOut(app));
    // Two slides at once would both write the button's position.
    _reminderSlide.Kill();
    ui::RectTransform* rect = RectOf(reminder);
    if (rect == nullptr) {
        return;
    }
    // Without a safe area the inset is 0. The start height comes from the inset alone, while x is
    // already the resting one, so the slide is purely vertical.
    const std::int32_t top = app.hasSafeArea() ? app.safeArea().Top : 0;
    rect->setAnchoredPosition(
        {_reminderPosition.x, static_cast<float>(SafeAreaUtil::CalculatePhysicalHeight(top))});
    // The button waits at its start for 3 seconds and then moves for 2, so it rests 5 seconds
    // after this call.
    _reminderSlide =
        tween::MoveAnchored(UiTweens::Instance(), *rect, _reminderPosition, kReminderSlideDuration)
            .SetEase(tween::Ease::OutQuad)
            .SetDelay(kReminderSlideDelay);
}

// Flags the entity and leaves the cleanup to OnDestroyed. An entity that is missing or no longer
// enabled is left alone.
void MainMenuView::Close() {
    if (GameEntity* entity = LinkedEntity(); entity != nullptr && entity->isEnabled()) {
        entity->isDestroyed(true);
    }
}

void MainMenuView::OnAnyGdprConsentUpdated(AppEntity* /*entity*/) { UpdateReminder(); }

// Without adverts the reminder is hidden whatever the consent says, so no consent check is needed.
void MainMenuView::OnAnyAdsDisabled(AppEntity* /*entity*/) {
    if (UiButton* reminder = GdprReminderButton.get()) {
        reminder->sceneObject().SetActive(false);
    }
}

void MainMenuView::OnAnyStartRound(GameStateEntity* /*entity*/) { Close(); }

void MainMenuView::OnAnyPauseRemoved(GameStateEntity* /*entity*/) { Close(); }

// Removing the pause leads to OnAnyPauseRemoved, and setting the flag to OnAnyStartRound. The menu
// therefore also closes when other code makes the same change.
void MainMenuView::OnPlay(UiButtonBase& /*button*/) {
    GameStateContext& gameState = _contexts->gameState();
    if (gameState.isPause()) {
        gameState.isPause(false);
    } else {
        gameState.isStartRound(true);
    }
}

void MainMenuView::OnSettings(UiButtonBase& /*button*/) {
    ViewGameContextExtension::CreateGameScreen(_contexts->game(),
                                               std::string(ScreenResources::SettingsScreen), false);
}

void MainMenuView::OnRate(UiButtonBase& /*button*/) { AppRating::Rate(); }

void MainMenuView::OnGdprReminder(UiButtonBase& /*button*/) {
    ViewGameContextExtension::CreateGamePopup(_contexts->game(),
                                              std::string(ScreenResources::GdprOptOutPopup), false);
}

void MainMenuView::OnInstagram(UiButtonBase& /*button*/) {
    AppContext& app = _contexts->app();
    // The context holds the localization weakly; the lock keeps it alive during the call, and
    // without it the tap does nothing.
    if (const std::shared_ptr<Localization> localization =
            app.hasLocalization() ? app.localization().value.lock() : nullptr) {
        engine::UrlOpener::Open(localization->LinksInstagram());
    }
}

}  // namespace tessera

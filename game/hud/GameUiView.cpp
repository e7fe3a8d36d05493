/*
 * Drives the HUD from state events and turns its two buttons into a level restart and a pause.
 * Link creates one listener entity in the App context and one in the GameState context; their
 * events all end in UpdateVisibility, which works out anew whether the object is active. Awake
 * wires the buttons. The listeners are given up when the linked entity is destroyed or when the
 * object itself is.
 */
#include "game/hud/GameUiView.h"

#include <string>

#include "app/views/ViewGameContextExtension.h"
#include "ecs/ContextsExtensions.h"
#include "game/levels/LevelService.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "services/ads/AdService.h"
#include "services/tracking/TrackingService.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/screens/ScreenListeners.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {

namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.GameUi"); }

}  // namespace

void GameUiView::Awake() {
    if (UiImageButton* restart = RestartButton.get()) {
        restart->AddClickListener(UiButtonBaseDelegate::Of<&GameUiView::OnRestart>(*this));
    }
    if (UiImageButton* pause = PauseButton.get()) {
        pause->AddClickListener(UiButtonBaseDelegate::Of<&GameUiView::OnPause>(*this));
    }
}

void GameUiView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    AppEntity* appListener = contexts.app().CreateEntity();
    appListener->AddAnyModalStackListener(this);
    _appListener = ecs::EntityHandle(appListener);
    GameStateEntity* gameStateListener = contexts.gameState().CreateEntity();
    gameStateListener->AddAnyRoundStartedListener(this);
    gameStateListener->AddAnyPauseListener(this);
    gameStateListener->AddAnyPauseRemovedListener(this);
    _gameStateListener = ecs::EntityHandle(gameStateListener);
    // Link does not evaluate the state: the HUD appears only once an event calls UpdateVisibility
    // and its conditions hold.
    sceneObject().SetActive(false);
}

void GameUiView::OnDestroyed(GameEntity* entity) {
    // The destruction of another entity must not stop this view's listeners.
    if (entity != LinkedEntity()) {
        return;
    }
    EntityView::OnDestroyed(entity);
    StopListening();
}

void GameUiView::OnDestroy() {
    StopListening();
    EntityView::OnDestroy();
}

// May run twice for one view, from OnDestroyed and later from OnDestroy.
void GameUiView::StopListening() {
    ScreenListeners::Destroy(_appListener);
    ScreenListeners::Destroy(_gameStateListener);
}

// Each event may come in a pass in which the others change too (a popup opening while the pause
// sets in), so the HUD follows the whole state rather than the last event.
void GameUiView::UpdateVisibility() {
    if (_contexts == nullptr) {
        return;
    }
    GameStateContext& gameState = _contexts->gameState();
    const AppEntity* screens =
        ContextsExtensions::GetEntityWithModalStack(_contexts->app(), ModalCategory::Screen);
    // A missing Screen stack and an empty one both count as no open screen; stacks of other
    // categories are not looked at.
    const bool screenOpen = screens != nullptr && !screens->modalStack().Value->empty();
    sceneObject().SetActive(gameState.isRoundStarted() && !gameState.isPause() && !screenOpen);
}

void GameUiView::OnAnyPause(GameStateEntity* /*entity*/) { UpdateVisibility(); }

void GameUiView::OnAnyRoundStarted(GameStateEntity* /*entity*/) { UpdateVisibility(); }

void GameUiView::OnAnyPauseRemoved(GameStateEntity* /*entity*/) { UpdateVisibility(); }

void GameUiView::OnAnyModalStack(AppEntity* /*entity*/, ModalCategory /*category*/,
                                 const std::shared_ptr<std::vector<GameEntity*>>& /*value*/) {
    UpdateVisibility();
}

void GameUiView::OnRestart(UiButtonBase& /*button*/) {
    // Drops further presses while the advert is pending or a level request waits, so that one
    // restart is tracked once and asks for one advert.
    if (_restarting || LevelService::HasPendingRequest()) {
        return;
    }
    // Set before ShowInterstitial, so that a callback run within that call still leaves the flag
    // false.
    _restarting = true;
    const std::int32_t level = LevelService::CurrentLevel();
    Log().Info("Restart level {}", level);
    TrackingService::Instance->TrackLevelRetry(level);
    // The callback can outlive this view. StartCurrentLevel needs no view and runs in any case;
    // `alive` is tested after it, so `_restarting` is written only if the view has survived the
    // restart too.
    AdService::Instance->ShowInterstitial("level_retry", [this, alive = lifetime()] {
        LevelService::StartCurrentLevel();
        if (!alive.expired()) {
            _restarting = false;
        }
    });
}

void GameUiView::OnPause(UiButtonBase& /*button*/) {
    Log().Info("Paused");
    // Setting the flag is what hides the HUD, through OnAnyPause; the menu is created separately.
    _contexts->gameState().isPause(true);
    ViewGameContextExtension::CreateGameScreen(_contexts->game(), std::string(ScreenResources::MainMenu),
                                               true);
}

}  // namespace tessera

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/views/EntityView.h"
#include "ecs/events/app/AppListeners.h"
#include "ecs/events/gamestate/GameStateListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"

namespace tessera {

class UiButtonBase;
class UiImageButton;

// The in-game HUD on the game canvas: restart and pause buttons, the level number, the strike
// strip and a place for the coin counter. It shows while a round is on, the game is not paused
// and no screen is open; popups leave it shown.
class GameUiView final : public EntityView,
                         public IAnyPauseListener,
                         public IAnyRoundStartedListener,
                         public IAnyPauseRemovedListener,
                         public IAnyModalStackListener {
  public:
    static constexpr std::string_view ResourceName = "GameUi";
    // The child that holds the coin counter.
    static constexpr std::string_view CurrencyUi = "CurrencyUi";

    // Set in the layout.
    engine::WeakRef<UiImageButton> RestartButton;
    engine::WeakRef<UiImageButton> PauseButton;

    // The base link and the listeners; the HUD starts hidden.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void OnDestroyed(GameEntity* entity) override;

    void OnAnyPause(GameStateEntity* entity) override;
    void OnAnyRoundStarted(GameStateEntity* entity) override;
    void OnAnyPauseRemoved(GameStateEntity* entity) override;
    void OnAnyModalStack(AppEntity* entity, ModalCategory category,
                         const std::shared_ptr<std::vector<GameEntity*>>& value) override;

    void OnRestart(UiButtonBase& button);
    void OnPause(UiButtonBase& button);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void UpdateVisibility();
    void StopListening();

    ecs::EntityHandle _appListener;
    ecs::EntityHandle _gameStateListener;
    bool _restarting = false;  // from a press of restart until the level restarts
};

}  // namespace tessera

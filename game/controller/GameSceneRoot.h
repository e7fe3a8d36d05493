#pragma once

#include <string_view>

#include "app/scenes/SceneRootBehaviour.h"
#include "ecs/Contexts.h"
#include "ecs/events/app/AppListeners.h"

namespace tessera {

// The game scene's own visuals: once the game is initialized it shows itself and opens the pooled
// canvas view "GameUi" and the pooled game screen "MainMenu".
class GameSceneRoot final : public SceneRootBehaviour, public IAnyGameInitializedListener {
  public:
    static constexpr std::string_view GameUi = "GameUi";
    static constexpr std::string_view MainMenu = "MainMenu";

    explicit GameSceneRoot(bool startsHidden) : SceneRootBehaviour(startsHidden) {}

    void OnAnyGameInitialized(AppEntity* entity) override;

  protected:
    // Takes the shared contexts and listens for GameInitialized for the whole run.
    void Awake() override;

  private:
    Contexts* _contexts = nullptr;
};

}  // namespace tessera

#pragma once

#include <string_view>

#include "ecs/Contexts.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"

namespace tessera {

// The overlay that hides the start-up: it removes itself once the first main menu has been shown
// (GameReady). When the game starts without a "MainMenu" resource, which would never set
// GameReady, it logs the error and removes itself as well.
class SplashScreenView final : public engine::Behaviour,
                               public IAnyGameReadyListener,
                               public IAnyGameInitializedListener {
  public:
    static constexpr std::string_view MainMenuAsset = "MainMenu";

    void OnAnyGameReady(AppEntity* entity) override;
    void OnAnyGameInitialized(AppEntity* entity) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Remove();

    ecs::EntityHandle _listener;
};

}  // namespace tessera

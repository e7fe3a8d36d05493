#pragma once

#include <string_view>

#include "app/scenes/SceneRootBehaviour.h"
#include "ecs/Contexts.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Task.h"

namespace tessera {

// The app scene's start-up visuals and the consent gate. One frame after its first, a user who needs
// no consent (not affected by GDPR, or who answered the age question with OptIn) continues with
// ContinueWithGdprConsent; anyone else gets the app popup "GdprPopup", whose flow sets that flag.
// Hides itself when the app is initialized; once the game is ready, unused resources are unloaded.
class AppSceneRoot final : public SceneRootBehaviour,
                           public IAnyAppInitializedListener,
                           public IAnyGameReadyListener {
  public:
    static constexpr std::string_view ConsentPopup = "GdprPopup";

    explicit AppSceneRoot(bool startsHidden) : SceneRootBehaviour(startsHidden) {}

    void OnAnyAppInitialized(AppEntity* entity) override;
    void OnAnyGameReady(AppEntity* entity) override;

  protected:
    // Takes the shared contexts and listens for AppInitialized and GameReady.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Task AntiLagFrame();
    void PassConsentGate();

    Contexts* _contexts = nullptr;
    ecs::EntityHandle _listener;
};

}  // namespace tessera

/*
 * Listens for two app events through an entity of its own and destroys the splash's scene object
 * when either one calls for it. The entity goes when the view does.
 */
#include "ui/screens/SplashScreenView.h"

#include <string>

#include "app/views/AssetCache.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "ui/screens/ScreenListeners.h"

namespace tessera {

void SplashScreenView::Start() {
    AppEntity* listener = Contexts::sharedInstance().app().CreateEntity();
    listener->AddAnyGameReadyListener(this);
    listener->AddAnyGameInitializedListener(this);
    _listener = ecs::EntityHandle(listener);
}

void SplashScreenView::OnDestroy() { ScreenListeners::Destroy(_listener); }

void SplashScreenView::OnAnyGameReady(AppEntity* /*entity*/) { Remove(); }

// Loads the menu only to test that it exists. When it does, nothing happens here and the removal
// is left to OnAnyGameReady.
void SplashScreenView::OnAnyGameInitialized(AppEntity* /*entity*/) {
    if (Assets::Load(std::string(MainMenuAsset)) == nullptr) {
        logging::GetLogger("tessera.SplashScreenView")
            .Error("The main menu \"{}\" is missing: GameReady is never set; the splash screen is removed",
                   MainMenuAsset);
        Remove();
    }
}

void SplashScreenView::Remove() { sceneObject().host().Destroy(sceneObject()); }

}  // namespace tessera

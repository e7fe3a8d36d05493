/*
 * Start-up runs from Awake, which registers a listener entity, through Start, which launches a
 * coroutine, to the consent gate one frame later. The gate either sets the consent flag that
 * starts scene preloading or tries to put up a popup. The listener entity connects this object to
 * the contexts' events until OnDestroy removes it.
 */
#include "app/scenes/AppSceneRoot.h"

#include <string>

#include "app/views/AssetCache.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

void AppSceneRoot::Awake() {
    SceneRootBehaviour::Awake();
    _contexts = &Contexts::sharedInstance();
    AppEntity* listener = _contexts->app().CreateEntity();
    listener->AddAnyAppInitializedListener(this);
    listener->AddAnyGameReadyListener(this);
    _listener = ecs::EntityHandle(listener);
}

void AppSceneRoot::Start() { StartCoroutine(AntiLagFrame()); }

void AppSceneRoot::OnDestroy() {
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

engine::Task AppSceneRoot::AntiLagFrame() {
    co_await engine::NextFrame{};
    PassConsentGate();
}

void AppSceneRoot::PassConsentGate() {
    AppContext& app = _contexts->app();
    // An affected user with no stored age gives false and goes to the popup; hasGdprAge is tested
    // first so that gdprAge is read only when present.
    const bool consentSettled =
        !app.isUserAffectedByGdpr() || (app.hasGdprAge() && app.gdprAge().Value == GdprStatus::OptIn);
    const std::string popup(ConsentPopup);
    if (consentSettled) {
        logging::GetLogger("tessera.AppSceneRoot").Info("Consent gate passed");
        app.isContinueWithGdprConsent(true);
    } else if (Assets::Load(popup) != nullptr) {
        ViewGameContextExtension::CreateAppPopup(_contexts->game(), popup, false);
    } else {
        logging::GetLogger("tessera.AppSceneRoot")
            .Error("The consent popup \"{}\" is missing: the app waits for ContinueWithGdprConsent", popup);
    }
}

// Hiding leaves the listener entity in place, so GameReady can still arrive afterwards.
void AppSceneRoot::OnAnyAppInitialized(AppEntity* /*entity*/) { sceneObject().SetActive(false); }

void AppSceneRoot::OnAnyGameReady(AppEntity* /*entity*/) {
    sceneObject().host().resources().UnloadUnusedAssets();
}

}  // namespace tessera

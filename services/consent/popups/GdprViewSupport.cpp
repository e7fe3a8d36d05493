/*
 * Gives the consent views their common steps for opening, closing, passing the consent gate and
 * fetching texts. Views are opened through the shared game context and closed by flagging their
 * entity, while the gate itself is a flag in the app context.
 */
#include "services/consent/popups/GdprViewSupport.h"

#include "app/services/localization/Localization.h"
#include "app/views/EntityView.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/presentation/ModalPresenter.h"

namespace tessera::gdpr {

void OpenAppPopup(const std::string& name) {
    ViewGameContextExtension::CreateAppPopup(Contexts::sharedInstance().game(), name, false);
}

void OpenAppScreen(const std::string& name) {
    ViewGameContextExtension::CreateAppScreen(Contexts::sharedInstance().game(), name, false);
}

void Close(EntityView& view) {
    // A view with no linked entity, or with one already disabled, is left alone.
    if (GameEntity* entity = view.LinkedEntity(); entity != nullptr && entity->isEnabled()) {
        entity->isDestroyed(true);
    }
}

void ContinueWithUpdatedConsent(AppContext& app) {
    app.isContinueWithGdprConsent(true);
    // The update mark goes on a new entity of its own, apart from the gate flag.
    app.CreateEntity()->isGdprConsentUpdated(true);
}

void HideBackButtonUntilConsentGiven(AppContext& app, ModalPresenter* presenter) {
    if (presenter == nullptr || app.isContinueWithGdprConsent()) {
        return;
    }
    if (UiImageButton* back = presenter->BackButton.get()) {
        back->sceneObject().SetActive(false);
    }
}

std::shared_ptr<Localization> CurrentLocalization(AppContext& app) {
    std::shared_ptr<Localization> localization;
    if (app.hasLocalization()) {
        // The component holds only a weak reference, so texts that are already gone end in the
        // same logged null as a component that was never set. Callers must check the result.
        localization = app.localization().value.lock();
    }
    if (!localization) {
        logging::GetLogger("tessera.GdprPopup").Error("There are no texts to show");
    }
    return localization;
}

}  // namespace tessera::gdpr

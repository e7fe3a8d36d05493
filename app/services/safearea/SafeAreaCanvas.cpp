/*
 * Passes the insets on to the UI: the scaler takes its resolution from the app's SafeAreaFactor,
 * and the spacers take heights that SafeAreaUtil converts from pixels to canvas units. A missing
 * scaler, factor or spacer skips only its own step.
 */
#include "app/services/safearea/SafeAreaCanvas.h"

#include "app/services/safearea/SafeAreaUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/ui/Canvas.h"

namespace tessera {

namespace {

// The weak reference is resolved on each call, so a spacer that is unset or already gone is passed
// over.
void SetHeight(const engine::WeakRef<ui::LayoutElement>& spacer, std::int32_t inset) {
    if (ui::LayoutElement* element = spacer.get())
        element->setPreferredHeight(static_cast<float>(SafeAreaUtil::CalculatePhysicalHeight(inset)));
}

}  // namespace

void SafeAreaCanvas::OnAnySafeArea(AppEntity* /*entity*/, std::int32_t top, std::int32_t bottom, std::int32_t left,
                                   std::int32_t right) {
    AppContext& app = _contexts->app();
    // Until a factor has been published, the scaler keeps the resolution it has.
    if (ui::CanvasScaler* scaler = Scaler(); scaler != nullptr && app.hasSafeAreaFactor())
        scaler->setReferenceResolution(app.safeAreaFactor().RequiredCanvasSize);
    SetHeight(Top, top);
    SetHeight(Bottom, bottom);
    SetHeight(Left, left);
    SetHeight(Right, right);
}

ui::CanvasScaler* SafeAreaCanvas::Scaler() {
    // Only a successful lookup is kept; while the scaler is missing, each call searches and logs
    // again.
    if (_scaler == nullptr) {
        _scaler = sceneObject().GetComponent<ui::CanvasScaler>();
        if (_scaler == nullptr)
            logging::GetLogger("SafeAreaCanvas").Error("'{}' has no canvas scaler to fit", sceneObject().name());
    }
    return _scaler;
}

}  // namespace tessera

/*
 * Subscribes a scene component to safe area changes through a listener entity, and converts insets
 * into a screen rectangle for derived classes. A class that overrides Start or OnDestroy has to
 * call the version here to keep the subscription working.
 */
#include "app/services/safearea/AbstractSafeArea.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {

void AbstractSafeArea::Start() {
    _contexts = &Contexts::sharedInstance();
    AppContext& app = _contexts->app();
    AppEntity* listener = app.CreateEntity();
    listener->AddAnySafeAreaListener(this);
    _listener = ecs::EntityHandle(listener);
    // A value set before this point is handed over directly instead of waiting for the next
    // change.
    if (app.hasSafeArea()) {
        const SafeAreaComponent& insets = app.safeArea();
        OnAnySafeArea(app.safeAreaEntity(), insets.Top, insets.Bottom, insets.Left, insets.Right);
    }
}

void AbstractSafeArea::OnDestroy() {
    // The handle is empty when Start never ran.
    if (ecs::Entity* listener = _listener.get())
        listener->Destroy();
    _listener = ecs::EntityHandle();
}

math::Rect AbstractSafeArea::CalculateSafeAreaRect(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                                   std::int32_t right) const {
    const engine::Screen& screen = sceneObject().host().screen();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    // On a 1080 x 1920 screen, insets of 100 at the top and 50 at the bottom give y from 50 to
    // 1820.
    return math::Rect::MinMax({static_cast<float>(left), static_cast<float>(bottom)},
                              {width - static_cast<float>(right), height - static_cast<float>(top)});
}

}  // namespace tessera

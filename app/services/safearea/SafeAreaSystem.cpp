/*
 * Turns the screen's safe area into inset and factor components on the app context. Initialize
 * publishes the first values; after that, a SafeArea set by other code reaches Execute through the
 * collector, and the factor is recomputed from the component. The rectangle read in Initialize is
 * kept unmodified for the report made when the app is initialized. The contexts and the screen are
 * held by reference and must outlive the system.
 */
#include "app/services/safearea/SafeAreaSystem.h"

#include <fmt/format.h>

#include <utility>

#include "app/config/IGameConfig.h"
#include "app/services/safearea/SafeAreaUtil.h"
#include "platform/engine/Screen.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

const logging::Logger& Log() { return logging::GetLogger("SafeAreaSystem"); }

math::Vector2 Scale(math::Vector2 a, math::Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

SafeAreaSystem::SafeAreaSystem(Contexts& contexts, const engine::Screen& screen, Tracker trackSafeArea)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::SafeArea(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _screen(screen),
      _trackSafeArea(std::move(trackSafeArea)) {}

// The listener entity holds a pointer to this system, so it must not outlive it. The handle gives
// null when Initialize never ran.
SafeAreaSystem::~SafeAreaSystem() {
    if (ecs::Entity* listener = _appListener.get())
        listener->Destroy();
}

void SafeAreaSystem::Initialize() {
    _safeArea = _screen.safeArea();
    AppEntity* listener = _contexts.app().CreateEntity();
    listener->AddAnyAppInitializedListener(this);
    _appListener = ecs::EntityHandle(listener);

    std::int32_t top = TopInset(_safeArea);
    // An oversized inset is dropped, not clamped: 300 stays 300, but 301 becomes 0. The bottom
    // inset has no such limit.
    if (top > MaxTopInset)
        top = 0;
    const std::int32_t bottom = SafeAreaUtil::Truncate(_safeArea.y);
    _contexts.app().SetSafeArea(top, bottom, 0, 0);
    // Computed directly, so the factor exists when Initialize returns instead of only after the
    // next Execute. It reads the SafeArea component, which therefore has to be set first.
    ReplaceSafeAreaFactor();
}

void SafeAreaSystem::OnAnyAppInitialized(AppEntity* /*entity*/) {
    // Calling an empty std::function would throw, so without a tracker there is no report.
    if (!_trackSafeArea)
        return;
    // The third value comes from the rectangle stored by Initialize and the fourth from a new
    // reading, so they differ if the safe area has changed in between.
    _trackSafeArea(fmt::format("{},{},{},{}", _screen.height(), _safeArea.max().y, TopInset(_safeArea),
                               TopInset(_screen.safeArea())));
}

// Enlarges the reference resolution by the border's share of the screen, then takes that same
// share of the enlarged canvas as the canvas border. With top 120 on a 1080 x 2400 screen and a
// 1080 x 1920 reference, the share is 120 / 2400 = 0.05, the required height 1920 * 1.05 = 2016
// and the canvas border 2016 * 0.05 = 100.8.
SafeAreaSizes SafeAreaSystem::CalculateSafeAreaFactor(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                                      std::int32_t right, std::int32_t screenWidth,
                                                      std::int32_t screenHeight, math::Vector2 referenceResolution) {
    // Summed wide, so that no pair of insets overflows.
    const math::Vector2 border{static_cast<float>(std::int64_t{left} + right),
                               static_cast<float>(std::int64_t{top} + bottom)};
    // Both dimensions are divisors below. The pixel border and the unchanged reference resolution
    // are still returned.
    if (screenWidth <= 0 || screenHeight <= 0) {
        Log().Error("The screen has no size ({} x {}); the safe area gets no canvas border", screenWidth,
                    screenHeight);
        return {border, {0.0f, 0.0f}, referenceResolution};
    }
    const math::Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    const math::Vector2 borderRatio{border.x / screen.x, border.y / screen.y};
    const math::Vector2 fullRatio{(border.x + screen.x) / screen.x, (border.y + screen.y) / screen.y};
    const math::Vector2 required = Scale(referenceResolution, fullRatio);
    return {border, Scale(required, borderRatio), required};
}

// A collected entity may have lost its SafeArea before the system executes.
bool SafeAreaSystem::Filter(AppEntity* entity) { return entity->hasSafeArea(); }

// The entities aren't needed, because the insets are read from the context.
void SafeAreaSystem::Execute(std::vector<AppEntity*>& /*entities*/) { ReplaceSafeAreaFactor(); }

void SafeAreaSystem::ReplaceSafeAreaFactor() {
    const SafeAreaComponent& insets = _contexts.app().safeArea();
    const IGameConfig* gameConfig = _contexts.config().gameConfig().value;
    if (gameConfig == nullptr)
        Log().Error("There is no game configuration; the reference resolution counts as 0 x 0");
    // A zero reference makes the required canvas size and the canvas border zero, while the border
    // in pixels keeps its real value.
    const math::Vector2 reference = gameConfig == nullptr ? math::Vector2{} : gameConfig->ReferenceResolution();
    const SafeAreaSizes sizes = CalculateSafeAreaFactor(insets.Top, insets.Bottom, insets.Left, insets.Right,
                                                        _screen.width(), _screen.height(), reference);
    _contexts.app().ReplaceSafeAreaFactor(sizes.BorderScreenSize, sizes.BorderCanvasSize, sizes.RequiredCanvasSize);
}

// The rectangle's y axis points up, so the top inset is what remains above its upper edge: 2400 -
// 2280 = 120.
std::int32_t SafeAreaSystem::TopInset(const math::Rect& safeArea) const {
    return SafeAreaUtil::Truncate(static_cast<float>(_screen.height()) - safeArea.max().y);
}

}  // namespace tessera

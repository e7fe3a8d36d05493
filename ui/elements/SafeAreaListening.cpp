/*
 * Ties a widget to safe area changes through a listener entity that it owns by handle, and offers
 * inset arithmetic that cannot overflow. A widget pairs Listen with Stop, and calls ApplyCurrent
 * to get insets that are already known.
 */
#include "ui/elements/SafeAreaListening.h"

#include <algorithm>
#include <limits>

#include "ecs/Contexts.h"

namespace tessera {

namespace {

std::int32_t Clamped(std::int64_t value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The sums are made in 64 bits and clamped here: 2147483647 + 1 gives 2147483647 instead of
    // overflowing.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

ecs::EntityHandle SafeAreaListening::Listen(IAnySafeAreaListener& listener) {
    AppEntity* entity = Contexts::sharedInstance().app().CreateEntity();
    entity->AddAnySafeAreaListener(&listener);
    return ecs::EntityHandle(entity);
}

void SafeAreaListening::Stop(ecs::EntityHandle& listener) {
    if (ecs::Entity* entity = listener.get()) {
        entity->Destroy();
    }
    // With the handle emptied, a second Stop does nothing.
    listener = ecs::EntityHandle();
}

void SafeAreaListening::ApplyCurrent(IAnySafeAreaListener& listener) {
    AppContext& app = Contexts::sharedInstance().app();
    if (app.hasSafeArea()) {
        const SafeAreaComponent& insets = app.safeArea();
        listener.OnAnySafeArea(app.safeAreaEntity(), insets.Top, insets.Bottom, insets.Left, insets.Right);
    }
}

std::int32_t SafeAreaListening::Difference(std::int32_t top, std::int32_t bottom) {
    return Clamped(std::int64_t{top} - bottom);
}

std::int32_t SafeAreaListening::Sum(std::int32_t top, std::int32_t bottom) {
    return Clamped(std::int64_t{top} + bottom);
}

}  // namespace tessera

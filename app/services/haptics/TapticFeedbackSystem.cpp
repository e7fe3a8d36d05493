/*
 * Merges a batch of haptic requests into a single call on the feedback service. The collector
 * picks up entities when a request component is added, Filter keeps those that still carry one
 * while vibration is enabled, and Execute reduces them to one winner.
 */
#include "app/services/haptics/TapticFeedbackSystem.h"

#include <algorithm>

namespace tessera {

TapticFeedbackSystem::TapticFeedbackSystem(Contexts& contexts, TapticFeedbackService& service)
    : ReactiveSystem(contexts.app().CreateCollector({
          {AppMatcher::TapticSelectionFeedback(), ecs::GroupEvent::Added},
          {AppMatcher::TapticImpactFeedback(), ecs::GroupEvent::Added},
          {AppMatcher::TapticNotificationFeedback(), ecs::GroupEvent::Added},
      })),
      _context(contexts.app()),
      _service(service) {}

bool TapticFeedbackSystem::Filter(AppEntity* entity) {
    // The components are checked again because an entity can lose its request after it was
    // collected.
    return _context.isVibrationEnabled() && (entity->hasTapticNotificationFeedback() ||
                                             entity->hasTapticImpactFeedback() || entity->isTapticSelectionFeedback());
}

void TapticFeedbackSystem::Execute(std::vector<AppEntity*>& entities) {
    auto notification = NotificationFeedback::None;
    auto impact = ImpactFeedback::None;
    bool selection = false;
    for (const AppEntity* entity : entities) {
        if (entity->hasTapticNotificationFeedback())
            notification = std::max(notification, entity->tapticNotificationFeedback().Value);
        if (entity->hasTapticImpactFeedback())
            impact = std::max(impact, entity->tapticImpactFeedback().Value);
        selection = selection || entity->isTapticSelectionFeedback();
    }
    // Kind outranks strength: a Warning arriving with a Heavy impact plays just the Warning.
    if (notification != NotificationFeedback::None)
        _service.Notification(notification);
    else if (impact != ImpactFeedback::None)
        _service.Impact(impact);
    else if (selection)
        _service.Selection();
}

}  // namespace tessera

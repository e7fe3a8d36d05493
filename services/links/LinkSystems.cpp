#include "services/links/LinkSystems.h"

#include <memory>
#include <string>

#include "platform/sdk/MessagingSdk.h"
#include "services/links/LinkKeys.h"

namespace tessera {

TrackDynamicLinkSystem::TrackDynamicLinkSystem(Contexts& contexts, TrackingService& tracking)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::DynamicLink(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _tracking(tracking) {}

bool TrackDynamicLinkSystem::Filter(AppEntity* entity) { return entity->hasDynamicLink(); }

void TrackDynamicLinkSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    AppContext& app = _contexts.app();
    if (!app.hasDynamicLink()) {
        return;
    }
    const QueryDictionary keys = ReceivedLinkKeys(app);
    const std::string* id = keys.Find("id");
    _tracking.TrackDeeplinkOpen(id != nullptr ? *id : std::string());
}

TrackNotificationSystem::TrackNotificationSystem(Contexts& contexts, TrackingService& tracking)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::FirebaseMessagingMessage(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _tracking(tracking) {}

bool TrackNotificationSystem::Filter(AppEntity* entity) { return entity->hasFirebaseMessagingMessage(); }

void TrackNotificationSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    AppContext& app = _contexts.app();
    if (!app.hasFirebaseMessagingMessage() || !app.firebaseMessagingMessage().Value) {
        return;
    }
    const auto& data = app.firebaseMessagingMessage().Value->data;
    const auto id = data.find("id");
    _tracking.TrackNotificationOpen(id != data.end() ? id->second : std::string());
}

DynamicLinkSystems::DynamicLinkSystems(Contexts& contexts, TrackingService& tracking)
    : Feature("DynamicLinkSystems") {
    Add(std::make_unique<TrackDynamicLinkSystem>(contexts, tracking));
}

NotificationSystems::NotificationSystems(Contexts& contexts, TrackingService& tracking)
    : Feature("NotificationSystems") {
    Add(std::make_unique<TrackNotificationSystem>(contexts, tracking));
}

}  // namespace tessera

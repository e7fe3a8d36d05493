/*
 * Finds the ids to report for links and push messages, and sets up the two system groups with
 * their tracking.
 */
#include "services/links/LinkSystems.h"

#include <memory>
#include <string>

#include "platform/sdk/MessagingSdk.h"
#include "services/links/LinkKeys.h"

namespace tessera {

std::string ReceivedLinkId(AppContext& app) {
    const QueryDictionary keys = ReceivedLinkKeys(app);
    const std::string* id = keys.Find("id");
    // The id points into the local keys, so it is returned as a copy.
    return id != nullptr ? *id : std::string();
}

std::string ReceivedMessageId(AppContext& app) {
    if (!app.hasFirebaseMessagingMessage() || !app.firebaseMessagingMessage().Value) {
        return {};
    }
    const auto& data = app.firebaseMessagingMessage().Value->data;
    const auto id = data.find("id");
    return id != data.end() ? id->second : std::string();
}

DynamicLinkSystems::DynamicLinkSystems(Contexts& contexts, TrackingService& tracking)
    : Feature("DynamicLinkSystems") {
    // Tracking has to precede the processors: one that consumes the link removes the component,
    // and the tracker would find nothing to report.
    Add(std::make_unique<TrackDynamicLinkSystem>(contexts, tracking));
}

NotificationSystems::NotificationSystems(Contexts& contexts, TrackingService& tracking)
    : Feature("NotificationSystems") {
    Add(std::make_unique<TrackNotificationSystem>(contexts, tracking));
}

}  // namespace tessera

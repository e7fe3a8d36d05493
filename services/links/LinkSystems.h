#pragma once

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "services/tracking/TrackingService.h"

namespace tessera {

// The id of the received link's query or push message's data ("id"); empty when there is none.
std::string ReceivedLinkId(AppContext& app);
std::string ReceivedMessageId(AppContext& app);

// Reports the id of the unique App component that `Received` matches (and `Has` tells) each
// time it is added or replaced.
template <const ecs::Matcher& (*Received)(), bool (AppEntity::*Has)() const, std::string (*IdOf)(AppContext&),
          void (TrackingService::*Track)(const std::string&)>
class TrackReceivedSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    TrackReceivedSystem(Contexts& contexts, TrackingService& tracking)
        : ReactiveSystem(contexts.app().CreateCollector(Received(), ecs::GroupEvent::Added)),
          _contexts(contexts),
          _tracking(tracking) {}

  protected:
    bool Filter(AppEntity* entity) override { return (entity->*Has)(); }
    void Execute(std::vector<AppEntity*>& /*entities*/) override {
        (_tracking.*Track)(IdOf(_contexts.app()));
    }

  private:
    Contexts& _contexts;
    TrackingService& _tracking;
};

// Reports every received dynamic link as a deeplink open.
using TrackDynamicLinkSystem = TrackReceivedSystem<&AppMatcher::DynamicLink, &AppEntity::hasDynamicLink,
                                                   &ReceivedLinkId, &TrackingService::TrackDeeplinkOpen>;

// Reports every received push message as a notification open.
using TrackNotificationSystem =
    TrackReceivedSystem<&AppMatcher::FirebaseMessagingMessage, &AppEntity::hasFirebaseMessagingMessage,
                        &ReceivedMessageId, &TrackingService::TrackNotificationOpen>;

// Runs a fresh T (a processor with a parameterless constructor) each time the unique App
// component that `Received` matches (and `Has` tells) is added or replaced.
template <class T, const ecs::Matcher& (*Received)(), bool (AppEntity::*Has)() const>
class ProcessorSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit ProcessorSystem(Contexts& contexts)
        : ReactiveSystem(contexts.app().CreateCollector(Received(), ecs::GroupEvent::Added)),
          _contexts(contexts) {}

  protected:
    bool Filter(AppEntity* entity) override { return (entity->*Has)(); }
    void Execute(std::vector<AppEntity*>& /*entities*/) override { T().Process(_contexts); }

  private:
    Contexts& _contexts;
};

// A fresh T on every received dynamic link.
template <class T>
using DynamicLinkProcessorSystem = ProcessorSystem<T, &AppMatcher::DynamicLink, &AppEntity::hasDynamicLink>;

// A fresh T on every received push message.
template <class T>
using NotificationDataProcessorSystem =
    ProcessorSystem<T, &AppMatcher::FirebaseMessagingMessage, &AppEntity::hasFirebaseMessagingMessage>;

// The dynamic-link group: the tracking first, then the processors that features add.
class DynamicLinkSystems final : public Feature {
  public:
    DynamicLinkSystems(Contexts& contexts, TrackingService& tracking);
};

// The push-message group: the tracking first, then the processors that features add.
class NotificationSystems final : public Feature {
  public:
    NotificationSystems(Contexts& contexts, TrackingService& tracking);
};

}  // namespace tessera

#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "services/tracking/TrackingService.h"

namespace tessera {

// Reports every received dynamic link's "id" (empty when it has none) as a deeplink open.
class TrackDynamicLinkSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    TrackDynamicLinkSystem(Contexts& contexts, TrackingService& tracking);

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    Contexts& _contexts;
    TrackingService& _tracking;
};

// Reports every received push message's data "id" (empty when it has none) as a notification open.
class TrackNotificationSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    TrackNotificationSystem(Contexts& contexts, TrackingService& tracking);

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    Contexts& _contexts;
    TrackingService& _tracking;
};

// Runs a fresh T (a processor with a parameterless constructor) on every received dynamic link.
template <class T>
class DynamicLinkProcessorSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit DynamicLinkProcessorSystem(Contexts& contexts)
        : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::DynamicLink(), ecs::GroupEvent::Added)),
          _contexts(contexts) {}

  protected:
    bool Filter(AppEntity* entity) override { return entity->hasDynamicLink(); }
    void Execute(std::vector<AppEntity*>& /*entities*/) override { T().Process(_contexts); }

  private:
    Contexts& _contexts;
};

// Runs a fresh T on every received push message.
template <class T>
class NotificationDataProcessorSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    explicit NotificationDataProcessorSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.app().CreateCollector(AppMatcher::FirebaseMessagingMessage(), ecs::GroupEvent::Added)),
          _contexts(contexts) {}

  protected:
    bool Filter(AppEntity* entity) override { return entity->hasFirebaseMessagingMessage(); }
    void Execute(std::vector<AppEntity*>& /*entities*/) override { T().Process(_contexts); }

  private:
    Contexts& _contexts;
};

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

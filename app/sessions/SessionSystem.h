#pragma once

#include <vector>

#include "app/sessions/SessionTracking.h"
#include "ecs/Contexts.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Ends the session at a pause and starts a new one at the resume, unless no session has started
// yet or an advert is showing; both are reported to the tracking. A new session start moves the previous one
// into LastSessionStart.
class SessionSystem final : public ecs::ReactiveSystem<AppEntity>, private ecs::IGroupObserver {
  public:
    SessionSystem(Contexts& contexts, SessionTracking tracking);
    ~SessionSystem() override;
    SessionSystem(const SessionSystem&) = delete;
    SessionSystem& operator=(const SessionSystem&) = delete;
    using ReactiveSystem::Execute;

  protected:
    bool Filter(AppEntity* entity) override;
    // The flag's current state decides: resumed clears FirstSession and starts a new session.
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    // A replaced SessionStart: its previous value becomes LastSessionStart.
    void OnEntityUpdated(ecs::GroupBase& group, ecs::Entity& entity, int index, ecs::IComponent* previous,
                         ecs::IComponent* current) override;

    AppContext& _app;
    SessionTracking _tracking;
    ecs::Group<AppEntity>& _sessionStart;
};

}  // namespace tessera

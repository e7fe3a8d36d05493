#pragma once

#include <vector>

#include "app/services/haptics/TapticFeedbackService.h"
#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Turns the haptic requests of a pass into at most one feedback, while vibration is on: the
// strongest notification, else the strongest impact, else a selection.
class TapticFeedbackSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    TapticFeedbackSystem(Contexts& contexts, TapticFeedbackService& service);

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    AppContext& _context;
    TapticFeedbackService& _service;
};

}  // namespace tessera

#pragma once

#include "platform/engine/Behaviour.h"

namespace tessera {

// The root object of a scene's own visuals; one that starts hidden deactivates itself when created.
class SceneRootBehaviour : public engine::Behaviour {
  public:
    const bool StartsHidden;

  protected:
    explicit SceneRootBehaviour(bool startsHidden) : StartsHidden(startsHidden) {}

    // Subclasses extend it and call it first.
    void Awake() override;
};

}  // namespace tessera

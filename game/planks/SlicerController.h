#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace engine {
class SceneObject;
}

namespace tessera {

// Cuts its target once, horizontally through height 0, on its first frame.
class SlicerController final : public engine::Behaviour {
  public:
    struct Fields {
        engine::SceneObject* Target = nullptr;  // cut when it has a sliceable
    };

    explicit SlicerController(Fields fields) : _target(fields.Target) {}

  protected:
    void Start() override;

  private:
    engine::WeakRef<engine::SceneObject> _target;
};

}  // namespace tessera

#pragma once

#include <string>

#include "platform/engine/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBody.h"
#include "tests/platform/engine/EngineFixture.h"

namespace physics::testing {

// The engine fixture with a physics world and a ground whose top is at height 0.
class PhysicsTest : public engine::testing::EngineTest {
  public:
    PhysicsTest() {
        engine::SceneObject& ground = Create("ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().setSize({40.0f, 1.0f, 40.0f});
        ground.AddComponent<StaticBody>();
    }

    // A dynamic box whose collider has `size`, centred at `position`.
    Rigidbody& Box(math::Vector3 position, math::Vector3 size = math::Vector3::one(),
                   const std::string& name = "box") {
        engine::SceneObject& object = Create(name);
        object.transform().setPosition(position);
        object.AddComponent<engine::BoxCollider>().setSize(size);
        return object.AddComponent<Rigidbody>();
    }

    void RunSeconds(int seconds) { host.runFrames(seconds * 60); }

    PhysicsWorld world{host};
};

}  // namespace physics::testing

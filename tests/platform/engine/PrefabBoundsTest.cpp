/*
 * Checks that PrefabBounds measures what a registered factory builds without leaving a trace. The
 * factories are registered, loaded by name and measured, then the shared log and the active
 * scene's root count are read to show that nothing woke or stayed behind.
 */
#include <gtest/gtest.h>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/PrefabBounds.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "tests/platform/engine/EngineFixture.h"

namespace engine {
namespace {

using PrefabBoundsTest = testing::EngineTest;

TEST_F(PrefabBoundsTest, EnclosesTheCollidersOfTheResourceWithoutWakingIt) {
    testing::Log log;
    host.resources().Register("Stack", [&log](SceneObject& root) {
        root.AddComponent<BoxCollider>().setSize({2.0f, 1.0f, 2.0f});
        SceneObject& top = root.host().CreateObject("Top", &root.transform());
        top.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        top.AddComponent<BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        root.AddComponent<testing::Recorder>(log, "stack");
    });
    host.resources().Register("Empty", [](SceneObject&) {});

    const auto bounds = PrefabBounds(host, *host.resources().Load("Stack"));
    ASSERT_TRUE(bounds.has_value());
    // The root box spans y -0.5 to 0.5 and the raised box 0.5 to 1.5, so together they give -0.5
    // to 1.5. The wider root box alone decides x and z.
    EXPECT_EQ(bounds->min(), (math::Vector3{-1.0f, -0.5f, -1.0f}));
    EXPECT_EQ(bounds->max(), (math::Vector3{1.0f, 1.5f, 1.0f}));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PrefabBounds(host, *host.resources().Load("Empty")).has_value());
    EXPECT_EQ(host.scenes().activeScene().rootCount(), 0);
}

}  // namespace
}  // namespace engine

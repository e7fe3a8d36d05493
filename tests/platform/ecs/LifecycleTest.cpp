/*
 * Follows entities from creation through destruction to reuse, with the owners that hold them
 * back, and ends with the object pool. A destroyed entity goes back for reuse only when its last
 * owner has released it, so the tests destroy, create again and compare addresses. Handles and
 * links are two ways to remember an entity: a handle notices that its entity is gone, while a link
 * holds on to it.
 */
#include <gtest/gtest.h>

#include "platform/ecs/EntityLink.h"
#include "platform/ecs/Error.h"
#include "platform/ecs/ObjectPool.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

TEST(LifecycleTest, DestroyedEntityIsReusedOnlyAfterEveryOwnerReleasedIt) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    // Owners are told apart by address, as both integers hold 0.
    int ownerA = 0;
    int ownerB = 0;
    entity->Retain(&ownerA);
    entity->Retain(&ownerB);
    entity->Destroy();
    EXPECT_EQ(context.retainedEntitiesCount(), 1);

    TestEntity* fresh = context.CreateEntity();
    EXPECT_NE(fresh, entity);
    EXPECT_EQ(fresh->creationIndex(), 1);

    entity->Release(&ownerA);
    EXPECT_EQ(context.reusableEntitiesCount(), 0);
    entity->Release(&ownerB);
    EXPECT_EQ(context.reusableEntitiesCount(), 1);

    // Indices 0 and 1 went to the first two entities, so the reused one gets 2.
    TestEntity* reused = context.CreateEntity();
    EXPECT_EQ(reused, entity);
    EXPECT_TRUE(reused->isEnabled());
    EXPECT_EQ(reused->creationIndex(), 2) << "the creation index keeps growing through reuse";
    EXPECT_EQ(reused->componentCount(), 0);
}

TEST(LifecycleTest, OwnerErrors) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    int owner = 0;
    int stranger = 0;
    entity->Retain(&owner);
    EXPECT_THROW(entity->Retain(&owner), ecs::EntityOwnerError);
    EXPECT_THROW(entity->Release(&stranger), ecs::EntityOwnerError);
    // The refused calls have left the count as it was.
    EXPECT_EQ(entity->retainCount(), 2) << "the context and the one owner";
    entity->Release(&owner);
    EXPECT_EQ(entity->retainCount(), 1);
}

TEST(LifecycleTest, ResetDestroysEverythingAndRestartsTheCreationIndex) {
    TestContext context;
    context.CreateEntity()->AddA(1);
    context.CreateEntity();
    context.Reset();
    EXPECT_EQ(context.count(), 0);
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST(LifecycleTest, ResetWithARetainedEntityIsAnError) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    int owner = 0;
    entity->Retain(&owner);
    EXPECT_THROW(context.Reset(), ecs::ContextError);
    entity->Release(&owner);
}

TEST(LifecycleTest, ContextInfoMustNameEverySlot) {
    ecs::ContextInfo info = TestInfo();
    info.componentNames.pop_back();
    EXPECT_THROW(ecs::Context<TestEntity>(kTotal, 0, info), ecs::ContextError);
}

TEST(LifecycleTest, HandleTellsADestroyedOrReusedEntityFromTheLinkedOne) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    ecs::EntityHandle handle(entity);
    EXPECT_EQ(handle.get(), entity);
    entity->Destroy();
    EXPECT_EQ(handle.get(), nullptr);
    TestEntity* reused = context.CreateEntity();
    ASSERT_EQ(reused, entity);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(handle.refersTo(reused));
}

TEST(LifecycleTest, HandleTellsAnEntityReusedAfterAResetFromTheLinkedOne) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    ecs::EntityHandle handle(entity);
    context.Reset();
    TestEntity* reused = context.CreateEntity();
    // Address and creation index are both the same as before the reset, so the handle has to tell
    // the two lives apart by something else.
    ASSERT_EQ(reused, entity);
    ASSERT_EQ(reused->creationIndex(), 0) << "the reset restarted the creation index";
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(handle.refersTo(reused));
}

TEST(LifecycleTest, LinkRetainsTheEntityUntilUnlinked) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    {
        ecs::EntityLink link;
        link.Link(*entity);
        entity->Destroy();
        EXPECT_EQ(link.entity(), entity);
        EXPECT_EQ(link.livingEntity(), nullptr);
        EXPECT_NE(context.CreateEntity(), entity) << "a linked entity is not reused";
    }
    // The link went out of scope above and released the entity, so it is the next one handed out.
    EXPECT_EQ(context.CreateEntity(), entity);
}

TEST(ObjectPoolTest, GetsTheLastPushedOrANewOneAndResetsOnPush) {
    int made = 0;
    // The reset negates, so pushed 1 and 2 come back as -2 and then -1. With the pool empty again,
    // the factory makes 101; values fresh from the factory are not negated.
    ecs::ObjectPool<int> pool([&] { return 100 + made++; }, [](int& v) { v = -v; });
    EXPECT_EQ(pool.Get(), 100);
    pool.Push(1);
    pool.Push(2);
    EXPECT_EQ(pool.count(), 2);
    EXPECT_EQ(pool.Get(), -2);
    EXPECT_EQ(pool.Get(), -1);
    EXPECT_EQ(pool.Get(), 101);
}

}  // namespace
}  // namespace testing_ecs

/*
 * Pins down the life of an entity and of its component records: adding, replacing and removing,
 * the errors for misuse, and the pools that removed records go back to. A record is either
 * attached to an entity or waiting in the context's pool for its component index, and many tests
 * compare raw addresses to see which. Destroying an entity strips its components and disables it;
 * tests that go on using it for longer bracket that with Retain and Release.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ecs/Error.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

class EntityTest : public ::testing::Test {
protected:
    TestContext context;
    // Initialised from context, which therefore has to stay declared above it.
    TestEntity* entity = context.CreateEntity();
};

TEST_F(EntityTest, NewEntityIsEnabledAndEmpty) {
    EXPECT_TRUE(entity->isEnabled());
    EXPECT_EQ(entity->componentCount(), 0);
    EXPECT_EQ(entity->totalComponents(), kTotal);
    EXPECT_EQ(entity->ToString(), "Entity_0()");
}

TEST_F(EntityTest, AddReplaceRemove) {
    entity->AddA(1);
    entity->AddName("hand");
    EXPECT_EQ(entity->a().Value, 1);
    EXPECT_EQ(entity->ToString(), "Entity_0(A, Name)");
    entity->ReplaceA(2);
    EXPECT_EQ(entity->a().Value, 2);
    entity->RemoveComponent(kA);
    EXPECT_FALSE(entity->HasComponent(kA));
    EXPECT_EQ(entity->componentCount(), 1);
}

TEST_F(EntityTest, ReplaceAddsWhenAbsent) {
    entity->ReplaceA(5);
    EXPECT_EQ(entity->a().Value, 5);
}

TEST_F(EntityTest, ReadingAnAbsentComponentFailsWithMessageAndHint) {
    try {
        (void)entity->a();
        FAIL() << "expected an error";
    } catch (const ecs::ComponentError& e) {
        EXPECT_EQ(e.message(), "Cannot get component 'A' from Entity_0()!");
        EXPECT_EQ(e.hint(), "You should check if an entity has the component before getting it.");
    }
}

TEST_F(EntityTest, MisuseRaisesFrameworkErrors) {
    entity->AddA(1);
    EXPECT_THROW(entity->AddA(2), ecs::ComponentError);
    // The refused add must not have touched the value already there.
    EXPECT_EQ(entity->a().Value, 1);
    EXPECT_THROW(entity->RemoveComponent(kB), ecs::ComponentError);
    entity->Destroy();
    EXPECT_FALSE(entity->isEnabled());
    EXPECT_THROW(entity->AddB(1), ecs::EntityNotEnabledError);
    EXPECT_THROW(entity->ReplaceB(1), ecs::EntityNotEnabledError);
    // The component is gone by now as well, so the error type shows that the enabled check comes
    // before the component check.
    EXPECT_THROW(entity->RemoveComponent(kA), ecs::EntityNotEnabledError);
    EXPECT_THROW(entity->Destroy(), ecs::EntityNotEnabledError);
}

TEST_F(EntityTest, DestroyRemovesEveryComponent) {
    entity->AddA(1);
    entity->isFlag(true);
    // Holds the entity past Destroy so that it can still be inspected; the Release at the end has
    // to name the same owner.
    entity->Retain(this);
    entity->Destroy();
    EXPECT_EQ(entity->componentCount(), 0);
    EXPECT_FALSE(entity->HasComponent(kA));
    EXPECT_EQ(context.count(), 0);
    entity->Release(this);
}

TEST_F(EntityTest, RemovedRecordsAreReusedLastInFirstOut) {
    TestEntity* other = context.CreateEntity();
    entity->AddA(1);
    other->AddA(2);
    ecs::IComponent* first = entity->GetComponent(kA);
    ecs::IComponent* second = other->GetComponent(kA);
    // The order of removal sets the order of reuse: the pool becomes first, second, and records
    // are taken from its back.
    entity->RemoveComponent(kA);
    other->RemoveComponent(kA);
    ASSERT_EQ(context.GetComponentPool(kA).size(), 2u);

    auto* reused = entity->CreateComponent<AComponent>(kA);
    EXPECT_EQ(reused, second);
    // CreateComponent does not reset a record, so a caller has to write the fields it relies on.
    EXPECT_EQ(reused->Value, 2) << "a pooled record keeps the values of its last use";
    EXPECT_EQ(entity->CreateComponent<AComponent>(kA), first);
    EXPECT_TRUE(context.GetComponentPool(kA).empty());
}

// Enough entities to make growing storage reallocate. If records moved when that happened, the
// addresses taken earlier would dangle and component pointers held elsewhere with them.
TEST_F(EntityTest, RecordsKeepTheirAddressesWhileMoreAreMade) {
    std::vector<AComponent*> records;
    std::vector<TestEntity*> entities;
    for (int i = 0; i < 5000; ++i) {
        entities.push_back(context.CreateEntity());
        entities.back()->AddA(i);
        records.push_back(&entities.back()->a());
    }
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(&entities[static_cast<std::size_t>(i)]->a(), records[static_cast<std::size_t>(i)]);
        ASSERT_EQ(records[static_cast<std::size_t>(i)]->Value, i);
    }
}

TEST_F(EntityTest, ReplacePoolsTheOldRecordOnlyWhenItIsAnotherRecord) {
    entity->AddA(1);
    auto* record = static_cast<AComponent*>(entity->GetComponent(kA));
    // Old and new are the same record here. Pooling it would make it free and in use at once, and
    // the next add could hand it to another entity.
    entity->ReplaceComponent(kA, record);
    EXPECT_TRUE(context.GetComponentPool(kA).empty());
    // The pool is empty, so this takes a fresh record and the old one is pooled.
    entity->ReplaceA(2);
    ASSERT_EQ(context.GetComponentPool(kA).size(), 1u);
    EXPECT_EQ(context.GetComponentPool(kA).back(), record);
}

TEST_F(EntityTest, FlagWriteTakesThePoolTopBeforeTheSharedRecord) {
    entity->isFlag(true);
    // With nothing in the pool, the flag is set with the one static record that entities share.
    EXPECT_EQ(entity->GetComponent(kFlag), &TestEntity::flagComponent);
    entity->isFlag(true);  // present value: nothing happens
    EXPECT_TRUE(context.GetComponentPool(kFlag).empty());

    FlagComponent pooled;
    context.GetComponentPool(kFlag).push_back(&pooled);
    TestEntity* other = context.CreateEntity();
    other->isFlag(true);
    EXPECT_EQ(other->GetComponent(kFlag), &pooled);
    other->isFlag(false);
    // The flag is already off, so this must do nothing; a second removal would throw.
    other->isFlag(false);
    EXPECT_EQ(context.GetComponentPool(kFlag).size(), 1u);
    EXPECT_EQ(context.GetComponentPool(kFlag).back(), &pooled);
    // pooled is a local that dies at the end of this test, before the fixture's context does, so
    // its pointer must not stay in the pool.
    context.GetComponentPool(kFlag).clear();
}

TEST_F(EntityTest, AFlagWriteOnADestroyedEntityFailsWithoutTakingFromThePool) {
    TestEntity* other = context.CreateEntity();
    // Setting and clearing the flag leaves one record in the pool, which the refused write below
    // could wrongly use up.
    other->isFlag(true);
    other->isFlag(false);
    ASSERT_EQ(context.GetComponentPool(kFlag).size(), 1u);
    entity->Retain(this);
    entity->Destroy();
    EXPECT_THROW(entity->isFlag(true), ecs::EntityNotEnabledError);
    EXPECT_EQ(context.GetComponentPool(kFlag).size(), 1u);
    entity->Release(this);
}

// A write takes a record from the pool and fills it before the entity can refuse it, so a refusal
// has to put the record back. Each case gets its own context to start from a known pool.
TEST_F(EntityTest, ARefusedRecordGoesBackToItsPool) {
    struct Case {
        const char* what;
        bool destroyed;
        void (TestEntity::*write)(int);
    };
    const Case cases[] = {
        {"a duplicate add", false, &TestEntity::AddA},
        {"an add to a destroyed entity", true, &TestEntity::AddA},
        {"a replace on a destroyed entity", true, &TestEntity::ReplaceA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext fresh;
        TestEntity* e = fresh.CreateEntity();
        e->Retain(this);
        e->AddA(1);
        e->ReplaceA(2);  // pools the first record
        if (c.destroyed) {
            // Pools the attached record too, so the pool holds two here and one in the duplicate
            // case.
            e->Destroy();
        }
        std::vector<ecs::IComponent*>& pool = fresh.GetComponentPool(kA);
        // A copy, since pool is a reference that changes with the write.
        const std::vector<ecs::IComponent*> before = pool;
        EXPECT_ANY_THROW((e->*c.write)(3));
        ASSERT_EQ(pool, before) << "the record taken for the write is back on top";
        // The 3 proves that the top record really was taken and written before it came back; an
        // unchanged pool alone would not show that.
        EXPECT_EQ(static_cast<AComponent*>(pool.back())->Value, 3);
        e->Release(this);
    }
}

TEST_F(EntityTest, AddingTheEntitysOwnRecordAgainLeavesThePoolAlone) {
    entity->AddA(1);
    // The refused record is the one still attached, so the return to the pool shown above must not
    // happen here.
    EXPECT_THROW(entity->AddComponent(kA, entity->GetComponent(kA)), ecs::ComponentError);
    EXPECT_TRUE(context.GetComponentPool(kA).empty());
}

}  // namespace
}  // namespace testing_ecs

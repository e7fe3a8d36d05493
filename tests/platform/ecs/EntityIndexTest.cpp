/*
 * Checks the two kinds of entity index, which follow a group and file its entities under a key
 * computed from a component. PrimaryEntityIndex maps a key to one entity and refuses a second,
 * while EntityIndex keeps a set per key. The tests change entities through the ordinary component
 * calls and then query the index, so they cover the path from entity through group to index.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ecs/Error.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

// The cast is unchecked, so a key function has to be paired with a group that matches just the
// component it casts to.
std::string NameKey(TestEntity*, ecs::IComponent* c) { return static_cast<NameComponent*>(c)->Value; }
int AKey(TestEntity*, ecs::IComponent* c) { return static_cast<AComponent*>(c)->Value; }

class PrimaryIndexTest : public ::testing::Test {
protected:
    TestContext context;
    ecs::PrimaryEntityIndex<TestEntity, std::string>* index = nullptr;

    void SetUp() override {
        auto made = std::make_unique<ecs::PrimaryEntityIndex<TestEntity, std::string>>(
            "Name", context.GetGroup(ecs::Matcher::AllOf({kName})), &NameKey);
        // The plain pointer is taken before the move, which hands the index to the context and
        // leaves made empty.
        index = made.get();
        context.AddEntityIndex(std::move(made));
    }
};

TEST_F(PrimaryIndexTest, FindsByKeyAndFollowsReplaceAndDestroy) {
    TestEntity* e = context.CreateEntity();
    e->AddName("Default");
    EXPECT_EQ(index->GetEntity("Default"), e);
    EXPECT_EQ(index->GetEntity("default"), nullptr) << "keys compare with case";
    e->ReplaceName("Dark");
    EXPECT_EQ(index->GetEntity("Default"), nullptr);
    EXPECT_EQ(index->GetEntity("Dark"), e);
    // Replacing with the same key must take the old entry out before filing the new one, or it
    // would count as a duplicate.
    e->ReplaceName("Dark");
    EXPECT_EQ(index->GetEntity("Dark"), e) << "an unchanged key passes through a replace";
    e->Destroy();
    EXPECT_EQ(index->GetEntity("Dark"), nullptr);
    EXPECT_EQ(context.reusableEntitiesCount(), 1) << "the index released it";
}

TEST_F(PrimaryIndexTest, DuplicateKeyFailsAndLeavesTheFirstFiled) {
    TestEntity* first = context.CreateEntity();
    first->AddName("Default");
    TestEntity* second = context.CreateEntity();
    try {
        second->AddName("Default");
        FAIL() << "expected a duplicate-key error";
    } catch (const ecs::EntityIndexError& e) {
        EXPECT_EQ(e.message(), "Entity for key 'Default' already exists!");
    }
    EXPECT_EQ(index->GetEntity("Default"), first);
    // The failed add has left the component on the second entity, unfiled. Removing it must
    // compare entities and not just keys, or it would throw out the first one's entry.
    second->RemoveComponent(kName);
    EXPECT_EQ(index->GetEntity("Default"), first) << "taking out the second leaves the first filed";
    second->AddName("Other");
    EXPECT_EQ(index->GetEntity("Other"), second);
}

TEST_F(PrimaryIndexTest, IsFoundByNameAndAMissingNameIsAnError) {
    EXPECT_EQ(&context.GetEntityIndex("Name"), index);
    EXPECT_THROW(context.GetEntityIndex("Nothing"), ecs::EntityIndexError);
}

// The entity gets its name before the index exists, so the index cannot learn of it from a later
// change and has to read the group's present members.
TEST(PrimaryIndexFillTest, IsFilledFromTheGroupWhenMade) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddName("early");
    ecs::PrimaryEntityIndex<TestEntity, std::string> index("Name", context.GetGroup(ecs::Matcher::AllOf({kName})),
                                                           &NameKey);
    EXPECT_EQ(index.GetEntity("early"), e);
}

TEST(EntityIndexTest, KeepsALiveSetPerKey) {
    TestContext context;
    ecs::EntityIndex<TestEntity, int> index("A", context.GetGroup(ecs::Matcher::AllOf({kA})), &AKey);
    // Asking for a key without entities yields an empty set. The reference is kept through the
    // whole test, so it must stay valid while key 2 gets its own set.
    ecs::EntitySet<TestEntity>& ones = index.GetEntities(1);
    EXPECT_TRUE(ones.empty());
    TestEntity* first = context.CreateEntity();
    TestEntity* second = context.CreateEntity();
    first->AddA(1);
    second->AddA(1);
    EXPECT_EQ(&index.GetEntities(1), &ones) << "the same set object";
    EXPECT_EQ(ones.size(), 2u);
    // A changed key moves the entity from the set of 1 to the set of 2.
    second->ReplaceA(2);
    EXPECT_FALSE(ones.contains(second));
    EXPECT_TRUE(index.GetEntities(2).contains(second));
    first->Destroy();
    EXPECT_TRUE(ones.empty());
}

}  // namespace
}  // namespace testing_ecs

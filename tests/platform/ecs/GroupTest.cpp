#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ecs/Error.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

// Writes each report of a group as "+A", "-A" or "~A" (added, removed, updated, with the slot's name).
class Recorder : public ecs::IGroupObserver {
public:
    std::vector<std::string> log;

    void OnEntityAdded(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*) override {
        log.push_back("+" + e.contextInfo().componentNames[index]);
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*) override {
        log.push_back("-" + e.contextInfo().componentNames[index]);
    }
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*, ecs::IComponent*) override {
        log.push_back("~" + e.contextInfo().componentNames[index]);
    }
};

struct EventCase {
    const char* name;
    ecs::Matcher matcher;
    std::function<void(TestEntity&)> changes;
    std::vector<std::string> expected;
};

std::vector<EventCase> EventCases() {
    const auto allA = ecs::Matcher::AllOf({kA});
    const auto allAB = ecs::Matcher::AllOf({kA, kB});
    const auto anyAB = ecs::Matcher::AnyOf({kA, kB});
    const auto aNotB = ecs::Matcher::AllOf({kA}).NoneOf({kB});
    return {
        {"AllOfAdd", allA, [](TestEntity& e) { e.AddA(1); }, {"+A"}},
        {"AllOfReplaceReportsAllThreeEvenWhenEqual", allA, [](TestEntity& e) { e.AddA(1); e.ReplaceA(1); },
         {"+A", "-A", "+A", "~A"}},
        {"AllOfReplaceWithTheSameRecord", allA,
         [](TestEntity& e) { e.AddA(1); e.ReplaceComponent(kA, e.GetComponent(kA)); }, {"+A", "-A", "+A", "~A"}},
        {"AllOfRemove", allA, [](TestEntity& e) { e.AddA(1); e.RemoveComponent(kA); }, {"+A", "-A"}},
        {"AllOfOtherSlotIsSilent", allA, [](TestEntity& e) { e.AddB(1); e.ReplaceB(2); }, {}},
        {"AllOfTwoNeedsBoth", allAB, [](TestEntity& e) { e.AddA(1); e.AddB(1); }, {"+B"}},
        {"AllOfTwoReplaceOfEither", allAB, [](TestEntity& e) { e.AddA(1); e.AddB(1); e.ReplaceA(2); },
         {"+B", "-A", "+A", "~A"}},
        {"AllOfTwoDestroy", allAB, [](TestEntity& e) { e.AddA(1); e.AddB(1); e.Destroy(); }, {"+B", "-A"}},
        {"AnyOfFirstEnters", anyAB, [](TestEntity& e) { e.AddA(1); e.AddB(1); }, {"+A"}},
        {"AnyOfLeavesWithTheLast", anyAB,
         [](TestEntity& e) { e.AddA(1); e.AddB(1); e.RemoveComponent(kA); e.RemoveComponent(kB); }, {"+A", "-B"}},
        {"AnyOfReplaceWhileMember", anyAB, [](TestEntity& e) { e.AddB(1); e.ReplaceB(1); },
         {"+B", "-B", "+B", "~B"}},
        {"NoneOfEntersAndLeaves", aNotB, [](TestEntity& e) { e.AddA(1); e.AddB(1); e.RemoveComponent(kB); },
         {"+A", "-B", "+B"}},
        {"NoneOfBlocksEntry", aNotB, [](TestEntity& e) { e.AddB(1); e.AddA(1); }, {}},
        {"NoneOfDestroy", aNotB, [](TestEntity& e) { e.AddA(1); e.Destroy(); }, {"+A", "-A"}},
        {"FlagWritesOfThePresentValueAreSilent", ecs::Matcher::AllOf({kFlag}),
         [](TestEntity& e) { e.isFlag(true); e.isFlag(true); e.isFlag(false); e.isFlag(false); },
         {"+Flag", "-Flag"}},
    };
}

class GroupEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(GroupEventTest, ReportsChangesInOrder) {
    TestContext context;
    Recorder recorder;
    context.GetGroup(GetParam().matcher).AddObserver(recorder);
    TestEntity* entity = context.CreateEntity();
    GetParam().changes(*entity);
    EXPECT_EQ(recorder.log, GetParam().expected);
    context.GetGroup(GetParam().matcher).RemoveObserver(recorder);
}

INSTANTIATE_TEST_SUITE_P(Changes, GroupEventTest, ::testing::ValuesIn(EventCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupTest, EqualMatchersShareOneGroup) {
    TestContext context;
    auto& first = context.GetGroup(ecs::Matcher::AllOf({kB, kA}));
    auto& second = context.GetGroup(ecs::Matcher::AllOf({kA, kB, kA}));
    EXPECT_EQ(&first, &second);
    EXPECT_NE(&first, &context.GetGroup(ecs::Matcher::AnyOf({kA, kB})));
}

TEST(GroupTest, IsFilledFromExistingEntitiesAndFollowsChanges) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    a->AddA(1);
    context.CreateEntity()->AddB(1);
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
    std::vector<TestEntity*> buffer{nullptr, nullptr, nullptr};
    EXPECT_EQ(group.GetEntities(buffer), std::vector<TestEntity*>{a});
    TestEntity* c = context.CreateEntity();
    c->AddA(2);
    EXPECT_EQ(group.count(), 2);
    a->Destroy();
    EXPECT_EQ(group.GetEntities(buffer), std::vector<TestEntity*>{c});
}

TEST(GroupTest, SingleEntity) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
    EXPECT_EQ(group.GetSingleEntity(), nullptr);
    TestEntity* e = context.CreateEntity();
    e->AddA(1);
    EXPECT_EQ(group.GetSingleEntity(), e);
    context.CreateEntity()->AddA(2);
    EXPECT_THROW(group.GetSingleEntity(), ecs::GroupSingleEntityError);
}

TEST(GroupTest, OrderIsDeterministicAndTheGapIsFilledByTheLast) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
    std::vector<TestEntity*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddA(i);
    }
    made[1]->RemoveComponent(kA);
    std::vector<TestEntity*> buffer;
    EXPECT_EQ(group.GetEntities(buffer), (std::vector<TestEntity*>{made[0], made[3], made[2]}));
}

TEST(MatcherTest, EqualityHashingAndMerging) {
    const auto a = ecs::Matcher::AllOf({kA});
    const auto b = ecs::Matcher::AllOf({kB});
    const auto merged = ecs::Matcher::AllOf({a, b});
    EXPECT_EQ(merged, ecs::Matcher::AllOf({kA, kB}));
    EXPECT_EQ(merged.hash(), ecs::Matcher::AllOf({kB, kA}).hash());
    EXPECT_EQ(ecs::Matcher::AnyOf({a, b}), ecs::Matcher::AnyOf({kA, kB}));
    EXPECT_FALSE(ecs::Matcher::AllOf({kA, kB}) == ecs::Matcher::AnyOf({kA, kB}));
    EXPECT_FALSE(a == a.NoneOf({kB}));
    EXPECT_EQ(a.WithAnyOf({kB, kName}).indices(), (std::vector<int>{kA, kB, kName}));
}

TEST(MatcherTest, PrintsComponentNames) {
    const ecs::ContextInfo info = TestInfo();
    auto m = ecs::Matcher::AllOf({kA, kB}).NoneOf({kFlag});
    EXPECT_EQ(m.ToString(), "AllOf(0, 1).NoneOf(3)");
    m.setComponentNames(&info.componentNames);
    EXPECT_EQ(m.ToString(), "AllOf(A, B).NoneOf(Flag)");

    EXPECT_EQ(ecs::Matcher::AllOf({m}).componentNames(), nullptr);
    EXPECT_EQ(ecs::Matcher::AnyOf({m}).ToString(), "AnyOf(0, 1, 3)");
}

}  // namespace
}  // namespace testing_ecs

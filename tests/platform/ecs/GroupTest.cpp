/*
 * Checks how a group follows changes to the component slots of its entities: who is a member, in
 * which order members stand, and which reports observers get. The report tests hang a Recorder on
 * a group, change an entity and compare the strings it wrote with a literal list, so both the kind
 * and the order of reports count. The membership tests read the group back through entities(),
 * GetEntities, Each and GetSingleEntity. The matcher tests at the end need no context, as they
 * compare, merge and print matchers by themselves.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ecs/Error.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

// Writes each report of a group as "+A", "-A" or "~A" (added, removed, updated, with the slot's name),
// after its name, to its own log or to a shared one.
class Recorder : public ecs::IGroupObserver {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>& shared, std::string name) : into_(&shared), name_(std::move(name)) {}

    std::vector<std::string> log;

    void OnEntityAdded(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*) override { Write("+", e, index); }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*) override {
        Write("-", e, index);
    }
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*, ecs::IComponent*) override {
        Write("~", e, index);
    }

private:
    void Write(const char* report, const ecs::Entity& e, int index) {
        into_->push_back(name_ + report + e.contextInfo().componentNames[static_cast<std::size_t>(index)]);
    }

    // Points at this object's own log unless a shared one is given. A copied recorder would keep
    // writing to the log of the one it was copied from, so the tests build each in place.
    std::vector<std::string>* into_ = &log;
    std::string name_;
};

struct EventCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    ecs::Matcher matcher;
    std::function<void(TestEntity&)> changes;
    std::vector<std::string> expected;
};

// An AllOf({kA, kB}) group stays silent at AddA and reports +B, as the second slot completes the
// match; Destroy then gives -A alone, since the entity has left before B goes. AnyOf({kA, kB})
// reports +A on entry and -B on leaving, because losing A still leaves B. A replace on a member is
// reported as removal, addition and update, even with an equal value or the same record.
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

// The same three changes give five reports in full: +A, then -A, +A and ~A for the replace, then
// -A. A mask picks from these without changing their order, so Added sees two additions, one of
// them from the replace.
TEST(GroupTest, AnObserverIsToldOnlyTheReportsItAskedFor) {
    struct Case {
        const char* what;
        ecs::GroupReports reports;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"all", ecs::GroupReports::All, {"+A", "-A", "+A", "~A", "-A"}},
        {"added", ecs::GroupReports::Added, {"+A", "+A"}},
        {"removed", ecs::GroupReports::Removed, {"-A", "-A"}},
        {"updated", ecs::GroupReports::Updated, {"~A"}},
        {"added or removed", ecs::GroupReports::Added | ecs::GroupReports::Removed, {"+A", "-A", "+A", "-A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext context;
        auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
        Recorder recorder;
        group.AddObserver(recorder, c.reports);
        TestEntity* e = context.CreateEntity();
        e->AddA(1);
        e->ReplaceA(2);
        e->RemoveComponent(kA);
        EXPECT_EQ(recorder.log, c.expected);
        group.RemoveObserver(recorder);
    }
}

// Reports go out stage by stage and not observer by observer: the removal reaches 1 and 3 before
// the addition reaches 1 and 2, and the update comes last. Within a stage the observers are told
// in the order they were added, and one that did not ask for the stage is passed over.
TEST(GroupTest, AReplaceTellsEveryObserverTheRemovalThenTheAdditionThenTheUpdate) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
    std::vector<std::string> log;
    Recorder first(log, "1");
    Recorder second(log, "2");
    Recorder third(log, "3");
    group.AddObserver(first);
    group.AddObserver(second, ecs::GroupReports::Added);
    group.AddObserver(third, ecs::GroupReports::Removed | ecs::GroupReports::Updated);
    TestEntity* e = context.CreateEntity();
    e->AddA(1);
    log.clear();
    e->ReplaceA(2);
    EXPECT_EQ(log, (std::vector<std::string>{"1-A", "3-A", "1+A", "2+A", "1~A", "3~A"}));
    group.RemoveObserver(second);
    log.clear();
    e->ReplaceA(3);
    EXPECT_EQ(log, (std::vector<std::string>{"1-A", "3-A", "1+A", "1~A", "3~A"}));
}

// Each visits the group's entities in its order with their current records, whatever happened to them.
TEST(GroupTest, EachReadsTheCurrentRecordsOfTheAllOfSlotsInTheGroupsOrder) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kB, kA}).NoneOf({kName}));
    std::vector<TestEntity*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddA(i);
        made.back()->AddB(10 * i);
    }
    // Five entities have entered. From here made[0] leaves for good and made[2] leaves and comes
    // back, so four are left, with A values -1, 2, 3 and 4.
    made[1]->ReplaceA(-1);
    made[0]->RemoveComponent(kB);  // leaves: the last fills the gap
    made[2]->AddName("out");
    made[3]->ReplaceB(-30);
    made[2]->RemoveComponent(kName);  // back, at the end
    made[2]->ReplaceComponent(kA, made[2]->GetComponent(kA));

    std::vector<ecs::Entity*> visited;
    // The slots are listed in the order of the template arguments, kB for BComponent and kA for
    // AComponent. The checks compare addresses, so a copy or a record replaced earlier would fail
    // them.
    group.Each<BComponent, AComponent>({kB, kA}, [&](TestEntity* e, BComponent& b, AComponent& a) {
        visited.push_back(e);
        EXPECT_EQ(&a, &e->a());
        EXPECT_EQ(&b, &e->b());
    });
    EXPECT_EQ(visited, group.entities());
    ASSERT_EQ(visited.size(), 4u);

    int sum = 0;
    group.Each<AComponent>({kA}, [&](TestEntity* e, AComponent& a) {
        e->ReplaceA(a.Value + 100);  // a change of records during the visit
        // Read back from the entity, so the sum holds the new values: 99, 102, 103 and 104 give
        // 408.
        sum += e->a().Value;
    });
    EXPECT_EQ(sum, 400 + (-1) + 2 + 3 + 4);
    // kName stands in NoneOf, so the group's entities have no such record to hand out and the
    // request is refused.
    EXPECT_THROW(group.Each<NameComponent>({kName}, [](TestEntity*, NameComponent&) {}), ecs::ComponentError);
}

TEST(GroupTest, EqualMatchersShareOneGroup) {
    TestContext context;
    auto& first = context.GetGroup(ecs::Matcher::AllOf({kB, kA}));
    // Order and repeats of slots do not count: {kA, kB, kA} equals {kB, kA}. The kind of condition
    // does, so AnyOf with the same slots gets a group of its own.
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
    // Starts with three nulls to show that GetEntities replaces the old content and size and does
    // not append.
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
    // The members stand as 0, 1, 2, 3. When 1 leaves, the last one, 3, moves into its place, which
    // gives 0, 3, 2 and not 0, 2, 3.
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

    // A matcher built from others takes their slots but not their names, so it prints numbers. It
    // also takes the slots of NoneOf: 3 moves from there into AnyOf.
    EXPECT_EQ(ecs::Matcher::AllOf({m}).componentNames(), nullptr);
    EXPECT_EQ(ecs::Matcher::AnyOf({m}).ToString(), "AnyOf(0, 1, 3)");
}

}  // namespace
}  // namespace testing_ecs

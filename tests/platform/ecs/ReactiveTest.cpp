/*
 * Checks the path from a change to the systems that react to it. A collector watches groups and
 * keeps the changed entities; a reactive system empties its collector at its turn, filters the
 * entities and executes on the rest; and nested Systems groups decide when that turn comes.
 * EvenASystem records its batches, while Probe and ExecuteOnly write to a journal, so the tests
 * compare order as well as content. Members are either handed over to a group or added by
 * reference, and several tests rest on the second form, where groups and members can be destroyed
 * in different orders.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ecs/ReactiveSystem.h"
#include "tests/platform/ecs/TestContext.h"

namespace testing_ecs {
namespace {

TEST(CollectorTest, HoldsEachEntityOnceAndRetainsIt) {
    TestContext context;
    auto collector = context.CreateCollector(ecs::Matcher::AllOf({kA}), ecs::GroupEvent::Added);
    TestEntity* e = context.CreateEntity();
    e->AddA(1);
    // Each replace reports an addition again, but the entity is in the collector already, so the
    // count stays at 1.
    e->ReplaceA(2);
    e->ReplaceA(3);
    EXPECT_EQ(collector->count(), 1);
    EXPECT_EQ(collector->at(0), e);

    e->Destroy();
    EXPECT_EQ(collector->count(), 1) << "a destroyed entity stays collected";
    EXPECT_NE(context.CreateEntity(), e) << "and is not reused while collected";
    collector->ClearCollectedEntities();
    EXPECT_EQ(collector->count(), 0);
    // Clearing released the collector's hold, which lets the context hand the entity out again.
    EXPECT_EQ(context.CreateEntity(), e);
}

TEST(CollectorTest, EventsAndSeveralTriggers) {
    TestContext context;
    auto removed = context.CreateCollector(ecs::Matcher::AllOf({kA}), ecs::GroupEvent::Removed);
    auto either = context.CreateCollector(ecs::Matcher::AllOf({kA}), ecs::GroupEvent::AddedOrRemoved);
    // Each trigger has its own event: first comes in by gaining A, while second's gain of B does
    // not count and its loss does.
    auto twoGroups = context.CreateCollector(
        {{ecs::Matcher::AllOf({kA}), ecs::GroupEvent::Added}, {ecs::Matcher::AllOf({kB}), ecs::GroupEvent::Removed}});
    TestEntity* first = context.CreateEntity();
    TestEntity* second = context.CreateEntity();
    first->AddA(1);
    second->AddB(1);
    EXPECT_EQ(removed->count(), 0);
    EXPECT_EQ(either->count(), 1);
    EXPECT_EQ(twoGroups->count(), 1);
    second->RemoveComponent(kB);
    first->RemoveComponent(kA);
    EXPECT_EQ(removed->count(), 1);
    // Still 1, as the loss of A concerns an entity that its gain had collected before.
    EXPECT_EQ(either->count(), 1);
    ASSERT_EQ(twoGroups->count(), 2);
    EXPECT_EQ(twoGroups->at(0), first);
    EXPECT_EQ(twoGroups->at(1), second);
}

TEST(CollectorTest, AChangeIsCollectedBeforeAnyObserverOfItsGroupIsTold) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher::AllOf({kA}));
    auto collector = context.CreateCollector(ecs::Matcher::AllOf({kA}), ecs::GroupEvent::AddedOrRemoved);
    struct CountingObserver : ecs::IGroupObserver {
        const ecs::CollectorBase* collector;
        std::vector<int> seen;  // the collector's count at each report
        void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {
            seen.push_back(collector->count());
        }
        void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {
            seen.push_back(collector->count());
        }
        void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    } observer;
    // Must be set before AddObserver, since the reports read through this pointer.
    observer.collector = collector.get();
    group.AddObserver(observer);
    TestEntity* e = context.CreateEntity();
    e->AddA(1);
    // Empties the collector so that the replace starts from 0. An observer told before the
    // collector would then see 0 at the removal in place of 1.
    collector->ClearCollectedEntities();
    e->ReplaceA(2);
    EXPECT_EQ(observer.seen, (std::vector<int>{1, 1, 1}));
    group.RemoveObserver(observer);
}

// Collects A additions, keeps those whose value is even, and records each batch.
class EvenASystem : public ecs::ReactiveSystem<TestEntity> {
public:
    explicit EvenASystem(TestContext& context)
        : ReactiveSystem(context.CreateCollector(ecs::Matcher::AllOf({kA}), ecs::GroupEvent::Added)) {}

    std::vector<std::vector<int>> batches;
    bool throwInExecute = false;
    std::function<void(TestEntity*)> onEach;

protected:
    // Looks for A first, because an entity collected earlier may have lost it by this turn, and
    // the value can be read only when it is there.
    bool Filter(TestEntity* e) override { return e->HasComponent(kA) && e->a().Value % 2 == 0; }
    void Execute(std::vector<TestEntity*>& entities) override {
        std::vector<int> values;
        for (TestEntity* e : entities) {
            // Taken before onEach runs, so the batch shows the value the turn began with even if
            // the callback replaces it.
            values.push_back(e->a().Value);
            if (onEach) {
                onEach(e);
            }
        }
        // Recorded before the throw, so a failed turn leaves its batch too.
        batches.push_back(values);
        if (throwInExecute) {
            throw std::runtime_error("execute failed");
        }
    }
};

// A reactive system's Execute(entities) hides the pass's Execute(); the pass runs through the interface.
void RunPass(ecs::IExecuteSystem& system) { system.Execute(); }

TEST(ReactiveSystemTest, FiltersClearsAndExecutesOncePerTurn) {
    TestContext context;
    EvenASystem system(context);
    RunPass(system);
    EXPECT_TRUE(system.batches.empty()) << "nothing collected: nothing executed";
    TestEntity* odd = context.CreateEntity();
    TestEntity* even = context.CreateEntity();
    odd->AddA(1);
    even->AddA(2);
    // Collected once for the two additions; the value is read at the turn, so the batch holds 4
    // and not 2.
    even->ReplaceA(4);
    RunPass(system);
    ASSERT_EQ(system.batches.size(), 1u);
    EXPECT_EQ(system.batches[0], std::vector<int>{4});
    RunPass(system);
    EXPECT_EQ(system.batches.size(), 1u);
}

// The batch has to be released when an exception leaves Execute as well. If a hold were left, the
// count would be 2 and the destroyed entity would not become reusable.
TEST(ReactiveSystemTest, ReleasesTheBatchWhenExecuteThrows) {
    TestContext context;
    EvenASystem system(context);
    system.throwInExecute = true;
    TestEntity* e = context.CreateEntity();
    e->AddA(2);
    EXPECT_THROW(RunPass(system), std::runtime_error);
    EXPECT_EQ(e->retainCount(), 1) << "only the context still holds it";
    e->Destroy();
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
}

TEST(ReactiveSystemTest, ChangesMadeDuringExecuteAreCollectedForTheNextTurn) {
    TestContext context;
    EvenASystem system(context);
    TestEntity* e = context.CreateEntity();
    e->AddA(2);
    // Each replace falls after the turn's entities were taken out of the collector, so it opens
    // the next batch: 2 becomes 4, 4 becomes 6, and at 6 the callback stops.
    system.onEach = [](TestEntity* changed) {
        if (changed->a().Value < 6) {
            changed->ReplaceA(changed->a().Value + 2);
        }
    };
    RunPass(system);
    RunPass(system);
    RunPass(system);
    EXPECT_EQ(system.batches, (std::vector<std::vector<int>>{{2}, {4}, {6}}));
}

// Logs its phases into a shared journal under its name.
class Probe : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public ecs::ICleanupSystem,
              public ecs::ITearDownSystem {
public:
    // Keeps a reference to the journal, which must outlive the probe; the tests declare it before
    // their groups.
    Probe(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void Initialize() override { journal_.push_back("init " + name_); }
    // Written before the hook runs, so that anything the hook sets off comes later in the journal.
    void Execute() override { journal_.push_back("exec " + name_); if (onExecute) onExecute(); }
    void Cleanup() override { journal_.push_back("clean " + name_); }
    void TearDown() override { journal_.push_back("down " + name_); }
    std::function<void()> onExecute;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Takes part in one phase alone, to show that a group passes over it in the others.
class ExecuteOnly : public ecs::IExecuteSystem {
public:
    explicit ExecuteOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void Execute() override { journal_.push_back("exec only"); }

private:
    std::vector<std::string>& journal_;
};

TEST(SystemsTest, PhasesRunMembersInOrderOfAdditionNestedGroupsIncluded) {
    std::vector<std::string> journal;
    ecs::Systems root;
    root.Add(std::make_unique<Probe>("a", journal));
    // Add takes ownership and returns the member itself, so more can be put into the nested group.
    auto& nested = root.Add(std::make_unique<ecs::Systems>());
    nested.Add(std::make_unique<Probe>("b", journal));
    nested.Add(std::make_unique<ExecuteOnly>(journal));
    root.Add(std::make_unique<Probe>("c", journal));

    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(journal, (std::vector<std::string>{"init a", "init b", "init c", "exec a", "exec b", "exec only",
                                                 "exec c", "clean a", "clean b", "clean c", "down a", "down b",
                                                 "down c"}));
}

TEST(SystemsTest, MembersAddedWhileRunningJoinTheRunningPhase) {
    std::vector<std::string> journal;
    ecs::Systems root;
    auto& adder = root.Add(std::make_unique<Probe>("adder", journal));
    // Added by reference and thus owned by this test; it is empty until the adder's first turn.
    ecs::Systems barrier;
    root.Add(barrier);
    Probe late("late", journal);
    adder.onExecute = [&] {
        // False from the second pass on, as late then counts as a member that executes, so it is
        // added once.
        if (barrier.executeCount() == 0) {
            barrier.Add(late);
        }
    };
    root.Execute();
    root.Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"exec adder", "exec late", "exec adder", "exec late"}));
}

// Where a member added during a pass lands: the group it joins and the two passes' journals.
struct AddedWhileRunningCase {
    const char* name;
    const char* target;
    std::vector<std::string> journal;
};

class MembersAddedWhileRunning : public ::testing::TestWithParam<AddedWhileRunningCase> {};

// root: first, done: [d], adder, pending: [p, inner: []], last. The adder adds "new" to the target
// group in the first pass only.
TEST_P(MembersAddedWhileRunning, RunInThatPassOnlyBehindTheRunningSystem) {
    std::vector<std::string> journal;
    ecs::Systems root;
    root.Add(std::make_unique<Probe>("first", journal));
    auto& done = root.Add(std::make_unique<ecs::Systems>());
    done.Add(std::make_unique<Probe>("d", journal));
    auto& adder = root.Add(std::make_unique<Probe>("adder", journal));
    auto& pending = root.Add(std::make_unique<ecs::Systems>());
    pending.Add(std::make_unique<Probe>("p", journal));
    auto& inner = pending.Add(std::make_unique<ecs::Systems>());
    root.Add(std::make_unique<Probe>("last", journal));
    const std::string target = GetParam().target;
    // Any other name, such as "root", means the root itself.
    ecs::Systems& group = target == "done"      ? done
                          : target == "pending" ? pending
                          : target == "inner"   ? inner
                                                : root;
    bool added = false;
    adder.onExecute = [&] {
        // exchange returns the old value, so the first call sees false and adds, and later calls
        // see true.
        if (!std::exchange(added, true)) {
            group.Add(std::make_unique<Probe>("new", journal));
        }
    };

    root.Execute();
    journal.push_back("--");
    root.Execute();
    EXPECT_EQ(journal, GetParam().journal);
}

// The adder runs third in root. A place behind it is still reached in the same pass: root's end
// gives "exec new" after last, and pending or inner gives it after p. The done group has had its
// turn, so new first shows up after the "--". Pending and inner expect the same journal, since
// inner is empty and stands last in pending.
INSTANTIATE_TEST_SUITE_P(
    SystemsTest, MembersAddedWhileRunning,
    ::testing::Values(
        AddedWhileRunningCase{"ToTheRunningGroup", "root",
                              {"exec first", "exec d", "exec adder", "exec p", "exec last", "exec new", "--",
                               "exec first", "exec d", "exec adder", "exec p", "exec last", "exec new"}},
        AddedWhileRunningCase{"ToAGroupThatHasRun", "done",
                              {"exec first", "exec d", "exec adder", "exec p", "exec last", "--",
                               "exec first", "exec d", "exec new", "exec adder", "exec p", "exec last"}},
        AddedWhileRunningCase{"ToAGroupStillToRun", "pending",
                              {"exec first", "exec d", "exec adder", "exec p", "exec new", "exec last", "--",
                               "exec first", "exec d", "exec adder", "exec p", "exec new", "exec last"}},
        AddedWhileRunningCase{"ToAGroupDeeperDown", "inner",
                              {"exec first", "exec d", "exec adder", "exec p", "exec new", "exec last", "--",
                               "exec first", "exec d", "exec adder", "exec p", "exec new", "exec last"}}),
    [](const ::testing::TestParamInfo<AddedWhileRunningCase>& info) { return std::string(info.param.name); });

TEST(SystemsTest, AGroupJoinedLaterBringsItsMembersAndThoseItGainsIntoEveryGroupAboveIt) {
    std::vector<std::string> journal;
    ecs::Systems root;
    auto& barrier = root.Add(std::make_unique<ecs::Systems>());
    root.Add(std::make_unique<Probe>("after", journal));
    ecs::Systems other;  // a second group that also holds the joined group
    ecs::Systems joined;
    joined.Add(std::make_unique<Probe>("j1", journal));
    barrier.Add(joined);
    other.Add(joined);
    // By now joined sits in barrier and in other, so j2 has to reach both, and root through
    // barrier.
    joined.Add(std::make_unique<Probe>("j2", journal));

    root.Initialize();
    root.Execute();
    root.Cleanup();
    other.Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"init j1", "init j2", "init after", "exec j1", "exec j2",
                                                 "exec after", "clean j1", "clean j2", "clean after",
                                                 "exec j1", "exec j2"}));
    // Counts direct members that execute: barrier has joined, root has barrier and after. What
    // joined holds is not added in.
    EXPECT_EQ(barrier.executeCount(), 1);
    EXPECT_EQ(root.executeCount(), 2);
}

TEST(SystemsTest, GroupsOutliveEachOtherSafely) {
    std::vector<std::string> journal;
    auto child = std::make_unique<ecs::Systems>();
    {
        ecs::Systems parent;
        parent.Add(*child);
    }
    child->Add(std::make_unique<Probe>("late", journal));  // tells no destroyed parent
    child->Execute();
    EXPECT_EQ(journal, std::vector<std::string>{"exec late"});
    ecs::Systems parent;
    parent.Add(*child);
    child.reset();  // the parent, destroyed after it, does not reach it
}

// A reactive system in a group is called only for a pass in which its collector holds entities, as
// they are at its turn: those collected earlier in the same pass count, those collected behind it
// wait for the next pass.
TEST(SystemsTest, AReactiveSystemRunsInThePassesInWhichItsCollectorHoldsEntities) {
    TestContext context;
    std::vector<std::string> journal;
    ecs::Systems root;
    auto& before = root.Add(std::make_unique<Probe>("before", journal));
    auto& nested = root.Add(std::make_unique<ecs::Systems>());
    auto& even = nested.Add(std::make_unique<EvenASystem>(context));
    auto& after = root.Add(std::make_unique<Probe>("after", journal));
    TestEntity* e = context.CreateEntity();

    root.Execute();
    EXPECT_TRUE(even.batches.empty());
    before.onExecute = [&] { e->AddA(2); };
    root.Execute();
    // Taken off so that A is added in one pass only.
    before.onExecute = nullptr;
    // Runs behind the reactive system, so the 4 is collected too late for this pass and forms the
    // batch of the next.
    after.onExecute = [&] { e->ReplaceA(4); };
    root.Execute();
    EXPECT_EQ(even.batches, (std::vector<std::vector<int>>{{2}}));
    after.onExecute = nullptr;
    root.Execute();
    root.Execute();
    EXPECT_EQ(even.batches, (std::vector<std::vector<int>>{{2}, {4}}));
}

// A pass learns of a filled collector from the collector itself: the news must reach the right step
// after steps were inserted before it, reach every group that holds it, and stop when the collector
// goes before the groups.
TEST(SystemsTest, AFilledCollectorReachesItsStepInEveryGroupAfterInsertions) {
    TestContext context;
    std::vector<std::string> journal;
    ecs::Systems root;
    auto& head = root.Add(std::make_unique<ecs::Systems>());
    auto& nested = root.Add(std::make_unique<ecs::Systems>());
    auto& even = nested.Add(std::make_unique<EvenASystem>(context));
    // With nested in two groups, whichever runs first uses up the filled collector: root takes the
    // 2 and the 4, other takes the 6.
    ecs::Systems other;  // holds the nested group too
    other.Add(nested);
    TestEntity* e = context.CreateEntity();

    e->AddA(2);
    head.Add(std::make_unique<Probe>("front", journal));  // moves the reactive step in root
    nested.Add(std::make_unique<Probe>("behind", journal));
    root.Execute();
    other.Execute();
    root.Execute();
    EXPECT_EQ(even.batches, (std::vector<std::vector<int>>{{2}})) << "filled before the insertions";
    e->ReplaceA(4);
    root.Execute();
    e->ReplaceA(6);
    other.Execute();
    EXPECT_EQ(even.batches, (std::vector<std::vector<int>>{{2}, {4}, {6}}));
    // The probes run in each pass, with or without a batch: front and behind for the three passes
    // of root, behind alone for the two of other.
    EXPECT_EQ(journal, (std::vector<std::string>{"exec front", "exec behind", "exec behind", "exec front",
                                                 "exec behind", "exec front", "exec behind", "exec behind"}));
}

TEST(SystemsTest, AReactiveSystemMayGoBeforeItsGroups) {
    TestContext context;
    ecs::Systems root;
    auto system = std::make_unique<EvenASystem>(context);
    root.Add(*system);
    TestEntity* e = context.CreateEntity();
    e->AddA(2);
    // The root was given a reference, so the system can be destroyed while its step is still
    // there. The replace, the pass and the joining of root to a later group must each cope with
    // that.
    system.reset();
    e->ReplaceA(4);
    root.Execute();  // the step of the destroyed system is not run
    ecs::Systems later;
    later.Add(root);
}

}  // namespace
}  // namespace testing_ecs

/*
 * Checks the stacks of open modals, one per category, and the back key, which runs the newest
 * registered action. For the stacks, a test describes frames as lists of steps; the fixture turns
 * these into entities and flags, runs the modal systems once and then the app events, so changes
 * are reported in the same frame. The results are the stack's order, each entity's state and top
 * flag, and the reports a listener received. The back key tests use a real host, because a key
 * press has to pass through a frame of its input.
 */
#include "ui/modals/ModalSystems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ecs/ContextsExtensions.h"
#include "ecs/events/app/AppEventSystems.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/engine/Host.h"
#include "ui/modals/GoBackSystem.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One step of a frame: open a modal of a category, close one (Destroyed) or destroy its entity
// outright.
struct Step {
    // Close sets the Destroyed flag and leaves the entity alive, so its final state can still be
    // read; DestroyOutright removes the entity with no flag to warn the systems.
    enum Kind { Open, Close, DestroyOutright } kind;
    std::string name;
    // Read only when opening; the other kinds find their entity by name.
    ModalCategory category = ModalCategory::Popup;
};
Step Open(std::string name, ModalCategory category = ModalCategory::Popup) {
    return {Step::Open, std::move(name), category};
}
Step Close(std::string name) { return {Step::Close, std::move(name)}; }
Step DestroyOutright(std::string name) { return {Step::DestroyOutright, std::move(name)}; }

// What an entity looks like after the frames: its state and whether it is the top.
struct Modal {
    std::string name;
    ModalState state;
    bool top;
    friend bool operator==(const Modal&, const Modal&) = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Modal for
// failures to print readably.
void PrintTo(const Modal& modal, std::ostream* os) {
    *os << modal.name << "(" << static_cast<int>(modal.state) << (modal.top ? ", top)" : ")");
}

class ModalStackRecorder final : public IAnyModalStackListener {
  public:
    void OnAnyModalStack(AppEntity* /*entity*/, ModalCategory category,
                         const std::shared_ptr<std::vector<GameEntity*>>& value) override {
        // Takes the size at once instead of keeping the shared pointer, so later changes to the
        // stack cannot alter an earlier report.
        reports.push_back({category, value->size()});
    }
    std::vector<std::pair<ModalCategory, std::size_t>> reports;
};

class ModalSystemsTest : public ::testing::Test {
  protected:
    ModalSystemsTest() {
        // Creates the stacks. Their first reports are delivered and thrown away below, so the
        // counts in the cases start from zero.
        systems.Initialize();
        contexts.app().CreateEntity()->AddAnyModalStackListener(&recorder);
        appEvents.Execute();
        recorder.reports.clear();  // the three new stacks
    }

    // Runs the steps as one frame's requests, then the modal systems and the App events.
    void Frame(const std::vector<Step>& steps) {
        // All steps are applied before the systems run, so two modals opened in one frame are
        // handled in one pass and give one report.
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Open: {
                    GameEntity* entity = contexts.game().CreateEntity();
                    entity->isModal(true);
                    entity->AddModalCategory(step.category);
                    entities[step.name] = entity;
                    names[entity] = step.name;
                    break;
                }
                case Step::Close:
                    Entity(step.name)->isDestroyed(true);
                    break;
                case Step::DestroyOutright:
                    Entity(step.name)->Destroy();
                    break;
            }
        }
        // The systems come before the events; the other way round, a change would be reported one
        // frame late.
        systems.Execute();
        appEvents.Execute();
    }

    GameEntity* Entity(const std::string& name) { return entities.at(name); }

    std::vector<std::string> StackOf(ModalCategory category) {
        std::vector<std::string> stack;
        for (GameEntity* entity :
             *ContextsExtensions::GetEntityWithModalStack(contexts.app(), category)->modalStack().Value) {
            // Looks the entity up by address without reading it, so an entry left behind by a
            // destroyed entity would show up by name. An entity that no step opened makes at()
            // throw.
            stack.push_back(names.at(entity));
        }
        return stack;
    }

    Modal Look(const std::string& name) {
        GameEntity* entity = Entity(name);
        // Reads the entity itself, so it may be asked only for one that still lives.
        return {name, entity->modalState().Value, entity->isTopModal()};
    }

    // Declared before the systems because they are built from it, and so also destroyed after
    // them.
    Contexts contexts;
    ModalSystems systems{contexts, {ModalCategory::Screen, ModalCategory::Popup, ModalCategory::ModalPopup}};
    AppEventSystems appEvents{contexts};
    ModalStackRecorder recorder;
    std::map<std::string, GameEntity*> entities;  // no cleanup runs: they stay valid
    std::map<const GameEntity*, std::string> names;
};

// Each inner list of `frames` is one frame. `reports` counts the notifications over all frames,
// and `lastReportSize` is the stack size in the last one.
struct SequenceCase {
    const char* name;
    std::vector<std::vector<Step>> frames;
    std::vector<std::string> stack;
    std::vector<Modal> modals;  // of the entities that still live
    std::size_t lastReportSize;
    std::size_t reports;
};

class ModalSequenceTest : public ModalSystemsTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ModalSequenceTest, KeepsTheStackTheTopAndTheStates) {
    const SequenceCase& c = GetParam();
    for (const auto& frame : c.frames) {
        Frame(frame);
    }
    EXPECT_THAT(StackOf(ModalCategory::Popup), ElementsAreArray(c.stack));
    for (const Modal& modal : c.modals) {
        EXPECT_EQ(Look(modal.name), modal);
    }
    // Has to stop the test on a mismatch, since the next line reads the last report and there may
    // be none.
    ASSERT_EQ(recorder.reports.size(), c.reports) << "one report per pass that changed the stack";
    EXPECT_EQ(recorder.reports.back(), std::pair(ModalCategory::Popup, c.lastReportSize));
    EXPECT_THAT(StackOf(ModalCategory::Screen), IsEmpty()) << "other categories are left alone";
}

// As the cases show, a newly opened top gets Show, an open modal that is not on top gets Suspend,
// one that is on top after another has gone gets Resume, and a closed one gets Hide.
constexpr ModalState kShow = ModalState::Show;
constexpr ModalState kHide = ModalState::Hide;
constexpr ModalState kSuspend = ModalState::Suspend;
constexpr ModalState kResume = ModalState::Resume;

// CloseAndOpenInOneFrame has three frames and three reports: B closes and C opens in one pass, so
// the stack goes from A, B to A, C and A ends suspended. In CloseOneBelowTheTop, B was already the
// top and still changes from Show to Resume. DestroyedOutright leaves B out of the modals because
// its entity is gone.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ModalSequenceTest,
    ::testing::Values(SequenceCase{"OpenOne", {{Open("A")}}, {"A"}, {{"A", kShow, true}}, 1, 1},
                      SequenceCase{"TwoInOneFrame",
                                   {{Open("A"), Open("B")}},
                                   {"A", "B"},
                                   {{"A", kSuspend, false}, {"B", kShow, true}},
                                   2,
                                   1},
                      SequenceCase{"OpenOnTop",
                                   {{Open("A")}, {Open("B")}},
                                   {"A", "B"},
                                   {{"A", kSuspend, false}, {"B", kShow, true}},
                                   2,
                                   2},
                      SequenceCase{"CloseTheTop",
                                   {{Open("A")}, {Open("B")}, {Close("B")}},
                                   {"A"},
                                   {{"A", kResume, true}, {"B", kHide, false}},
                                   1,
                                   3},
                      SequenceCase{"CloseOneBelowTheTop",
                                   {{Open("A")}, {Open("B")}, {Close("A")}},
                                   {"B"},
                                   {{"A", kHide, false}, {"B", kResume, true}},
                                   1,
                                   3},
                      SequenceCase{
                          "CloseTheLast", {{Open("A")}, {Close("A")}}, {}, {{"A", kHide, false}}, 0, 2},
                      SequenceCase{"CloseAndOpenInOneFrame",
                                   {{Open("A")}, {Open("B")}, {Close("B"), Open("C")}},
                                   {"A", "C"},
                                   {{"A", kSuspend, false}, {"B", kHide, false}, {"C", kShow, true}},
                                   2,
                                   3},
                      // An entity destroyed without Destroyed leaves no dangling entry behind.
                      SequenceCase{"DestroyedOutright",
                                   {{Open("A")}, {Open("B")}, {DestroyOutright("B")}},
                                   {"A"},
                                   {{"A", kResume, true}},
                                   1,
                                   3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalSystemsTest, EachCategoryHasItsOwnStack) {
    // All three open in the same frame, yet none suspends another, because being on top is decided
    // within a category.
    Frame({Open("Screen", ModalCategory::Screen), Open("Popup"), Open("Modal", ModalCategory::ModalPopup)});
    EXPECT_THAT(StackOf(ModalCategory::Screen), ElementsAre("Screen"));
    EXPECT_THAT(StackOf(ModalCategory::Popup), ElementsAre("Popup"));
    EXPECT_THAT(StackOf(ModalCategory::ModalPopup), ElementsAre("Modal"));
    EXPECT_TRUE(Look("Screen").top);
    EXPECT_TRUE(Look("Popup").top);
}

class Owner {
  public:
    void Close() { ++closed; }
    // Does nothing on purpose: as an action it only occupies the top of the list.
    void Block() {}
    int closed = 0;
};

class GoBackSystemTest : public ::testing::Test {
  protected:
    // Must come before any use of Actions(), which reads the list from the app context; nothing
    // else in this fixture puts one there.
    GoBackSystemTest() { system.Initialize(); }

    void PressBack() {
        // The queued key counts as pressed only once a frame has run, and the system must execute
        // before the next frame, when the press is over.
        host.input().QueueBackKey();
        host.runFrames(1);
        system.Execute();
    }
    std::vector<GoBackAction>& Actions() { return *contexts.app().goBackActions().Value; }

    engine::ManualClock clock;
    engine::Host host{clock};
    Contexts contexts;
    GoBackSystem system{contexts, host.input()};
};

TEST_F(GoBackSystemTest, TheBackKeyRunsTheNewestActionOnce) {
    Owner below, top;
    PressBack();  // an empty list: nothing
    // Added first and so older; only the entry at the end of the list may run.
    Actions().push_back(GoBackAction::Of<&Owner::Close>(below));
    Actions().push_back(GoBackAction::Of<&Owner::Close>(top));
    PressBack();
    EXPECT_EQ(top.closed, 1);
    EXPECT_EQ(below.closed, 0);

    // A further frame without a key: the action is still registered but must not run again.
    host.runFrames(1);
    system.Execute();
    EXPECT_EQ(top.closed, 1) << "only in a frame in which the key went down";
}

TEST_F(GoBackSystemTest, ABlockerOnTopSwallowsTheKey) {
    Owner popup, screen;
    Actions().push_back(GoBackAction::Of<&Owner::Close>(screen));
    Actions().push_back(GoBackAction::Of<&Owner::Block>(popup));
    // The key is spent on the empty action, and the Close below it is never reached.
    PressBack();
    EXPECT_EQ(screen.closed, 0);
}

}  // namespace
}  // namespace tessera

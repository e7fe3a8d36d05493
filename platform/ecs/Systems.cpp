#include "platform/ecs/Systems.h"

namespace ecs {
namespace {

// Indexed loops: a member may add members to the list it runs in.
template <class T, class Step>
void RunEach(std::vector<T*>& members, Step step) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        step(*members[i]);
    }
}

}  // namespace

void Systems::Register(ISystem& system) {
    if (auto* s = dynamic_cast<IInitializeSystem*>(&system)) {
        initialize_.push_back(s);
    }
    if (auto* s = dynamic_cast<IExecuteSystem*>(&system)) {
        execute_.push_back(s);
    }
    if (auto* s = dynamic_cast<ICleanupSystem*>(&system)) {
        cleanup_.push_back(s);
    }
    if (auto* s = dynamic_cast<ITearDownSystem*>(&system)) {
        tearDown_.push_back(s);
    }
}

void Systems::Initialize() {
    RunEach(initialize_, [](IInitializeSystem& s) { s.Initialize(); });
}

void Systems::Execute() {
    RunEach(execute_, [](IExecuteSystem& s) { s.Execute(); });
}

void Systems::Cleanup() {
    RunEach(cleanup_, [](ICleanupSystem& s) { s.Cleanup(); });
}

void Systems::TearDown() {
    RunEach(tearDown_, [](ITearDownSystem& s) { s.TearDown(); });
}

}  // namespace ecs

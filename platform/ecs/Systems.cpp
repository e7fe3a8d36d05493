#include "platform/ecs/Systems.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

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
    members_.push_back(&system);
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

std::string SystemName(const ISystem& system) {
    if (const auto* group = dynamic_cast<const Systems*>(&system); group != nullptr && !group->name().empty()) {
        return group->name();
    }
    const char* mangled = typeid(system).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : mangled;
    // The namespaces go; template arguments keep theirs.
    const std::size_t qualified = name.rfind("::", name.find('<'));
    return qualified == std::string::npos ? name : name.substr(qualified + 2);
}

}  // namespace ecs

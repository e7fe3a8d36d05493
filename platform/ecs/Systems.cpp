/*
 * Keeps each phase of a group as one flat list of steps and keeps the copies in the groups around
 * it in step. Registering a member appends a block, possibly empty, to all four phases; parents
 * then insert the same steps into their own block for this group and pass the growth further up.
 * Work lists report by step index, so an insertion renews the phase's watches.
 */
#include "platform/ecs/Systems.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace ecs {
namespace {

// Overload resolution prefers the plain functions below for an exact interface type, so this
// template serves the initialize and tear-down phases, whose steps have no list and run in every
// pass.
template <class TSystem>
Work* WorkOf(TSystem& /*system*/) {
    return nullptr;
}
Work* WorkOf(IExecuteSystem& system) { return system.ExecuteWork(); }
Work* WorkOf(ICleanupSystem& system) { return system.CleanupWork(); }

}  // namespace

template <class TSystem>
PhaseSteps<TSystem>::~PhaseSteps() {
    // A list may outlive the phase and must not call a destroyed watcher.
    for (const Step& step : steps_) {
        if (step.work != nullptr) {
            step.work->Unwatch(*this);
        }
    }
}

template <class TSystem>
void PhaseSteps<TSystem>::Gone(const Work& work) noexcept {
    // Blanks steps instead of erasing them, so the indices in memberEnds_, in other watches and in
    // a running pass stay valid. Leaving ready_ keeps RunAll from dereferencing the null system.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].work == &work) {
            steps_[i] = {nullptr, nullptr};
            ready_.Remove(i);
        }
    }
}

template <class TSystem>
void PhaseSteps<TSystem>::Rewatch() {
    ready_.Clear(steps_.size());
    // All unwatching comes first: Unwatch drops every watch this phase has on a list, so in a
    // single loop a list shared by two steps would lose the watch just made for the first.
    for (const Step& step : steps_) {
        if (step.work != nullptr) {
            step.work->Unwatch(*this);
        }
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        if (step.work != nullptr) {
            step.work->Watch(*this, i);
        }
        // Filled reports only the change from empty to one entity, so a list that already has
        // entities must be marked ready here.
        if (step.system != nullptr && (step.work == nullptr || !step.work->empty())) {
            ready_.Add(i);
        }
    }
}

template <class TSystem>
void PhaseSteps<TSystem>::AddMember(std::span<const Step> steps, bool takesPart) {
    // Opens an empty block even for a member without steps, so that block numbers match positions
    // in memberGroups_.
    memberEnds_.push_back(steps_.size());
    Insert(memberEnds_.size() - 1, 0, steps);
    memberCount_ += takesPart ? 1 : 0;
}

template <class TSystem>
std::size_t PhaseSteps<TSystem>::Insert(std::size_t member, std::size_t offset, std::span<const Step> steps) {
    // With memberEnds_ {2, 5}, one step for member 1 at offset 1 goes to index 3 and the ends
    // become {2, 6}. A pass running step 3 moves on to index 4, where that step now lies.
    const std::size_t at = (member == 0 ? 0 : memberEnds_[member - 1]) + offset;
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(at), steps.begin(), steps.end());
    for (std::size_t i = member; i < memberEnds_.size(); ++i) {
        memberEnds_[i] += steps.size();
    }
    if (running_ != nullptr && at <= *running_) {
        *running_ += steps.size();  // inserted before the running step: not run in this pass
    }
    Rewatch();
    return at;
}

// The member definitions are visible only in this source, so they are instantiated here for users
// of the header.
template class PhaseSteps<IInitializeSystem>;
template class PhaseSteps<IExecuteSystem>;
template class PhaseSteps<ICleanupSystem>;
template class PhaseSteps<ITearDownSystem>;

Systems::~Systems() {
    for (Systems* parent : parents_) {
        parent->Forget(*this);
    }
    // Member groups may outlive this one, and those in owned_ are destroyed after this body;
    // neither may call Forget on it then.
    for (Systems* group : memberGroups_) {
        if (group != nullptr) {
            std::erase(group->parents_, this);
        }
    }
}

void Systems::Forget(const Systems& group) noexcept {
    // The entry stays as nullptr because its position is the member's block number.
    for (Systems*& member : memberGroups_) {
        if (member == &group) {
            member = nullptr;
        }
    }
}

void Systems::Register(ISystem& system) {
    Systems* group = dynamic_cast<Systems*>(&system);
    members_.push_back(&system);
    memberGroups_.push_back(group);
    // Linked once even if added twice: MemberGrew already serves every block of the group, so a
    // second link would insert the steps twice.
    if (group != nullptr && std::find(group->parents_.begin(), group->parents_.end(), this) ==
                                group->parents_.end()) {
        group->parents_.push_back(this);
    }
    Join(&Systems::initialize_, system, group);
    Join(&Systems::execute_, system, group);
    Join(&Systems::cleanup_, system, group);
    Join(&Systems::tearDown_, system, group);
}

template <class TSystem>
void Systems::Join(Phase<TSystem> phase, ISystem& member, const Systems* group) {
    PhaseSteps<TSystem>& steps = this->*phase;
    const std::size_t offset = steps.steps().size();
    // Tested first because a group also implements every phase interface; its steps are copied in
    // rather than the group being called as one step. It counts as taking part even while it has
    // none.
    if (group != nullptr) {
        steps.AddMember((group->*phase).steps(), true);
    } else if (auto* system = dynamic_cast<TSystem*>(&member)) {
        const typename PhaseSteps<TSystem>::Step step{system, WorkOf(*system)};
        steps.AddMember({&step, 1}, true);
    } else {
        steps.AddMember({}, false);
    }
    Grew(phase, offset, steps.steps().size() - offset);
}

template <class TSystem>
void Systems::Grew(Phase<TSystem> phase, std::size_t offset, std::size_t count) {
    if (count == 0) {
        return;
    }
    for (Systems* parent : parents_) {
        parent->MemberGrew(*this, phase, offset, count);
    }
}

template <class TSystem>
void Systems::MemberGrew(const Systems& group, Phase<TSystem> phase, std::size_t offset, std::size_t count) {
    const auto inserted = (group.*phase).steps().subspan(offset, count);
    for (std::size_t member = 0; member < memberGroups_.size(); ++member) {
        if (memberGroups_[member] == &group) {
            // If three steps precede the group's block, its offset 2 becomes 5 here, and 5 is what
            // this group's parents are told.
            Grew(phase, (this->*phase).Insert(member, offset, inserted), count);
        }
    }
}

void Systems::Initialize() {
    initialize_.RunAll([](IInitializeSystem& s) { s.Initialize(); });
}

void Systems::Execute() {
    execute_.RunAll([](IExecuteSystem& s) { s.Execute(); });
}

void Systems::Cleanup() {
    cleanup_.RunAll([](ICleanupSystem& s) { s.Cleanup(); });
}

void Systems::TearDown() {
    tearDown_.RunAll([](ITearDownSystem& s) { s.TearDown(); });
}

std::string SystemName(const ISystem& system) {
    if (const auto* group = dynamic_cast<const Systems*>(&system); group != nullptr && !group->name().empty()) {
        return group->name();
    }
    const char* mangled = typeid(system).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // On failure the mangled name stands in for the demangled one.
    std::string name = status == 0 ? demangled.get() : mangled;
    // The namespaces go; template arguments keep theirs.
    const std::size_t qualified = name.rfind("::", name.find('<'));
    // For "a::Foo<b::Bar>" the search runs back from the '<', finds the "::" at 1 and returns
    // "Foo<b::Bar>".
    return qualified == std::string::npos ? name : name.substr(qualified + 2);
}

}  // namespace ecs

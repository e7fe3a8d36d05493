#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ecs/Work.h"

namespace ecs {

struct ISystem {
    virtual ~ISystem() = default;
};
struct IInitializeSystem : virtual ISystem {
    virtual void Initialize() = 0;
};
struct IExecuteSystem : virtual ISystem {
    virtual void Execute() = 0;
    // The entities without which Execute has nothing to do, for a system that has such a list: a
    // group does not call Execute while the list is empty. Asked once, when the system joins a
    // group, so the list must live as long as the system.
    virtual Work* ExecuteWork() { return nullptr; }
};
struct ICleanupSystem : virtual ISystem {
    virtual void Cleanup() = 0;
    // As ExecuteWork, for Cleanup.
    virtual Work* CleanupWork() { return nullptr; }
};
struct ITearDownSystem : virtual ISystem {
    virtual void TearDown() = 0;
};

// A set of step indices, walked in order.
class StepSet {
public:
    // Holds no step, with room for `count`.
    void Clear(std::size_t count) { words_.assign((count + kBits - 1) / kBits, 0); }
    void Add(std::size_t step) noexcept { words_[step / kBits] |= Bit(step); }
    void Remove(std::size_t step) noexcept { words_[step / kBits] &= ~Bit(step); }
    // The first step in the set from `from` on; SIZE_MAX when there is none.
    std::size_t Next(std::size_t from) const noexcept {
        std::size_t word = from / kBits;
        if (word >= words_.size()) {
            return SIZE_MAX;
        }
        std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % kBits));
        while (bits == 0) {
            if (++word == words_.size()) {
                return SIZE_MAX;
            }
            bits = words_[word];
        }
        return word * kBits + static_cast<std::size_t>(std::countr_zero(bits));
    }

private:
    static constexpr std::size_t kBits = 64;
    static std::uint64_t Bit(std::size_t step) noexcept { return std::uint64_t{1} << (step % kBits); }

    std::vector<std::uint64_t> words_;
};

// One phase of a group: the steps of every system below the group that takes part in the phase, in
// the order the nested walk would meet them, so that a pass is one flat loop. The loop visits only the
// steps that may have something to do: those without a list of work, and those whose list was filled
// since the loop last found it empty; the lists tell the phase when they are filled.
template <class TSystem>
class PhaseSteps final : private WorkWatcher {
public:
    struct Step {
        TSystem* system;  // nullptr once its list of work went away: never called
        Work* work;       // see ExecuteWork; nullptr: always called
    };

    PhaseSteps() = default;
    ~PhaseSteps();
    PhaseSteps(const PhaseSteps&) = delete;
    PhaseSteps& operator=(const PhaseSteps&) = delete;

    // Runs run(system) for every step whose work is not empty, in order. A step inserted while the
    // pass runs takes its turn in this pass if it lies behind the running one.
    template <class Run>
    void RunAll(Run run);

    // Appends the steps of a new member of the group.
    void AddMember(std::span<const Step> steps, bool takesPart);
    // Inserts steps into the block of the group's member `member`, at `offset` in that block; the
    // position in the group's own steps.
    std::size_t Insert(std::size_t member, std::size_t offset, std::span<const Step> steps);

    // The group's own members that take part, groups included.
    int memberCount() const noexcept { return memberCount_; }
    std::span<const Step> steps() const noexcept { return steps_; }

private:
    struct Cursor;

    void Filled(std::size_t step) noexcept override { ready_.Add(step); }
    void Gone(const Work& work) noexcept override;
    // Watches every list of work anew and finds the steps that may have work; after the steps moved.
    void Rewatch();

    std::vector<Step> steps_;
    StepSet ready_;  // every step with work is in it
    std::vector<std::size_t> memberEnds_;  // by member: the end of its block in steps_
    int memberCount_ = 0;
    std::size_t* running_ = nullptr;  // the running step's index while a pass runs
};

// An ordered group of systems taking part in the four phases. Each member joins the phases whose step
// it has, in the order of addition; groups nest, and a pass over a group runs the systems of the
// groups below it in the same order. Members may be added while a phase runs, to this group or to
// one below it: a member added behind the running system still runs in that phase.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
public:
    Systems() = default;
    // A group known by its name in listings.
    explicit Systems(std::string name) : name_(std::move(name)) {}
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Adds a system that the group owns.
    template <class T>
    T& Add(std::unique_ptr<T> system) {
        T& added = *system;
        owned_.push_back(std::move(system));
        Register(added);
        return added;
    }
    // Adds a system owned elsewhere; it must outlive the group's use of it.
    Systems& Add(ISystem& system) {
        Register(system);
        return *this;
    }

    void Initialize() final;
    void Execute() final;
    void Cleanup() final;
    void TearDown() final;

    int initializeCount() const noexcept { return initialize_.memberCount(); }
    int executeCount() const noexcept { return execute_.memberCount(); }
    int cleanupCount() const noexcept { return cleanup_.memberCount(); }
    int tearDownCount() const noexcept { return tearDown_.memberCount(); }

    const std::string& name() const noexcept { return name_; }
    // Every member in the order of addition, whichever phases it takes part in.
    std::span<ISystem* const> members() const noexcept { return members_; }

private:
    template <class TSystem>
    using Phase = PhaseSteps<TSystem> Systems::*;

    void Register(ISystem& system);
    // Adds the member's steps to the phase.
    template <class TSystem>
    void Join(Phase<TSystem> phase, ISystem& member, const Systems* group);
    // Tells the groups above that `count` steps were inserted at `offset` into the phase's steps.
    template <class TSystem>
    void Grew(Phase<TSystem> phase, std::size_t offset, std::size_t count);
    // Takes the steps that a member group inserted into its own.
    template <class TSystem>
    void MemberGrew(const Systems& group, Phase<TSystem> phase, std::size_t offset, std::size_t count);
    // A member group that is being destroyed.
    void Forget(const Systems& group) noexcept;

    std::string name_;
    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<ISystem*> members_;
    // The phases' steps copy those of the member groups: every Add to this group or to a group below
    // it updates them, through these links, which a group's destruction takes out of the groups
    // around it.
    std::vector<Systems*> memberGroups_;  // by member: the group it is, else nullptr
    std::vector<Systems*> parents_;       // the groups it is a member of, each once
    PhaseSteps<IInitializeSystem> initialize_;
    PhaseSteps<IExecuteSystem> execute_;
    PhaseSteps<ICleanupSystem> cleanup_;
    PhaseSteps<ITearDownSystem> tearDown_;
};

// A system's name in listings: a group's own name when it has one, else its class name without
// namespaces.
std::string SystemName(const ISystem& system);

template <class TSystem>
struct PhaseSteps<TSystem>::Cursor {
    PhaseSteps& phase;
    std::size_t* outer;
    ~Cursor() { phase.running_ = outer; }
};

template <class TSystem>
template <class Run>
void PhaseSteps<TSystem>::RunAll(Run run) {
    std::size_t i = 0;
    const Cursor cursor{*this, std::exchange(running_, &i)};
    // Indexed: a step may insert steps into the list it runs in.
    for (; (i = ready_.Next(i)) < steps_.size(); ++i) {
        const Step step = steps_[i];
        if (step.work != nullptr && step.work->empty()) {
            ready_.Remove(i);  // emptied since it was filled
        } else {
            run(*step.system);
        }
    }
}

}  // namespace ecs

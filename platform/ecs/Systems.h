#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ecs {

struct ISystem {
    virtual ~ISystem() = default;
};
struct IInitializeSystem : virtual ISystem {
    virtual void Initialize() = 0;
};
struct IExecuteSystem : virtual ISystem {
    virtual void Execute() = 0;
};
struct ICleanupSystem : virtual ISystem {
    virtual void Cleanup() = 0;
};
struct ITearDownSystem : virtual ISystem {
    virtual void TearDown() = 0;
};

// An ordered group of systems taking part in the four phases. Each member joins the phases whose step
// it has, in the order of addition; groups nest. Members may be added while a phase runs: a member
// added behind the running one still runs in that phase.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
public:
    Systems() = default;
    // A group known by its name in listings.
    explicit Systems(std::string name) : name_(std::move(name)) {}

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

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    int initializeCount() const noexcept { return static_cast<int>(initialize_.size()); }
    int executeCount() const noexcept { return static_cast<int>(execute_.size()); }
    int cleanupCount() const noexcept { return static_cast<int>(cleanup_.size()); }
    int tearDownCount() const noexcept { return static_cast<int>(tearDown_.size()); }

    const std::string& name() const noexcept { return name_; }
    // Every member in the order of addition, whichever phases it takes part in.
    std::span<ISystem* const> members() const noexcept { return members_; }

private:
    void Register(ISystem& system);

    std::string name_;
    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<ISystem*> members_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

// A system's name in listings: a group's own name when it has one, else its class name without
// namespaces.
std::string SystemName(const ISystem& system);

}  // namespace ecs

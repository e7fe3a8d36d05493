#pragma once

#include <memory>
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

private:
    void Register(ISystem& system);

    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

}  // namespace ecs

#pragma once

#include <memory>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"

namespace ecs {

// An execute system over the entities its collector gathered since its last turn. At its turn it
// filters them into a batch (retaining each), clears the collector, executes the batch and then
// always releases it, also when Filter or Execute throws. Changes made during Execute are
// collected for the next turn.
template <class TEntity>
class ReactiveSystem : public IExecuteSystem {
public:
    void Execute() final {
        if (collector_->empty()) {
            return;
        }
        BatchGuard guard{*this};
        for (int i = 0; i < collector_->count(); ++i) {
            TEntity* entity = collector_->at(i);
            if (Filter(entity)) {
                entity->Retain(this);
                batch_.push_back(entity);
            }
        }
        collector_->ClearCollectedEntities();
        if (!batch_.empty()) {
            Execute(batch_);
        }
    }

    Work* ExecuteWork() final { return &collector_->work(); }

    const Collector<TEntity>& collector() const noexcept { return *collector_; }

protected:
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector) : collector_(std::move(collector)) {}

    virtual bool Filter(TEntity* entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

private:
    struct BatchGuard {
        ReactiveSystem& system;
        ~BatchGuard() {
            for (TEntity* entity : system.batch_) {
                entity->Release(&system);
            }
            system.batch_.clear();
        }
    };

    std::unique_ptr<Collector<TEntity>> collector_;
    std::vector<TEntity*> batch_;
};

}  // namespace ecs

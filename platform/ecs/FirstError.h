#pragma once

#include <cstddef>
#include <exception>
#include <vector>

namespace ecs {

// Runs a series of steps that must all happen even when one throws; the first error is raised once
// the series is over, so that no listener of a change is left behind.
class FirstError {
public:
    template <class Step>
    void Run(Step&& step) noexcept {
        try {
            step();
        } catch (...) {
            if (!error_) {
                error_ = std::current_exception();
            }
        }
    }
    // Runs the step for every item, also when it throws for some; an indexed loop, so the list may
    // grow meanwhile.
    template <class T, class Step>
    void ForEach(const std::vector<T*>& items, Step step) noexcept {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Run([&] { step(*items[i]); });
        }
    }
    void RethrowIfAny() const {
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

private:
    std::exception_ptr error_;
};

}  // namespace ecs

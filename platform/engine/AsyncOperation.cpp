/*
 * Stores progress and callbacks until completion, which happens once.
 */
#include "platform/engine/AsyncOperation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void AsyncOperation::OnCompleted(Callback callback) {
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

void AsyncOperation::setProgress(float progress) {
    // std::clamp would let a NaN through.
    if (!done_ && !std::isnan(progress)) {
        progress_ = std::clamp(progress, 0.0f, 1.0f);
    }
}

void AsyncOperation::Complete() {
    if (done_) {
        return;
    }
    // Set before the callbacks run, so they see a finished operation and an OnCompleted made
    // inside one runs at once.
    done_ = true;
    progress_ = 1.0f;
    for (Callback& callback : std::exchange(callbacks_, {})) {
        callback(*this);
    }
}

}  // namespace engine

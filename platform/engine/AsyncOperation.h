#pragma once

#include <functional>
#include <vector>

namespace engine {

// Something that finishes later (a scene load, for instance), reporting progress until then.
class AsyncOperation {
  public:
    using Callback = std::function<void(AsyncOperation&)>;

    bool isDone() const { return done_; }
    // 0 to 1; 1 once done.
    float progress() const { return progress_; }
    // Runs `callback` on completion, after those added before; at once when already done.
    void OnCompleted(Callback callback);

    // Producer side. Progress is clamped to [0, 1] and frozen once done; completing twice does nothing.
    void setProgress(float progress);
    void Complete();

  private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<Callback> callbacks_;
};

}  // namespace engine

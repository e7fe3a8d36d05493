#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/BlockPool.h"
#include "platform/tween/Node.h"

namespace tween::detail {

// A timeline of members (tweens and sequences) and callbacks, each placed at a start time.
// Members may be placed until the sequence is first updated, moved or nested.
//
// Moving forward, members and callbacks are visited in the order of their start times (equal
// times in the order they were added); moving backward, in the reverse order. A callback runs
// whenever the play head crosses its time, in either direction. A member's OnComplete runs each
// time it reaches its end moving forward.
class SequenceNode final : public Node {
  public:
    // Its list of members takes its memory from the pool.
    explicit SequenceNode(std::shared_ptr<BlockPool> pool)
        : Node(0.0f), items_(PoolAllocator<Item>(std::move(pool))) {}

    void Append(const std::shared_ptr<Node>& member);
    void Join(const std::shared_ptr<Node>& member);
    void Insert(float time, const std::shared_ptr<Node>& member);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float time, std::function<void()> callback);

  private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Node> member;    // or
        std::function<void()> callback;  // (an interval adds no item)
    };

    bool Accepts(std::string_view operation) const;
    bool Accepts(std::string_view operation, const std::shared_ptr<Node>& member) const;
    void Place(float start, const std::shared_ptr<Node>& member);
    void Add(Item item);

    void Render(float from, float to, bool fromOrigin) override;
    void ResetContent() override;
    void DieMembers(bool silent) override;
    void ForgetMembers() override;

    std::vector<Item, PoolAllocator<Item>> items_;  // sorted by start
    float lastStart_ = 0.0f;   // where Join places
};

}  // namespace tween::detail

/*
 * Runs the manager's list of shared nodes through their life. Track appends a node and hands back
 * a weak reference, Update steps the list front to back, and RemoveEnded then compacts it and lets
 * go of what has ended. Callbacks can reach back into the list in the middle of a loop, so while
 * one runs, entries are only appended or emptied in place.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cstddef>

namespace tween {
Tweens::~Tweens() {
    // A tween's captures may start tweens as they are destroyed; those are dropped in turn.
    while (!running_.empty()) {
        const auto dropped = std::move(running_);
        running_.clear();
    }
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    if (updating_) {
        return;
    }
    {
        const detail::Raised updating(updating_);
        // The count is fixed before stepping, so nodes appended by callbacks wait for the next
        // Update. Indexing stays valid when an append reallocates the vector.
        const std::size_t count = running_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (detail::Node* node = running_[i].get()) {
                node->Step(scaledDt, unscaledDt);
            }
        }
        RemoveEnded();
    }
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto node = MakeNode<detail::IntervalNode>(seconds);
    node->SetOnComplete(std::move(callback));
    node->SetIgnoreTimeScale(ignoreTimeScale);
    return Tween(Track(std::move(node)));
}

Sequence Tweens::NewSequence() { return Sequence(Track(MakeNode<detail::SequenceNode>(pool_))); }

int Tweens::KillTarget(const void* id, bool complete) {
    int killed = 0;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Node* node = running_[i].get();
        if (node != nullptr && node->RunsFor(id)) {
            node->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::weak_ptr<detail::Node> Tweens::Track(std::shared_ptr<detail::Node> node) {
    running_.push_back(node);
    return node;
}

void Tweens::Restart(const std::shared_ptr<detail::Node>& node) {
    if (node == nullptr) {
        return;
    }
    const auto place = std::find(running_.begin(), running_.end(), node);
    if (place == running_.end() || !node->Restart()) {
        return;
    }
    // Emptying the place instead of erasing it keeps the indices of a running loop in Update or
    // KillTarget valid. It must come before push_back, which may invalidate `place`.
    place->reset();
    running_.push_back(node);
}

void Tweens::RemoveEnded() {
    // Ended tweens are destroyed after the list is settled: their captures may start new tweens.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i] == nullptr) {
            continue;
        }
        if (!running_[i]->IsRoot()) {
            ended_.push_back(std::move(running_[i]));
        } else if (kept != i) {
            // With [A, null, B], B moves from index 2 to 1 and the list is cut to two.
            running_[kept++] = std::move(running_[i]);
        } else {
            ++kept;
        }
    }
    running_.resize(kept);
    ended_.clear();
}

}  // namespace tween

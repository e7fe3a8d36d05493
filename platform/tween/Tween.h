#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Node.h"
#include "platform/tween/SequenceNode.h"

namespace tween {

class Sequence;
class Tweens;

// The controls every kind of tween has. A handle is a cheap copy that names one tween. A handle to
// a tween that has ended (completed, killed, or dropped because its target is gone) does nothing,
// and neither do the control calls (Play to Kill) on a tween that belongs to a sequence.
template <class Self>
class Handle {
  public:
    // Not yet completed, killed or dropped.
    bool IsActive() const {
        const auto node = node_.lock();
        return node && node->IsAlive();
    }
    // Active, not paused and not a member of a sequence.
    bool IsPlaying() const {
        const auto node = node_.lock();
        return node && node->IsPlaying();
    }
    // One loop, without the delay.
    float Duration() const {
        const auto node = node_.lock();
        return node ? node->Duration() : 0.0f;
    }

    // Delay and loops are fixed once the tween has been updated or added to a sequence. The delay
    // comes once, before the first loop. Loops count every pass (a Yoyo of 2 goes there and back);
    // a negative count loops endlessly. A zero-duration tween ignores its loops.
    Self& SetDelay(float seconds) {
        return Edit([&](detail::Node& node) { node.SetDelay(seconds); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Edit([&](detail::Node& node) { node.SetLoops(loops, type); });
    }
    // Runs on unscaled instead of scaled time.
    Self& SetUpdate(bool ignoreTimeScale) {
        return Edit([&](detail::Node& node) { node.SetIgnoreTimeScale(ignoreTimeScale); });
    }
    // Ties the tween to a target: `KillTarget(id)` finds it, and once `lifetime` (when given) has
    // expired the tween ends without any callback and never touches its target again.
    Self& SetTarget(const void* id, std::weak_ptr<void> lifetime = {}) {
        return Edit([&](detail::Node& node) { node.SetTarget(id, std::move(lifetime)); });
    }
    // After every change the tween applies.
    Self& OnUpdate(std::function<void()> callback) {
        return Edit([&](detail::Node& node) { node.SetOnUpdate(std::move(callback)); });
    }
    // When it reaches its end; a root then ends.
    Self& OnComplete(std::function<void()> callback) {
        return Edit([&](detail::Node& node) { node.SetOnComplete(std::move(callback)); });
    }
    // When it ends, completed or killed (after OnComplete); members first, then their sequence.
    Self& OnKill(std::function<void()> callback) {
        return Edit([&](detail::Node& node) { node.SetOnKill(std::move(callback)); });
    }

    void Play() {
        Edit([](detail::Node& node) { node.SetPlaying(true); });
    }
    void Pause() {
        Edit([](detail::Node& node) { node.SetPlaying(false); });
    }
    // Moves to `time` (from the end of the delay, over all loops; the delay counts as over) as if
    // played there, running the callbacks it crosses; then plays when `andPlay`, else pauses.
    // Moved to its end, a playing tween completes on its next update. Ignored from a callback of
    // the same tween while it moves.
    void Goto(float time, bool andPlay = false) {
        Edit([&](detail::Node& node) { node.Goto(time, andPlay); });
    }
    // Jumps to the end (endless loops: the end of the current loop), running the callbacks on the
    // way, then OnComplete and OnKill. From a callback of the same tween while it moves, this
    // happens right after that move.
    void Complete() {
        Edit([](detail::Node& node) { node.Complete(); });
    }
    // Ends the tween where it stands (OnKill only), or completes it first.
    void Kill(bool complete = false) {
        Edit([&](detail::Node& node) { node.Kill(complete); });
    }

  protected:
    Handle() = default;
    explicit Handle(std::weak_ptr<detail::Node> node) : node_(std::move(node)) {}

    template <class Action>
    Self& Edit(Action action) {
        if (const auto node = node_.lock()) {
            action(*node);
        }
        return static_cast<Self&>(*this);
    }

  private:
    friend class Sequence;
    friend class Tweens;
    std::weak_ptr<detail::Node> node_;
};

// A value tween or a delayed call.
class Tween : public Handle<Tween> {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);
    Tween& SetEase(EaseFunction ease, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = kDefaultPeriod);
    // The curve is evaluated at the progress, from 0 to 1.
    Tween& SetEase(AnimationCurve curve);
    // The end value is an amount added to the start value. Fixed at the first update.
    Tween& SetRelative(bool relative = true);

  private:
    friend class Tweens;
    explicit Tween(std::weak_ptr<detail::Node> node) : Handle(std::move(node)) {}
};

// A timeline of tweens, sequences and callbacks. Members may be added until the sequence is
// first updated, moved or added to another sequence; a member must not have run or belong to
// another sequence (rejected additions are logged). Members run on the sequence's clock with
// their own delay, loops (endless counts as one) and ease; a member whose target is gone drops
// out silently while the sequence goes on. Killing the sequence kills its members.
//
// Each step visits members and callbacks in the order of their start times (equal times in the
// order they were added), backwards when the play head moves back (Yoyo loops, Goto). A callback
// runs whenever the play head crosses its time, in either direction; a member's OnComplete each
// time it reaches its end going forward. A Restart loop first puts every member back to its start
// value.
class Sequence : public Handle<Sequence> {
  public:
    Sequence() = default;

    // At the end of the sequence.
    template <class H>
    Sequence& Append(const Handle<H>& member) {
        return Build([&](detail::SequenceNode& sequence) { sequence.Append(member.node_.lock()); });
    }
    // At the start of the previous Append, Join, Insert or AppendInterval.
    template <class H>
    Sequence& Join(const Handle<H>& member) {
        return Build([&](detail::SequenceNode& sequence) { sequence.Join(member.node_.lock()); });
    }
    template <class H>
    Sequence& Insert(float time, const Handle<H>& member) {
        return Build([&](detail::SequenceNode& sequence) { sequence.Insert(time, member.node_.lock()); });
    }
    Sequence& AppendInterval(float seconds) {
        return Build([&](detail::SequenceNode& sequence) { sequence.AppendInterval(seconds); });
    }
    Sequence& AppendCallback(std::function<void()> callback) {
        return Build([&](detail::SequenceNode& sequence) { sequence.AppendCallback(std::move(callback)); });
    }
    Sequence& InsertCallback(float time, std::function<void()> callback) {
        return Build(
            [&](detail::SequenceNode& sequence) { sequence.InsertCallback(time, std::move(callback)); });
    }

  private:
    friend class Tweens;
    explicit Sequence(std::weak_ptr<detail::Node> node) : Handle(std::move(node)) {}

    template <class Action>
    Sequence& Build(Action action) {
        return Edit([&](detail::Node& node) { action(static_cast<detail::SequenceNode&>(node)); });
    }
};

}  // namespace tween

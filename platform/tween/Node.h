#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace tween {

// What a tween does at the end of a loop when another follows: start again, or run backwards.
enum class LoopType { Restart, Yoyo };

namespace detail {

// The ease a tween renders with: a built-in one with its parameters, or a custom function.
struct Easing {
    Ease ease = kDefaultEase;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = kDefaultPeriod;
    EaseFunction custom;

    float operator()(float time, float duration) const {
        return custom ? custom(time, duration, overshootOrAmplitude, period)
                      : Evaluate(ease, time, duration, overshootOrAmplitude, period);
    }
};

// Sets a flag for the life of a scope, also when a callback throws.
class Raised {
  public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    bool& flag_;
};

// Where a timeline stands: the loop and the time within that loop.
struct Cursor {
    int loop = 0;
    float time = 0.0f;
    friend bool operator==(Cursor, Cursor) = default;
};

// The timeline of a tween, a sequence or a delayed call: an optional delay, then loops over its
// content (a value, or a sequence's members). A root is driven by the manager; a member by the
// sequence that holds it, which uses the member's delay and loops but not its own play state,
// time scale or control calls.
//
// Callbacks may create, kill or complete any tween. The node checks after each callback whether
// it is still alive and stops at once when it is not. Complete on a root that is moving is done
// right after that move; Goto on a moving root is ignored.
class Node {
  public:
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Timing and relative settings are fixed once the node has been updated, moved or nested.
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetRelative(bool relative);
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
    void SetTarget(const void* id, std::weak_ptr<void> lifetime);
    void SetEasing(Easing easing) { easing_ = std::move(easing); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { onKill_ = std::move(callback); }
    void SetPlaying(bool playing) { playing_ = playing; }

    bool IsAlive() const { return !dead_; }
    bool IsPlaying() const { return !dead_ && !nested_ && playing_; }
    bool IsRoot() const { return !dead_ && !nested_; }
    bool RunsFor(const void* id) const { return id != nullptr && IsRoot() && target_ == id; }
    // One loop, without the delay.
    float Duration() const { return duration_; }

    // Root control; members ignore these.
    void Step(float scaledDt, float unscaledDt);
    void Goto(float time, bool andPlay);
    void Complete();
    void Kill(bool complete);
    // Puts the node back to where it was when made, without applying or calling anything: its
    // delay to come and its start values (and its members') to be taken again when it first runs
    // after the delay; playing. Ignored on a member and on a root that is moving; returns whether
    // it was done.
    bool Restart();

    // Membership of a sequence.
    bool CanNest() const { return !dead_ && !frozen_; }
    void Nest();
    // Delay plus all loops; a member's infinite loops count as one.
    float Span() const;
    // Moves a member to `time` since its place in the sequence (negative: before it).
    void SeekLocal(float time);
    // At its end with its target alive: seeking a later time leaves the member as it is.
    bool RestsAtEnd() const { return AtEnd() && !Expired(); }
    // Puts a started member back to its start state.
    void Reset();
    // Forgets where the node stands and its start values, as if it had never moved.
    void Forget();
    // Ends the node and its members; OnKill runs unless silent or the target is gone.
    void Die(bool silent);

  protected:
    explicit Node(float duration);

    bool IsFrozen() const { return frozen_; }
    bool IsRelative() const { return relative_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    // The eased progress at `time` within a loop; 1 for a zero-duration node.
    float Progress(float time) const { return duration_ > 0.0f ? easing_(time, duration_) : 1.0f; }
    // Runs `callback` unless the node is dead or its target is gone (then it dies silently).
    // Returns whether the node is still alive afterwards.
    bool Fire(std::function<void()>& callback);

    // Takes the start values, on the first move.
    virtual void Begin() {}
    // Moves the content within one loop from `from` to `to`; `fromOrigin`: nothing at `from` has
    // been applied yet.
    virtual void Render(float from, float to, bool fromOrigin) = 0;
    // Shows the start state again.
    virtual void ResetContent() = 0;
    virtual void DieMembers(bool /*silent*/) {}
    virtual void ForgetMembers() {}

  private:
    bool Expired() const { return hasLifetime_ && lifetime_.expired(); }
    void MoveTo(Cursor to);
    void PlayForward(Cursor from, bool fromOrigin, Cursor to);
    float ContentTime(Cursor at) const;
    Cursor Advanced(float dt) const;
    Cursor At(float time) const;
    Cursor End() const {
        if (duration_ <= 0.0f) {
            return {};
        }
        if (loops_ < 0) {
            return {fresh_ ? 0 : at_.loop, duration_};
        }
        return {loops_ - 1, duration_};
    }
    // Has moved to the end of its last loop; a node without duration, once it has moved at all.
    bool AtEnd() const { return !fresh_ && (duration_ <= 0.0f || (loops_ >= 0 && at_ == End())); }
    void Finish();
    void CompleteIfRequested();

    // Read on every step first, the rest after.
    float duration_;
    float delayLeft_ = 0.0f;
    int loops_ = 1;  // -1: endless
    LoopType loopType_ = LoopType::Restart;
    Cursor at_;
    bool fresh_ = true;    // nothing applied since creation or the last reset
    bool begun_ = false;   // start values taken
    bool frozen_ = false;  // settings fixed
    bool nested_ = false;
    bool dead_ = false;
    bool busy_ = false;  // a root operation is moving it
    bool completeRequested_ = false;
    bool playing_ = true;
    bool ignoreTimeScale_ = false;
    bool hasLifetime_ = false;
    bool relative_ = false;
    Easing easing_;
    std::function<void()> onUpdate_;

    float delay_ = 0.0f;
    const void* target_ = nullptr;
    std::weak_ptr<void> lifetime_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
};

}  // namespace detail
}  // namespace tween

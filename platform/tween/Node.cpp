/*
 * Moves a node along its timeline: a delay, then loops over content that a subclass renders. Step,
 * Goto and Complete drive a root and SeekLocal drives a member; they turn a time into a Cursor,
 * and MoveTo takes the start values on the first move, renders the way there and runs OnUpdate.
 * While fresh_ is set the node counts as standing at the start of loop 0, whatever at_ holds.
 * While busy_ is set, Goto and Restart are refused and Complete waits for the move to end. A
 * callback can kill the node, so Fire reports whether it survived.
 */
#include "platform/tween/Node.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/log/Logging.h"

namespace tween::detail {
namespace {

// Loops crossed in one move beyond this many are skipped in pairs (the content looks the same
// after two loops); only their callbacks are lost.
constexpr int kMaxLoopsPerMove = 64;

// Negative, NaN and infinite times count as 0.
float Seconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// Past the cap only odd or even is kept, since that sets the direction of a Yoyo loop: 100 loops
// become 64 and 101 become 65. This also keeps the cast to int in range.
int CappedLoops(double loops) {
    if (loops <= kMaxLoopsPerMove) {
        return static_cast<int>(loops);
    }
    return kMaxLoopsPerMove + (std::fmod(loops, 2.0) >= 1.0 ? 1 : 0);
}

void RejectSetting(const char* setting) {
    logging::GetLogger("tween").Error("{} ignored: the tween has already run or belongs to a sequence",
                                      setting);
}

// An expired pointer is not empty: it still refers to a control block, which owner_before can tell
// from none. A target that is already gone thus ends the tween instead of counting as no lifetime.
bool IsEmpty(const std::weak_ptr<void>& lifetime) {
    const std::weak_ptr<void> none;
    return !lifetime.owner_before(none) && !none.owner_before(lifetime);
}

// Calls `callback` even if it replaces itself while it runs.
void Invoke(std::function<void()>& callback) {
    // Running from a local keeps the closure alive if it assigns a new callback to its own slot.
    // The slot is empty meanwhile, so a nested Fire of it does nothing.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    if (!callback) {
        callback = std::move(running);
    }
}

}  // namespace

Node::Node(float duration) : duration_(Seconds(duration)) {}

void Node::SetDelay(float seconds) {
    if (frozen_) {
        RejectSetting("SetDelay");
        return;
    }
    delay_ = Seconds(seconds);
    // Step counts delayLeft_ down; delay_ stays whole for Restart, Span and SeekLocal.
    delayLeft_ = delay_;
}

void Node::SetLoops(int loops, LoopType type) {
    if (frozen_) {
        RejectSetting("SetLoops");
        return;
    }
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void Node::SetRelative(bool relative) {
    if (frozen_) {
        RejectSetting("SetRelative");
        return;
    }
    relative_ = relative;
}

void Node::SetTarget(const void* id, std::weak_ptr<void> lifetime) {
    target_ = id;
    // Must come before the move below, which empties the parameter.
    hasLifetime_ = !IsEmpty(lifetime);
    lifetime_ = std::move(lifetime);
}

void Node::Step(float scaledDt, float unscaledDt) {
    if (!IsRoot()) {
        return;
    }
    // Tested before playing_, so a paused tween also ends when its target is gone.
    if (Expired()) {
        Die(true);
        return;
    }
    if (!playing_) {
        return;
    }
    float dt = Seconds(ignoreTimeScale_ ? unscaledDt : scaledDt);
    frozen_ = true;
    if (delayLeft_ > dt) {
        delayLeft_ -= dt;
        return;
    }
    // What the delay does not use goes to the content: with 0.3 left and a dt of 0.5, it moves by
    // 0.2.
    dt -= delayLeft_;
    delayLeft_ = 0.0f;
    {
        // The flag must drop before CompleteIfRequested, or Complete would only record the request
        // again.
        const Raised busy(busy_);
        MoveTo(Advanced(dt));
        if (!dead_ && !completeRequested_ && AtEnd()) {
            Finish();
        }
    }
    CompleteIfRequested();
}

// Reaching the end here does not run OnComplete; if the node plays on, the next Step finds it at
// its end and finishes it.
void Node::Goto(float time, bool andPlay) {
    if (!IsRoot() || busy_) {
        return;
    }
    if (Expired()) {
        Die(true);
        return;
    }
    frozen_ = true;
    delayLeft_ = 0.0f;
    {
        const Raised busy(busy_);
        MoveTo(At(time));
    }
    playing_ = andPlay;
    CompleteIfRequested();
}

void Node::Complete() {
    if (!IsRoot()) {
        return;
    }
    if (busy_) {
        completeRequested_ = true;
        return;
    }
    if (Expired()) {
        Die(true);
        return;
    }
    frozen_ = true;
    delayLeft_ = 0.0f;
    const Raised busy(busy_);
    // For endless loops this is the end of the current loop, so Finish is called without asking
    // AtEnd.
    MoveTo(End());
    if (!dead_) {
        Finish();
    }
}

void Node::Kill(bool complete) {
    if (!IsRoot()) {
        return;
    }
    if (complete) {
        Complete();
    } else {
        Die(false);
    }
}

bool Node::Restart() {
    if (!IsRoot() || busy_) {
        return false;
    }
    delayLeft_ = delay_;
    playing_ = true;
    Forget();
    return true;
}

void Node::Nest() {
    nested_ = true;
    frozen_ = true;
    if (loops_ < 0) {
        loops_ = 1;
    }
}

float Node::Span() const {
    const int loops = loops_ < 0 ? 1 : loops_;
    return delay_ + duration_ * static_cast<float>(loops);
}

void Node::SeekLocal(float time) {
    if (dead_) {
        return;
    }
    if (Expired()) {
        Die(true);
        return;
    }
    if (time < delay_) {
        Reset();
        return;
    }
    // OnComplete runs on arrival only, not on further seeks while the member stays at its end.
    const bool wasAtEnd = AtEnd();
    MoveTo(At(time - delay_));
    if (!dead_ && !wasAtEnd && AtEnd()) {
        Fire(onComplete_);
    }
}

void Node::Reset() {
    if (dead_ || fresh_) {
        return;
    }
    if (Expired()) {
        Die(true);
        return;
    }
    ResetContent();
    // begun_ stays set, so a replay uses the same start values; only Forget has them taken again.
    fresh_ = true;
    Fire(onUpdate_);
}

void Node::Forget() {
    at_ = {};
    fresh_ = true;
    begun_ = false;
    ForgetMembers();
}

void Node::Die(bool silent) {
    if (dead_) {
        return;
    }
    // Set before any callback runs, so a Kill from within OnKill returns at once.
    dead_ = true;
    silent = silent || Expired();
    DieMembers(silent);
    if (!silent && onKill_) {
        Invoke(onKill_);
    }
}

bool Node::Fire(std::function<void()>& callback) {
    if (dead_) {
        return false;
    }
    if (!callback) {
        return true;
    }
    if (Expired()) {
        Die(true);
        return false;
    }
    Invoke(callback);
    return !dead_;
}

void Node::MoveTo(Cursor to) {
    if (!begun_) {
        begun_ = true;
        Begin();
        if (dead_) {
            return;
        }
    }
    if (!fresh_ && to.loop == at_.loop && to.time >= at_.time) {
        // On within the loop it stands in: nothing to reset and no loop to cross.
        if (to.time > at_.time) {
            Render(ContentTime(at_), ContentTime(to), false);
            if (!dead_) {
                at_.time = to.time;
                Fire(onUpdate_);
            }
        }
        return;
    }
    const bool fromOrigin = fresh_;
    const Cursor from = fresh_ ? Cursor{} : at_;
    fresh_ = false;
    const bool backward = to.loop < from.loop || (to.loop == from.loop && to.time < from.time);
    if (!backward) {
        PlayForward(from, fromOrigin, to);
    } else if (to.loop == from.loop) {
        Render(ContentTime(from), ContentTime(to), false);
    } else {
        // An earlier loop is reached by replay: going from loop 3 to loop 1 resets the content,
        // then plays loop 0 and loop 1 up to the target.
        ResetContent();
        PlayForward(Cursor{}, true, to);
    }
    if (dead_) {
        return;
    }
    // Endless loops keep only odd or even, so loop 7 is stored as 1 and the count cannot overflow.
    at_ = loops_ < 0 ? Cursor{to.loop & 1, to.time} : to;
    Fire(onUpdate_);
}

void Node::PlayForward(Cursor from, bool fromOrigin, Cursor to) {
    const int excess = to.loop - from.loop - kMaxLoopsPerMove;
    if (excess > 0) {
        // From loop 0 to 101 the excess is 37, so 36 loops are dropped and play starts in loop 36.
        // An even number keeps the Yoyo direction.
        from.loop += excess / 2 * 2;
    }
    for (int loop = from.loop;; ++loop) {
        const bool first = loop == from.loop;
        const bool last = loop == to.loop;
        if (!first && loopType_ == LoopType::Restart) {
            ResetContent();
            fromOrigin = true;
        }
        const Cursor start{loop, first ? from.time : 0.0f};
        const Cursor stop{loop, last ? to.time : duration_};
        Render(ContentTime(start), ContentTime(stop), fromOrigin);
        if (dead_ || last) {
            return;
        }
        fromOrigin = false;
    }
}

float Node::ContentTime(Cursor at) const {
    return loopType_ == LoopType::Yoyo && (at.loop & 1) != 0 ? duration_ - at.time : at.time;
}

Cursor Node::Advanced(float dt) const {
    if (duration_ <= 0.0f) {
        return {};
    }
    const Cursor from = fresh_ ? Cursor{} : at_;
    const double time = static_cast<double>(from.time) + dt;
    if (time <= duration_) {
        return {from.loop, static_cast<float>(time)};
    }
    // An exact hit stays at the end of its loop: with a duration of 2, time 4 gives 1 crossed and
    // rest 2, while time 5 gives 2 crossed and rest 1.
    const double crossed = std::ceil(time / duration_) - 1.0;
    const float rest = std::clamp(static_cast<float>(time - crossed * duration_), 0.0f, duration_);
    if (loops_ < 0) {
        return {from.loop + CappedLoops(crossed), rest};
    }
    // Compared as a double, before the cast, so a huge count cannot overflow int.
    if (from.loop + crossed > loops_ - 1) {
        return End();
    }
    return {from.loop + static_cast<int>(crossed), rest};
}

Cursor Node::At(float time) const {
    if (duration_ <= 0.0f) {
        return {};
    }
    const double clamped = std::isnan(time) ? 0.0 : std::clamp(time, 0.0f, FLT_MAX);
    if (loops_ >= 0 && clamped >= static_cast<double>(duration_) * loops_) {
        return End();
    }
    // Unlike in Advanced, an exact hit opens the next loop: with a duration of 2, time 4 gives
    // loop 2 at 0.
    const double whole = std::floor(clamped / duration_);
    const float rest = std::clamp(static_cast<float>(clamped - whole * duration_), 0.0f, duration_);
    if (loops_ < 0) {
        return {CappedLoops(whole), rest};
    }
    return {std::min(static_cast<int>(whole), loops_ - 1), rest};
}

void Node::Finish() {
    if (Fire(onComplete_)) {
        Die(false);
    }
}

void Node::CompleteIfRequested() {
    if (completeRequested_ && !dead_) {
        completeRequested_ = false;
        Complete();
    }
}

}  // namespace tween::detail

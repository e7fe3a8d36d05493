/*
 * Builds a timeline of members and callbacks and plays it. Both pass through Accepts and then Add,
 * which keeps items_ sorted and stretches the duration to fit. Once the sequence has moved or been
 * nested nothing more is accepted, so items_ cannot change while Render walks it. Render turns a
 * move of the play head into seeks on the members it has reached and runs the callbacks it
 * crosses.
 */
#include "platform/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Logging.h"

namespace tween::detail {
namespace {

float TimeOrZero(float time) { return std::isfinite(time) && time > 0.0f ? time : 0.0f; }

const logging::Logger& Log() { return logging::GetLogger("tween.Sequence"); }

}  // namespace

void SequenceNode::Append(const std::shared_ptr<Node>& member) {
    if (Accepts("Append", member)) {
        Place(Duration(), member);
    }
}

void SequenceNode::Join(const std::shared_ptr<Node>& member) {
    if (Accepts("Join", member)) {
        Place(lastStart_, member);
    }
}

void SequenceNode::Insert(float time, const std::shared_ptr<Node>& member) {
    if (Accepts("Insert", member)) {
        Place(TimeOrZero(time), member);
    }
}

void SequenceNode::AppendInterval(float seconds) {
    if (Accepts("AppendInterval")) {
        // A Join after the interval starts along with it: at duration 2, an interval of 1 puts the
        // Join at 2 and the next Append at 3.
        lastStart_ = Duration();
        SetDuration(Duration() + TimeOrZero(seconds));
    }
}

void SequenceNode::AppendCallback(std::function<void()> callback) {
    if (Accepts("AppendCallback")) {
        // lastStart_ is left alone, so a later Join still lines up with the last member or
        // interval.
        Add({Duration(), nullptr, std::move(callback)});
    }
}

void SequenceNode::InsertCallback(float time, std::function<void()> callback) {
    if (Accepts("InsertCallback")) {
        Add({TimeOrZero(time), nullptr, std::move(callback)});
    }
}

bool SequenceNode::Accepts(std::string_view operation) const {
    if (!IsAlive()) {
        return false;
    }
    if (IsFrozen()) {
        Log().Error("{} ignored: the sequence has already run or belongs to another sequence", operation);
        return false;
    }
    return true;
}

bool SequenceNode::Accepts(std::string_view operation, const std::shared_ptr<Node>& member) const {
    if (!Accepts(operation) || !member || !member->IsAlive()) {
        return false;
    }
    // CanNest would let an unfrozen sequence through, and one that held itself would recurse
    // without end when walking its members.
    if (member.get() == this) {
        Log().Error("{} ignored: a sequence cannot hold itself", operation);
        return false;
    }
    if (!member->CanNest()) {
        Log().Error("{} ignored: the tween has already run or belongs to a sequence", operation);
        return false;
    }
    return true;
}

void SequenceNode::Place(float start, const std::shared_ptr<Node>& member) {
    // Nesting fixes the member's delay and loops, so the span that Add measures stays true.
    member->Nest();
    lastStart_ = start;
    Add({start, member, nullptr});
}

void SequenceNode::Add(Item item) {
    const float end = item.start + (item.member ? item.member->Span() : 0.0f);
    SetDuration(std::max(Duration(), end));
    // upper_bound lands behind equal starts, which keeps them in the order they were added.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](float start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
}

void SequenceNode::Render(float from, float to, bool fromOrigin) {
    // Forward covers callbacks after `from` up to and including `to`; backward covers those from
    // `to` up to but not including `from`. Moving 1 to 2 runs the one at 2, and moving back runs
    // the one at 1. From the origin, a callback at 0 runs too, even when `to` is 0.
    if (fromOrigin || to > from) {
        for (Item& item : items_) {
            if (item.start > to) {
                return;
            }
            if (item.member) {
                if (!item.member->RestsAtEnd()) {
                    item.member->SeekLocal(to - item.start);
                }
            } else if (fromOrigin || item.start > from) {
                Fire(item.callback);
            }
            if (!IsAlive()) {
                return;
            }
        }
        return;
    }
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        if (item->start > from) {
            continue;
        }
        if (item->member) {
            // Negative when the member starts after `to`, which makes SeekLocal reset it.
            item->member->SeekLocal(to - item->start);
        } else if (item->start >= to && item->start < from) {
            Fire(item->callback);
        }
        if (!IsAlive()) {
            return;
        }
    }
}

void SequenceNode::ResetContent() {
    // Last to first, so where members change the same value, the earliest one's start state is
    // written last and stays.
    for (auto item = items_.rbegin(); item != items_.rend() && IsAlive(); ++item) {
        if (item->member) {
            item->member->Reset();
        }
    }
}

void SequenceNode::DieMembers(bool silent) {
    for (Item& item : items_) {
        if (item.member) {
            item.member->Die(silent);
        }
    }
}

void SequenceNode::ForgetMembers() {
    for (Item& item : items_) {
        if (item.member) {
            item.member->Forget();
        }
    }
}

}  // namespace tween::detail

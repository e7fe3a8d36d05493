/*
 * Keeps input in two halves: the Queue methods fill the one for the next frame, and BeginFrame
 * makes it the current one, then replays its pointer events to work out the pointer's state.
 */
#include "platform/engine/Input.h"

namespace engine {

void Input::QueuePointerDown(math::Vector2 position) {
    queued_.push_back({PointerEventType::Down, position});
}
void Input::QueuePointerUp(math::Vector2 position) { queued_.push_back({PointerEventType::Up, position}); }
void Input::QueuePointerMove(math::Vector2 position) {
    queued_.push_back({PointerEventType::Move, position});
}
void Input::QueueBackKey() { backKeyQueued_ = true; }
void Input::QueueKeyDown(KeyCode key) { keysQueued_.set(static_cast<std::size_t>(key)); }

void Input::QueueText(std::string_view text) { textQueued_.append(text); }

void Input::BeginFrame() {
    // The swap leaves the previous frame's events in queued_, so the clear must follow it; both
    // buffers keep being reused.
    events_.swap(queued_);
    queued_.clear();
    backKeyDown_ = backKeyQueued_;
    backKeyQueued_ = false;
    keysDown_ = keysQueued_;
    keysQueued_.reset();
    typedText_.swap(textQueued_);
    textQueued_.clear();
    wentDown_ = false;
    wentUp_ = false;
    // pointerDown_ and position_ carry over from earlier frames, so a held pointer stays down
    // without new events. A down and an up in one frame set both went-flags and leave pointerDown_
    // false.
    for (const PointerEvent& event : events_) {
        position_ = event.position;
        if (event.type == PointerEventType::Down) {
            pointerDown_ = true;
            wentDown_ = true;
        } else if (event.type == PointerEventType::Up) {
            pointerDown_ = false;
            wentUp_ = true;
        }
    }
}

}  // namespace engine

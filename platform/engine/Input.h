#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

enum class PointerEventType { Down, Up, Move };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    math::Vector2 position;  // screen pixels
    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

// One pointer and the back key. Tests queue events; the host delivers them at the start of the
// next frame (BeginFrame), and the "went down / went up" readings hold for that frame only.
class Input {
  public:
    void QueuePointerDown(math::Vector2 position);
    void QueuePointerUp(math::Vector2 position);
    void QueuePointerMove(math::Vector2 position);
    void QueueBackKey();

    bool isPointerDown() const { return pointerDown_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    math::Vector2 pointerPosition() const { return position_; }
    bool backKeyWentDown() const { return backKeyDown_; }
    // This frame's pointer events in the order they were queued.
    std::span<const PointerEvent> pointerEvents() const { return events_; }

    void BeginFrame();

  private:
    std::vector<PointerEvent> queued_;
    bool backKeyQueued_ = false;

    std::vector<PointerEvent> events_;
    bool pointerDown_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool backKeyDown_ = false;
    math::Vector2 position_;
};

}  // namespace engine

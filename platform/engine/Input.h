#pragma once

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

enum class PointerEventType { Down, Up, Move };

// The keys of a keyboard that the game reads.
enum class KeyCode { Space, Count };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    math::Vector2 position;  // screen pixels
    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

// One pointer, the back key and the keys of KeyCode. Tests queue events; the host delivers them at the start of the
// next frame (BeginFrame), and the "went down / went up" readings hold for that frame only.
class Input {
  public:
    void QueuePointerDown(math::Vector2 position);
    void QueuePointerUp(math::Vector2 position);
    void QueuePointerMove(math::Vector2 position);
    void QueueBackKey();
    void QueueKeyDown(KeyCode key);
    // Text typed on the keyboard, delivered to the focused text field.
    void QueueText(std::string_view text);

    bool isPointerDown() const { return pointerDown_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    math::Vector2 pointerPosition() const { return position_; }
    bool backKeyWentDown() const { return backKeyDown_; }
    // The key went down this frame.
    bool GetKeyDown(KeyCode key) const { return keysDown_.test(static_cast<std::size_t>(key)); }
    // This frame's pointer events in the order they were queued.
    std::span<const PointerEvent> pointerEvents() const { return events_; }
    // The text typed this frame, in the order it was queued.
    const std::string& typedText() const { return typedText_; }

    void BeginFrame();

  private:
    std::vector<PointerEvent> queued_;
    bool backKeyQueued_ = false;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysQueued_;
    std::string textQueued_;

    std::vector<PointerEvent> events_;
    bool pointerDown_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool backKeyDown_ = false;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysDown_;
    math::Vector2 position_;
    std::string typedText_;
};

}  // namespace engine

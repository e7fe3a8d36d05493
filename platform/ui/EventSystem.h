#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class SceneObject;
}

namespace ui {

// Turns the host's pointer events into UI callbacks, as on a touch screen. Each frame, when its
// Update runs, it takes that frame's pointer events (engine::Input) in order; add it before
// every other behaviour so that it runs first in the frame's behaviour step. One per host.
//
// The target of an event is the object of the topmost graphic under the pointer
// (FindTopmostGraphic), unless a canvas group above that graphic is not interactable: then the
// pointer is caught but nothing hears it. A kind of event goes to the nearest object, from the
// target up through its parents, with a live component implementing that kind's handler, and to
// every such component on that object, in the order they were added.
//   down      the pressed object is the one that handled the down, else the nearest click
//             handler; the drag object is the nearest drag handler (IDragHandler).
//   move      once the pointer is dragThreshold pixels or more from where it went down: begin
//             drag to the drag object, then drag on this and every later move. When the drag
//             begins and the pressed object is another one, it gets its up now and no click.
//   up        up to the pressed object; click to it when the nearest click handler of the
//             target is that same object; end drag to the drag object when dragging.
//   exit      the objects under the pointer (the target and its parents) are tracked from the
//             down on; each one that is no longer among them after a move gets an exit, and after
//             the up every one does (deepest first).
// A down while pressed ends the earlier press (up, end drag, exits; no click). Moves and ups
// without a press are ignored. A handler may destroy the event system's object: the event being
// handled still reaches its handlers, the frame's later events are dropped.
class EventSystem : public engine::Behaviour {
  public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    float dragThreshold() const { return dragThreshold_; }
    // In pixels; a negative value counts as 0.
    void setDragThreshold(float pixels);

    // The back key went down this frame.
    bool backKeyWentDown() const;

  protected:
    void Update() override;

  private:
    using ObjectRef = engine::WeakRef<engine::SceneObject>;
    struct Press {
        ObjectRef pressed;
        ObjectRef dragged;
        math::Vector2 pressPosition;
        math::Vector2 lastPosition;
        bool dragging = false;
        bool clickable = true;
    };

    void Down(math::Vector2 position);
    void Move(math::Vector2 position);
    void Up(math::Vector2 position, bool mayClick);
    ObjectRef TargetAt(math::Vector2 position);
    // Makes the target and its parents the hovered objects; returns those no longer among them.
    std::vector<ObjectRef> Hover(engine::SceneObject* target);
    PointerEventData DataAt(math::Vector2 position, math::Vector2 delta) const;

    float dragThreshold_ = kDefaultDragThreshold;
    std::optional<Press> press_;
    std::vector<ObjectRef> hovered_;  // deepest first
};

}  // namespace ui

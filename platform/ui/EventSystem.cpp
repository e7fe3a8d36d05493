/*
 * The frame's pointer events go through Update to Down, Move and Up, which share one optional
 * press and the list of hovered objects. Each of the three finds its targets and updates that
 * shared state first, then works from local copies while it calls handlers. TargetAt picks the
 * object hit, FindHandler climbs from it to an object that listens, and Send makes the calls.
 * Empty references and null objects pass through these helpers as "nobody", so callers need no
 * checks of their own.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Raycaster.h"

namespace ui {
namespace {

using ObjectRef = engine::WeakRef<engine::SceneObject>;

ObjectRef RefTo(engine::SceneObject* object) { return object ? ObjectRef(*object) : ObjectRef(); }

// Behaviours carry their own enabled state and are asked for it; any other component counts as
// live while its object is active in the hierarchy.
bool IsLive(const engine::Component& component) {
    if (const auto* behaviour = dynamic_cast<const engine::Behaviour*>(&component)) {
        return behaviour->isActiveAndEnabled();
    }
    return component.sceneObject().activeInHierarchy();
}

template <class Handler>
std::vector<std::pair<engine::Component*, Handler*>> HandlersOn(const engine::SceneObject& object) {
    std::vector<std::pair<engine::Component*, Handler*>> handlers;
    for (engine::Component* component : object.GetComponents<engine::Component>()) {
        // The handler interfaces do not derive from Component, so this casts across to another
        // base of the same object and gives null when the component does not implement the kind.
        if (auto* handler = dynamic_cast<Handler*>(component); handler != nullptr && IsLive(*component)) {
            handlers.emplace_back(component, handler);
        }
    }
    return handlers;
}

// The object itself or its nearest ancestor with a live handler of the kind.
template <class Handler>
engine::SceneObject* FindHandler(engine::SceneObject* object) {
    for (engine::Transform* at = object ? &object->transform() : nullptr; at != nullptr; at = at->parent()) {
        if (!HandlersOn<Handler>(at->sceneObject()).empty()) {
            return &at->sceneObject();
        }
    }
    return nullptr;
}

// Calls every live handler of the kind on the object; an exception from one is logged and the
// others still run. Stops when a handler destroys the object.
template <class Handler>
void Send(engine::SceneObject* object, void (Handler::*callback)(const PointerEventData&),
          const PointerEventData& data) {
    if (object == nullptr) {
        return;
    }
    // Taken before the first call, because the raw pointer says nothing about whether the object
    // still exists once a handler has run.
    const ObjectRef alive(*object);
    engine::Console& console = object->host().console();
    const auto handlers = HandlersOn<Handler>(*object);
    for (const auto& [component, handler] : handlers) {
        if (!alive) {
            break;
        }
        // Checked again because an earlier handler in this loop may have disabled this component
        // or deactivated the object since the list was built.
        if (IsLive(*component)) {
            engine::RunLogged(console, "pointer handler on '" + object->name() + "'",
                              [&, handler = handler] { (handler->*callback)(data); });
        }
    }
}

void SendExits(const std::vector<ObjectRef>& left, const PointerEventData& data) {
    // An object destroyed since it was hovered gives null here, which Send ignores.
    for (const ObjectRef& object : left) {
        Send(object.get(), &IPointerExitHandler::OnPointerExit, data);
    }
}

}  // namespace

// At 0 the first move to a different position already begins a drag, since Move drops those that
// stay in place.
void EventSystem::setDragThreshold(float pixels) { dragThreshold_ = std::max(pixels, 0.0f); }

bool EventSystem::backKeyWentDown() const { return sceneObject().host().input().backKeyWentDown(); }

void EventSystem::Update() {
    // A handler may destroy this event system; each step below touches it only before it sends.
    const engine::WeakRef<EventSystem> alive(*this);
    for (const engine::PointerEvent& event : sceneObject().host().input().pointerEvents()) {
        if (!alive) {
            return;
        }
        switch (event.type) {
            case engine::PointerEventType::Down:
                // A second down without an up closes the old press at its last known position, so
                // the handlers get a delta of zero.
                if (press_) {
                    Up(press_->lastPosition, false);
                }
                // The up just sent may have run a handler that destroyed this event system.
                if (alive) {
                    Down(event.position);
                }
                break;
            case engine::PointerEventType::Move:
                Move(event.position);
                break;
            case engine::PointerEventType::Up:
                Up(event.position, true);
                break;
        }
    }
}

// Reads the press as it stands at the call, so the result depends on whether the caller has
// already updated the dragging flag.
PointerEventData EventSystem::DataAt(math::Vector2 position, math::Vector2 delta) const {
    return {position, delta, press_ ? press_->pressPosition : position, press_ && press_->dragging};
}

EventSystem::ObjectRef EventSystem::TargetAt(math::Vector2 position) {
    Graphic* hit = FindTopmostGraphic(sceneObject().host(), position);
    // The search is not continued below a graphic that is not interactable; the empty result means
    // that nothing is hovered, pressed or dragged.
    if (hit == nullptr || !CanvasGroup::InteractableInHierarchy(hit->sceneObject())) {
        return {};
    }
    return ObjectRef(hit->sceneObject());
}

std::vector<EventSystem::ObjectRef> EventSystem::Hover(engine::SceneObject* target) {
    std::vector<ObjectRef> now;
    for (engine::Transform* at = target ? &target->transform() : nullptr; at != nullptr; at = at->parent()) {
        now.emplace_back(at->sceneObject());
    }
    // The new chain is copied rather than moved, since the filter below still compares against it.
    // Going from an icon in a button in a panel to a label in the same panel returns the icon,
    // then the button; the panel stays hovered.
    std::vector<ObjectRef> left = std::exchange(hovered_, now);
    std::erase_if(left, [&now](const ObjectRef& before) {
        return std::any_of(now.begin(), now.end(),
                           [&before](const ObjectRef& kept) { return kept.get() == before.get(); });
    });
    return left;
}

void EventSystem::Down(math::Vector2 position) {
    // The press must exist before the handlers are looked up, because the results are stored in
    // it.
    press_ = Press{{}, {}, position, position};
    const PointerEventData data = DataAt(position, {});
    const ObjectRef target = TargetAt(position);
    const std::vector<ObjectRef> left = Hover(target.get());
    engine::SceneObject* downHandler = FindHandler<IPointerDownHandler>(target.get());
    // The fallback lets an object that only handles clicks own the press. It gets no down call, as
    // downHandler is null then.
    press_->pressed = RefTo(downHandler ? downHandler : FindHandler<IPointerClickHandler>(target.get()));
    press_->dragged = RefTo(FindHandler<IDragHandler>(target.get()));
    SendExits(left, data);
    Send(downHandler, &IPointerDownHandler::OnPointerDown, data);
}

void EventSystem::Move(math::Vector2 position) {
    if (!press_ || position == press_->lastPosition) {
        return;
    }
    const math::Vector2 delta = position - press_->lastPosition;
    press_->lastPosition = position;
    // Built before the dragging flag changes, so the exits of the move that begins a drag still
    // report no dragging.
    const PointerEventData hoverData = DataAt(position, delta);
    const std::vector<ObjectRef> left = Hover(TargetAt(position).get());
    const bool hasDragTarget = static_cast<bool>(press_->dragged);
    // Measured in a straight line from the press position, not along the path. With a threshold of
    // 10, a press at (100, 100) moved to (106, 108) is off by (6, 8), a length of 10, and begins
    // the drag.
    const bool begins = hasDragTarget && !press_->dragging &&
                        (position - press_->pressPosition).magnitude() >= dragThreshold_;
    // Once set, the flag stays for the rest of the press, even when the pointer comes back within
    // the threshold.
    press_->dragging = press_->dragging || begins;
    const bool drags = hasDragTarget && press_->dragging;
    ObjectRef released;
    // An object that is both pressed and dragged keeps its press, and can still be clicked at the
    // up after a drag. On later moves of a drag that released its press, the exchange yields an
    // empty reference and no second up is sent.
    if (drags && press_->pressed.get() != press_->dragged.get()) {
        released = std::exchange(press_->pressed, {});
        press_->clickable = false;
    }
    const ObjectRef dragged = drags ? press_->dragged : ObjectRef();
    const PointerEventData data = DataAt(position, delta);

    SendExits(left, hoverData);
    if (begins) {
        Send(dragged.get(), &IBeginDragHandler::OnBeginDrag, data);
    }
    Send(released.get(), &IPointerUpHandler::OnPointerUp, data);
    Send(dragged.get(), &IDragHandler::OnDrag, data);
}

void EventSystem::Up(math::Vector2 position, bool mayClick) {
    if (!press_) {
        return;
    }
    // The press is cleared before any handler runs; from here on only the local copy is used,
    // which is why the data is built by hand instead of by DataAt.
    const Press press = *std::exchange(press_, std::nullopt);
    const std::vector<ObjectRef> left = Hover(nullptr);
    const PointerEventData data{position, position - press.lastPosition, press.pressPosition, press.dragging};
    // Looked up before the up is sent, so that what the up handler shows or hides does not change
    // which object was hit.
    const ObjectRef target = TargetAt(position);
    Send(press.pressed.get(), &IPointerUpHandler::OnPointerUp, data);
    // The pressed object must still exist, or null would match a target without a click handler.
    // If a child took the down and only its parent handles clicks, the two differ and no click is
    // sent.
    if (mayClick && press.clickable && press.pressed &&
        press.pressed.get() == FindHandler<IPointerClickHandler>(target.get())) {
        Send(press.pressed.get(), &IPointerClickHandler::OnPointerClick, data);
    }
    if (press.dragging) {
        Send(press.dragged.get(), &IEndDragHandler::OnEndDrag, data);
    }
    SendExits(left, data);
}

}  // namespace ui

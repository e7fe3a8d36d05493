/*
 * Declares the data and the single-method interfaces through which components hear the pointer;
 * EventSystem finds implementers by dynamic_cast, so a component takes part just by deriving from
 * the kinds it wants.
 */
#pragma once

#include "platform/math/Vector.h"

namespace ui {

struct PointerEventData {
    math::Vector2 position;       // screen pixels
    math::Vector2 delta;          // movement since the pointer's previous event
    math::Vector2 pressPosition;  // where the press began
    // Still true in the up and the click that end a dragging press.
    bool dragging = false;
};

// Interfaces that components implement to hear the pointer (see EventSystem).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Goes to the object that holds the press, wherever the pointer is by then.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Sent to the object found through IDragHandler, so implementing this interface without that one
// is not enough to be chosen.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace ui

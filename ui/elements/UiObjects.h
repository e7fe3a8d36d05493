#pragma once

#include <string>

#include "ui/elements/UiRect.h"

namespace engine {
class Host;
class SceneObject;
}  // namespace engine

namespace tessera {

class UiElement;
class UiImage;

// Holds back the waking of the objects made while it lives until the outermost one ends, so that a
// factory wires its components before their first callbacks.
class UiConstruction {
  public:
    explicit UiConstruction(engine::Host& host);
    ~UiConstruction();
    UiConstruction(const UiConstruction&) = delete;
    UiConstruction& operator=(const UiConstruction&) = delete;

  private:
    engine::Host& _host;
};

// The building blocks of the widgets' factories.
class UiObjects {
  public:
    UiObjects() = delete;

    // A new object under `parent` with a rect transform.
    static engine::SceneObject& Create(engine::SceneObject& parent, std::string name, const UiRect& rect);
    // A new object under `parent` with a rect transform and an image that catches the pointer.
    static UiImage& CreateImage(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                std::string sprite = {});
    // An image and its UiImage on `object`.
    static UiImage& AddImage(engine::SceneObject& object, std::string sprite = {});
    static UiElement& AddElement(engine::SceneObject& object, bool isThemeable = true);
};

}  // namespace tessera

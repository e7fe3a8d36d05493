#include "game/input/InputViewTemplate.h"

#include "game/input/InputFeature.h"
#include "game/input/InputView.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tessera {
namespace {

ui::RectTransform& AddFullScreenRect(engine::SceneObject& object) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    return rect;
}

}  // namespace

void RegisterInputView(engine::Resources& resources) {
    resources.Register(CreateInputViewSystem::Asset, [](engine::SceneObject& root) {
        // Beneath every other layer: a touch on a view of the game canvas (a button, a blocking
        // background) goes to that view, and only the others reach the game.
        root.AddComponent<ui::Canvas>().setSortingOrder(-1);
        AddFullScreenRect(root);
        engine::SceneObject& surface = root.host().CreateObject("TouchSurface", &root.transform());
        AddFullScreenRect(surface);
        surface.AddComponent<ui::Image>().setColor(math::Color::clear());
        root.AddComponent<InputView>();
    });
}

}  // namespace tessera

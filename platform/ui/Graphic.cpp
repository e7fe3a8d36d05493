#include "platform/ui/Graphic.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

bool Image::SetNativeSize() {
    auto* rect = sceneObject().GetComponent<RectTransform>();
    const std::optional<engine::Sprite> loaded = sceneObject().host().resources().LoadSprite(sprite_);
    if (rect == nullptr || !loaded) {
        return false;
    }
    // Anchors that meet make the size delta the size.
    rect->setAnchorMax(rect->anchorMin());
    rect->setSizeDelta(loaded->nativeSize);
    return true;
}

}  // namespace ui

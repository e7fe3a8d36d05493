/*
 * Maps a screen point into the object's local space and looks it up in a layout built for that one
 * call.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace ui {

std::optional<TextLink> CanvasText::FindLinkAt(math::Vector2 screenPoint) const {
    const std::optional<Affine2> fromScreen = LocalToScreen(sceneObject()).Inverse();
    if (!fromScreen) {
        return std::nullopt;
    }
    const RichTextLayout layout(text(), LocalRect(sceneObject()), fontSizeMax());
    if (const TextLink* link = layout.LinkAt(fromScreen->Apply(screenPoint))) {
        // Returned as a copy, since the link belongs to the layout, which ends with this call.
        return *link;
    }
    return std::nullopt;
}

}  // namespace ui

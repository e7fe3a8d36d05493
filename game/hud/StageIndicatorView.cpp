/*
 * Shows one strike as two stacked images and fades only the upper one. Create puts the component
 * on the frame and gives it the lit image; SetActive then drives that image's alpha through a
 * single tween.
 */
#include "game/hud/StageIndicatorView.h"

#include <utility>

#include "app/services/tweens/AppTweens.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"

namespace tessera {

StageIndicatorView& StageIndicatorView::Create(engine::SceneObject& parent, std::string name,
                                               const UiRect& rect) {
    UiImage& frame = UiObjects::CreateImage(parent, std::move(name), rect, "StageIndicator");
    UiImage& lit =
        UiObjects::CreateImage(frame.sceneObject(), "Active", UiRect::Stretch(), "StageIndicatorActive");
    auto& view = frame.sceneObject().AddComponent<StageIndicatorView>();
    view.ActiveImage = engine::WeakRef(lit);
    return view;
}

void StageIndicatorView::SetActive(bool active) {
    // Two fades running at once would both write the alpha, so the old one ends before the new one
    // starts.
    _fade.Kill();
    if (UiImage* image = ActiveImage.get()) {
        if (ui::Image* graphic = image->Image()) {
            _fade = tween::Fade(AppTweens::Instance(), *graphic, active ? 1.0f : 0.0f, kFadeDuration);
        }
    }
}

}  // namespace tessera

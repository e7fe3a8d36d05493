/*
 * Moves a hand image with the pointer each update and scales it to ClickScale on a press, back to
 * full size on release.
 */
#include "game/upgrades/VideoFingerView.h"

#include "platform/engine/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void VideoFingerView::Update() {
    const engine::Input& input = sceneObject().host().input();
    if (input.pointerWentDown() || input.pointerWentUp()) {
        // Stops the previous tween so that a quick tap does not leave two scaling the hand. If
        // both events fall in one update, the release wins.
        _press.Kill();
        _press = tween::ScaleLocal(UiTweens::Instance(), Hand.transform(),
                                   input.pointerWentUp() ? math::Vector3::one() : ClickScale, ClickSpeed);
    }
    Hand.setScreenPosition(input.pointerPosition());
}

void VideoFingerView::OnDestroy() {
    _press.Kill();
    EntityView::OnDestroy();
}

}  // namespace tessera

/*
 * Shows or hides the tutorial arrow and runs its bobbing.
 */
#include "game/upgrades/TutorialArrowView.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void TutorialArrowView::Awake() { _tutorialArrowPosition = TutorialArrow.anchoredPosition(); }

void TutorialArrowView::SetActive(bool isTutorialActive) {
    _tween.Kill();
    sceneObject().SetActive(isTutorialActive);
    if (!isTutorialActive) {
        return;
    }
    // Each start returns to the saved position, because the last tween may have been killed
    // halfway. With a saved y of 40, the arrow moves between 40 and 140.
    TutorialArrow.setAnchoredPosition(_tutorialArrowPosition);
    _tween = tween::MoveAnchoredY(UiTweens::Instance(), TutorialArrow, _tutorialArrowPosition.y + Rise,
                                  RiseSeconds)
                 .SetLoops(-1, tween::LoopType::Yoyo);
}

}  // namespace tessera

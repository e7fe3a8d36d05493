/*
 * Offers a boost for a rewarded video and animates the button that does so. A click shows the
 * video, whose callback sets Boost on the hand; the Boost event then hides the button. A
 * CurrentLevel event decides whether it is shown again and restarts its slide, with the position
 * saved in Awake as the end point.
 */
#include "game/upgrades/BoostButtonView.h"

#include "game/upgrades/RewardedVideoButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "ui/animations/UiAnimation.h"
#include "ui/buttons/UiButtonBase.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void BoostButtonView::Awake() {
    _contexts = &Contexts::sharedInstance();
    GameContext& game = _contexts->game();
    GameEntity* listener = game.CreateEntity();
    listener->AddAnyBoostListener(this);
    listener->AddAnyCurrentLevelListener(this);
    _listener = ecs::EntityHandle(listener);
    _fields.Button->AddClickListener(UiButtonBaseDelegate::Of<&BoostButtonView::OnClick>(*this));
    _rectTransform = sceneObject().GetComponent<ui::RectTransform>();
    // Saved before the call below, which already moves the button and relies on both this position
    // and the rect transform.
    _anchoredPos = _rectTransform->anchoredPosition();
    // The interface may be built after the level start it would have heard.
    OnAnyCurrentLevel(game.currentLevelEntity(), game.hasCurrentLevel() ? game.currentLevel().Value : 0);
}

void BoostButtonView::OnEnable() { UiAnimationExtensions::Play(_fields.Animations); }

void BoostButtonView::OnDisable() { UiAnimationExtensions::Stop(_fields.Animations); }

void BoostButtonView::OnDestroy() {
    _slide.Kill();
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

void BoostButtonView::OnClick(UiButtonBase& button) {
    // The callback captures the contexts and not this view, so it can still grant the boost if the
    // button has been destroyed by then. Without a hand it does nothing.
    ShowRewardedVideoFor(button, Trigger, [contexts = _contexts](bool rewarded) {
        if (GameEntity* hand = contexts->game().handEntity()) {
            hand->isBoost(true);
            logging::GetLogger("tessera.Upgrades")
                .Info("Boost granted for a rewarded video {}: the next strike breaks the stack",
                      rewarded ? "watched to its reward" : "closed before its reward");
        }
    });
}

void BoostButtonView::OnAnyBoost(GameEntity* /*entity*/) { sceneObject().SetActive(false); }

void BoostButtonView::OnAnyCurrentLevel(GameEntity* /*entity*/, std::int32_t value) {
    // Strictly greater: index 3 keeps the button hidden, 4 shows it.
    sceneObject().SetActive(value > ShownAboveLevel);
    _slide.Kill();
    // Starts one button width to the right of the saved position, not of the current one, so an
    // interrupted slide adds no drift. With a width of 200 and a saved x of -20, it slides from
    // 180 back to -20.
    _rectTransform->setAnchoredPosition(_anchoredPos + math::Vector2{_rectTransform->rect().width, 0.0f});
    _slide = tween::MoveAnchored(UiTweens::Instance(), *_rectTransform, _anchoredPos, SlideSeconds)
                 .SetDelay(SlideDelaySeconds)
                 .SetEase(tween::Ease::OutBack);
}

}  // namespace tessera

/*
 * Follows the modal stack of one category and fades a background in or out with it. Awake creates
 * an App entity to carry the listener, and OnDestroy destroys that entity. Between the two, a
 * report of an empty stack leads to Hide and a filled one to Show, with _isShowing recording which
 * of them came last.
 */
#include "ui/presentation/UiPopupBackground.h"

#include "app/config/IThemeConfig.h"
#include "app/views/IView.h"
#include "ecs/Contexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "ui/elements/UiBackground.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiStyles.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void UiPopupBackground::Awake() {
    AppEntity* listener = Contexts::sharedInstance().app().CreateEntity();
    listener->AddAnyModalStackListener(this);
    _listener = ecs::EntityHandle(listener);
    if (const IThemeConfig* theme = Theme(); theme != nullptr && Background) {
        math::Color color = GetStyleContent(*theme, UiBackgroundStyle::PopupBackground).Color;
        // The theme's tint at alpha 0, so that the first fade-in has only the alpha to change.
        color.a = 0.0f;
        Background->SetColor(color);
    }
    // Stack reports arrive through the listener entity, and the first filled stack makes the
    // object active again.
    sceneObject().SetActive(false);
}

void UiPopupBackground::OnDestroy() {
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

void UiPopupBackground::UpdateState() {
    if (const IThemeConfig* theme = StyleTheme(); theme != nullptr && Background) {
        Background->SetSprite(GetStyleContent(*theme, UiBackgroundStyle::PopupBackground).Sprite);
    }
}

void UiPopupBackground::OnAnyModalStack(AppEntity* /*entity*/, ModalCategory category,
                                        const std::shared_ptr<std::vector<GameEntity*>>& value) {
    // The listener hears the stacks of other categories as well.
    if (category != Category || value == nullptr) {
        return;
    }
    if (value->empty()) {
        Hide();
    } else {
        Show(*value->back());
    }
}

void UiPopupBackground::Show(GameEntity& top) {
    if (_isShowing) {
        return;
    }
    _isShowing = true;
    MoveBelow(top);
    sceneObject().SetActive(true);
    // Ends a fade-out still under way, whose completion would otherwise deactivate the object just
    // shown.
    _tween.Kill();
    const IThemeConfig* theme = Theme();
    UiImage* image = Background ? Background->Image() : nullptr;
    if (theme == nullptr || image == nullptr || image->Image() == nullptr) {
        return;
    }
    const math::Color color = GetStyleContent(*theme, UiBackgroundStyle::PopupBackground).Color;
    // A popup duration of 0.3 gives 0.2 here, so the background is dark before the popup has
    // settled.
    _tween = tween::ChangeColor(UiTweens::Instance(), *image->Image(), color, Duration() / 1.5f);
}

void UiPopupBackground::Hide() {
    if (!_isShowing) {
        return;
    }
    _isShowing = false;
    _tween.Kill();
    UiImage* image = Background ? Background->Image() : nullptr;
    if (image == nullptr || image->Image() == nullptr) {
        // With nothing to fade, the object goes inactive at once.
        sceneObject().SetActive(false);
        return;
    }
    _tween = tween::Fade(UiTweens::Instance(), *image->Image(), 0.0f, Duration());
    _tween.OnComplete([this] { sceneObject().SetActive(false); });
}

void UiPopupBackground::MoveBelow(GameEntity& top) {
    IView* view = top.hasView() ? top.view().Value.get() : nullptr;
    if (view == nullptr) {
        return;
    }
    engine::Transform& topTransform = view->sceneObject().transform();
    if (topTransform.parent() != transform().parent()) {
        return;
    }
    const int topIndex = topTransform.GetSiblingIndex();
    // Taking the background out of its old place shifts the siblings above it down by one. From 1
    // with the top at 4, it goes to 3 and the top ends at 4; from 5 with the top at 2, it goes to
    // 2 and pushes the top to 3.
    transform().SetSiblingIndex(transform().GetSiblingIndex() < topIndex ? topIndex - 1 : topIndex);
}

float UiPopupBackground::Duration() {
    const IThemeConfig* theme = Theme();
    return theme != nullptr ? theme->PopupAnimationDuration() : 0.0f;
}

}  // namespace tessera

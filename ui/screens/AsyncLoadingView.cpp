/*
 * Covers the app while an asynchronous load runs, with two ring images over a background and, for
 * a cancelable load, a close button that appears after a delay. Link sets up the listener, the
 * colours, the fade-in or instant show, and the go-back entry. When the loading flag is removed
 * from the App context, the listener calls Close, which marks the linked entity destroyed;
 * OnDestroyed for that entity then runs TearDown. OnDestroy runs it too, so its steps have to bear
 * being repeated.
 */
#include "ui/screens/AsyncLoadingView.h"

#include <algorithm>
#include <vector>

#include "app/config/IThemeConfig.h"
#include "app/services/time/TimeService.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiBackground.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiStyles.h"
#include "ui/elements/UiTweens.h"
#include "ui/screens/ScreenListeners.h"

namespace tessera {

namespace {

// The go-back list; null, with the error logged, before the systems have made it.
std::vector<GoBackAction>* GoBackActions(AppContext& app) {
    if (!app.hasGoBackActions() || app.goBackActions().Value == nullptr) {
        logging::GetLogger("tessera.AsyncLoadingView").Error("There is no go-back list");
        return nullptr;
    }
    return app.goBackActions().Value.get();
}

math::Color WithAlpha(math::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void AsyncLoadingView::Link(Contexts& contexts, GameEntity& entity) {
    // Comes first, since Close at the end of Link already needs the linked entity.
    EntityView::Link(contexts, entity);
    AppContext& app = contexts.app();
    AppEntity* listener = app.CreateEntity();
    listener->AddAnyAsyncLoadingRemovedListener(this);
    _listener = ecs::EntityHandle(listener);
    if (UiImageButton* close = CloseButton.get()) {
        close->AddClickListener(UiButtonBaseDelegate::Of<&AsyncLoadingView::OnCloseButton>(*this));
        // Stays hidden unless ScheduleCloseButton brings it in later, so a load that can't be
        // cancelled never shows it.
        close->sceneObject().SetActive(false);
    }
    // Has to precede FadeIn, which takes the rings' current colours as the targets of their fades.
    UpdateState();
    AppEntity* loading = app.asyncLoadingEntity();
    if (loading != nullptr && loading->isAsyncLoadingFadeIn()) {
        FadeIn();
    } else {
        ShowAtOnce();
    }
    if (loading != nullptr && loading->isCancelable()) {
        ScheduleCloseButton();
    }
    if (std::vector<GoBackAction>* actions = GoBackActions(app)) {
        actions->push_back(GoBackAction::Of<&AsyncLoadingView::BlockGoBack>(*this));
        // Tells TearDown that there is an entry to take out.
        _blocksGoBack = true;
    }
    if (loading == nullptr) {  // cleared before the overlay came: its removal was reported to no one
        // Last in Link, so the teardown that follows finds the listener and the go-back entry in
        // place and can undo both.
        Close();
    }
}

void AsyncLoadingView::Update() {
    if (UiImage* outer = Outer.get(); outer != nullptr && TimeService::Instance != nullptr) {
        engine::Transform& ring = outer->transform();
        // Scaling by the frame's time keeps the turning speed independent of the frame rate: a
        // frame twice as long turns the ring twice as far.
        ring.setLocalRotation(ring.localRotation() *
                              math::Quaternion::Euler(RotationVector * TimeService::Instance->DeltaTime()));
    }
}

void AsyncLoadingView::UpdateState() {
    const IThemeConfig* theme = StyleTheme();
    if (theme == nullptr) {
        return;
    }
    if (UiImage* inner = Inner.get()) {
        inner->SetColor(theme->AsyncLoadingInnerColor());
    }
    if (UiImage* outer = Outer.get()) {
        outer->SetColor(theme->AsyncLoadingOuterColor());
    }
}

void AsyncLoadingView::FadeIn() {
    const IThemeConfig* theme = Theme();
    UiBackground* background = Background.get();
    ui::Image* backgroundImage =
        background != nullptr && background->Image() != nullptr ? background->Image()->Image() : nullptr;
    // The fade needs both the theme and the image; without them the overlay appears at once
    // instead of not at all.
    if (theme == nullptr || backgroundImage == nullptr) {
        ShowAtOnce();
        return;
    }
    for (UiImage* ring : {Inner.get(), Outer.get()}) {
        if (ring != nullptr) {
            // The rings wait until the background has its full colour.
            ring->sceneObject().SetActive(false);
        }
    }
    const math::Color color = GetStyleContent(*theme, UiBackgroundStyle::AsyncLoadingBackground).Color;
    background->SetColor(WithAlpha(color, 0.0f));
    _fadeInTween.Kill();
    tween::Tweens& tweens = UiTweens::Instance();
    const float duration = theme->AsyncLoadingFadeInDuration();
    _fadeInTween = tweens.NewSequence();
    // With a fade-in duration of 0.5, the background fills from 0 to 0.5, the callback activates
    // the rings at 0.5, and their own fades run from 0.5 to 0.5 + kRingFadeDuration. Alpha 0 keeps
    // them from flashing up at full strength first.
    _fadeInTween.Append(tween::ChangeColor(tweens, *backgroundImage, color, duration)).AppendCallback([this] {
        for (UiImage* ring : {Inner.get(), Outer.get()}) {
            if (ring != nullptr) {
                ring->sceneObject().SetActive(true);
                ring->SetAlpha(0.0f);
            }
        }
    });
    for (UiImage* ring : {Inner.get(), Outer.get()}) {
        if (ring != nullptr && ring->Image() != nullptr) {
            // Insert places the fade at a fixed time, so both rings come in together; Append would
            // run them one after the other.
            _fadeInTween.Insert(duration,
                                tween::ChangeColor(tweens, *ring->Image(), WithAlpha(ring->Color(), 1.0f),
                                                   kRingFadeDuration));
        }
    }
    // The callback captures the view, so the sequence must not run on after it.
    _fadeInTween.SetTarget(this, lifetime());
}

// Also serves as the fallback of FadeIn. The rings come on even without a theme, since only the
// background's colour depends on it.
void AsyncLoadingView::ShowAtOnce() {
    for (UiImage* ring : {Inner.get(), Outer.get()}) {
        if (ring != nullptr) {
            ring->sceneObject().SetActive(true);
        }
    }
    const IThemeConfig* theme = Theme();
    if (UiBackground* background = Background.get(); background != nullptr && theme != nullptr) {
        background->SetColor(GetStyleContent(*theme, UiBackgroundStyle::AsyncLoadingBackground).Color);
    }
}

void AsyncLoadingView::ScheduleCloseButton() {
    UiImageButton* close = CloseButton.get();
    UiImage* image = close != nullptr ? close->Image.get() : nullptr;
    // Without an image there is nothing to fade, and the button stays hidden as Link left it.
    if (image == nullptr || image->Image() == nullptr) {
        return;
    }
    // Read now, before the callback below makes the image transparent.
    const math::Color target = WithAlpha(image->Color(), 1.0f);
    _closeButtonTween.Kill();
    _closeButtonTween = UiTweens::Instance().NewSequence();
    _closeButtonTween.AppendInterval(kCloseButtonDelay)
        .AppendCallback([this] {
            // Fetched again because the delay has passed since scheduling and the button may be
            // gone by now.
            UiImageButton* close = CloseButton.get();
            UiImage* image = close != nullptr ? close->Image.get() : nullptr;
            if (image == nullptr) {
                return;
            }
            close->sceneObject().SetActive(true);
            const IThemeConfig* theme = Theme();
            const math::Color up = theme != nullptr ? theme->UiImageButton().UpColor : image->Color();
            // Starts transparent, so the tween appended next brings the button in gradually.
            image->SetColor(WithAlpha(up, 0.0f));
        })
        .Append(tween::ChangeColor(UiTweens::Instance(), *image->Image(), target, kCloseButtonFadeDuration))
        .SetTarget(this, lifetime());
}

// Only clears the flag; the overlay then closes through OnAnyAsyncLoadingRemoved, just as when the
// load ends by itself.
void AsyncLoadingView::OnCloseButton(UiButtonBase& /*button*/) { _contexts->app().isAsyncLoading(false); }

void AsyncLoadingView::OnAnyAsyncLoadingRemoved(AppEntity* /*entity*/) { Close(); }

void AsyncLoadingView::Close() {
    // An entity that is already disabled is left alone, so a late or repeated call does nothing.
    if (GameEntity* entity = LinkedEntity(); entity != nullptr && entity->isEnabled()) {
        entity->isDestroyed(true);
    }
}

void AsyncLoadingView::OnDestroyed(GameEntity* entity) {
    // The end of some other entity must not tear down an overlay still in use.
    if (entity != LinkedEntity()) {
        return;
    }
    EntityView::OnDestroyed(entity);
    TearDown();
}

void AsyncLoadingView::OnDestroy() {
    // Covers an object destroyed while its entity still lives, when OnDestroyed has not run.
    TearDown();
    EntityView::OnDestroy();
}

void AsyncLoadingView::TearDown() {
    ScreenListeners::Destroy(_listener);
    ScreenListeners::RemoveClicks(CloseButton);
    _closeButtonTween.Kill();
    _fadeInTween.Kill();
    if (_blocksGoBack && _contexts != nullptr) {
        // Cleared before the search, so a second TearDown passes over the list.
        _blocksGoBack = false;
        if (std::vector<GoBackAction>* actions = GoBackActions(_contexts->app())) {
            // Built anew to match the entry pushed in Link, which relies on equality for the same
            // method and object. Others may have been added behind it, so it is searched for
            // instead of popped off the end.
            const GoBackAction entry = GoBackAction::Of<&AsyncLoadingView::BlockGoBack>(*this);
            if (const auto found = std::find(actions->begin(), actions->end(), entry);
                found != actions->end()) {
                actions->erase(found);
            }
        }
    }
}

}  // namespace tessera

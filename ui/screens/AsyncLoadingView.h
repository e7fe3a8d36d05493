#pragma once

#include "app/views/EntityView.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

class UiBackground;
class UiButtonBase;
class UiImage;
class UiImageButton;

// The loading overlay, shown while the App flag AsyncLoading is set: two spinning rings on a
// darkened background, faded in with AsyncLoadingFadeIn, and with Cancelable a close button that
// appears after a while and clears the flag. While open it swallows the back key.
class AsyncLoadingView final : public UiThemed<EntityView>, public IAnyAsyncLoadingRemovedListener {
  public:
    static constexpr float kCloseButtonDelay = 7.0f;
    static constexpr float kCloseButtonFadeDuration = 1.0f;
    static constexpr float kRingFadeDuration = 0.5f;

    engine::WeakRef<UiImage> Inner;
    engine::WeakRef<UiImage> Outer;
    engine::WeakRef<UiImageButton> CloseButton;
    engine::WeakRef<UiBackground> Background;
    // The outer ring's turn in degrees per second about each axis.
    math::Vector3 RotationVector{0.0f, 0.0f, -180.0f};

    // Closes at once when the flag is already gone.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void OnDestroyed(GameEntity* entity) override;
    void OnAnyAsyncLoadingRemoved(AppEntity* entity) override;

    void OnCloseButton(UiButtonBase& button);
    // Swallows the back key.
    void BlockGoBack() {}

  protected:
    void Update() override;
    void OnDestroy() override;
    void UpdateState() override;

  private:
    void FadeIn();
    void ShowAtOnce();
    void ScheduleCloseButton();
    void Close();
    void TearDown();

    tween::Sequence _closeButtonTween;
    tween::Sequence _fadeInTween;
    ecs::EntityHandle _listener;
    bool _blocksGoBack = false;
};

}  // namespace tessera

/*
 * Lets the player retry by raising the App flag AsyncLoading for a moment, remembering in _loading
 * which entity carries it so that only that one is cleared.
 */
#include "ui/screens/ReachabilityPopupView.h"

#include "ecs/Contexts.h"
#include "platform/tween/Tweens.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiTweens.h"
#include "ui/screens/ScreenListeners.h"

namespace tessera {

void ReachabilityPopupView::AddListeners() {
    ScreenListeners::AddClick(RetryButton, UiButtonBaseDelegate::Of<&ReachabilityPopupView::OnRetry>(*this));
}

void ReachabilityPopupView::RemoveListeners() { ScreenListeners::RemoveClicks(RetryButton); }

void ReachabilityPopupView::OnRetry(UiButtonBase& /*button*/) {
    AppContext& app = Contexts::sharedInstance().app();
    _retryDelay.Kill();
    // A second tap during the wait skips this block, keeps _loading and just restarts the delay.
    if (!app.isAsyncLoading()) {
        app.isAsyncLoading(true);
        _loading = ecs::EntityHandle(app.asyncLoadingEntity());
    }
    _retryDelay = UiTweens::Instance().DelayedCall(
        kRetryDuration, [this] { EndRetry(); }, true);
    _retryDelay.SetTarget(this, lifetime());
}

void ReachabilityPopupView::EndRetry() {
    AppContext& app = Contexts::sharedInstance().app();
    // The null check matters: an empty handle would otherwise equal a missing overlay entity.
    if (_loading.get() != nullptr && _loading.get() == app.asyncLoadingEntity()) {
        app.isAsyncLoading(false);
    }
    _loading = {};
}

void ReachabilityPopupView::OnDestroy() {
    _retryDelay.Kill();
    // The killed delay can no longer clear the overlay, so it is done here.
    EndRetry();
    ModalUiPopup::OnDestroy();
}

}  // namespace tessera

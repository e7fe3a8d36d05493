#pragma once

#include "platform/engine/SceneObject.h"
#include "ui/modals/ModalEntityView.h"
#include "ui/presentation/UiPopup.h"
#include "ui/presentation/UiScreen.h"

namespace tessera {

// A modal view whose transitions its presenter (on the same object) plays: show and resume
// activate the object first, hide and suspend deactivate it once the presenter is done.
template <class TPresenter>
class PresentedModalView : public ModalEntityView {
  public:
    TPresenter* Presenter() {
        if (_presenter == nullptr) {
            _presenter = sceneObject().template GetComponent<TPresenter>();
        }
        return _presenter;
    }

    void Show(OnComplete onComplete = {}) override {
        Finish(true, {});
        Run(&TPresenter::Show, false, std::move(onComplete));
    }
    void Hide(OnComplete onComplete = {}) override { Run(&TPresenter::Hide, true, std::move(onComplete)); }
    void Suspend(OnComplete onComplete = {}) override {
        Run(&TPresenter::Suspend, true, std::move(onComplete));
    }
    void Resume(OnComplete onComplete = {}) override {
        Finish(true, {});
        Run(&TPresenter::Resume, false, std::move(onComplete));
    }

  private:
    using Transition = void (TPresenter::*)(ModalPresenter::OnComplete);

    // The presenter's transition; at its end the object is deactivated when asked, and onComplete
    // is called.
    void Run(Transition transition, bool deactivate, OnComplete onComplete) {
        auto finish = [this, deactivate, onComplete = std::move(onComplete)] {
            if (deactivate) {
                Finish(false, onComplete);
            } else if (onComplete) {
                onComplete(*this);
            }
        };
        if (TPresenter* presenter = Presenter()) {
            (presenter->*transition)(std::move(finish));
        } else {
            finish();
        }
    }

    TPresenter* _presenter = nullptr;
};

class ModalUiScreen : public PresentedModalView<UiScreen> {
  public:
    UiScreen* Screen() { return Presenter(); }
    // One step of the back swipe, for the linked entity's current state.
    void Drag(float x);
};

class ModalUiPopup : public PresentedModalView<UiPopup> {
  public:
    UiPopup* Popup() { return Presenter(); }
};

}  // namespace tessera

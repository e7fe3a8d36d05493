#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include "ecs/Contexts.h"
#include "platform/engine/WeakRef.h"
#include "platform/tween/Tween.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

class IModalDelegate;
class UiButtonBase;
class UiImageButton;

// What the screen and the popup presenters share: the back button and its go-back entry, the
// hand-over of the listeners, and the transition sequences, of which a new one kills the others.
// A presenter's go-back entry and sequences never outlive it.
class ModalPresenter : public UiThemed<> {
  public:
    using OnComplete = std::function<void()>;

    engine::WeakRef<UiImageButton> BackButton;

    tween::Sequence ShowTween;
    tween::Sequence HideTween;
    tween::Sequence SuspendTween;
    tween::Sequence ResumeTween;

    // The Game entity its object's view shows; null when none.
    GameEntity* LinkedEntity();
    // The back button is itself active and the linked entity lives.
    bool CanGoBack();

    // Closes the modal: Destroyed on the linked entity.
    void GoBack();
    void OnBackButtonClicked(UiButtonBase& button);

    // The back button closes the modal; RemoveListeners takes every click listener off it.
    void AddListeners();
    void RemoveListeners();
    // Kills the running transitions without completing them.
    virtual void KillTweens();

  protected:
    // Itself and the delegate's listeners, then onComplete.
    void BecomeInteractive(const OnComplete& onComplete);
    void StopBeingInteractive();

    // Appends `entry` to the go-back list, remembering it; RemoveGoBackEntry takes out the one
    // remembered.
    void AddGoBackEntry(const GoBackAction& entry);
    void RemoveGoBackEntry();

    // A playing sequence of the tweens, joined, that calls onComplete at its end.
    tween::Sequence Play(std::initializer_list<tween::Tween> tweens, OnComplete onComplete);

    void UpdateState() override {}
    void OnDestroy() override;

  private:
    IModalDelegate* Delegate();

    IModalDelegate* _delegate = nullptr;
    std::optional<GoBackAction> _goBackEntry;
};

}  // namespace tessera

/*
 * Ties a modal's transitions to its back button, its delegate's inputs and the app's shared
 * go-back list. UiScreen and UiPopup hand BecomeInteractive to their show and resume sequences as
 * the ending, so inputs come on once the animation completes, while hide and suspend call
 * StopBeingInteractive before they animate. Closing goes through the linked entity: GoBack marks
 * it destroyed and starts no animation itself.
 */
#include "ui/presentation/ModalPresenter.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/views/EntityView.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Tweens.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiTweens.h"
#include "ui/presentation/IModalDelegate.h"

namespace tessera {

namespace {

// The go-back list; null, with the error logged, before the systems have made it.
std::vector<GoBackAction>* GoBackActions() {
    AppContext& app = Contexts::sharedInstance().app();
    if (!app.hasGoBackActions() || app.goBackActions().Value == nullptr) {
        logging::GetLogger("ModalPresenter").Error("There is no go-back list");
        return nullptr;
    }
    return app.goBackActions().Value.get();
}

}  // namespace

GameEntity* ModalPresenter::LinkedEntity() {
    auto* view = sceneObject().GetComponent<EntityView>();
    return view != nullptr ? view->LinkedEntity() : nullptr;
}

// Show asks this once, as it starts, so a back button switched on or off afterwards leaves the
// go-back entry as it was.
bool ModalPresenter::CanGoBack() {
    UiImageButton* button = BackButton.get();
    GameEntity* entity = LinkedEntity();
    return button != nullptr && button->sceneObject().activeSelf() && entity != nullptr &&
           entity->isEnabled();
}

void ModalPresenter::GoBack() {
    if (GameEntity* entity = LinkedEntity(); entity != nullptr && entity->isEnabled()) {
        entity->isDestroyed(true);
    }
}

void ModalPresenter::OnBackButtonClicked(UiButtonBase& /*button*/) { GoBack(); }

void ModalPresenter::AddListeners() {
    if (UiImageButton* button = BackButton.get()) {
        button->AddClickListener(UiButtonBaseDelegate::Of<&ModalPresenter::OnBackButtonClicked>(*this));
    }
}

void ModalPresenter::RemoveListeners() {
    if (UiImageButton* button = BackButton.get()) {
        button->RemoveAllClickListeners();
    }
}

void ModalPresenter::KillTweens() {
    ShowTween.Kill();
    HideTween.Kill();
    SuspendTween.Kill();
    ResumeTween.Kill();
}

void ModalPresenter::BecomeInteractive(const OnComplete& onComplete) {
    AddListeners();
    if (IModalDelegate* delegate = Delegate()) {
        delegate->AddListeners();
    }
    if (onComplete) {
        // Called last, so the callback finds the modal already listening.
        onComplete();
    }
}

void ModalPresenter::StopBeingInteractive() {
    RemoveListeners();
    if (IModalDelegate* delegate = Delegate()) {
        delegate->RemoveListeners();
    }
}

void ModalPresenter::AddGoBackEntry(const GoBackAction& entry) {
    // A presenter shown twice keeps one entry, which moves to the end of the list.
    RemoveGoBackEntry();
    if (std::vector<GoBackAction>* actions = GoBackActions()) {
        actions->push_back(entry);
        _goBackEntry = entry;
    }
}

void ModalPresenter::RemoveGoBackEntry() {
    if (!_goBackEntry) {
        return;
    }
    if (std::vector<GoBackAction>* actions = GoBackActions()) {
        // Searched by equality, because entries pushed later may stand behind this one and must
        // stay.
        if (const auto found = std::find(actions->begin(), actions->end(), *_goBackEntry);
            found != actions->end()) {
            actions->erase(found);
        }
    }
    _goBackEntry.reset();
}

tween::Sequence ModalPresenter::Play(std::initializer_list<tween::Tween> tweens, OnComplete onComplete) {
    tween::Sequence sequence = UiTweens::Instance().NewSequence();
    for (const tween::Tween& member : tweens) {
        sequence.Join(member);
    }
    // The callers' completions capture the presenter, so the sequence is bound to its lifetime.
    sequence.SetTarget(this, lifetime()).OnComplete(std::move(onComplete));
    return sequence;
}

void ModalPresenter::OnDestroy() {
    // Virtual, so a UiScreen drops its drag sequence here too.
    KillTweens();
    RemoveGoBackEntry();
}

IModalDelegate* ModalPresenter::Delegate() {
    // A lookup that finds nothing is repeated on the next call, so a delegate added later is still
    // picked up.
    if (_delegate == nullptr) {
        _delegate = sceneObject().GetComponent<IModalDelegate>();
    }
    return _delegate;
}

}  // namespace tessera

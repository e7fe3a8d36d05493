/*
 * Turns a drag into a swipe that closes the current screen. The start records the press point and
 * activates the screen below, each move gives both screens the same progress, and the end either
 * marks the entity Destroyed or puts both screens back. Each step asks CanGoBack anew, which also
 * ensures that _screen can be dereferenced in OnDrag and Progress.
 */
#include "ui/presentation/BackAreaView.h"

#include <algorithm>
#include <optional>

#include "ecs/Contexts.h"
#include "ecs/ContextsExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

namespace {

// Starts at the object itself and climbs, so the nearest screen wins.
ModalUiScreen* ScreenAbove(engine::SceneObject& object) {
    for (engine::Transform* transform = &object.transform(); transform != nullptr;
         transform = transform->parent()) {
        if (auto* screen = transform->sceneObject().GetComponent<ModalUiScreen>()) {
            return screen;
        }
    }
    return nullptr;
}

// The screen below the top of the Screen stack, when there is one.
ModalUiScreen* PreviousScreen() {
    AppEntity* stackEntity =
        ContextsExtensions::GetEntityWithModalStack(Contexts::sharedInstance().app(), ModalCategory::Screen);
    if (stackEntity == nullptr || stackEntity->modalStack().Value->size() < 2) {
        return nullptr;
    }
    const auto& stack = *stackEntity->modalStack().Value;
    // With three entries this is index 1. The size check above matters because the unsigned
    // subtraction would wrap for fewer than two.
    GameEntity* below = stack[stack.size() - 2];
    IView* view = below->hasView() ? below->view().Value.get() : nullptr;
    return view != nullptr ? view->sceneObject().GetComponent<ModalUiScreen>() : nullptr;
}

}  // namespace

void BackAreaView::Awake() {
    if (ModalUiScreen* screen = ScreenAbove(sceneObject())) {
        _screen = engine::WeakRef(*screen);
    }
    if (auto* image = sceneObject().GetComponent<ui::Image>()) {
        image->setColor(math::Color::clear());
    }
}

// Measures from where the finger went down, so that the screen stays under it.
void BackAreaView::OnBeginDrag(const ui::PointerEventData& data) {
    _startPosition = data.pressPosition;
    // Cleared before the check, so that a screen from an earlier drag does not follow this one.
    _previousScreen = {};
    if (!CanGoBack()) {
        return;
    }
    if (ModalUiScreen* previous = PreviousScreen()) {
        _previousScreen = engine::WeakRef(*previous);
        // A suspended screen's object may be inactive, and it has to be active to be seen while it
        // follows the finger.
        previous->sceneObject().SetActive(true);
    }
}

void BackAreaView::OnDrag(const ui::PointerEventData& data) {
    if (!CanGoBack()) {
        return;
    }
    const float x = Progress(data.position);
    _screen->Drag(x);
    if (ModalUiScreen* previous = _previousScreen.get()) {
        previous->Drag(x);
    }
}

// Decides by the last move, and with the finger at rest by how far it has moved (not where it is).
void BackAreaView::OnEndDrag(const ui::PointerEventData& data) {
    if (!CanGoBack()) {
        return;
    }
    // A last move of 3 closes the screen at any progress, and one of -1 snaps back even at 0.8.
    // With no horizontal move, 0.5 is enough to close.
    if (data.delta.x > 0.0f || (data.delta.x == 0.0f && Progress(data.position) >= 0.5f)) {
        DestroyCurrentScreen();
    } else {
        SnapBackToCurrentScreen();
    }
}

void BackAreaView::DestroyCurrentScreen() {
    if (ModalUiScreen* screen = _screen.get()) {
        if (GameEntity* entity = screen->LinkedEntity(); entity != nullptr && entity->isEnabled()) {
            // Only the flag is set; the modal systems react to it by removing the entity from its
            // stack and resuming the one below.
            entity->isDestroyed(true);
        }
    }
}

void BackAreaView::SnapBackToCurrentScreen() {
    if (ModalUiScreen* screen = _screen.get()) {
        screen->Resume();
    }
    // Undoes the activation from the start of the drag; without a screen below there is nothing to
    // suspend.
    if (ModalUiScreen* previous = _previousScreen.get()) {
        previous->Suspend();
    }
}

bool BackAreaView::CanGoBack() {
    ModalUiScreen* screen = _screen.get();
    return screen != nullptr && screen->Screen() != nullptr && screen->Screen()->CanGoBack();
}

float BackAreaView::Progress(math::Vector2 position) {
    const engine::Transform* parent = _screen->transform().parent();
    if (parent == nullptr) {
        return 0.0f;
    }
    // Both points are converted to the parent's space, so that the distance and the width are in
    // the same units. A transform without an inverse, or a parent without width, yields 0.
    const std::optional<ui::Affine2> toParent = ui::LocalToScreen(parent->sceneObject()).Inverse();
    const float width = ui::LocalRect(parent->sceneObject()).width;
    if (!toParent || width <= 0.0f) {
        return 0.0f;
    }
    const float moved = toParent->Apply(position).x - toParent->Apply(_startPosition).x;
    // In a parent 400 wide, moving from 50 to 250 gives 0.5, while moving left from 50 to 10 gives
    // -0.1, raised to 0. There is no upper limit.
    return std::max(0.0f, moved / width);
}

}  // namespace tessera

/*
 * Keeps a row of indicators in step with the level's stage. Awake registers one listener entity
 * for the game events and clones the first indicator along the row. Stage and level events fade
 * the strip in and light it again, a hit only changes the lights, and the end of a level only
 * fades the strip out. The lights are computed from the current stage each time, so no count is
 * kept here.
 */
#include "game/hud/StageUiView.h"

#include <string>

#include "app/services/tweens/AppTweens.h"
#include "ecs/Contexts.h"
#include "game/hud/StageIndicatorView.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ScreenListeners.h"

namespace tessera {

namespace {

GameContext& Game() { return Contexts::sharedInstance().game(); }

// Without a Stage component the level counts as being at its first strike, 0, which lights the
// whole strip.
std::int32_t CurrentStage() {
    GameContext& game = Game();
    return game.hasStage() ? game.stage().Value : 0;
}

}  // namespace

void StageUiView::Awake() {
    GameEntity* listener = Game().CreateEntity();
    listener->AddAnyStageListener(this);
    listener->AddAnyHitListener(this);
    listener->AddAnyLevelCompleteListener(this);
    listener->AddAnyLevelFailedListener(this);
    listener->AddAnyCurrentLevelListener(this);
    _listener = ecs::EntityHandle(listener);
    BuildIndicators();
}

void StageUiView::OnDestroy() {
    _fade.Kill();
    ScreenListeners::Destroy(_listener);
}

void StageUiView::BuildIndicators() {
    StageIndicatorView* first = IndicatorView.get();
    // Without a template the list stays empty, and LightFrom then has nothing to do.
    if (first == nullptr) {
        return;
    }
    GameContext& game = Game();
    // The highest stage index, not a count: 2 gives three indicators, the template and two copies.
    std::int32_t maxStage = kDefaultMaxStage;
    if (game.hasMaxStage()) {
        maxStage = game.maxStage().Value;
    } else {
        logging::GetLogger("tessera.StageUi")
            .Warn("No strikes are set yet; the strip shows {}", maxStage + 1);
    }
    _indicators.push_back(first);
    const auto& rect = *first->sceneObject().GetComponent<ui::RectTransform>();
    for (std::int32_t i = 1; i <= maxStage; ++i) {
        // Offsets start from the template's own position, so copy 2 lies 80 to its right; the rest
        // of the rect is taken over unchanged.
        const UiRect copy{
            rect.anchorMin(), rect.anchorMax(), rect.pivot(),
            rect.anchoredPosition() + math::Vector2{kIndicatorSpacing * static_cast<float>(i), 0.0f},
            rect.sizeDelta()};
        _indicators.push_back(&StageIndicatorView::Create(
            sceneObject(), first->sceneObject().name() + " " + std::to_string(i), copy));
    }
}

void StageUiView::Show(bool show) {
    _fade.Kill();
    if (ui::CanvasGroup* group = CanvasGroup.get()) {
        _fade = tween::Fade(AppTweens::Instance(), *group, show ? 1.0f : 0.0f, kFadeDuration);
    }
    if (show) {
        LightFrom(CurrentStage());
    }
}

void StageUiView::LightFrom(std::int64_t first) {
    const auto count = static_cast<std::int32_t>(_indicators.size());
    for (std::int32_t j = 0; j < count; ++j) {
        // The strip empties from its far end. With three indicators and `first` = 1, j = 0 darkens
        // index 2, while j = 1 and 2 light indices 1 and 0; `first` = 3 darkens them all.
        _indicators[static_cast<std::size_t>(count - 1 - j)]->SetActive(j >= first);
    }
}

void StageUiView::OnAnyStage(GameEntity* /*entity*/, std::int32_t /*value*/) { Show(true); }

void StageUiView::OnAnyCurrentLevel(GameEntity* /*entity*/, std::int32_t /*value*/) { Show(true); }

// The strike being played is spent at the hit, before Stage moves on, hence the + 1. It is added
// in 64 bits so that the largest stage cannot overflow.
void StageUiView::OnAnyHit(GameEntity* /*entity*/) { LightFrom(std::int64_t{CurrentStage()} + 1); }

void StageUiView::OnAnyLevelComplete(GameEntity* /*entity*/) { Show(false); }

void StageUiView::OnAnyLevelFailed(GameEntity* /*entity*/) { Show(false); }

}  // namespace tessera

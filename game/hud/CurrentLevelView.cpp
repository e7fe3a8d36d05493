#include "game/hud/CurrentLevelView.h"

#include <memory>
#include <string>

#include "app/services/localization/Localization.h"
#include "ecs/Contexts.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

void CurrentLevelView::Awake() {
    GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
    listener->AddAnyCurrentLevelListener(this);
    listener->AddAnyCompletedLevelsListener(this);
    _listener = ecs::EntityHandle(listener);
}

void CurrentLevelView::OnEnable() {
    GameContext& game = Contexts::sharedInstance().game();
    if (game.hasCompletedLevels()) {
        ShowLevelAfter(game.completedLevels().Value);
    }
}

void CurrentLevelView::OnDestroy() {
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
    _listener = {};
}

void CurrentLevelView::OnAnyCurrentLevel(GameEntity* /*entity*/, std::int32_t /*value*/) {}

void CurrentLevelView::OnAnyCompletedLevels(GameEntity* /*entity*/, std::int32_t value) {
    ShowLevelAfter(value);
}

void CurrentLevelView::ShowLevelAfter(std::int32_t completedLevels) {
    UiLabel* label = LevelText.get();
    AppContext& app = Contexts::sharedInstance().app();
    const std::shared_ptr<Localization> texts =
        app.hasLocalization() ? app.localization().value.lock() : nullptr;
    if (label != nullptr && texts != nullptr) {
        label->SetText(texts->GameMenuLevel(std::to_string(std::int64_t{completedLevels} + 1)));
    }
}

}  // namespace tessera

/*
 * Shows the level number and refreshes it when the count of completed levels changes. Awake
 * creates an entity that carries this view as a listener, and OnDestroy removes it; both OnEnable
 * and the completed-levels event end in ShowLevelAfter, which writes the localized text. A
 * current-level event changes nothing on the label.
 */
#include "game/hud/CurrentLevelView.h"

#include <memory>
#include <string>

#include "app/services/localization/CurrentLocalization.h"
#include "ecs/Contexts.h"
#include "ui/labels/UiLabel.h"
#include "ui/screens/ScreenListeners.h"

namespace tessera {

void CurrentLevelView::Awake() {
    GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
    listener->AddAnyCurrentLevelListener(this);
    listener->AddAnyCompletedLevelsListener(this);
    _listener = ecs::EntityHandle(listener);
}

// Shows a count that was set before the view could hear of it; without this the label would wait
// for the next change.
void CurrentLevelView::OnEnable() {
    GameContext& game = Contexts::sharedInstance().game();
    if (game.hasCompletedLevels()) {
        ShowLevelAfter(game.completedLevels().Value);
    }
}

void CurrentLevelView::OnDestroy() { ScreenListeners::Destroy(_listener); }

void CurrentLevelView::OnAnyCurrentLevel(GameEntity* /*entity*/, std::int32_t /*value*/) {}

void CurrentLevelView::OnAnyCompletedLevels(GameEntity* /*entity*/, std::int32_t value) {
    ShowLevelAfter(value);
}

void CurrentLevelView::ShowLevelAfter(std::int32_t completedLevels) {
    UiLabel* label = LevelText.get();
    const std::shared_ptr<Localization> texts = CurrentLocalization(Contexts::sharedInstance().app());
    if (label != nullptr && texts != nullptr) {
        // Zero completed levels show as level 1. The sum is made in 64 bits, so even the largest
        // int32 count gives 2147483648 and does not overflow.
        label->SetText(texts->GameMenuLevel(std::to_string(std::int64_t{completedLevels} + 1)));
    }
}

}  // namespace tessera

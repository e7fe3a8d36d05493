/*
 * Passes entity events on to the stack's layers and its health bar. A strike first hides the bar,
 * a hit stores the new share and cracks the layers, and the next stage moves the bar to its new
 * height and shows it.
 */
#include "game/destructible/DestructibleView.h"

#include <string>
#include <vector>

#include "app/config/IViewConfig.h"
#include "app/services/geometry/ArrayExtension.h"
#include "game/destructible/HealthBarView.h"
#include "game/destructible/StackView2.h"

namespace tessera {
namespace {

// The share of its hit points that the stack has left; 0 for a stack without hit points.
float HitPointShare(const GameEntity& stack) {
    if (!stack.hasHitPoints() || !stack.hasCurrentHitPoints() || stack.hitPoints().Value <= 0) {
        return 0.0f;
    }
    // Can be negative after an overkill: -2 of 28 gives about -0.07. HealthBarView::Show raises it
    // to 0 for the bar, but SetDamage gets it as it is.
    return static_cast<float>(stack.currentHitPoints().Value) / static_cast<float>(stack.hitPoints().Value);
}

}  // namespace

void DestructibleView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    entity.AddAnyStackSizeListener(this);
    entity.AddAnyHitListener(this);
    entity.AddAnyStageListener(this);
    entity.AddCurrentHitPointsListener(this);
    HealthBar.Setup(entity.hasCurrentHitPoints() ? entity.currentHitPoints().Value : 0);
}

void DestructibleView::OnAnyStackSize(GameEntity* /*entity*/, std::int32_t value) {
    const GameEntity* stack = LinkedEntity();
    // Without a linked stack or an id the first template is used; an id past the end of the list
    // wraps around.
    const std::int32_t id =
        stack != nullptr && stack->hasDestructibleId() ? stack->destructibleId().Value : 0;
    const std::vector<std::string>& templates = _contexts->config().view()->StackableObjects();
    _destructible.Setup(value, ArrayExtension::GetAtIndexWrapped(templates, id));
}

void DestructibleView::OnCurrentHitPoints(GameEntity* /*entity*/, std::int32_t /*value*/) {
    // Only hides; the new numbers reach the bar through OnAnyHit.
    HealthBar.Show(false);
}

void DestructibleView::OnAnyHit(GameEntity* /*entity*/) {
    const GameEntity* stack = LinkedEntity();
    if (stack == nullptr) {
        return;
    }
    const float share = HitPointShare(*stack);
    HealthBar.SetHp(share, stack->hasCurrentHitPoints() ? stack->currentHitPoints().Value : 0);
    _destructible.SetDamage(share);
}

void DestructibleView::OnAnyStage(GameEntity* /*entity*/, std::int32_t /*value*/) {
    GameContext& game = _contexts->game();
    const math::Vector3 layer = game.hasStackableSize() ? game.stackableSize().Value : math::Vector3::zero();
    const float height = game.hasStackHeight() ? game.stackHeight().Value : 0.0f;
    // Half a layer below the top is the middle of the top layer: a height of 2 with layers of 0.4
    // gives 1.8. Placed before Show, so the bar pops up where it belongs.
    HealthBar.SetHeight(height - 0.5f * layer.y, layer.z);
    HealthBar.Show(true);
}

}  // namespace tessera

/*
 * Supplies the entities of each level and the layer size its stack is built from. Initialize
 * measures the templates and publishes LevelCount, and must run before CreateLevel, which picks
 * from the measured sizes. CleanUp retires what the level left, and has to come before the next
 * CreateLevel because the hand and the stack are looked up as unique entities.
 */
#include "game/levels/CustomLevelProvider.h"

#include <string>
#include <vector>

#include "app/config/IGameConfig.h"
#include "app/config/IViewConfig.h"
#include "app/services/geometry/ArrayExtension.h"
#include "app/views/AssetCache.h"
#include "platform/engine/Host.h"
#include "platform/engine/PrefabBounds.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

// The size of a layer of the stackable object: the bounds of its template's colliders.
math::Vector3 MeasureStackable(const std::string& name) {
    const engine::Prefab* prefab = Assets::Load(name);
    engine::Host* host = engine::Host::current();
    const auto bounds =
        prefab != nullptr && host != nullptr ? engine::PrefabBounds(*host, *prefab) : std::nullopt;
    // A missing template, host or collider all end here, so each name still yields a size and the
    // list keeps the order of the configuration.
    if (!bounds) {
        logging::GetLogger("tessera.CustomLevelProvider")
            .Error("The stackable object \"{}\" has no template with a collider; its layers are unit cubes",
                   name);
        return math::Vector3::one();
    }
    return bounds->size();
}

}  // namespace

void CustomLevelProvider::Initialize() {
    const std::vector<std::string>& stackables = _contexts.config().view()->StackableObjects();
    // Initialize can run again, and sizes left from the last run would shift the indices.
    _stackableSizes.clear();
    for (const std::string& name : stackables) {
        _stackableSizes.push_back(MeasureStackable(name));
    }
    const auto count = static_cast<std::int32_t>(stackables.size());
    // With a streak of 5 and 4 objects, LevelCount is 20.
    _contexts.game().ReplaceLevelCount(_contexts.config().game()->MaterialRepeatStreak() * count);
}

void CustomLevelProvider::CreateLevel(std::int32_t /*contentIndex*/) {
    GameContext& game = _contexts.game();
    GameEntity* hand = game.CreateEntity();
    hand->AddAsset(HandAsset);
    hand->isHand(true);

    const std::int32_t completed = game.completedLevels().Value;
    // The streak must not be zero. With a streak of 5 and 4 objects, 12 completed levels give 2,
    // and 23 give 4, which wraps to object 0 for the size; DestructibleId below receives the
    // unwrapped 4.
    const std::int32_t stackable = completed / _contexts.config().game()->MaterialRepeatStreak();
    game.ReplaceStackableSize(ArrayExtension::GetAtIndexWrapped(_stackableSizes, stackable));

    GameEntity* destructible = game.CreateEntity();
    destructible->AddLevelId(completed);
    destructible->AddDestructibleId(stackable);
    destructible->AddAsset(DestructibleAsset);
    destructible->isDestructible(true);
}

void CustomLevelProvider::CleanUp() {
    GameContext& game = _contexts.game();
    if (GameEntity* hand = game.handEntity()) {
        // Destroyed only marks the entity, so the unique flag is taken off separately to free it
        // for the next hand.
        hand->isDestroyed(true);
        hand->isHand(false);
    }
    if (GameEntity* destructible = game.destructibleEntity()) {
        destructible->isDestroyed(true);
        destructible->isDestructible(false);
    }
    std::vector<GameEntity*> indicators;
    for (GameEntity* indicator : game.GetGroup(GameMatcher::PowerIndicator()).GetEntities(indicators)) {
        indicator->isDestroyed(true);
    }
}

}  // namespace tessera

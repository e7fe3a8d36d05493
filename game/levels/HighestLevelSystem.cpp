/*
 * Derives HighestLevel from CurrentLevel; the other counters and LevelCount must be set by then.
 */
#include "game/levels/HighestLevelSystem.h"

#include <algorithm>

namespace tessera {

HighestLevelSystem::HighestLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::CurrentLevel(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void HighestLevelSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    const std::int32_t current = _context.currentLevel().Value;
    const std::int32_t lower = std::min(_context.highestLevel().Value, _context.completedLevels().Value);
    const std::int32_t upper = _context.levelCount().Value - 1;
    // With H = 7, C = 5, N = 20 the range is [5, 19]: 3 becomes 5 and 25 becomes 19. Testing
    // `lower` first lets it win when the bounds cross.
    _context.ReplaceHighestLevel(current < lower ? lower : current > upper ? upper : current);
}

}  // namespace tessera

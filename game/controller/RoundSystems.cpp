/*
 * Keeps the score of a run in the GameState context through a chain of reactive systems that never
 * call each other. Starting the round sets Score, a new Score may raise HighScore, and a new
 * HighScore is written to the preferences. Initialize has to load HighScore before the first
 * comparison reads it.
 */
#include "game/controller/RoundSystems.h"

#include "app/services/prefs/PlayerPrefs.h"
#include "platform/log/Logging.h"

namespace tessera {

StartRoundSystem::StartRoundSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.gameState().CreateCollector(GameStateMatcher::StartRound(), ecs::GroupEvent::Added)),
      _context(contexts.gameState()) {}

bool StartRoundSystem::Filter(GameStateEntity* entity) {
    // Execute sets RoundStarted, so a later StartRound is dropped here and cannot reset a running
    // score to 0.
    return entity->isStartRound() && !_context.isRoundStarted();
}

void StartRoundSystem::Execute(std::vector<GameStateEntity*>& /*entities*/) {
    _context.ReplaceScore(0);
    _context.isRoundStarted(true);
    logging::GetLogger("tessera.Round").Info("Round started");
}

HighScoreSystem::HighScoreSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameState().CreateCollector(GameStateMatcher::Score(), ecs::GroupEvent::Added)),
      _context(contexts.gameState()) {}

void HighScoreSystem::Execute(std::vector<GameStateEntity*>& /*entities*/) {
    const std::int32_t score = _context.score().Value;
    // An equal score changes nothing: with a record of 50, a score of 50 causes no replacement and
    // so no save.
    if (score > _context.highScore().Value) {
        _context.ReplaceHighScore(score);
    }
}

HighScoreUserDataSystem::HighScoreUserDataSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.gameState().CreateCollector(GameStateMatcher::HighScore(), ecs::GroupEvent::Added)),
      _context(contexts.gameState()) {}

void HighScoreUserDataSystem::Initialize() { _context.SetHighScore(PlayerPrefs::GetInt(Key, 0)); }

void HighScoreUserDataSystem::Execute(std::vector<GameStateEntity*>& /*entities*/) {
    PlayerPrefs::SetInt(Key, _context.highScore().Value);
}

}  // namespace tessera

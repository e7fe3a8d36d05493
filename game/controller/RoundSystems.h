#pragma once

#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Starts the round once per run: the first StartRound sets Score to 0 and RoundStarted.
class StartRoundSystem final : public ecs::ReactiveSystem<GameStateEntity> {
  public:
    explicit StartRoundSystem(Contexts& contexts);

  protected:
    bool Filter(GameStateEntity* entity) override;
    void Execute(std::vector<GameStateEntity*>& entities) override;

  private:
    GameStateContext& _context;
};

// Raises HighScore to a greater Score.
class HighScoreSystem final : public ecs::ReactiveSystem<GameStateEntity> {
  public:
    explicit HighScoreSystem(Contexts& contexts);

  protected:
    bool Filter(GameStateEntity* entity) override { return entity->hasScore(); }
    void Execute(std::vector<GameStateEntity*>& entities) override;

  private:
    GameStateContext& _context;
};

// Loads the saved high score into HighScore and saves every change of it.
class HighScoreUserDataSystem final : public ecs::IInitializeSystem,
                                      public ecs::ReactiveSystem<GameStateEntity> {
  public:
    static constexpr std::string_view Key = "Game.HighScore";

    explicit HighScoreUserDataSystem(Contexts& contexts);

    void Initialize() override;

  protected:
    bool Filter(GameStateEntity* entity) override { return entity->hasHighScore(); }
    void Execute(std::vector<GameStateEntity*>& entities) override;

  private:
    GameStateContext& _context;
};

}  // namespace tessera

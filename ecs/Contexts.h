#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ecs/app/AppContext.h"
#include "ecs/audio/AudioContext.h"
#include "ecs/config/ConfigContext.h"
#include "ecs/game/GameContext.h"
#include "ecs/gamestate/GameStateContext.h"
#include "ecs/input/InputContext.h"

namespace tessera {

// Holds the six contexts of the state model and their entity indices.
class Contexts {
  public:
    // The names of the entity indices.
    static inline const std::string ModalStack{"ModalStack"};
    static inline const std::string ObjectPool{"ObjectPool"};
    static inline const std::string PendingInitialization{"PendingInitialization"};
    static inline const std::string TargetFlyingParticles{"TargetFlyingParticles"};
    static inline const std::string Theme{"Theme"};
    static inline const std::string Upgrade{"Upgrade"};

    // The process-wide instance, made on first use.
    static Contexts& sharedInstance();
    // Replaces the process-wide instance; with nullptr the next read makes a fresh one. For tests.
    static void sharedInstance(std::unique_ptr<Contexts> instance);

    // A separate set of six contexts with their own indices.
    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    AppContext& app() const noexcept { return *app_; }
    AudioContext& audio() const noexcept { return *audio_; }
    ConfigContext& config() const noexcept { return *config_; }
    GameContext& game() const noexcept { return *game_; }
    GameStateContext& gameState() const noexcept { return *gameState_; }
    InputContext& input() const noexcept { return *input_; }

    // The six contexts in the order app, audio, config, game, gameState, input; a new list at every call.
    std::vector<ecs::ContextBase*> allContexts() const;

    // Destroys every entity of every context and restarts their creation indices.
    void Reset();

    void InitializeEntityIndices();

  private:
    std::unique_ptr<AppContext> app_;
    std::unique_ptr<AudioContext> audio_;
    std::unique_ptr<ConfigContext> config_;
    std::unique_ptr<GameContext> game_;
    std::unique_ptr<GameStateContext> gameState_;
    std::unique_ptr<InputContext> input_;
};

}  // namespace tessera

#pragma once

#include <cstdint>
#include <vector>

#include "ecs/Contexts.h"
#include "game/levels/ILevelProvider.h"
#include "platform/math/Vector.h"

namespace tessera {

// The game's levels: a hand and a destructible stack per level, the stack made of the stackable
// object that the completed levels select. MaterialRepeatStreak consecutive levels share one
// object, and the objects cycle.
class CustomLevelProvider final : public ILevelProvider {
  public:
    static constexpr const char* HandAsset = "HandView";
    static constexpr const char* DestructibleAsset = "DestructibleView";

    explicit CustomLevelProvider(Contexts& contexts) : _contexts(contexts) {}

    // LevelCount = MaterialRepeatStreak x the number of stackable objects; measures each object's
    // template, whose bounds give its layer size.
    void Initialize() override;
    // The content index is not used: the completed levels pick the stackable object.
    void CreateLevel(std::int32_t contentIndex) override;
    // Retires the hand, the stack and every power indicator; the unique flags go at once, so the
    // next level can be created in the same frame.
    void CleanUp() override;

  private:
    Contexts& _contexts;
    std::vector<math::Vector3> _stackableSizes;  // by stackable object
};

}  // namespace tessera

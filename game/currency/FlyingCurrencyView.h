#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/views/EntityView.h"
#include "app/views/ResetableObjectPool.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/math/Vector.h"

namespace ui {
class Image;
}

namespace tessera {

// The flying coins: for every flight request (StartFlyingParticles) of a type that has a target,
// coin sprites from a pool fly from the request's screen position to the target, each along its
// own cubic Bezier curve and after its own start delay. Drawn above its siblings.
class FlyingCurrencyView final : public EntityView, public IAnyStartFlyingParticlesListener {
  public:
    // Builds one coin (a UI rectangle with an image) under the given object.
    using CoinTemplate = std::function<ui::Image&(engine::SceneObject& parent)>;

    explicit FlyingCurrencyView(CoinTemplate coinTemplate);

    // Listens for flight requests on its own entity.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void OnAnyStartFlyingParticles(GameEntity* entity, FlyingParticleType type, math::Vector2 screenPosition,
                                   std::int32_t amount) override;

    // The coins waiting in the pool.
    int pooledCoins() const { return _pool.count(); }

  private:
    struct Flight;

    void Fly(math::Vector2 start, const std::function<math::Vector2()>& target, FlyingParticleType type,
             std::int32_t count);
    void Place(const Flight& flight, float progress) const;

    ResetableObjectPool<ui::Image*> _pool;
};

// "FlyingParticle" followed by the type's name: the sprite of its coins.
std::string FlyingParticleSprite(FlyingParticleType type);

}  // namespace tessera

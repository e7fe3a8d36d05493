/*
 * Animates coins from a request's screen position to a registered target. The request arrives as
 * an event on the view's entity, Fly takes coins from the pool and gives each a curve and a delay,
 * and a single tween then moves the whole flight through Place. The coins go back to the pool
 * together when that tween completes. Several flights can overlap, since each has its own state
 * and shares only the pool.
 */
#include "game/currency/FlyingCurrencyView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/config/IViewConfig.h"
#include "app/services/curves/Bezier.h"
#include "app/services/random/RandomService.h"
#include "app/services/tweens/AppTweens.h"
#include "ecs/ContextsExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Logging.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tessera {

// State of one flight, shared by the tween's step and completion callbacks, which keep it alive
// after Fly returns.
struct FlyingCurrencyView::Flight {
    struct Coin {
        ui::Image* image;
        ui::RectTransform* rect;
        math::Vector2 control;  // both inner control points of its curve
        float delay;            // in units of the flight's progress
    };

    math::Vector2 start;
    math::Vector2 end;
    // Puts the coins, children of this view's object, on the screen as it was when the flight
    // started, like its end: a screen that changes during the flight leaves both as they were.
    ui::ChildScreenPlacer placer;
    std::vector<Coin> coins;
};

std::string FlyingParticleSprite(FlyingParticleType type) {
    return std::string("FlyingParticle") + (type == FlyingParticleType::Currency ? "Currency" : "Experience");
}

// The factory puts new coins under this view's own object, as the flight's placer requires. The
// second function switches a coin on when it is taken and off when it is returned.
FlyingCurrencyView::FlyingCurrencyView(CoinTemplate coinTemplate)
    : _pool([this, coinTemplate = std::move(coinTemplate)] { return &coinTemplate(sceneObject()); },
            [](ui::Image* coin, bool taken) { coin->sceneObject().SetActive(taken); }) {}

void FlyingCurrencyView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    entity.AddAnyStartFlyingParticlesListener(this);
}

void FlyingCurrencyView::OnAnyStartFlyingParticles(GameEntity* /*entity*/, FlyingParticleType type,
                                                   math::Vector2 screenPosition, std::int32_t amount) {
    transform().SetAsLastSibling();
    const ecs::EntitySet<GameEntity>& targets =
        ContextsExtensions::GetEntitiesWithTargetFlyingParticles(_contexts->game(), type);
    // Without a target the request is ignored and only the animation is lost. The check also
    // protects std::prev below, which needs at least one element.
    if (targets.empty()) {
        return;
    }
    // The last one enumerated.
    Fly(screenPosition, (*std::prev(targets.end()))->targetFlyingParticles().ScreenPosition, type, amount);
}

void FlyingCurrencyView::Fly(math::Vector2 start, const std::function<math::Vector2()>& target,
                             FlyingParticleType type, std::int32_t count) {
    const IViewConfig& config = *_contexts->config().view();
    auto flight = std::make_shared<Flight>(start, target(), ui::ChildScreenPlacer(sceneObject()));
    // The curves bulge in proportion to the distance: 500 pixels with a factor of 0.4 let each
    // control point lie up to 200 pixels from the start on either axis.
    const float spread = (flight->end - start).magnitude() * config.FlyingMoneyCurveDistance();
    const std::string sprite = FlyingParticleSprite(type);
    RandomService& random = *RandomService::View;
    bool sized = true;
    for (std::int32_t i = 0; i < count; ++i) {
        ui::Image* coin = _pool.Get();
        coin->setSprite(sprite);
        // The call stands before the && so that it still runs for each coin after one has failed;
        // the loop then leads to one warning, not one per coin.
        sized = coin->SetNativeSize() && sized;
        auto* rect = coin->sceneObject().GetComponent<ui::RectTransform>();
        // A pooled coin still lies where its last flight ended, so it is moved to the start before
        // the tween's first step.
        flight->placer.Place(*rect, start);
        const float x = random.Float(start.x - spread, start.x + spread);
        const float y = random.Float(start.y - spread, start.y + spread);
        // The first coin leaves at once, so the flight has no empty pause at its start.
        const float delay = i == 0 ? 0.0f : random.Float(0.0f, config.FlyingMoneyDelay());
        flight->coins.push_back({coin, rect, {x, y}, delay});
    }
    if (!sized) {
        logging::GetLogger("tessera.FlyingCurrencyView").Warn("No sprite \"{}\" for the coins", sprite);
    }
    // Progress runs past 1 by the largest delay so that the last coin can land. With a delay limit
    // of 0.2 it goes from 0 to 1.2: a coin delayed by 0.2 ends at exactly 1, while one without
    // delay lands at 1 and stays hidden for the rest.
    AppTweens::Instance()
        .To([] { return 0.0f; }, [this, flight](float progress) { Place(*flight, progress); },
            config.FlyingMoneyDelay() + 1.0f, config.FlyingMoneyDuration())
        .OnComplete([this, flight] {
            for (const Flight::Coin& coin : flight->coins) {
                _pool.Push(coin.image);
            }
        })
        .SetTarget(this, lifetime());
}

void FlyingCurrencyView::Place(const Flight& flight, float progress) const {
    for (const Flight::Coin& coin : flight.coins) {
        const float t = progress - coin.delay;
        // Using the control point twice pulls the coin strongly towards it: halfway, the point is
        // 3/4 control, 1/8 start and 1/8 end. From (0, 0) to (400, 0) with control (40, 80) that
        // is (80, 60).
        flight.placer.Place(*coin.rect,
                            Bezier::GetPoint(flight.start, coin.control, coin.control, flight.end, t));
        // Before its delay has passed t is 0 or less, and after landing it is 1 or more; the coin
        // is hidden in both cases but stays with the flight until the tween completes.
        coin.image->sceneObject().SetActive(t > 0.0f && t < 1.0f);
    }
}

}  // namespace tessera

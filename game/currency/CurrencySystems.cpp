/*
 * Turns collect requests into a new balance and into flight requests for the coin animation, and
 * keeps the balance and the level's reward up to date. A request entity is paid into Currency,
 * whose change is then saved and shown by whoever listens for it. Flights are decoration: a
 * request is paid in full even if none of its coins can fly. Sums are formed in 64 bits and
 * clamped, so a huge balance stops at the int32 limit and does not wrap round.
 */
#include "game/currency/CurrencySystems.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "app/config/IViewConfig.h"
#include "app/config/MainCameraView.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/views/ViewGameContextExtension.h"
#include "game/power/StrikeDamage.h"
#include "platform/engine/Camera.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.Currency"); }

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return Saturated(static_cast<std::int64_t>(a) + b);
}

}  // namespace

std::int32_t CurrencyForLevel(std::int32_t completedLevels) {
    // The 1 is added in 64 bits because the largest int32 would overflow. For 4 completed levels 5
    // x 1.1 gives 5.5, rounded to 6, so 600 coins; for 14 it gives 16.5, rounded to the even 16,
    // so 1600.
    const float levels = static_cast<float>(static_cast<std::int64_t>(completedLevels) + 1);
    return Saturated(static_cast<std::int64_t>(RoundHalfEven(levels * 1.1f)) * 100);
}

void InitializeFlyingCurrencySystem::Initialize() {
    ViewGameContextExtension::CreateGameCanvasView(_context, std::string(Asset), true);
}

CurrencyUserDataSystem::CurrencyUserDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Currency(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void CurrencyUserDataSystem::Initialize() {
    std::int32_t balance = PlayerPrefs::GetInt(Key, 0);
    if (balance < 0) {
        Log().Error("The saved \"{}\" is {}, no balance; 0 is used", Key, balance);
        balance = 0;
    }
    // Replace also works when no Currency exists yet, and it stores the corrected balance for the
    // systems that follow.
    _context.ReplaceCurrency(balance);
}

void CurrencyUserDataSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    PlayerPrefs::SetInt(Key, _context.currency().Value);
}

// Matching both components lets a request be built in either order: it is collected once the
// second one is added.
CollectCurrencySystem::CollectCurrencySystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          ecs::Matcher::AllOf({GameMatcher::CurrencyAmount(), GameMatcher::CurrencyCollected()}),
          ecs::GroupEvent::Added)),
      _contexts(contexts) {}

void CollectCurrencySystem::Execute(std::vector<GameEntity*>& entities) {
    std::int32_t sum = 0;
    for (GameEntity* request : entities) {
        // The flight is requested in the same pass as the balance change because CurrencyUiView
        // counts up only while a StartFlyingParticles entity exists; otherwise it jumps to the new
        // balance.
        StartFlight(*request);
        sum = SaturatingAdd(sum, request->currencyAmount().Value);
        request->isDestroyed(true);
    }
    GameContext& game = _contexts.game();
    const std::int32_t balance = SaturatingAdd(game.hasCurrency() ? game.currency().Value : 0, sum);
    // One replacement for the whole batch: requests of 30 and 20 on a balance of 100 give a single
    // change to 150.
    game.ReplaceCurrency(balance);
    Log().Info("Collected {} coins; the balance is {}", sum, balance);
}

void CollectCurrencySystem::StartFlight(const GameEntity& request) {
    std::optional<math::Vector2> source;
    // A screen position wins over a world position when a request has both; with neither, no
    // flight starts.
    if (request.hasCurrencySourceScreen()) {
        source = request.currencySourceScreen().Value;
    } else if (request.hasCurrencySourceWorld()) {
        AppContext& app = _contexts.app();
        const MainCameraView* view = app.hasMainCamera() ? app.mainCamera().Value.get() : nullptr;
        const engine::Camera* camera = view != nullptr ? view->Cam() : nullptr;
        if (camera == nullptr) {
            Log().Warn("No main camera places the coins' source on the screen; they do not fly");
            // Leaves only the flight out; Execute still adds the amount and retires the request.
            return;
        }
        const math::Vector3 screen = camera->WorldToScreenPoint(request.currencySourceWorld().Value);
        source = math::Vector2{screen.x, screen.y};
    }
    if (source) {
        // Limits the sprites, not the payment: with a limit of 20, an amount of 500 flies 20 coins
        // and an amount of 3 flies 3.
        const std::int32_t coins =
            std::min(request.currencyAmount().Value, _contexts.config().view()->FlyingMoneyParticles());
        _contexts.game().CreateEntity()->AddStartFlyingParticles(FlyingParticleType::Currency, *source,
                                                                 coins);
    }
}

CashPerLevelSystem::CashPerLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::CurrentLevel(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void CashPerLevelSystem::Initialize() { Update(); }

void CashPerLevelSystem::Execute(std::vector<GameEntity*>& /*entities*/) { Update(); }

void CashPerLevelSystem::Update() {
    // Missing CompletedLevels counts as 0, which gives a reward of 100. A change of
    // CompletedLevels alone does not bring control here, so the reward stays fixed until
    // CurrentLevel is set again.
    const std::int32_t completed = _context.hasCompletedLevels() ? _context.completedLevels().Value : 0;
    _context.ReplaceCurrencyForLevel(CurrencyForLevel(completed));
}

}  // namespace tessera

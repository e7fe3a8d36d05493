/*
 * Checks how coins are earned, saved and shown: the reward for a level, the balance with its saved
 * copy, and the sprites that fly to the on-screen counter. A test usually sets the saved balance,
 * calls Start to run the first frame, creates the counter if it needs one, requests coins and then
 * runs a fixed number of frames. The balance changes in the frame that handles the request, while
 * the coins and the counter's label take about a second to follow, so many checks compare the two
 * at chosen moments. The fixture replaces process-wide services in its constructor and resets some
 * of them in its destructor.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/random/RandomService.h"
#include "app/services/tweens/AppTweens.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/currency/CurrencyFeature.h"
#include "game/currency/CurrencySystems.h"
#include "game/currency/CurrencyTemplates.h"
#include "game/currency/CurrencyUiView.h"
#include "game/currency/FlyingCurrencyView.h"
#include "game/currency/GameContextCurrencyExtensions.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/game/GameTestConfigs.h"

namespace tessera {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Gt;
using ::testing::HasSubstr;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The expected rewards agree with 1.1 times the level's number, rounded to a whole and multiplied
// by 100. 4 completed levels give 5.5, which rounds up to the even 6 and so to 600, while 14 give
// 16.5, which rounds down to 16 and so to 1600. Rounding halves up would give 1700 there.
TEST(CurrencyForLevelTest, RoundsTheSinglePrecisionRewardHalvesToEven) {
    struct Case {
        std::int32_t completedLevels;
        std::int32_t reward;
    };
    // 54 and 94 give 60.5 and 104.5 in single precision, just above them in double precision.
    for (const Case& c : {Case{0, 100}, Case{4, 600}, Case{9, 1100}, Case{14, 1600}, Case{24, 2800},
                          Case{54, 6000}, Case{94, 10400}}) {
        EXPECT_EQ(CurrencyForLevel(c.completedLevels), c.reward) << c.completedLevels;
    }
    // The largest count of levels must give the largest balance instead of wrapping round.
    EXPECT_EQ(CurrencyForLevel(kMax), kMax);
}

// What the Game event group tells: every balance and every flight request.
struct EventRecorder final : IAnyCurrencyListener, IAnyStartFlyingParticlesListener {
    struct Flight {
        math::Vector2 position;
        std::int32_t amount;
        // Lets ElementsAre compare whole flights, with position and amount together.
        bool operator==(const Flight&) const = default;
    };

    // Each event is appended and none is merged, so the tests can tell one change of the balance
    // from two that end on the same value.
    void OnAnyCurrency(GameEntity* /*entity*/, std::int32_t value) override { balances.push_back(value); }
    void OnAnyStartFlyingParticles(GameEntity* /*entity*/, FlyingParticleType /*type*/,
                                   math::Vector2 position, std::int32_t amount) override {
        flights.push_back({position, amount});
    }

    std::vector<std::int32_t> balances;
    std::vector<Flight> flights;
};

// The currency feature with its views over fresh shared contexts on a game canvas, driven frame
// by frame on the manual clock (60 frames a second), the tweens advanced by the host.
class CurrencyTest : public ::testing::Test {
  protected:
    // The services are replaced before the features are added and before any frame runs, so that
    // the systems meet the test's preferences, tweens and view settings from their first pass on.
    CurrencyTest() {
        Assets::Reset();
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        RandomService::View = std::make_unique<RandomService>(11);
        AppTweens::AttachTo(host_);
        logging::AddAppender(log_);
        // The frame counts in the tests rest on these values. A flight of 1 s is 60 frames, the
        // delay of 0.1 s is 6 frames, and a flight shows at most 10 sprites.
        config_.flyingMoneyCurveDistance = 0.5f;
        config_.flyingMoneyDuration = 1.0f;
        config_.flyingMoneyDelay = 0.1f;
        config_.flyingMoneyParticles = 10;
        contexts_.config().SetViewConfig(&config_);
        RegisterFlyingCurrencyView(host_.resources());

        canvas_.AddComponent<ui::Canvas>();
        auto& canvasView = canvas_.AddComponent<EntityView>();
        // The canvas entity gets its tag and its view before the systems first run, so that they
        // find it in their first pass.
        GameEntity* canvasEntity = game().CreateEntity();
        canvasEntity->isGameCanvas(true);
        canvasEntity->AddView(engine::WeakRef<IView>(canvasView));

        // The order lets a request pass through in a single frame: the feature changes the
        // balance, the event systems then tell the listeners, and the cleanup comes last. With the
        // cleanup earlier, what it removes would be gone before the events are raised.
        systems_.Add(std::make_unique<CurrencyFeature>(contexts_));
        systems_.Add(std::make_unique<AddViewFromResourcesSystem>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
    }
    ~CurrencyTest() override {
        // The appender, the random service and the assets are held outside the fixture and would
        // otherwise carry over into the next test.
        logging::RemoveAppender(log_);
        RandomService::View.reset();
        Assets::Reset();
    }

    // Starts the systems (first frame) and listens to their events from then on.
    void Start() {
        // The first frame initializes the systems, so saved values and completed levels have to be
        // set before Start is called.
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
        host_.runFrames(1);
        // The listener is added after the first frame, so the loading of the saved balance is not
        // recorded and the lists hold just what the test itself causes.
        GameEntity* listener = game().CreateEntity();
        listener->AddAnyCurrencyListener(&events_);
        listener->AddAnyStartFlyingParticlesListener(&events_);
    }

    // Remembers the counter for Icon, Label and Alpha, which use the pointer without a check. Call
    // this before them.
    CurrencyUiView& CreateCounter() {
        counter_ = &CreateCurrencyUi(canvas_, UiRect::Centered({200.0f, 400.0f}, {160.0f, 40.0f}));
        return *counter_;
    }

    FlyingCurrencyView& Flying() {
        // The view is made by the systems, so it is found only after Start. Throwing turns a
        // missing view into a failed test instead of a null reference.
        for (ecs::Entity* entity : game().GetGroup(GameMatcher::View()).entities()) {
            if (auto* view =
                    dynamic_cast<FlyingCurrencyView*>(static_cast<GameEntity*>(entity)->view().Value.get())) {
                return *view;
            }
        }
        throw std::logic_error("no FlyingCurrency view");
    }
    // The coins shown now; with `includeInactive` also those flying after their delay and those
    // in the pool.
    std::vector<ui::Image*> Coins(bool includeInactive = false) {
        // The images are found below the flying view, and coins in the pool stay its children.
        // That is why the number in flight is all images less the pooled ones.
        return Flying().sceneObject().GetComponentsInChildren<ui::Image>(includeInactive);
    }
    // The coins of the flights under way.
    int CoinsInFlight() { return static_cast<int>(Coins(true).size()) - Flying().pooledCoins(); }

    engine::Transform& Icon() const {
        const engine::Transform& counter = counter_->sceneObject().transform();
        // Looks at the direct children alone, by name.
        for (int i = 0; i < counter.childCount(); ++i) {
            if (counter.GetChild(i)->sceneObject().name() == "Icon") {
                return *counter.GetChild(i);
            }
        }
        throw std::logic_error("no icon");
    }

    std::string Label() const {
        return counter_->sceneObject().GetComponentInChildren<ui::CanvasText>(true)->text();
    }
    float Alpha() const { return counter_->sceneObject().GetComponent<ui::CanvasGroup>()->alpha(); }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log_->Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    GameContext& game() { return contexts_.game(); }

    // The order of the members matters: the contexts come from fresh_, the host is built on the
    // clock, and the canvas is created in the host. Each has to be declared after the one it
    // needs.
    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    testing::LevelTestConfigs config_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    engine::SceneObject& canvas_ = host_.CreateObject("GameCanvas");
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    Feature systems_;
    EventRecorder events_;
    CurrencyUiView* counter_ = nullptr;
};

TEST_F(CurrencyTest, TheSavedBalanceIsLoadedAndWrittenBackInTheFirstPass) {
    // Saved before Start, because the balance is read in the first pass.
    PlayerPrefs::SetInt("Game.Currency", 250);
    PlayerPrefs::Save();
    Start();
    EXPECT_EQ(game().currency().Value, 250);
    EXPECT_EQ(PlayerPrefs::GetInt("Game.Currency", -1), 250);
    EXPECT_EQ(game().currencyForLevel().Value, 100);  // no level completed yet
}

TEST_F(CurrencyTest, ASavedBalanceThatIsNoBalanceIsLoggedAndReadAsZero) {
    for (const bool negative : {true, false}) {
        SCOPED_TRACE(negative ? "negative" : "a text");
        // Cleared for each case, so that the message of the first cannot satisfy the check of the
        // second.
        log_->Clear();
        if (negative) {
            PlayerPrefs::SetInt("Game.Currency", -40);
        } else {
            PlayerPrefs::SetString("Game.Currency", "many");
        }
        // The system is used directly, without the frame driver, because reading the saved value
        // happens entirely in Initialize.
        CurrencyUserDataSystem system(contexts_);
        system.Initialize();
        EXPECT_EQ(game().currency().Value, 0);
        EXPECT_TRUE(Logged("Game.Currency")) << ::testing::PrintToString(log_->Lines());
    }
}

// The sum is 1000 + 30 + 7 + 4 = 1041, told in one event. The flight for 30 coins carries 10
// sprites because of the cap, though all 30 are paid, and the 7 coins without a position cause no
// flight.
TEST_F(CurrencyTest, TwoRequestsInOnePassChangeTheBalanceOnceAndFlyOncePerSource) {
    PlayerPrefs::SetInt("Game.Currency", 1000);
    Start();
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 30);  // above the cap of 10 sprites
    CollectCurrency(game(), 7);                                    // no flight
    CollectCurrencyAt(game(), math::Vector2{300.0f, 50.0f}, 4);
    host_.runFrames(1);

    EXPECT_THAT(events_.balances, ElementsAre(1041));
    EXPECT_THAT(events_.flights, ElementsAre(EventRecorder::Flight{{100.0f, 200.0f}, 10},
                                             EventRecorder::Flight{{300.0f, 50.0f}, 4}));
    EXPECT_EQ(PlayerPrefs::GetInt("Game.Currency"), 1041);  // saved in the frame that earned it
    EXPECT_EQ(game().GetGroup(GameMatcher::CurrencyAmount()).count(), 0);
    EXPECT_EQ(game().GetGroup(GameMatcher::StartFlyingParticles()).count(), 0);
    EXPECT_TRUE(Logged("Collected 41 coins; the balance is 1041"));
}

// The first request alone goes past the limit from kMax - 5, and the second adds to a balance that
// is already full. Plain addition of 32-bit integers would overflow in both cases.
TEST_F(CurrencyTest, TheBalanceSaturatesInsteadOfOverflowing) {
    PlayerPrefs::SetInt("Game.Currency", kMax - 5);
    Start();
    CollectCurrency(game(), kMax);
    CollectCurrency(game(), 10);
    host_.runFrames(1);
    EXPECT_EQ(game().currency().Value, kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("Game.Currency"), kMax);
}

TEST_F(CurrencyTest, ACountUpEndsOnTheExactBalanceWhereAFloatCannotHoldIt) {
    Start();
    CreateCounter();
    // A float has 24 bits of precision, so near 100,000,001 its neighbours lie 8 apart and the
    // nearest is 100,000,000. The label must therefore end on the integer itself and not on the
    // last animated value.
    for (const std::int32_t start : {100'000'001, kMax - 1}) {
        game().ReplaceCurrency(start);  // the float nearest to either lies beside it
        host_.runFrames(1);
        CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 2);
        host_.runFrames(70);
        EXPECT_EQ(Label(), std::to_string(game().currency().Value));
    }
    // The second start is kMax - 1, and 2 more coins saturate at kMax, so that is the text left on
    // the label.
    EXPECT_EQ(Label(), std::to_string(kMax));
}

TEST_F(CurrencyTest, AFlightWithoutATargetStillChangesTheBalance) {
    // No counter is created here, so the coins have nowhere to fly to.
    Start();
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 5);
    host_.runFrames(1);
    EXPECT_EQ(game().currency().Value, 5);
    EXPECT_EQ(events_.flights.size(), 1u);
    // The event was still raised, but no sprite was made for it. The pool is empty too, so none
    // was made and put straight back.
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_EQ(Flying().pooledCoins(), 0);
}

TEST_F(CurrencyTest, CoinsFlyFromTheSourceToTheCounterAndGoBackToThePool) {
    Start();
    CurrencyUiView& counter = CreateCounter();
    const math::Vector2 target = counter.IconScreenPosition();
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 4);
    host_.runFrames(1);
    // Coins still waiting for their delay are counted here, although they are not yet visible.
    ASSERT_EQ(CoinsInFlight(), 4);
    for (const ui::Image* coin : Coins(true)) {
        EXPECT_EQ(coin->sprite(), "FlyingParticleCurrency");
        EXPECT_EQ(coin->sceneObject().GetComponent<ui::RectTransform>()->sizeDelta(),
                  (math::Vector2{48.0f, 48.0f}));
    }
    ASSERT_FALSE(Coins().empty());  // the first leaves at once, the others after their delays
    const math::Vector2 first =
        Coins().front()->sceneObject().GetComponent<ui::RectTransform>()->screenPosition();
    EXPECT_NE(first, (math::Vector2{100.0f, 200.0f}));
    // With the frame before, 9 frames or 0.15 s have passed, which is more than the delay of 0.1
    // s.
    host_.runFrames(8);  // past the longest delay
    EXPECT_EQ(Coins().size(), 4u);
    host_.runFrames(55);  // past the flight's second
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_TRUE(Coins().empty());
    // Pooled coins are inactive but keep the position where they landed, so the end of the flight
    // can be read after it is over.
    for (const ui::Image* coin : Coins(true)) {  // each landed on the icon
        const math::Vector2 landed = coin->sceneObject().GetComponent<ui::RectTransform>()->screenPosition();
        EXPECT_NEAR(landed.x, target.x, 1e-3f);
        EXPECT_NEAR(landed.y, target.y, 1e-3f);
    }
    EXPECT_EQ(Flying().pooledCoins(), 4);
    EXPECT_EQ(game().currency().Value, 4);
    EXPECT_EQ(counter.IconScreenPosition(), target);

    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 2);  // reuses pooled coins
    host_.runFrames(1);
    // Four coins were in the pool and two of them left it. Making new ones would have left four.
    EXPECT_EQ(Flying().pooledCoins(), 2);
}

TEST_F(CurrencyTest, EachFlightPlacesItsCoinsOnTheScreenAsItIsWhenTheFlightStarts) {
    Start();
    CurrencyUiView& counter = CreateCounter();
    const auto flyAndLand = [&](int coins) {
        // Read before the flight is requested, since the coins aim at where the icon is when they
        // start.
        const math::Vector2 target = counter.IconScreenPosition();
        CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, coins);
        host_.runFrames(65);  // past the flight's second
        EXPECT_EQ(CoinsInFlight(), 0);
        for (const ui::Image* coin : Coins(true)) {
            const math::Vector2 landed =
                coin->sceneObject().GetComponent<ui::RectTransform>()->screenPosition();
            EXPECT_NEAR(landed.x, target.x, 1e-3f);
            EXPECT_NEAR(landed.y, target.y, 1e-3f);
        }
        return target;
    };
    const math::Vector2 before = flyAndLand(3);
    const engine::Screen& screen = host_.screen();
    // Both sizes are read before the call changes them. The second flight reuses the coins pooled
    // by the first, so a position kept from the old screen would show up here.
    host_.screen().setSize(screen.width() * 2, screen.height() + 300);
    const math::Vector2 after = flyAndLand(3);
    // Shows that the icon really moved with the new screen size. Otherwise the second flight would
    // prove nothing.
    EXPECT_NE(after, before);
}

TEST_F(CurrencyTest, TheCounterCountsUpWhileCoinsFlyAndFadesInAndOut) {
    Start();
    CreateCounter();
    EXPECT_EQ(Label(), "0");
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 100);
    host_.runFrames(1);
    EXPECT_TRUE(counter_->Visible());
    host_.runFrames(30);
    // 31 frames have passed, about half of the flight's second, so the shown value has left 0 and
    // has not reached 100.
    const std::int32_t halfway = *counter_->DisplayedValue();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    EXPECT_EQ(Label(), std::to_string(halfway));
    EXPECT_GT(Alpha(), 0.0f);  // fading in 1 - 0.2 - 0.3 = 0.5 s after the start
    host_.runFrames(31);
    EXPECT_EQ(Label(), "100");
    // The counter already reports itself as not visible while its fade-out is still to come, so
    // the alpha is checked separately.
    EXPECT_FALSE(counter_->Visible());
    // The 60 frames are 1 s, longer than the 0.5 + 0.3 = 0.8 s that the pause and the fade take.
    host_.runFrames(60);  // 0.5 s, then 0.3 s of fading out
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CurrencyTest, EveryStepUpPunchesTheIconWhichSettlesBackToItsSize) {
    Start();
    CreateCounter();
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 3);  // a step up about every 15 frames
    std::vector<float> peaks;                                     // the largest scale after each step up
    std::int32_t shown = 0;
    for (int frame = 0; frame < 80; ++frame) {
        host_.runFrames(1);
        const math::Vector3 scale = Icon().localScale();
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_LE(scale.x, 1.1f + 1e-6f) << "frame " << frame;
        // A higher shown value opens a new entry with the scale of that frame, and later frames
        // raise the entry while the punch grows. Frames before the first step are left out.
        if (*counter_->DisplayedValue() > shown) {
            shown = *counter_->DisplayedValue();
            peaks.push_back(scale.x);
        } else if (!peaks.empty()) {
            peaks.back() = std::max(peaks.back(), scale.x);
        }
    }
    EXPECT_EQ(Label(), "3");
    // Three entries mean that the label went 1, 2, 3 without a jump. Each punch has to reach more
    // than half of its limit of 1.1.
    EXPECT_THAT(peaks, ElementsAre(Gt(1.05f), Gt(1.05f), Gt(1.05f)));
    host_.runFrames(20);
    EXPECT_FLOAT_EQ(Icon().localScale().x, 1.0f);
}

TEST_F(CurrencyTest, ASecondFlightRestartsTheCountFromTheShownValue) {
    Start();
    CreateCounter();
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 100);
    host_.runFrames(21);
    // The balance is already 100 at this point, since it is paid in one step, but the label lags
    // behind it. The new count has to go on from the label and end on 100 + 50 = 150.
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 50);
    const std::int32_t shown = *counter_->DisplayedValue();
    ASSERT_LT(shown, 100);
    host_.runFrames(2);
    EXPECT_GE(*counter_->DisplayedValue(), shown);
    EXPECT_LT(*counter_->DisplayedValue(), 100);  // not from the old balance
    host_.runFrames(60);
    EXPECT_EQ(Label(), "150");
}

TEST_F(CurrencyTest, ABalanceSetAtOnceShowsAtOnceAndStopsARunningCountUp) {
    Start();
    CreateCounter();
    game().ReplaceCurrency(5000);  // no coins fly: at once, without a fade
    host_.runFrames(1);
    EXPECT_EQ(Label(), "5000");
    EXPECT_FALSE(counter_->Visible());

    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 100);
    host_.runFrames(20);
    // The count-up was heading for 5100. Were it still running, it would overwrite the 7 in one of
    // the following frames, which is why the label is checked again 60 frames later.
    game().ReplaceCurrency(7);  // an upgrade paid during the count-up
    host_.runFrames(1);
    EXPECT_EQ(Label(), "7");
    host_.runFrames(60);
    EXPECT_EQ(Label(), "7");
    EXPECT_FALSE(counter_->Visible());
    host_.runFrames(60);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CurrencyTest, TheCounterShowsTheBalanceFromItsCreationAndTargetsCoinsOnlyWhileEnabled) {
    PlayerPrefs::SetInt("Game.Currency", 321);
    Start();
    CreateCounter();
    EXPECT_EQ(Label(), "321");
    EXPECT_EQ(Alpha(), 0.0f);
    // An inactive counter is no target, so the coins are paid without a flight: 321 + 3 = 324,
    // shown without counting up.
    counter_->sceneObject().SetActive(false);
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 3);
    host_.runFrames(1);
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_EQ(Label(), "324");  // inactive: at once
    counter_->sceneObject().SetActive(true);
    CollectCurrencyAt(game(), math::Vector2{100.0f, 200.0f}, 3);
    host_.runFrames(1);
    EXPECT_EQ(CoinsInFlight(), 3);
}

TEST_F(CurrencyTest, TheRewardFollowsEveryLevelStart) {
    // Set before Start, so the first pass already works out the reward for 4 completed levels.
    game().ReplaceCompletedLevels(4);
    Start();
    EXPECT_EQ(game().currencyForLevel().Value, 600);
    game().ReplaceCompletedLevels(14);
    host_.runFrames(1);
    EXPECT_EQ(game().currencyForLevel().Value, 600);  // only when a level starts
    // The current level is what triggers the new reward, while the completed levels supply the
    // number: 14 give 1600.
    game().ReplaceCurrentLevel(14);
    host_.runFrames(1);
    EXPECT_EQ(game().currencyForLevel().Value, 1600);
}

}  // namespace
}  // namespace tessera

/*
 * Pins the component numbering of the six contexts, so that a change to a component list shows up
 * as a failing check instead of a silent shift of indices. Hand-written tables give the expected
 * name and slot beside the actual look-up constant. SlotsOf pairs each table with the look-up type
 * of its context, and one loop compares sizes, positions, constants and names. Compile-time checks
 * then show how the sort order treats names that begin alike, and a last test samples the type
 * list, which the tables do not carry.
 */
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/Contexts.h"

namespace tessera {
namespace {

// Each context's slots: component name, its slot, and the look-up constant of that name.
struct Slot {
    // The short name, as componentNames holds it. The type name adds Component, as in
    // MusicComponent, and the order follows that longer form.
    std::string_view name;
    // Written by hand, so that it does not move along when the constants do.
    int slot;
    // Read from the look-up type itself; renaming or removing a component there stops this table
    // from compiling.
    int constant;
};

// App has 81 components in slots 0 to 80. Rows are sorted without regard to case by the name with
// Component appended, so SafeArea at 66 precedes SafeAreaFactor at 67: after the shared SafeArea,
// C comes before F. A component added in the middle moves the numbers of the rows after it, and
// each of those rows has to be renumbered here.
const Slot kAppSlots[] = {
    {"AdsBlocked", 0, AppComponentsLookup::AdsBlocked},
    {"AdsDisabled", 1, AppComponentsLookup::AdsDisabled},
    {"AllScenesPreloaded", 2, AppComponentsLookup::AllScenesPreloaded},
    {"AllServicesInitialized", 3, AppComponentsLookup::AllServicesInitialized},
    {"AnyAdsDisabledListener", 4, AppComponentsLookup::AnyAdsDisabledListener},
    {"AnyAdsDisabledRemovedListener", 5, AppComponentsLookup::AnyAdsDisabledRemovedListener},
    {"AnyAllScenesPreloadedListener", 6, AppComponentsLookup::AnyAllScenesPreloadedListener},
    {"AnyAllServicesInitializedListener", 7, AppComponentsLookup::AnyAllServicesInitializedListener},
    {"AnyAppInitializedListener", 8, AppComponentsLookup::AnyAppInitializedListener},
    {"AnyAppPausedListener", 9, AppComponentsLookup::AnyAppPausedListener},
    {"AnyAppPausedRemovedListener", 10, AppComponentsLookup::AnyAppPausedRemovedListener},
    {"AnyAsyncLoadingListener", 11, AppComponentsLookup::AnyAsyncLoadingListener},
    {"AnyAsyncLoadingRemovedListener", 12, AppComponentsLookup::AnyAsyncLoadingRemovedListener},
    {"AnyContinueWithGdprConsentListener", 13, AppComponentsLookup::AnyContinueWithGdprConsentListener},
    {"AnyGameInitializedListener", 14, AppComponentsLookup::AnyGameInitializedListener},
    {"AnyGameReadyListener", 15, AppComponentsLookup::AnyGameReadyListener},
    {"AnyGdprAgeListener", 16, AppComponentsLookup::AnyGdprAgeListener},
    {"AnyGdprConsentUpdatedListener", 17, AppComponentsLookup::AnyGdprConsentUpdatedListener},
    {"AnyLanguageListener", 18, AppComponentsLookup::AnyLanguageListener},
    {"AnyLocalizationListener", 19, AppComponentsLookup::AnyLocalizationListener},
    {"AnyModalStackListener", 20, AppComponentsLookup::AnyModalStackListener},
    {"AnyProgressListener", 21, AppComponentsLookup::AnyProgressListener},
    {"AnyReachabilityListener", 22, AppComponentsLookup::AnyReachabilityListener},
    {"AnyRewardedVideoAvailableListener", 23, AppComponentsLookup::AnyRewardedVideoAvailableListener},
    {"AnyRewardedVideoAvailableRemovedListener", 24,
     AppComponentsLookup::AnyRewardedVideoAvailableRemovedListener},
    {"AnySafeAreaListener", 25, AppComponentsLookup::AnySafeAreaListener},
    {"AnyVibrationEnabledListener", 26, AppComponentsLookup::AnyVibrationEnabledListener},
    {"AnyVibrationEnabledRemovedListener", 27, AppComponentsLookup::AnyVibrationEnabledRemovedListener},
    {"AppDestroyedListener", 28, AppComponentsLookup::AppDestroyedListener},
    {"AppInitialized", 29, AppComponentsLookup::AppInitialized},
    {"AppPaused", 30, AppComponentsLookup::AppPaused},
    {"AppRated", 31, AppComponentsLookup::AppRated},
    {"AppSystemsAfterEventsBarrier", 32, AppComponentsLookup::AppSystemsAfterEventsBarrier},
    {"AppSystemsViewBarrier", 33, AppComponentsLookup::AppSystemsViewBarrier},
    {"AsyncLoading", 34, AppComponentsLookup::AsyncLoading},
    {"AsyncLoadingFadeIn", 35, AppComponentsLookup::AsyncLoadingFadeIn},
    {"AsyncOperation", 36, AppComponentsLookup::AsyncOperation},
    {"Cancelable", 37, AppComponentsLookup::Cancelable},
    {"ContinueWithGdprConsent", 38, AppComponentsLookup::ContinueWithGdprConsent},
    {"Destroyed", 39, AppComponentsLookup::Destroyed},
    {"DynamicLink", 40, AppComponentsLookup::DynamicLink},
    {"DynamicLinkSystems", 41, AppComponentsLookup::DynamicLinkSystems},
    {"FirebaseMessagingMessage", 42, AppComponentsLookup::FirebaseMessagingMessage},
    {"FirebaseMessagingToken", 43, AppComponentsLookup::FirebaseMessagingToken},
    {"FirstSession", 44, AppComponentsLookup::FirstSession},
    {"GameInitialized", 45, AppComponentsLookup::GameInitialized},
    {"GameReady", 46, AppComponentsLookup::GameReady},
    {"GdprAdvertising", 47, AppComponentsLookup::GdprAdvertising},
    {"GdprAge", 48, AppComponentsLookup::GdprAge},
    {"GdprAnalytics", 49, AppComponentsLookup::GdprAnalytics},
    {"GdprConsentUpdated", 50, AppComponentsLookup::GdprConsentUpdated},
    {"GoBackActions", 51, AppComponentsLookup::GoBackActions},
    {"InterstitialsSeen", 52, AppComponentsLookup::InterstitialsSeen},
    {"Language", 53, AppComponentsLookup::Language},
    {"LastInterstitial", 54, AppComponentsLookup::LastInterstitial},
    {"LastSessionStart", 55, AppComponentsLookup::LastSessionStart},
    {"Localization", 56, AppComponentsLookup::Localization},
    {"MainCamera", 57, AppComponentsLookup::MainCamera},
    {"MainThreadDispatcher", 58, AppComponentsLookup::MainThreadDispatcher},
    {"ModalStack", 59, AppComponentsLookup::ModalStack},
    {"NotificationSystems", 60, AppComponentsLookup::NotificationSystems},
    {"PendingInitialization", 61, AppComponentsLookup::PendingInitialization},
    {"Preloading", 62, AppComponentsLookup::Preloading},
    {"Progress", 63, AppComponentsLookup::Progress},
    {"Reachability", 64, AppComponentsLookup::Reachability},
    {"RewardedVideoAvailable", 65, AppComponentsLookup::RewardedVideoAvailable},
    {"SafeArea", 66, AppComponentsLookup::SafeArea},
    {"SafeAreaFactor", 67, AppComponentsLookup::SafeAreaFactor},
    {"SceneBuildIndex", 68, AppComponentsLookup::SceneBuildIndex},
    {"Scene", 69, AppComponentsLookup::Scene},
    {"SessionStart", 70, AppComponentsLookup::SessionStart},
    {"ShowingAd", 71, AppComponentsLookup::ShowingAd},
    {"SkippedInterstitial", 72, AppComponentsLookup::SkippedInterstitial},
    {"TapticImpactFeedback", 73, AppComponentsLookup::TapticImpactFeedback},
    {"TapticNotificationFeedback", 74, AppComponentsLookup::TapticNotificationFeedback},
    {"TapticSelectionFeedback", 75, AppComponentsLookup::TapticSelectionFeedback},
    {"Theme", 76, AppComponentsLookup::Theme},
    {"UserAffectedByCcpa", 77, AppComponentsLookup::UserAffectedByCcpa},
    {"UserAffectedByGdpr", 78, AppComponentsLookup::UserAffectedByGdpr},
    {"UserAffectedByLimitedAdjustTracking", 79, AppComponentsLookup::UserAffectedByLimitedAdjustTracking},
    {"VibrationEnabled", 80, AppComponentsLookup::VibrationEnabled},
};

// Audio has 23 components, 0 to 22. A new one sorted between Pitch and PooledAudioSource would
// take 20 and push PooledAudioSource to 21, UpBeat to 22 and Volume to 23; the rows before it
// would keep their numbers.
const Slot kAudioSlots[] = {
    {"AnyBeatPatternListener", 0, AudioComponentsLookup::AnyBeatPatternListener},
    {"AnyDownBeatListener", 1, AudioComponentsLookup::AnyDownBeatListener},
    {"AnyMutedListener", 2, AudioComponentsLookup::AnyMutedListener},
    {"AnyMutedRemovedListener", 3, AudioComponentsLookup::AnyMutedRemovedListener},
    {"AnyOffBeatListener", 4, AudioComponentsLookup::AnyOffBeatListener},
    {"AnyOnBeatListener", 5, AudioComponentsLookup::AnyOnBeatListener},
    {"AnyUpBeatListener", 6, AudioComponentsLookup::AnyUpBeatListener},
    {"AppAudioSource", 7, AudioComponentsLookup::AppAudioSource},
    {"Audio", 8, AudioComponentsLookup::Audio},
    {"AudioSourcePool", 9, AudioComponentsLookup::AudioSourcePool},
    {"BeatCounter", 10, AudioComponentsLookup::BeatCounter},
    {"BeatPattern", 11, AudioComponentsLookup::BeatPattern},
    {"DownBeat", 12, AudioComponentsLookup::DownBeat},
    {"GameAudioSource", 13, AudioComponentsLookup::GameAudioSource},
    {"Music", 14, AudioComponentsLookup::Music},
    {"Muted", 15, AudioComponentsLookup::Muted},
    {"OffBeat", 16, AudioComponentsLookup::OffBeat},
    {"OnBeat", 17, AudioComponentsLookup::OnBeat},
    {"PatternCounter", 18, AudioComponentsLookup::PatternCounter},
    {"Pitch", 19, AudioComponentsLookup::Pitch},
    {"PooledAudioSource", 20, AudioComponentsLookup::PooledAudioSource},
    {"UpBeat", 21, AudioComponentsLookup::UpBeat},
    {"Volume", 22, AudioComponentsLookup::Volume},
};

// Config has eight components. Here the short names give the same order as the full ones, since no
// name is the beginning of another.
const Slot kConfigSlots[] = {
    {"AnyThemeConfigListener", 0, ConfigComponentsLookup::AnyThemeConfigListener},
    {"AppConfig", 1, ConfigComponentsLookup::AppConfig},
    {"GameConfig", 2, ConfigComponentsLookup::GameConfig},
    {"LevelConfig", 3, ConfigComponentsLookup::LevelConfig},
    {"SceneConfig", 4, ConfigComponentsLookup::SceneConfig},
    {"ServiceConfig", 5, ConfigComponentsLookup::ServiceConfig},
    {"ThemeConfig", 6, ConfigComponentsLookup::ThemeConfig},
    {"ViewConfig", 7, ConfigComponentsLookup::ViewConfig},
};

// Game has 93 components, 0 to 92, with several groups of names that begin alike. UpgradeComponent
// and UpgradeCostComponent share UpgradeCo, then m comes before s, so Upgrade at 89 precedes
// UpgradeCost at 90. CurrencyCollected at 32, however, stands ahead of Currency at 34. A longer
// name can thus fall on either side of the shorter one, and a new row has to be placed by
// comparing the full names.
const Slot kGameSlots[] = {
    {"Affordable", 0, GameComponentsLookup::Affordable},
    {"AnyAffordableListener", 1, GameComponentsLookup::AnyAffordableListener},
    {"AnyAffordableRemovedListener", 2, GameComponentsLookup::AnyAffordableRemovedListener},
    {"AnyBlowListener", 3, GameComponentsLookup::AnyBlowListener},
    {"AnyBoostListener", 4, GameComponentsLookup::AnyBoostListener},
    {"AnyCompletedLevelsListener", 5, GameComponentsLookup::AnyCompletedLevelsListener},
    {"AnyCurrencyListener", 6, GameComponentsLookup::AnyCurrencyListener},
    {"AnyCurrentLevelListener", 7, GameComponentsLookup::AnyCurrentLevelListener},
    {"AnyCurrentLevelRemovedListener", 8, GameComponentsLookup::AnyCurrentLevelRemovedListener},
    {"AnyDamageListener", 9, GameComponentsLookup::AnyDamageListener},
    {"AnyFatalBlowListener", 10, GameComponentsLookup::AnyFatalBlowListener},
    {"AnyFingerDownListener", 11, GameComponentsLookup::AnyFingerDownListener},
    {"AnyHandDamageLevelListener", 12, GameComponentsLookup::AnyHandDamageLevelListener},
    {"AnyHandSpeedLevelListener", 13, GameComponentsLookup::AnyHandSpeedLevelListener},
    {"AnyHitListener", 14, GameComponentsLookup::AnyHitListener},
    {"AnyLevelCompleteListener", 15, GameComponentsLookup::AnyLevelCompleteListener},
    {"AnyLevelCompleteRemovedListener", 16, GameComponentsLookup::AnyLevelCompleteRemovedListener},
    {"AnyLevelFailedListener", 17, GameComponentsLookup::AnyLevelFailedListener},
    {"AnyLevelFailedRemovedListener", 18, GameComponentsLookup::AnyLevelFailedRemovedListener},
    {"AnyStackSizeListener", 19, GameComponentsLookup::AnyStackSizeListener},
    {"AnyStageListener", 20, GameComponentsLookup::AnyStageListener},
    {"AnyStartFlyingParticlesListener", 21, GameComponentsLookup::AnyStartFlyingParticlesListener},
    {"AnyStartLevelListener", 22, GameComponentsLookup::AnyStartLevelListener},
    {"AnyTargetFlyingParticlesListener", 23, GameComponentsLookup::AnyTargetFlyingParticlesListener},
    {"AnyUpgradeCostListener", 24, GameComponentsLookup::AnyUpgradeCostListener},
    {"AppCanvas", 25, GameComponentsLookup::AppCanvas},
    {"Asset", 26, GameComponentsLookup::Asset},
    {"Blow", 27, GameComponentsLookup::Blow},
    {"Boost", 28, GameComponentsLookup::Boost},
    {"CollectableCurrency", 29, GameComponentsLookup::CollectableCurrency},
    {"CompletedLevels", 30, GameComponentsLookup::CompletedLevels},
    {"CurrencyAmount", 31, GameComponentsLookup::CurrencyAmount},
    {"CurrencyCollected", 32, GameComponentsLookup::CurrencyCollected},
    {"CurrencyCollectedListener", 33, GameComponentsLookup::CurrencyCollectedListener},
    {"Currency", 34, GameComponentsLookup::Currency},
    {"CurrencyForLevel", 35, GameComponentsLookup::CurrencyForLevel},
    {"CurrencySourceScreen", 36, GameComponentsLookup::CurrencySourceScreen},
    {"CurrencySourceWorld", 37, GameComponentsLookup::CurrencySourceWorld},
    {"CurrentHitPoints", 38, GameComponentsLookup::CurrentHitPoints},
    {"CurrentHitPointsListener", 39, GameComponentsLookup::CurrentHitPointsListener},
    {"CurrentLevel", 40, GameComponentsLookup::CurrentLevel},
    {"Damage", 41, GameComponentsLookup::Damage},
    {"Destroyed", 42, GameComponentsLookup::Destroyed},
    {"Destructible", 43, GameComponentsLookup::Destructible},
    {"DestructibleId", 44, GameComponentsLookup::DestructibleId},
    {"FatalBlow", 45, GameComponentsLookup::FatalBlow},
    {"FingerDown", 46, GameComponentsLookup::FingerDown},
    {"GameCanvas", 47, GameComponentsLookup::GameCanvas},
    {"GameDestroyedListener", 48, GameComponentsLookup::GameDestroyedListener},
    {"Hand", 49, GameComponentsLookup::Hand},
    {"HandDamageLevel", 50, GameComponentsLookup::HandDamageLevel},
    {"HandSpeedLevel", 51, GameComponentsLookup::HandSpeedLevel},
    {"HighestLevel", 52, GameComponentsLookup::HighestLevel},
    {"Hit", 53, GameComponentsLookup::Hit},
    {"HitPoints", 54, GameComponentsLookup::HitPoints},
    {"LevelComplete", 55, GameComponentsLookup::LevelComplete},
    {"LevelCount", 56, GameComponentsLookup::LevelCount},
    {"LevelDynamicLinkProcessor", 57, GameComponentsLookup::LevelDynamicLinkProcessor},
    {"LevelFailed", 58, GameComponentsLookup::LevelFailed},
    {"LevelId", 59, GameComponentsLookup::LevelId},
    {"LevelIdListener", 60, GameComponentsLookup::LevelIdListener},
    {"LevelProvider", 61, GameComponentsLookup::LevelProvider},
    {"LevelReused", 62, GameComponentsLookup::LevelReused},
    {"MaxStage", 63, GameComponentsLookup::MaxStage},
    {"ModalCategory", 64, GameComponentsLookup::ModalCategory},
    {"Modal", 65, GameComponentsLookup::Modal},
    {"ModalState", 66, GameComponentsLookup::ModalState},
    {"ObjectPool", 67, GameComponentsLookup::ObjectPool},
    {"Parent", 68, GameComponentsLookup::Parent},
    {"Pooled", 69, GameComponentsLookup::Pooled},
    {"Position3", 70, GameComponentsLookup::Position3},
    {"Position3Listener", 71, GameComponentsLookup::Position3Listener},
    {"PowerIndicator", 72, GameComponentsLookup::PowerIndicator},
    {"PreviousHitPoints", 73, GameComponentsLookup::PreviousHitPoints},
    {"RequestUpgrade", 74, GameComponentsLookup::RequestUpgrade},
    {"Rewarded", 75, GameComponentsLookup::Rewarded},
    {"Smash", 76, GameComponentsLookup::Smash},
    {"StackableSize", 77, GameComponentsLookup::StackableSize},
    {"StackHeight", 78, GameComponentsLookup::StackHeight},
    {"StackSize", 79, GameComponentsLookup::StackSize},
    {"StageComplete", 80, GameComponentsLookup::StageComplete},
    {"Stage", 81, GameComponentsLookup::Stage},
    {"StartFlyingParticles", 82, GameComponentsLookup::StartFlyingParticles},
    {"StartLevel", 83, GameComponentsLookup::StartLevel},
    {"Tap", 84, GameComponentsLookup::Tap},
    {"TargetFlyingParticles", 85, GameComponentsLookup::TargetFlyingParticles},
    {"TopModal", 86, GameComponentsLookup::TopModal},
    {"TopModalListener", 87, GameComponentsLookup::TopModalListener},
    {"TopModalRemovedListener", 88, GameComponentsLookup::TopModalRemovedListener},
    {"Upgrade", 89, GameComponentsLookup::Upgrade},
    {"UpgradeCost", 90, GameComponentsLookup::UpgradeCost},
    {"UpgradeView", 91, GameComponentsLookup::UpgradeView},
    {"View", 92, GameComponentsLookup::View},
};

// GameState has eleven components. The listener rows come first because of their Any prefix, and
// AnyPauseListener stands before AnyPauseRemovedListener as L precedes R.
const Slot kGameStateSlots[] = {
    {"AnyHighScoreListener", 0, GameStateComponentsLookup::AnyHighScoreListener},
    {"AnyPauseListener", 1, GameStateComponentsLookup::AnyPauseListener},
    {"AnyPauseRemovedListener", 2, GameStateComponentsLookup::AnyPauseRemovedListener},
    {"AnyRoundStartedListener", 3, GameStateComponentsLookup::AnyRoundStartedListener},
    {"AnyScoreListener", 4, GameStateComponentsLookup::AnyScoreListener},
    {"AnyStartRoundListener", 5, GameStateComponentsLookup::AnyStartRoundListener},
    {"HighScore", 6, GameStateComponentsLookup::HighScore},
    {"Pause", 7, GameStateComponentsLookup::Pause},
    {"RoundStarted", 8, GameStateComponentsLookup::RoundStarted},
    {"Score", 9, GameStateComponentsLookup::Score},
    {"StartRound", 10, GameStateComponentsLookup::StartRound},
};

// A context with a single component gets a table too, so its count of 1 and its constant 0 are
// checked like the others.
const Slot kInputSlots[] = {
    {"InitializeLevelProvider", 0, InputComponentsLookup::InitializeLevelProvider},
};

// One context's expected table beside the data of its look-up type, in a common shape so that one
// loop can go through look-up types that share no base.
struct ContextSlots {
    std::string_view context;
    std::span<const Slot> slots;
    int totalComponents;
    // A reference and not a copy, so the list must outlive this record; it does, because SlotsOf
    // binds it to a static member of the look-up type.
    const std::vector<std::string>& componentNames;
    const std::vector<std::type_index>& componentTypes;
};

// The look-up type appears in no argument and cannot be deduced, so each call names it. Pairing
// the Game look-up with the Audio table by mistake would fail at the size check, 93 against 23.
template <class TLookup>
ContextSlots SlotsOf(std::string_view context, std::span<const Slot> slots) {
    return {context, slots, TLookup::TotalComponents, TLookup::componentNames, TLookup::componentTypes};
}

// Each slot is checked along a chain: the position in the table equals the written number, the
// number equals the constant, and the name stored at that position equals the written name. For
// Music, the row at index 14 has slot 14, the constant must be 14 and componentNames[14] must read
// Music. The link that breaks tells whether the table or the look-up type has moved.
TEST(ComponentSlots, EveryContextHasTheSlotsOfItsTable) {
    // A new context needs a table above and a line here, or its slots go unchecked.
    const ContextSlots contexts[] = {
        SlotsOf<AppComponentsLookup>("App", kAppSlots),
        SlotsOf<AudioComponentsLookup>("Audio", kAudioSlots),
        SlotsOf<ConfigComponentsLookup>("Config", kConfigSlots),
        SlotsOf<GameComponentsLookup>("Game", kGameSlots),
        SlotsOf<GameStateComponentsLookup>("GameState", kGameStateSlots),
        SlotsOf<InputComponentsLookup>("Input", kInputSlots),
    };
    for (const ContextSlots& context : contexts) {
        // Names such as Destroyed stand in two tables, so a failure message needs the context as
        // well as the slot's name.
        SCOPED_TRACE(context.context);
        // The size checks are assertions because the loop below indexes by table position and
        // would read past the end of a shorter name list. A failed assertion leaves the whole
        // test, so the contexts after the failing one are not reached in that run.
        ASSERT_EQ(context.totalComponents, static_cast<int>(context.slots.size()));
        ASSERT_EQ(context.componentNames.size(), context.slots.size());
        // The table has no types, so the type list is compared by length here and by sampled
        // entries in the last test.
        ASSERT_EQ(context.componentTypes.size(), context.slots.size());
        for (std::size_t i = 0; i < context.slots.size(); ++i) {
            const Slot& slot = context.slots[i];
            EXPECT_EQ(slot.slot, static_cast<int>(i)) << slot.name;
            // The constant and the position in componentNames must agree, or a loop over slot
            // indices would report one component under the name of another.
            EXPECT_EQ(slot.constant, slot.slot) << slot.name;
            EXPECT_EQ(context.componentNames[i], slot.name);
        }
    }
}

// Sorting the short names would put Currency before CurrencyCollected, since a prefix sorts first.
// The full names have Component after the short one, and the Currency, Stage and Scene pairs are
// cases where this turns the order round. The checks are static_assert, so a violation stops the
// build before any test runs.
TEST(ComponentSlots, NamesThatArePrefixesOfOthersFollowTheWholeRecordName) {
    // CurrencyCollectedComponent against CurrencyComponent: both begin with CurrencyCo, then l
    // comes before m.
    static_assert(GameComponentsLookup::CurrencyCollected < GameComponentsLookup::Currency);
    static_assert(GameComponentsLookup::CurrencyCollectedListener < GameComponentsLookup::Currency);
    // StageCompleteComponent against StageComponent: after the shared StageComp, l comes before o,
    // giving 80 and 81.
    static_assert(GameComponentsLookup::StageComplete < GameComponentsLookup::Stage);
    // At the sixth letter a meets H. Ignoring case, a is first, giving 77 and 78; by character
    // code H (72) would precede a (97).
    static_assert(GameComponentsLookup::StackableSize <
                  GameComponentsLookup::StackHeight);  // case-insensitive
    // After the shared Scene the next letters are B and C, giving 68 and 69.
    static_assert(AppComponentsLookup::SceneBuildIndex < AppComponentsLookup::Scene);
    // The same component has a different number in each of these contexts, so an index taken from
    // one look-up type must not be used with an entity of the other.
    static_assert(AppComponentsLookup::Destroyed == 39);
    static_assert(GameComponentsLookup::Destroyed == 42);
}

// Ties sampled entries of the type list to fixed indices. The numbers are literals, so moving one
// of these components means changing it here as well as in its table. The comparison works because
// std::type_index converts implicitly from what typeid returns.
TEST(ComponentSlots, TypesAreTheRecordsInSlotOrder) {
    // One component type serves both contexts, at 39 in App and at 42 in Game.
    EXPECT_EQ(AppComponentsLookup::componentTypes[39], typeid(DestroyedComponent));
    EXPECT_EQ(GameComponentsLookup::componentTypes[42], typeid(DestroyedComponent));
    // The first and last App slots, 0 and 80: a type missing or added in between would displace
    // the last one.
    EXPECT_EQ(AppComponentsLookup::componentTypes[0], typeid(AdsBlockedComponent));
    EXPECT_EQ(AppComponentsLookup::componentTypes[80], typeid(VibrationEnabledComponent));
    EXPECT_EQ(AudioComponentsLookup::componentTypes[14], typeid(MusicComponent));
    // Slot 81 comes right after StageComplete, so a type list sorted by short names would have
    // Stage at 80 and fail here.
    EXPECT_EQ(GameComponentsLookup::componentTypes[81], typeid(StageComponent));
    EXPECT_EQ(GameStateComponentsLookup::componentTypes[0], typeid(AnyHighScoreListenerComponent));
    EXPECT_EQ(ConfigComponentsLookup::componentTypes[1], typeid(AppConfigComponent));
}

}  // namespace
}  // namespace tessera

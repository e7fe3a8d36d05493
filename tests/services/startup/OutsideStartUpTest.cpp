#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/AssetValue.h"
#include "app/config/RemoteConfigValue.h"
#include "app/config/ScriptableAppConfig.h"
#include "app/config/ScriptableGameConfig.h"
#include "app/config/ScriptableServiceConfig.h"
#include "app/config/TextResources.h"
#include "app/scenes/AllServicesInitializedSystem.h"
#include "app/services/mainthread/QueueOnMainThreadSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EngineAnalytics.h"
#include "platform/sdk/SocialSdk.h"
#include "services/startup/AddAdjustSessionCallbackParameterSystem.h"
#include "services/startup/InitAdjustSystem.h"
#include "services/startup/InitEngineAnalyticsSystem.h"
#include "services/startup/InitFacebookSystem.h"
#include "services/startup/InitFirebaseSystem.h"
#include "tests/app/scenes/FeatureDriver.h"

namespace tessera::testing {
namespace {

using sdk::AnswerPolicy;
using sdk::Call;
using sdk::Outcome;
using sdk::Parameters;
using sdk::Secret;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Turns seconds into frame counts for the host. The time-out and poll tests hold only while one
// frame advances the clock by a sixtieth of a second.
constexpr int kFramesPerSecond = 60;
constexpr std::string_view kDeviceId = "device-1";

// The stream is not checked: for a missing file the JSON parser throws on empty input, so the test
// fails here and not later on absent members.
nlohmann::json ShippedAsset(std::string_view name) {
    nlohmann::json json;
    std::ifstream(ResourceDirectory() / "config" / (std::string(name) + ".json")) >> json;
    return json;
}

// The same text seeds remote_ and is expected in the SetRemoteConfigDefaults call, so the tests
// follow the shipped file when it changes.
std::string ShippedRemoteDefault() { return TextResources(ResourceDirectory()).Load("RemoteConfig").value(); }

// The shipped default of "config" with some members changed.
std::string RemoteText(const nlohmann::json& changes) {
    // A list of pairs that start with a string becomes a JSON object, and update overwrites
    // top-level members only. The dotted names are flat keys, not paths: {{"Game.AdFreeSeconds",
    // 99}} replaces that one member and leaves the rest as shipped.
    nlohmann::json json = nlohmann::json::parse(ShippedRemoteDefault());
    json.update(changes);
    return json.dump();
}

// One launch: the stored consent decisions and the game configuration asset.
struct Launch {
    // The defaults describe a player who agreed to everything, so a case names only what differs
    // and {} means full consent.
    GdprStatus analytics = GdprStatus::OptIn;
    GdprStatus advertising = GdprStatus::OptIn;
    bool useRemoteConfig = true;
    // Because the two sources agree on 30, a test that must tell them apart needs another number
    // here, as the NothingNew case does with 5.
    std::int32_t adFreeSeconds = 30;  // the shipped default of "config" says 30
};

// The five start-up systems over stand-ins of their own, with the main-thread queue and the
// readiness check between them as in the app, driven frame by frame on a manual clock.
class OutsideStartUpTest : public ::testing::Test {
  protected:
    // The logging functions take the appender outside the fixture, so each test has to take its
    // own out again; otherwise later tests would go on writing into it.
    OutsideStartUpTest() { logging::AddAppender(log_); }
    ~OutsideStartUpTest() override { logging::RemoveAppender(log_); }

    // Every asynchronous answer of the four back ends comes at once.
    void AnswerAtOnce() {
        // A policy set for one named call takes precedence over the default. A test may therefore
        // call this first and then hold back or delay a single answer, as AdIdTest does with the
        // device id.
        social_.answers().SetDefaultPolicy(AnswerPolicy::AtOnce());
        analytics_.answers().SetDefaultPolicy(AnswerPolicy::AtOnce());
        attribution_.answers().SetDefaultPolicy(AnswerPolicy::AtOnce());
    }

    // The systems initialize and run their first pass; consent is not settled yet.
    void Start(const Launch& launch = {}) {
        // Only these two members are replaced, before the asset value is built from the JSON;
        // everything else stays as shipped.
        nlohmann::json game = ShippedAsset("GameConfig");
        game["UseRemoteConfig"] = launch.useRemoteConfig;
        game["AdFreeSeconds"] = launch.adFreeSeconds;
        appConfig_ = std::make_unique<ScriptableAppConfig>(AssetValue(ShippedAsset("AppConfig")), remote_,
                                                           host_.console());
        gameConfig_ = std::make_unique<ScriptableGameConfig>(AssetValue(game), remote_, host_.console());
        // The token and the numbers 1 to 5 come back as the Secret arguments of kAttributionStart.
        // Change both places together.
        serviceConfig_ = std::make_unique<ScriptableServiceConfig>(
            AssetValue(ShippedAsset("ServiceConfig")), ServiceSecrets{"token-7", 1, 2, 3, 4, 5, "max-key"});
        // The systems are given the contexts and not the configurations, so these pointers must be
        // in place before the first frame runs. The context gets plain pointers; the fixture keeps
        // ownership.
        ConfigContext& config = contexts_.config();
        config.SetAppConfig(appConfig_.get());
        config.SetGameConfig(gameConfig_.get());
        config.SetServiceConfig(serviceConfig_.get());
        contexts_.app().ReplaceGdprAnalytics(launch.analytics);
        contexts_.app().ReplaceGdprAdvertising(launch.advertising);

        // The order of adding is the order within a frame. Start-ups come first, then the
        // main-thread queue, then the readiness check, then the session parameters. So an answer
        // drained from the queue can complete readiness and start the session in the same frame;
        // moving the queue behind the check would cost a frame and break the tests that run just
        // one.
        adjust_ = Add<InitAdjustSystem>(contexts_, host_, attribution_);
        engineAnalytics_ = Add<InitEngineAnalyticsSystem>(contexts_, host_, engine_);
        facebook_ = Add<InitFacebookSystem>(contexts_, host_, social_);
        firebase_ = Add<InitFirebaseSystem>(contexts_, host_, analytics_, remote_);
        // The test's own thread plays the main thread, which is what sets answers released on a
        // worker apart from the others.
        Add<QueueOnMainThreadSystem>(contexts_, std::this_thread::get_id());
        Add<AllServicesInitializedSystem>(contexts_);
        Add<AddAdjustSessionCallbackParameterSystem>(contexts_, host_.tasks(), attribution_, ads_);
        host_.CreateObject("Driver").AddComponent<FeatureDriver>(contexts_, systems_);
        host_.runFrames(1);
    }

    // The consent gate lets the player through; the start-ups run in the next pass.
    void SettleConsent() {
        // When every answer comes at once, the single frame below carries the launch from the
        // first SDK call to SendFirstPackages. That is why the table tests run no further frames.
        contexts_.app().isContinueWithGdprConsent(true);
        host_.runFrames(1);
    }

    // Reads the flag as the last frame left it. After an answer is released by hand, a frame must
    // run before this can change.
    bool AllServicesInitialized() { return contexts_.app().areAllServicesInitialized(); }

    // The whole log lines of that logger, in order.
    std::vector<std::string> LinesOf(std::string_view logger) const {
        // The space in front and the colon behind make the whole logger name match, so a logger
        // whose name merely begins or ends with the given one is left out.
        const std::string name = " " + std::string(logger) + ": ";
        std::vector<std::string> lines;
        for (const std::string& line : log_->Lines()) {
            if (line.find(name) != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    sdk::AttributionSdk attribution_{std::string(kDeviceId)};
    sdk::SocialSdk social_;
    sdk::AppAnalyticsSdk analytics_;
    sdk::EngineAnalytics engine_;
    sdk::AdMediationSdk ads_;
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    RemoteConfigValue remote_{ShippedRemoteDefault()};
    std::unique_ptr<ScriptableAppConfig> appConfig_;
    std::unique_ptr<ScriptableGameConfig> gameConfig_;
    std::unique_ptr<ScriptableServiceConfig> serviceConfig_;
    Contexts contexts_;
    // Must stay above host_, which is constructed from it.
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    Feature systems_;
    // Non-owning views of systems held by systems_. They are null until Start has run, so a test
    // must not touch them earlier.
    InitAdjustSystem* adjust_ = nullptr;
    InitEngineAnalyticsSystem* engineAnalytics_ = nullptr;
    InitFacebookSystem* facebook_ = nullptr;
    InitFirebaseSystem* firebase_ = nullptr;

  private:
    // Hands ownership to the feature and returns a plain pointer. The pointer is taken before the
    // move because the unique_ptr is null afterwards.
    template <class System, class... Args>
    System* Add(Args&&... args) {
        auto system = std::make_unique<System>(std::forward<Args>(args)...);
        System* added = system.get();
        systems_.Add(std::move(system));
        return added;
    }
};

// ------------------------------------------------------------------------- the start-up table

struct StartUpCase {
    // Also serves as the suffix of the test name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    Launch launch;
    // This list and the three below hold the complete calls expected of each back end, in order.
    // An extra, missing or swapped call fails the case.
    std::vector<Call> attribution;
    std::vector<Call> engine;
    std::vector<Call> social;
    std::vector<Call> analytics;
    std::vector<std::string> firebaseLines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures in place
// of the raw bytes of the struct.
void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }

// The first list is taken by value, so appending works on a copy and shared constants such as
// kSessionStart stay unchanged.
std::vector<Call> Then(std::vector<Call> calls, const std::vector<Call>& more) {
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

// The secrets are those that Start puts into ServiceSecrets. The 10.0f is the start delay, which
// the system also logs as "delayed by 10 s". This call is expected whatever the consent: a refusal
// shows in the calls before it.
const Call kAttributionStart{"Start",
                             {Secret{std::string("token-7")}, std::string("Production"), true, 10.0f,
                              std::int32_t{3}, Secret{std::int64_t{1}}, Secret{std::int64_t{2}},
                              Secret{std::int64_t{3}}, Secret{std::int64_t{4}}, Secret{std::int64_t{5}}}};
// Once all services are initialized.
const std::vector<Call> kSessionStart{
    {"AddSessionCallbackParameter", {std::string("ab_test"), std::string()}},
    {"AddSessionCallbackParameter", {std::string("ab_group"), std::string()}},
    {"SendFirstPackages", {}}};

// SetLimitUserTracking is the one switch with the opposite sense: with consent refused the
// expected values are false, false, true, false. Only the analytics decision counts here, as
// AdvertisingRefused still expects EngineSwitches(true).
std::vector<Call> EngineSwitches(bool on) {
    return {{"SetEnabled", {on}},
            {"SetDeviceStatsEnabled", {on}},
            {"SetLimitUserTracking", {!on}},
            {"SetPerformanceReportingEnabled", {on}}};
}

// Init comes first because both switches are made in its callback; until that answer arrives, Init
// is the only call in the log.
std::vector<Call> SocialStart(bool on) {
    return {{"Init", {}}, {"SetAutoLogAppEventsEnabled", {on}}, {"SetAdvertiserIdCollectionEnabled", {on}}};
}

// The two switches wait for the dependency check. If it reports a failure, the list ends after the
// first call.
std::vector<Call> AnalyticsStart(bool on) {
    return {{"CheckAndFixDependencies", {}},
            {"SetAnalyticsCollectionEnabled", {on}},
            {"SetCrashCollectionEnabled", {on}}};
}

// Follows AnalyticsStart when remote configuration is on. Settings and defaults have to precede
// the fetch, and ActivateFetched appears only once the fetch has answered, so a test that holds
// that answer sees the list end at FetchAsync.
std::vector<Call> RemoteFetch() {
    return {{"SetRemoteConfigSettings", {false}},
            {"SetRemoteConfigDefaults", {Parameters{{"config", ShippedRemoteDefault()}}}},
            {"FetchAsync", {sdk::AppAnalyticsSdk::kDefaultCacheExpirationSeconds}},
            {"ActivateFetched", {}}};
}

// The last line says False because the table cases put no value on the server, so the fetch
// succeeds but activates nothing new.
const std::vector<std::string> kFirebaseWithFetch{
    "[INFO]  tessera.InitFirebaseSystem: Initialize Firebase",
    "[DEBUG] tessera.InitFirebaseSystem: Firebase initialized",
    "[INFO]  tessera.InitFirebaseSystem: Fetched remote config: False"};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class StartUpTableTest : public OutsideStartUpTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTableTest, SwitchesEachBackEndByTheConsentAndFinishesEveryStartUp) {
    const StartUpCase& c = GetParam();
    AnswerAtOnce();
    Start(c.launch);
    SettleConsent();

    EXPECT_TRUE(AllServicesInitialized());
    EXPECT_THAT(attribution_.log().calls(), ElementsAreArray(c.attribution));
    EXPECT_THAT(engine_.log().calls(), ElementsAreArray(c.engine));
    EXPECT_THAT(social_.log().calls(), ElementsAreArray(c.social));
    EXPECT_THAT(analytics_.log().calls(), ElementsAreArray(c.analytics));
    EXPECT_THAT(LinesOf("tessera.InitFirebaseSystem"), ElementsAreArray(c.firebaseLines));
}

// The analytics decision sets the switches of all four back ends. Refused advertising changes only
// the attribution list, by adding DisableThirdPartySharing between SetEnabled and Start. Turning
// remote configuration off drops the fetch calls and the log line about them. The lambda at the
// end names each test after its case; without it they would be numbered.
INSTANTIATE_TEST_SUITE_P(
    Consent, StartUpTableTest,
    ::testing::Values(StartUpCase{"EveryConsentGiven",
                                  {},
                                  Then({{"SetEnabled", {true}}, kAttributionStart}, kSessionStart),
                                  EngineSwitches(true),
                                  SocialStart(true),
                                  Then(AnalyticsStart(true), RemoteFetch()),
                                  kFirebaseWithFetch},
                      StartUpCase{"NotAffectedCountsAsConsent",
                                  {GdprStatus::NotAffected, GdprStatus::NotAffected},
                                  Then({{"SetEnabled", {true}}, kAttributionStart}, kSessionStart),
                                  EngineSwitches(true),
                                  SocialStart(true),
                                  Then(AnalyticsStart(true), RemoteFetch()),
                                  kFirebaseWithFetch},
                      StartUpCase{"AnalyticsRefused",
                                  {GdprStatus::OptOut, GdprStatus::OptIn},
                                  Then({{"SetEnabled", {false}}, kAttributionStart}, kSessionStart),
                                  EngineSwitches(false),
                                  SocialStart(false),
                                  Then(AnalyticsStart(false), RemoteFetch()),
                                  kFirebaseWithFetch},
                      StartUpCase{
                          "AdvertisingRefused",
                          {GdprStatus::OptIn, GdprStatus::OptOut},
                          Then({{"SetEnabled", {true}}, {"DisableThirdPartySharing", {}}, kAttributionStart},
                               kSessionStart),
                          EngineSwitches(true),
                          SocialStart(true),
                          Then(AnalyticsStart(true), RemoteFetch()),
                          kFirebaseWithFetch},
                      StartUpCase{"RemoteConfigOff",
                                  {.useRemoteConfig = false},
                                  Then({{"SetEnabled", {true}}, kAttributionStart}, kSessionStart),
                                  EngineSwitches(true),
                                  SocialStart(true),
                                  AnalyticsStart(true),
                                  {"[INFO]  tessera.InitFirebaseSystem: Initialize Firebase",
                                   "[DEBUG] tessera.InitFirebaseSystem: Firebase initialized"}}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return info.param.name; });

// ------------------------------------------------------------------------------ the life cycle

TEST_F(OutsideStartUpTest, NothingStartsUntilConsentIsSettled) {
    Start();
    // That is 1200 frames, twice the 10 s time-out. If the time-out were counted from the launch
    // and not from the consent, the systems would have been released by now.
    host_.runFrames(20 * kFramesPerSecond);

    EXPECT_TRUE(adjust_->IsPending());
    EXPECT_TRUE(engineAnalytics_->IsPending());
    EXPECT_TRUE(facebook_->IsPending());
    EXPECT_TRUE(firebase_->IsPending());
    EXPECT_FALSE(AllServicesInitialized());
    // Even the switches that would turn a back end off are absent: before the decision no SDK is
    // touched.
    EXPECT_THAT(attribution_.log().calls(), IsEmpty());
    EXPECT_THAT(engine_.log().calls(), IsEmpty());
    EXPECT_THAT(social_.log().calls(), IsEmpty());
    EXPECT_THAT(analytics_.log().calls(), IsEmpty());
}

TEST_F(OutsideStartUpTest, TheSocialAndAppAnalyticsStartUpsFinishOnTheirAnswersAndTheSessionThenStarts) {
    // Must be on the server before the fetch is released further down, since that is when the
    // value becomes active.
    analytics_.SetServerValue("config", RemoteText({{"Game.ABTest", "colours"}, {"Game.ABGroup", "b"}}));
    Start();
    SettleConsent();

    // These two wait for no answer and are done within the consent frame. The other two stay
    // pending because no policy was set, so their answers are held until released.
    EXPECT_FALSE(adjust_->IsPending());
    EXPECT_FALSE(engineAnalytics_->IsPending());
    EXPECT_TRUE(facebook_->IsPending());
    EXPECT_TRUE(firebase_->IsPending());

    // Release runs the callback right here, so the pending state changes without a frame. Its
    // result is asserted because a false would mean that no such call was waiting.
    ASSERT_TRUE(social_.answers().Release(sdk::SocialSdk::kInit));
    EXPECT_FALSE(facebook_->IsPending());
    ASSERT_TRUE(analytics_.answers().Release(sdk::AppAnalyticsSdk::kCheckDependencies));
    EXPECT_TRUE(firebase_->IsPending()) << "until the fetch is over";
    // Gives the readiness check a chance to run: one start-up that is still pending must keep the
    // whole app from being ready.
    host_.runFrames(1);
    EXPECT_FALSE(AllServicesInitialized());

    ASSERT_TRUE(analytics_.answers().Release(sdk::AppAnalyticsSdk::kFetch));
    EXPECT_FALSE(firebase_->IsPending());
    EXPECT_EQ(gameConfig_->ABTest(), "colours") << "read before anything hears of the end of the start-up";
    // The start-ups have ended, but readiness and the session parameters are set by systems, so
    // they need one more frame.
    host_.runFrames(1);

    EXPECT_TRUE(AllServicesInitialized());
    EXPECT_THAT(
        attribution_.log().calls(),
        ElementsAre(Call{"SetEnabled", {true}}, kAttributionStart,
                    Call{"AddSessionCallbackParameter", {std::string("ab_test"), std::string("colours")}},
                    Call{"AddSessionCallbackParameter", {std::string("ab_group"), std::string("b")}},
                    Call{"SendFirstPackages", {}}));
    EXPECT_THAT(
        LinesOf("tessera.InitAdjustSystem"),
        ElementsAre(
            "[INFO]  tessera.InitAdjustSystem: Initialize Adjust",
            "[INFO]  tessera.InitAdjustSystem: AdjustEnvironment: Production",
            "[DEBUG] tessera.InitAdjustSystem: Started in the Production environment, delayed by 10 s"));
}

TEST_F(OutsideStartUpTest, AnswersFromAWorkerThreadReachTheModelAtTheQueuesTurn) {
    Start();
    SettleConsent();

    // Released on a worker, the callbacks may not touch the model themselves; they leave that part
    // to the main-thread queue.
    ASSERT_TRUE(social_.answers().Release(sdk::SocialSdk::kInit, {}, sdk::Thread::Worker));
    ASSERT_TRUE(
        analytics_.answers().Release(sdk::AppAnalyticsSdk::kCheckDependencies, {}, sdk::Thread::Worker));
    EXPECT_THAT(social_.log().names(),
                ElementsAre("Init", "SetAutoLogAppEventsEnabled", "SetAdvertiserIdCollectionEnabled"))
        << "switched inside the SDK's own callback";
    EXPECT_TRUE(facebook_->IsPending());
    // Unlike the social SDK, whose switches were made on the worker, this back end does nothing
    // more until the queue runs.
    EXPECT_THAT(analytics_.log().names(), ElementsAre("CheckAndFixDependencies"));
    EXPECT_FALSE(firebase_->App().has_value());

    // One frame drains the queue: the social start-up ends, while the analytics one goes on as far
    // as its fetch and waits again.
    host_.runFrames(1);
    EXPECT_FALSE(facebook_->IsPending());
    EXPECT_TRUE(firebase_->App().has_value());
    EXPECT_THAT(
        analytics_.log().names(),
        ElementsAre("CheckAndFixDependencies", "SetAnalyticsCollectionEnabled", "SetCrashCollectionEnabled",
                    "SetRemoteConfigSettings", "SetRemoteConfigDefaults", "FetchAsync"));

    ASSERT_TRUE(analytics_.answers().Release(sdk::AppAnalyticsSdk::kFetch, {}, sdk::Thread::Worker));
    EXPECT_TRUE(firebase_->IsPending());
    host_.runFrames(1);
    EXPECT_FALSE(firebase_->IsPending());
    // No extra frame is needed, because the queue is drained before the readiness check in the
    // same pass.
    EXPECT_TRUE(AllServicesInitialized());
}

TEST_F(OutsideStartUpTest, MissingDependenciesSkipCollectionAndRemoteConfigurationAndTheAppGoesOn) {
    // Acts as a marker: if a fetch were made in spite of the failed check, AdFreeSeconds would
    // read 99 at the end.
    analytics_.SetServerValue("config", RemoteText({{"Game.AdFreeSeconds", 99}}));
    Start();
    SettleConsent();

    // The failure code is the number of a DependencyStatus value; the error line below shows it by
    // name.
    ASSERT_TRUE(analytics_.answers().Release(
        sdk::AppAnalyticsSdk::kCheckDependencies,
        Outcome::Failure(static_cast<std::int32_t>(sdk::DependencyStatus::UnavailableMissing))));

    EXPECT_FALSE(firebase_->IsPending());
    EXPECT_FALSE(firebase_->App().has_value());
    EXPECT_THAT(analytics_.log().names(), ElementsAre("CheckAndFixDependencies"));
    EXPECT_THAT(
        LinesOf("tessera.InitFirebaseSystem"),
        ElementsAre("[INFO]  tessera.InitFirebaseSystem: Initialize Firebase",
                    "[ERROR] tessera.InitFirebaseSystem: Could not resolve all Firebase dependencies: "
                    "UnavailableMissing"));
    EXPECT_EQ(gameConfig_->AdFreeSeconds(), 30) << "the asset's value";
}

// --------------------------------------------------------------------------------- the fetch

struct FetchCase {
    // Used as the test name suffix, with the same limits as in StartUpCase.
    std::string name;
    std::int32_t assetAdFreeSeconds;
    std::int32_t fetchError;  // 0: the fetch succeeds
    bool serverHasValue;      // "config" on the server sets AdFreeSeconds to 99
    std::string line;
    // What the game configuration must return after the fetch has answered, whichever source it
    // comes from.
    std::int32_t adFreeSeconds;
};

void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.name; }

class FetchTest : public OutsideStartUpTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchTest, TheConfigurationsReadTheRemoteValueWhateverTheOutcome) {
    const FetchCase& c = GetParam();
    if (c.serverHasValue) {
        analytics_.SetServerValue("config", RemoteText({{"Game.AdFreeSeconds", 99}}));
    }
    // Only the dependency check answers by itself. The fetch stays held, so the test can see the
    // start-up pending and then release it with the outcome of the case.
    analytics_.answers().SetPolicy(std::string(sdk::AppAnalyticsSdk::kCheckDependencies),
                                   AnswerPolicy::AtOnce());
    social_.answers().SetDefaultPolicy(AnswerPolicy::AtOnce());
    Start({.adFreeSeconds = c.assetAdFreeSeconds});
    SettleConsent();
    EXPECT_TRUE(firebase_->IsPending());

    ASSERT_TRUE(analytics_.answers().Release(sdk::AppAnalyticsSdk::kFetch, {c.fetchError}));

    EXPECT_FALSE(firebase_->IsPending()) << "whatever the success";
    EXPECT_EQ(LinesOf("tessera.InitFirebaseSystem").back(), c.line);
    EXPECT_EQ(gameConfig_->AdFreeSeconds(), c.adFreeSeconds);
}

// NewValues starts from 30 and the server's 99 becomes active. NothingNew starts from 5 and ends
// at 30, which shows that the default of "config" replaces the asset's number even when nothing
// was fetched. Failed has 99 on the server too, but code 7 keeps it from becoming active, so 30
// remains and a warning is logged.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchTest,
    ::testing::Values(
        FetchCase{"NewValues", 30, 0, true, "[INFO]  tessera.InitFirebaseSystem: Fetched remote config: True",
                  99},
        // Nothing becomes active: the configurations still re-read "config", here its default.
        FetchCase{"NothingNew", 5, 0, false,
                  "[INFO]  tessera.InitFirebaseSystem: Fetched remote config: False", 30},
        FetchCase{
            "Failed", 30, 7, true,
            "[WARN]  tessera.InitFirebaseSystem: Could not fetch remote config: The remote configuration "
            "fetch failed with code 7",
            30}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

TEST_F(OutsideStartUpTest, ALaterFetchWithoutCompletionUpdatesTheConfigurations) {
    AnswerAtOnce();
    Start();
    SettleConsent();
    // Set only after the start-up has finished, so the 4 can come from the second fetch alone.
    analytics_.SetServerValue("config", RemoteText({{"Game.AdFreeSkips", 4}}));

    firebase_->FetchConfigs(0.0);

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The 0.0 must arrive unchanged as the cache expiration, in place of the default used at
    // start-up.
    EXPECT_EQ(analytics_.log().Named("FetchAsync").back(), (Call{"FetchAsync", {0.0}}));
    EXPECT_EQ(gameConfig_->AdFreeSkips(), 4);
}

// ------------------------------------------------------------------------------- the time-out

TEST_F(OutsideStartUpTest, AStartUpWhoseServiceNeverAnswersIsReleasedWithAWarning) {
    social_.answers().SetDefaultPolicy(AnswerPolicy::Never());
    analytics_.answers().SetDefaultPolicy(AnswerPolicy::Never());
    Start();
    SettleConsent();

    // 10 s at 60 frames less 5 gives 595 frames, just short of the limit; the next 10 lead to 605,
    // just past it. The margin absorbs rounding of the frame time and the frame in which the count
    // begins.
    host_.runFrames(static_cast<int>(OutsideStartUpSystem::StartUpTimeoutSeconds) * kFramesPerSecond - 5);
    EXPECT_TRUE(facebook_->IsPending());
    EXPECT_TRUE(firebase_->IsPending());
    EXPECT_FALSE(AllServicesInitialized());

    host_.runFrames(10);
    EXPECT_FALSE(facebook_->IsPending());
    EXPECT_FALSE(firebase_->IsPending());
    // Begins with the colon so that each logger's name can be put in front of it.
    const std::string warning =
        ": The start-up did not finish within 10 s: the app goes on without waiting for it";
    EXPECT_THAT(LinesOf("tessera.InitFacebookSystem"),
                ElementsAre("[INFO]  tessera.InitFacebookSystem: Initialize Facebook",
                            "[WARN]  tessera.InitFacebookSystem" + warning));
    EXPECT_EQ(LinesOf("tessera.InitFirebaseSystem").back(), "[WARN]  tessera.InitFirebaseSystem" + warning);
    host_.runFrames(1);
    EXPECT_TRUE(AllServicesInitialized());
}

TEST_F(OutsideStartUpTest, AnAnswerAfterTheTimeOutStillSwitchesTheServiceAndFinishesNothingTwice) {
    Start();
    SettleConsent();
    // 610 frames: both start-ups have been released by the time-out while their answers are still
    // held and can be delivered late.
    host_.runFrames(static_cast<int>(OutsideStartUpSystem::StartUpTimeoutSeconds) * kFramesPerSecond + 10);
    ASSERT_TRUE(AllServicesInitialized());
    // A witness for the last assertion. If a late answer finished its start-up again and took away
    // a pending mark that is not its own, the count would drop from 1 to 0.
    contexts_.app().CreateEntity()->AddPendingInitialization(&ads_);  // another service, still starting

    ASSERT_TRUE(social_.answers().Release(sdk::SocialSdk::kInit));
    ASSERT_TRUE(analytics_.answers().Release(sdk::AppAnalyticsSdk::kCheckDependencies));
    ASSERT_TRUE(analytics_.answers().Release(sdk::AppAnalyticsSdk::kFetch));

    // The time-out ends only the waiting: the consent switches must still reach an SDK that comes
    // up late.
    EXPECT_THAT(social_.log().names(),
                ElementsAre("Init", "SetAutoLogAppEventsEnabled", "SetAdvertiserIdCollectionEnabled"));
    EXPECT_EQ(LinesOf("tessera.InitFirebaseSystem").back(),
              "[INFO]  tessera.InitFirebaseSystem: Fetched remote config: False");
    EXPECT_EQ(contexts_.app().GetGroup(AppMatcher::PendingInitialization()).count(), 1);
}

// ------------------------------------------------------------------------------ the device id

struct AdIdCase {
    std::string name;
    Launch launch;
    float deviceIdAfterSeconds;  // below 0: never
    // Empty when the ad SDK must hear nothing at all.
    std::vector<Call> adSdk;
};

void PrintTo(const AdIdCase& c, std::ostream* out) { *out << c.name; }

class AdIdTest : public OutsideStartUpTest, public ::testing::WithParamInterface<AdIdCase> {};

TEST_P(AdIdTest, TheDeviceIdReachesTheAdSdkOnlyWithBothConsentsAndThePollEnds) {
    const AdIdCase& c = GetParam();
    AnswerAtOnce();
    // Has to follow AnswerAtOnce in meaning as an exception to it: the start-up is immediate and
    // only the device id is late or absent.
    attribution_.answers().SetPolicy(
        std::string(sdk::AttributionSdk::kDeviceId),
        c.deviceIdAfterSeconds < 0 ? AnswerPolicy::Never() : AnswerPolicy::After(c.deviceIdAfterSeconds));
    Start(c.launch);
    SettleConsent();
    ASSERT_TRUE(AllServicesInitialized());

    // The id is polled once a second, so one second beyond the maximum number of polls is enough
    // for even the longest poll to end.
    const int pollSeconds = AddAdjustSessionCallbackParameterSystem::MaxAdIdPolls + 1;
    // The poll is a task of the host, so a task count of zero means that it has ended, with or
    // without an id.
    ASSERT_TRUE(host_.runUntil([&] { return host_.tasks().count() == 0; }, pollSeconds * kFramesPerSecond))
        << "the poll never ends";
    // Five more seconds would reveal a SetUserId that came late or was sent twice.
    host_.runFrames(5 * kFramesPerSecond);
    EXPECT_THAT(ads_.log().calls(), ElementsAreArray(c.adSdk));
}

// At 2.5 s the id arrives between two polls and the next one picks it up, still giving a single
// call. In both refused cases the id is known at once, so their empty lists can only be due to the
// consent.
INSTANTIATE_TEST_SUITE_P(
    Consent, AdIdTest,
    ::testing::Values(AdIdCase{"BothConsents", {}, 2.5f, {{"SetUserId", {std::string(kDeviceId)}}}},
                      AdIdCase{"KnownAtOnce", {}, 0.0f, {{"SetUserId", {std::string(kDeviceId)}}}},
                      AdIdCase{"AnalyticsRefused", {GdprStatus::OptOut, GdprStatus::OptIn}, 0.0f, {}},
                      AdIdCase{"AdvertisingRefused", {GdprStatus::OptIn, GdprStatus::OptOut}, 0.0f, {}},
                      AdIdCase{"NeverKnown", {}, -1.0f, {}}),
    [](const ::testing::TestParamInfo<AdIdCase>& info) { return info.param.name; });

TEST_F(OutsideStartUpTest, APollWithoutADeviceIdGivesUpWithAWarning) {
    AnswerAtOnce();
    attribution_.answers().SetPolicy(std::string(sdk::AttributionSdk::kDeviceId), AnswerPolicy::Never());
    Start();
    SettleConsent();
    // With 60 polls this is 3601 frames, one more than the polls themselves take, so giving up has
    // to happen on the last poll and not some time after it.
    host_.runFrames(AddAdjustSessionCallbackParameterSystem::MaxAdIdPolls * kFramesPerSecond + 1);

    EXPECT_EQ(host_.tasks().count(), 0u);
    EXPECT_THAT(
        LinesOf("tessera.AddAdjustSessionCallbackParameterSystem"),
        ElementsAre("[WARN]  tessera.AddAdjustSessionCallbackParameterSystem: The attribution device id "
                    "did not come after 60 polls: the ad SDK gets no user id"));
}

}  // namespace
}  // namespace tessera::testing

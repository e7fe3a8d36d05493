#include "platform/sdk/AppAnalyticsSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace sdk {
namespace {

using ::testing::ElementsAre;

// An answer's outcome and the status it should become.
struct StatusCase {
    Outcome outcome;
    DependencyStatus status;
};

class DependencyStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DependencyStatusTest, TheAnswerGivesTheStatus) {
    AppAnalyticsSdk sdk;
    std::optional<DependencyStatus> status;
    sdk.CheckAndFixDependencies([&](DependencyStatus answer) { status = answer; });
    EXPECT_FALSE(sdk.DefaultInstance());

    sdk.answers().Release(AppAnalyticsSdk::kCheckDependencies, GetParam().outcome);

    // An empty optional equals no status, so this also fails if the callback did not run.
    EXPECT_EQ(status, GetParam().status);
    // The default instance exists only after a check that ended as Available. Any other status
    // leaves it missing.
    EXPECT_EQ(sdk.DefaultInstance().has_value(), GetParam().status == DependencyStatus::Available);
}

// Success gives Available and code 3 has a status of its own. 99 and -1 show that codes without
// one, large or negative, end up as UnavailableOther.
INSTANTIATE_TEST_SUITE_P(
    Codes, DependencyStatusTest,
    ::testing::Values(StatusCase{{}, DependencyStatus::Available},
                      StatusCase{Outcome::Failure(3), DependencyStatus::UnavailableMissing},
                      StatusCase{Outcome::Failure(99), DependencyStatus::UnavailableOther},
                      StatusCase{Outcome::Failure(-1), DependencyStatus::UnavailableOther}));

TEST(AppAnalyticsSdkTest, EventsKeepTheTypesOfTheirParameters) {
    AppAnalyticsSdk sdk;
    sdk.LogEvent("plain");
    sdk.LogEvent("one", "level", std::int32_t{4});
    // The level is 64-bit here and 32-bit in the call above. The log must keep them apart, so the
    // expected values below spell out the same types.
    sdk.LogEvent("many", {{"level", std::int64_t{4}}, {"value", 0.5}, {"reused", std::string("True")}});

    EXPECT_THAT(
        sdk.log().calls(),
        ElementsAre(
            Call{"LogEvent", {std::string("plain")}},
            Call{"LogEvent", {std::string("one"), std::string("level"), std::int32_t{4}}},
            Call{"LogEvent",
                 {std::string("many"),
                  Parameters{{"level", std::int64_t{4}}, {"value", 0.5}, {"reused", std::string("True")}}}}));
}

TEST(AppAnalyticsSdkTest, FetchedValuesServeOnceActivated) {
    AppAnalyticsSdk sdk;
    sdk.SetRemoteConfigDefaults({{"config", "default"}});
    // Sets what the next fetch will bring. It does not change what RemoteValue returns yet.
    sdk.SetServerValue("config", "remote");
    std::optional<FetchResult> result;
    sdk.FetchAsync(AppAnalyticsSdk::kDefaultCacheExpirationSeconds,
                   [&](FetchResult answer) { result = answer; });
    sdk.answers().Release(AppAnalyticsSdk::kFetch, {}, Thread::Worker);

    ASSERT_TRUE(result);
    EXPECT_FALSE(result->failed);
    // The fetch has succeeded, but the default is still served until ActivateFetched is called.
    EXPECT_EQ(sdk.RemoteValue("config"), "default");
    EXPECT_TRUE(sdk.ActivateFetched());
    EXPECT_EQ(sdk.RemoteValue("config"), "remote");
    // The first activation used up the fetched values, so a second one has nothing to apply and
    // returns false.
    EXPECT_FALSE(sdk.ActivateFetched());
}

TEST(AppAnalyticsSdkTest, AFailedFetchActivatesNothing) {
    AppAnalyticsSdk sdk;
    sdk.SetServerValue("config", "remote");
    std::optional<FetchResult> result;
    sdk.FetchAsync(0.0, [&](FetchResult answer) { result = answer; });
    // The server does have a value, but a failed fetch must not store it. Activation then returns
    // false and "remote" is not served.
    sdk.answers().Release(AppAnalyticsSdk::kFetch, Outcome::Failure(8));

    ASSERT_TRUE(result);
    EXPECT_TRUE(result->failed);
    EXPECT_EQ(result->error, "The remote configuration fetch failed with code 8");
    EXPECT_FALSE(sdk.ActivateFetched());
    EXPECT_EQ(sdk.RemoteValue("config"), "");
}

}  // namespace
}  // namespace sdk

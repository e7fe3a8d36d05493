#include "platform/sdk/AttributionSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/MemoryAppender.h"

namespace sdk {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(AttributionSdkTest, StartRecordsTheConfigurationWithItsSecretsHidden) {
    auto appender = std::make_shared<logging::MemoryAppender>();
    // Added before the SDK is made, so that lines written from its construction onwards are
    // captured too.
    logging::AddAppender(appender);
    AttributionSdk sdk;
    std::vector<std::string> sdkLines;
    AttributionConfig config;
    config.appToken = "app-token-123";
    config.environment = AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.delayStartSeconds = 10.0f;
    config.logLevel = AttributionLogLevel::Warn;
    config.logDelegate = [&](std::string_view line) { sdkLines.emplace_back(line); };
    config.appSecret = {11, 22, 33, 44, 55};

    sdk.Start(config);
    // The appender is registered for all logging, so it is taken off once the call is done. The
    // shared pointer keeps its lines readable for the checks.
    logging::RemoveAppender(appender);

    // The environment is logged by name and the log level as a number, here 3 for Warn. The five
    // parts of the app secret are wrapped one by one, so none of them is logged in the open.
    EXPECT_EQ(sdk.log().calls()[0],
              (Call{"Start",
                    {Secret{std::string("app-token-123")}, std::string("Production"), true, 10.0f,
                     std::int32_t{3}, Secret{std::int64_t{11}}, Secret{std::int64_t{22}},
                     Secret{std::int64_t{33}}, Secret{std::int64_t{44}}, Secret{std::int64_t{55}}}}));
    // One line must have reached the delegate. Each also accepts an empty list, so without this
    // the checks below could pass with no delegate output.
    EXPECT_EQ(sdkLines.size(), 1u);
    std::vector<std::string> lines = appender->Lines();
    // Both outputs are searched together, since a secret could leak through the logger or through
    // the delegate.
    lines.insert(lines.end(), sdkLines.begin(), sdkLines.end());
    EXPECT_THAT(lines, Each(Not(HasSubstr("app-token-123"))));
    EXPECT_THAT(lines, Each(Not(HasSubstr("33"))));
}

TEST(AttributionSdkTest, TheDeviceIdIsEmptyUntilAnswered) {
    AttributionSdk sdk("device-1");
    sdk.Start({});
    EXPECT_EQ(sdk.Adid(), "");

    // The id given to the constructor becomes visible only with this answer. Start alone does not
    // reveal it.
    sdk.answers().Release(AttributionSdk::kDeviceId);

    EXPECT_EQ(sdk.Adid(), "device-1");
}

TEST(AttributionSdkTest, AFailedDeviceIdAnswerLeavesItEmpty) {
    AttributionSdk sdk("device-1");
    sdk.Start({});
    // A failed answer must not reveal the constructor's id.
    sdk.answers().Release(AttributionSdk::kDeviceId, Outcome::Failure(1));
    EXPECT_EQ(sdk.Adid(), "");
}

TEST(AttributionSdkTest, EventsKeepTheirCallbackParametersInOrder) {
    AttributionSdk sdk;
    AttributionEvent event("tok");
    // Added as b before a on purpose: a container that sorts its keys would turn them round and
    // fail the comparison.
    event.AddCallbackParameter("b", "2");
    event.AddCallbackParameter("a", "1");

    sdk.TrackEvent(event);

    EXPECT_THAT(sdk.log().calls(),
                ElementsAre(Call{
                    "TrackEvent",
                    {std::string("tok"), Parameters{{"b", std::string("2")}, {"a", std::string("1")}}}}));
}

}  // namespace
}  // namespace sdk

/*
 * Checks how ServiceSecrets::Read turns environment variables into secrets, using a map in place
 * of the real process environment. EnvironmentOf wraps the map in the lookup function that Read
 * calls with each name. Unset variables are accepted, while a malformed number has to raise a
 * ConfigError that names the variable but not its value.
 */
#include "app/config/ServiceSecrets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/config/ConfigError.h"

namespace tessera {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

ServiceSecrets::Environment EnvironmentOf(const Variables& variables) {
    // Captures a copy of the map, because the tests pass temporaries that may be gone when the
    // lookup runs. A name that is not in the map gives nullopt, which means unset.
    return [variables](std::string_view name) -> std::optional<std::string> {
        // Searching by string_view without building a string works because the map compares with
        // std::less<>.
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
}

TEST(ServiceSecretsTest, UnsetSecretsAreEmpty) {
    const auto secrets = ServiceSecrets::Read(EnvironmentOf({}));
    EXPECT_EQ(secrets.AdjustAppToken, "");
    // An unset number reads as 0 and raises no error, unlike a malformed one.
    EXPECT_EQ(secrets.AdjustSecretId, 0);
    EXPECT_EQ(secrets.AdjustSecretInfo3, 0);
    EXPECT_EQ(secrets.MaxSdkKey, "");
}

TEST(ServiceSecretsTest, ReadsEveryVariable) {
    const auto secrets =
        ServiceSecrets::Read(EnvironmentOf({{"TESSERA_ADJUST_APP_TOKEN", "app-token"},
                                            {"TESSERA_ADJUST_SECRET_ID", "1"},
                                            {"TESSERA_ADJUST_SECRET_INFO1", "-9223372036854775808"},
                                            {"TESSERA_ADJUST_SECRET_INFO2", "9223372036854775807"},
                                            {"TESSERA_ADJUST_SECRET_INFO3", "3"},
                                            {"TESSERA_ADJUST_SECRET_INFO4", "4"},
                                            {"TESSERA_MAX_SDK_KEY", "sdk-key"}}));
    EXPECT_EQ(secrets.AdjustAppToken, "app-token");
    EXPECT_EQ(secrets.AdjustSecretId, 1);
    // Both ends of the signed 64-bit range must be read exactly.
    EXPECT_EQ(secrets.AdjustSecretInfo1, INT64_MIN);
    EXPECT_EQ(secrets.AdjustSecretInfo2, INT64_MAX);
    EXPECT_EQ(secrets.AdjustSecretInfo3, 3);
    EXPECT_EQ(secrets.AdjustSecretInfo4, 4);
    EXPECT_EQ(secrets.MaxSdkKey, "sdk-key");
}

class BadSecretNumberTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadSecretNumberTest, NamesTheVariableButNeverTheValue) {
    try {
        ServiceSecrets::Read(EnvironmentOf({{"TESSERA_ADJUST_SECRET_INFO2", GetParam()}}));
        FAIL() << "read";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("TESSERA_ADJUST_SECRET_INFO2"));
        // The error may be shown or logged, so it must not carry the secret.
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr(GetParam())));
    }
}

// "12x34" begins with digits, so the whole text has to be a number, not just its start. The two
// long values lie one beyond the 64-bit limits. The leading space is refused although strtoll
// would skip it.
INSTANTIATE_TEST_SUITE_P(Values, BadSecretNumberTest,
                         ::testing::Values("12x34", "9223372036854775808", "-9223372036854775809", "1.5",
                                           " 42", "0x1F"));

}  // namespace
}  // namespace tessera

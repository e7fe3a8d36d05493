/*
 * Checks the consent rules as plain functions of a country code, then the lookup that supplies the
 * code. The rules compare codes exactly and the lookup does not normalize its answer, so the two
 * have to be read together: a lower-case "de" passes through unchanged and matches no consent
 * list. The lookup reads environment variables, which the second fixture clears around each test.
 */
#include "app/services/locale/LocaleService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace tessera {
namespace {

// In these rows limited tracking is on for whatever is not exactly "US", so "us" and the empty
// code have it as well.
struct CountryCase {
    const char* name;
    std::string code;
    bool gdpr;
    bool ccpa;
    bool limitedTracking;
};

// Found by googletest through the namespace of CountryCase, so it must stay beside the type.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const CountryCase& c, std::ostream* os) { *os << c.name; }

class LocaleRulesTest : public ::testing::TestWithParam<CountryCase> {};

TEST_P(LocaleRulesTest, AppliesTheListsExactly) {
    const auto& c = GetParam();
    EXPECT_EQ(LocaleService::NeedsGdprConsent(c.code), c.gdpr);
    EXPECT_EQ(LocaleService::NeedsCcpaConsent(c.code), c.ccpa);
    EXPECT_EQ(LocaleService::IsLimitedAdjustTracking(c.code), c.limitedTracking);
}

INSTANTIATE_TEST_SUITE_P(
    Countries, LocaleRulesTest,
    ::testing::Values(CountryCase{"US", "US", false, true, false}, CountryCase{"PL", "PL", true, false, true},
                      CountryCase{"GB", "GB", true, false, true}, CountryCase{"NO", "NO", true, false, true},
                      CountryCase{"LI", "LI", true, false, true}, CountryCase{"CH", "CH", false, false, true},
                      CountryCase{"CA", "CA", false, false, true},
                      CountryCase{"LowerCaseDe", "de", false, false, true},
                      CountryCase{"LowerCaseUs", "us", false, false, true},
                      CountryCase{"Empty", "", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocaleRulesTest, GdprListHoldsEuEeaAndUk) {
    // 27 EU members, the 3 other EEA countries (IS, LI and NO) and GB make 31.
    EXPECT_EQ(LocaleService::GdprCountryCodes.size(), 31u);
    for (const auto code : {"AT", "DE", "FR", "IE", "MT", "SE", "IS"}) {
        EXPECT_TRUE(LocaleService::NeedsGdprConsent(code)) << code;
    }
}

// The device's plugin answers with the country of the environment.
class LocaleServiceCountryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Any of these variables could supply a country from the machine that runs the tests, so
        // they are all removed first.
        for (const char* name : {"TESSERA_COUNTRY", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            ::unsetenv(name);
        }
    }
    // Clears the variables again instead of restoring earlier values, so that later tests do not
    // see this one's country.
    void TearDown() override { SetUp(); }
};

TEST_F(LocaleServiceCountryTest, ReturnsThePluginsAnswerUnchanged) {
    LocaleService service;
    ::setenv("TESSERA_COUNTRY", "PL", 1);
    EXPECT_EQ(service.CountryCode(), "PL");
    ::setenv("TESSERA_COUNTRY", "de", 1);
    EXPECT_EQ(service.CountryCode(), "de");
}

// The country is the part of the locale between the underscore and the dot: "fr_CA.UTF-8" gives
// "CA". The second answer shows that even the shared instance keeps no earlier result.
TEST_F(LocaleServiceCountryTest, AsksAgainOnEveryCall) {
    ::setenv("LANG", "fr_CA.UTF-8", 1);
    auto& service = LocaleService::Instance();
    EXPECT_EQ(service.CountryCode(), "CA");
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(service.CountryCode(), "US");
}

// An unknown country needs no consent form but still counts for limited tracking, since it is not
// "US".
TEST_F(LocaleServiceCountryTest, NoCountryIsEmptyAndMatchesNoConsentList) {
    LocaleService service;
    const auto code = service.CountryCode();
    EXPECT_EQ(code, "");
    EXPECT_FALSE(LocaleService::NeedsGdprConsent(code));
    EXPECT_FALSE(LocaleService::NeedsCcpaConsent(code));
    EXPECT_TRUE(LocaleService::IsLimitedAdjustTracking(code));
}

}  // namespace
}  // namespace tessera

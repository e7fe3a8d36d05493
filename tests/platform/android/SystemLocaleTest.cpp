/*
 * Checks how a country and a language name are derived from locale strings and environment
 * variables. One table feeds strings straight to the parsing functions, a second sets five
 * variables and asks Country() and Language(), and the last fixture captures log lines to see how
 * bad values are reported. Variables are changed through EnvironmentGuard, so the process
 * environment is put back when a test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/android/SystemLocale.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/platform/android/EnvironmentGuard.h"

namespace {

using android::SystemLocale;

struct LocaleCase {
    const char* locale;
    const char* region;
    const char* language;

    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << '"' << c.locale << '"'; }
};

class SystemLocaleParseTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocaleParseTest, RegionAndLanguageName) {
    EXPECT_EQ(SystemLocale::RegionOf(GetParam().locale), GetParam().region);
    EXPECT_EQ(SystemLocale::LanguageNameOf(GetParam().locale), GetParam().language);
}

// The cases fit a locale of two or three letters, optionally an underscore and two letters, then
// an encoding after a dot or a modifier after @. Letter case does not matter: EN_us gives US and
// English. A string that breaks the form loses both parts, so de_CHE gives no region and Unknown
// rather than German. A well-formed code without a name keeps its region, as fil_PH gives PH and
// Unknown. For zh the region selects the name: simplified for CN, traditional for TW, plain
// Chinese for none.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLocaleParseTest,
    testing::Values(LocaleCase{"de_CH.UTF-8", "CH", "German"}, LocaleCase{"en_US", "US", "English"},
                    LocaleCase{"pl_PL.ISO-8859-2", "PL", "Polish"},
                    LocaleCase{"sr_RS@latin", "RS", "SerboCroatian"},
                    LocaleCase{"hr_HR.UTF-8", "HR", "SerboCroatian"},
                    LocaleCase{"nb_NO.UTF-8", "NO", "Norwegian"}, LocaleCase{"hu_HU", "HU", "Hungarian"},
                    LocaleCase{"he_IL", "IL", "Hebrew"}, LocaleCase{"zh_CN.UTF-8", "CN", "ChineseSimplified"},
                    LocaleCase{"zh_TW.UTF-8", "TW", "ChineseTraditional"}, LocaleCase{"zh", "", "Chinese"},
                    LocaleCase{"fr", "", "French"}, LocaleCase{"EN_us", "US", "English"},
                    LocaleCase{"fil_PH", "PH", "Unknown"}, LocaleCase{"xx_YY", "YY", "Unknown"},
                    LocaleCase{"C", "", "Unknown"}, LocaleCase{"C.UTF-8", "", "Unknown"},
                    LocaleCase{"POSIX", "", "Unknown"}, LocaleCase{"", "", "Unknown"},
                    LocaleCase{"de_", "", "Unknown"}, LocaleCase{"de_CHE", "", "Unknown"},
                    LocaleCase{"german", "", "Unknown"}, LocaleCase{"d\xc3\xa9_CH", "", "Unknown"},
                    LocaleCase{"de_C1", "", "Unknown"}, LocaleCase{"_CH", "", "Unknown"}));

TEST(SystemLocaleTest, LanguageNamesAreTheEnginesInOrder) {
    // Fixed positions pin the order of the table: a name inserted before one of them shifts it and
    // fails here. Unknown must stay last.
    EXPECT_EQ(SystemLocale::kLanguageNames[10], "English");
    EXPECT_EQ(SystemLocale::kLanguageNames[18], "Hungarian");
    EXPECT_EQ(SystemLocale::kLanguageNames.back(), "Unknown");
}

struct EnvironmentCase {
    const char* name;
    const char* country;   // TESSERA_COUNTRY
    const char* language;  // TESSERA_LANGUAGE
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expectedCountry;
    const char* expectedLanguage;

    friend void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }
};

class SystemLocaleEnvironmentTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(SystemLocaleEnvironmentTest, CountryAndLanguage) {
    const EnvironmentCase& c = GetParam();
    // All five variables are set or unset for each case, so settings of the machine running the
    // test cannot leak into the result.
    EnvironmentGuard environment;
    environment.Set("TESSERA_COUNTRY", c.country);
    environment.Set("TESSERA_LANGUAGE", c.language);
    environment.Set("LC_ALL", c.lcAll);
    environment.Set("LC_MESSAGES", c.lcMessages);
    environment.Set("LANG", c.lang);

    EXPECT_EQ(SystemLocale::Country(), c.expectedCountry);
    EXPECT_EQ(SystemLocale::Language(), c.expectedLanguage);
}

// The locale comes from the first non-empty variable of LC_ALL, LC_MESSAGES and LANG, and an
// override replaces only its own half: country de with LANG en_US still gives English. The country
// override is returned unchecked, here in lower case, but a language override must be a known
// name, so Klingon falls back to it_IT and gives Italian.
INSTANTIATE_TEST_SUITE_P(
    Settings, SystemLocaleEnvironmentTest,
    testing::Values(
        EnvironmentCase{"Nothing", nullptr, nullptr, nullptr, nullptr, nullptr, "", "Unknown"},
        EnvironmentCase{"Lang", nullptr, nullptr, nullptr, nullptr, "de_CH.UTF-8", "CH", "German"},
        EnvironmentCase{"MessagesBeforeLang", nullptr, nullptr, nullptr, "pl_PL", "de_CH", "PL", "Polish"},
        EnvironmentCase{"AllBeforeMessages", nullptr, nullptr, "en_GB", "pl_PL", "de_CH", "GB", "English"},
        EnvironmentCase{"EmptyCountsAsUnset", "", "", "", "", "fr_CA.UTF-8", "CA", "French"},
        EnvironmentCase{"CountryOverrideAsItStands", "de", nullptr, nullptr, nullptr, "en_US", "de",
                        "English"},
        EnvironmentCase{"LanguageOverride", nullptr, "Polish", nullptr, nullptr, "en_US", "US", "Polish"},
        EnvironmentCase{"UnknownLanguageOverrideIgnored", nullptr, "Klingon", nullptr, nullptr, "it_IT", "IT",
                        "Italian"},
        EnvironmentCase{"MalformedLocale", nullptr, nullptr, nullptr, nullptr, "en_USA", "", "Unknown"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

class SystemLocaleLogTest : public testing::Test {
  protected:
    void SetUp() override { logging::AddAppender(appender_); }
    void TearDown() override { logging::RemoveAppender(appender_); }

    std::shared_ptr<logging::MemoryAppender> appender_ = std::make_shared<logging::MemoryAppender>();
    EnvironmentGuard environment_;
};

TEST_F(SystemLocaleLogTest, ReportsAnUnknownLanguageOverrideAndAMalformedLocale) {
    environment_.Set("TESSERA_LANGUAGE", "Klingon");
    environment_.Set("LC_ALL", "en_USA");
    // One call passes both stages: the override is rejected first, then the locale is read and
    // rejected, so exactly two lines appear in that order.
    EXPECT_EQ(SystemLocale::Language(), "Unknown");
    EXPECT_THAT(appender_->Lines(),
                testing::ElementsAre(testing::HasSubstr("\"Klingon\""), testing::HasSubstr("\"en_USA\"")));
}

// A line break in the environment cannot forge a log line.
TEST_F(SystemLocaleLogTest, LogsEnvironmentValuesEscaped) {
    environment_.Set("TESSERA_LANGUAGE", "Klingon\n[ERROR] forged");
    environment_.Set("LC_ALL", "en_US\r\x1B[2J");
    EXPECT_EQ(SystemLocale::Language(), "Unknown");
    // The doubled backslashes match the escaped text, a backslash followed by n, r or x1B, not the
    // control characters themselves.
    EXPECT_THAT(appender_->Lines(), testing::ElementsAre(testing::HasSubstr("\"Klingon\\n[ERROR] forged\""),
                                                         testing::HasSubstr("\"en_US\\r\\x1B[2J\"")));
}

}  // namespace

/*
 * Checks the text resources delivered with the game against each other and against the keys the
 * code reads. Load() parses a named resource into a PropertyTable, and the tests compare such
 * tables. The base text has to hold every key; a language has to cover the English keys, may add
 * only keys known to base, and must keep the placeholders of base. The last tests go through
 * Localization and LanguageUtil to see the result a caller gets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/config/TextResources.h"
#include "app/services/localization/LanguageUtil.h"
#include "app/services/localization/Localization.h"

namespace tessera {
namespace {

// These keys are listed by hand and checked in addition to those of the localization macro. Their
// placeholders are compared between base and each tested language.
const std::vector<std::string> kPlaceholderKeys = {"Currency.Multiplier", "Gdpr.Details.Title",
                                                   "Gdpr.Title",          "LevelFail.ExtraStage.Button.Label",
                                                   "GameMenu.Level",      "Upgrade.Tile"};

// A missing resource is reported by EXPECT, since ASSERT cannot be used in a function that returns
// a value. The empty text then gives a table without keys, so the caller goes on without
// dereferencing an empty optional.
PropertyTable Load(const std::string& name) {
    const auto text = TextResources(ResourceDirectory()).Load(name);
    EXPECT_TRUE(text) << name;
    return PropertyTable(text.value_or(""));
}

// A set ignores order and repetition, so a translation may move a placeholder or use it twice.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\$\{[^}\n]+\})");
    return {std::sregex_token_iterator(text.begin(), text.end(), placeholder), std::sregex_token_iterator()};
}

TEST(ShippedTextsTest, BaseHoldsEveryKeyTheGameReads) {
    const auto base = Load("base");
    std::vector<std::string> keys = kPlaceholderKeys;
// The list macro applies this to its pairs of name and key; only the key is needed here. The macro
// is undefined right after use.
#define TESSERA_ADD_KEY(name, key) keys.emplace_back(key);
    TESSERA_LOCALIZATION_TEXTS(TESSERA_ADD_KEY)
#undef TESSERA_ADD_KEY
    for (const auto& key : keys) {
        EXPECT_TRUE(base.HasKey(key)) << key;
        EXPECT_FALSE(base.Item(key).empty()) << key;
    }
}

class ShippedLanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLanguageTest, TranslatesEveryEnglishKeyAndNothingElse) {
    const auto base = Load("base");
    const auto english = Load("English");
    const auto language = Load(GetParam());
    for (const auto& key : english.Keys()) {
        EXPECT_TRUE(language.HasKey(key)) << key;
    }
    // Extra keys are measured against base, not English, so a language may translate a key that
    // only base holds.
    for (const auto& key : language.Keys()) {
        EXPECT_TRUE(base.HasKey(key)) << key;
    }
}

TEST_P(ShippedLanguageTest, KeepsThePlaceholdersTheGameFills) {
    const auto base = Load("base");
    const auto language = Load(GetParam());
    for (const auto& key : kPlaceholderKeys) {
        // A key the language leaves out has no placeholders to compare.
        if (language.HasKey(key)) {
            EXPECT_EQ(Placeholders(language.Item(key)), Placeholders(base.Item(key))) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageTest,
                         ::testing::Values("English", "German", "double-length"), [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so the hyphen has to go.
                             return info.param == "double-length" ? "DoubleLength" : info.param;
                         });

TEST(ShippedTextsTest, GermanTextsReachThePlayer) {
    const TextResources resources(ResourceDirectory());
    const Localization german(*resources.Load("base"), resources.Load("German"));
    EXPECT_EQ(german.SettingsTitle(), "Einstellungen");
    EXPECT_EQ(german.GdprTitle("Tessera"), "Willkommen bei Tessera");
    // Comparing with a Localization built without a language shows the fallback to base and keeps
    // the actual link out of the test.
    EXPECT_EQ(german.LinksInstagram(), Localization(*resources.Load("base"), std::nullopt).LinksInstagram());
}

TEST(ShippedTextsTest, ImplementedLanguages) {
    // The comparison covers order and repeats: English is expected twice.
    EXPECT_EQ(LanguageUtil::GetImplementedLanguages(TextResources(ResourceDirectory())),
              (std::vector<std::string>{"English", "German", "English"}));
}

}  // namespace
}  // namespace tessera

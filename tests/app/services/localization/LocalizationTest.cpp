/*
 * Checks how a table made from a base text and an optional language text answers lookups. Both
 * texts are parsed in the constructor, which throws if either is invalid. A lookup tries the
 * language, then the base, and falls back to the key itself. References such as ${name} are
 * resolved within one text first, and the getters with arguments then fill what is left, so the
 * later tests depend on that order.
 */
#include "app/services/localization/Localization.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

TEST(LocalizationTest, LanguageTextFirstThenBaseThenTheKey) {
    const Localization localization("Both=base\nBaseOnly=base only", "Both=language");
    EXPECT_EQ(localization.Item("Both"), "language");
    EXPECT_EQ(localization.Item("BaseOnly"), "base only");
    EXPECT_EQ(localization.Item("Missing.Key"), "Missing.Key");
}

// A key with nothing after the equals sign is present, so its empty text hides the base text.
TEST(LocalizationTest, EmptyTextIsATextNotAMissingKey) {
    const Localization localization("Both=base\nEmpty=base", "Empty=");
    EXPECT_EQ(localization.Item("Empty"), "");
}

TEST(LocalizationTest, WithoutLanguageTextEverythingComesFromBase) {
    const Localization localization("Settings.Title=Settings", std::nullopt);
    EXPECT_EQ(localization.SettingsTitle(), "Settings");
    EXPECT_EQ(localization.Keys(), std::vector<std::string>{"Settings.Title"});
}

// The language text has no "name", so ${name} in its "Both" stays as written even though the base
// defines one. "fromBase" finds the name beside it in the base.
TEST(LocalizationTest, ExpandsOnlyFromTheTableThatAnswers) {
    const Localization localization("name=Base\nfromBase=${name}\nBoth=x",
                                    "Both=Hello ${name}\nown=Own\nmine=${own}");
    EXPECT_EQ(localization.Item("Both"), "Hello ${name}");
    EXPECT_EQ(localization.Item("fromBase"), "Base");
    EXPECT_EQ(localization.Item("mine"), "Own");
}

// The keys keep the order of the base text, b before a, and c is left out because only the
// language has it.
TEST(LocalizationTest, KeysAreTheBaseKeys) {
    const Localization localization("b=1\na=2", "c=3");
    EXPECT_EQ(localization.Keys(), (std::vector<std::string>{"b", "a"}));
}

TEST(LocalizationTest, InvalidTextOfEitherResourceFails) {
    EXPECT_THROW(Localization("broken", "a=1"), InvalidTextError);
    EXPECT_THROW(Localization("a=1", "broken"), InvalidTextError);
}

TEST(LocalizationTest, PlainGettersReadTheirKeys) {
    const Localization localization(
        "AppRating.Title=Rate us\nGdpr.Details.Text.BackButton=Back\nUpgrade.CloseInfo=Close", std::nullopt);
    EXPECT_EQ(Localization::KeyAppRatingTitle, "AppRating.Title");
    EXPECT_EQ(localization.AppRatingTitle(), "Rate us");
    EXPECT_EQ(localization.GdprDetailsTextBackButton(), "Back");
    EXPECT_EQ(localization.UpgradeCloseInfo(), "Close");
    // The text has no such key, so the getter returns the key.
    EXPECT_EQ(localization.LevelFailText(), "LevelFail.Text");
}

TEST(LocalizationTest, EveryPlainGetterHasItsKey) {
    std::size_t count = 0;
// Builds a table with one entry whose text is the getter's own name. A getter that reads another
// key would find nothing and return that key, so the comparison would fail.
#define TESSERA_COUNT_TEXT(name, key) \
    ++count;                          \
    EXPECT_EQ(Localization(std::string(key) + "=" #name, std::nullopt).name(), #name);
    // Expands the block above once for each pair in the list, so the count below must be updated
    // when a text is added or removed.
    TESSERA_LOCALIZATION_TEXTS(TESSERA_COUNT_TEXT)
#undef TESSERA_COUNT_TEXT
    EXPECT_EQ(count, 84u);
}

// An argument replaces each occurrence of its placeholder, so "x${multiplier} (${multiplier})"
// with 3 becomes "x3 (3)".
TEST(LocalizationTest, PlaceholderGettersFillEveryOccurrence) {
    const Localization localization(
        "Currency.Multiplier=x${multiplier} (${multiplier})\n"
        "Gdpr.Details.Title=About ${productName}\n"
        "Gdpr.Title=Welcome to ${productName}\n"
        "LevelFail.ExtraStage.Button.Label=+1 for ${amount}\n"
        "GameMenu.Level=Level ${level}\n"
        "Upgrade.Tile=${upgrade} ${level}",
        std::nullopt);
    EXPECT_EQ(localization.CurrencyMultiplier("3"), "x3 (3)");
    EXPECT_EQ(localization.GdprDetailsTitle("Tessera"), "About Tessera");
    EXPECT_EQ(localization.GdprTitle("Tessera"), "Welcome to Tessera");
    EXPECT_EQ(localization.LevelFailExtraStageButtonLabel("50"), "+1 for 50");
    EXPECT_EQ(localization.GameMenuLevel("12"), "Level 12");
    EXPECT_EQ(localization.UpgradeTile("Speed", "4"), "Speed 4");
}

// The placeholders are filled one after the other. The upgrade "${level}" first gives "${level}:
// ${level}", and the level then fills both places with 2.
TEST(LocalizationTest, UpgradeTileFillsTheUpgradeFirst) {
    const Localization localization("Upgrade.Tile=${upgrade}: ${level}", std::nullopt);
    EXPECT_EQ(localization.UpgradeTile("${level}", "2"), "2: 2");
}

// Within one placeholder the inserted text is not searched again, so an argument that contains its
// own placeholder does not loop.
TEST(LocalizationTest, ArgumentIsNotFilledAgain) {
    const Localization localization("GameMenu.Level=${level}/${level}", std::nullopt);
    EXPECT_EQ(localization.GameMenuLevel("${level}"), "${level}/${level}");
}

// The entry "level=ten" resolves ${level} inside the table before the getter fills it, so the
// argument 3 finds no placeholder left. A key with a placeholder's name therefore overrides the
// argument.
TEST(LocalizationTest, KeyNamedLikeAPlaceholderIsSubstitutedFirst) {
    const Localization localization("level=ten\nGameMenu.Level=Level ${level}", std::nullopt);
    EXPECT_EQ(localization.GameMenuLevel("3"), "Level ten");
}

}  // namespace
}  // namespace tessera

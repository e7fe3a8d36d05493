/*
 * Serves the game's texts by key for one language, with a base table behind it. Both tables are
 * parsed in the constructor, and the public methods only read them afterwards. Every text getter,
 * generated or written by hand, fetches its text through Item, so the fallback order is decided in
 * one place. A plain text needs just one row in the macro list; a text with an argument needs its
 * own method, because a placeholder must be replaced after the lookup.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/localization/PropertyTable.h"

namespace tessera {

// The plain texts: getter name and key. Each gives a getter and a constant Key<name>.
#define TESSERA_LOCALIZATION_TEXTS(X)                                                    \
    X(AppRatingTitle, "AppRating.Title")                                                 \
    X(AppRatingSubtitle, "AppRating.Subtitle")                                           \
    X(AppRatingRateButton, "AppRating.RateButton")                                       \
    X(AppRatingLaterButton, "AppRating.LaterButton")                                     \
    X(AppRatingDeclineButton, "AppRating.DeclineButton")                                 \
    X(CurrencyLevelCompleteBonusClaimed, "Currency.LevelComplete.BonusClaimed")          \
    X(GdprAdvertising, "Gdpr.Advertising")                                               \
    X(GdprAnalytics, "Gdpr.Analytics")                                                   \
    X(GdprAge, "Gdpr.Age")                                                               \
    X(GdprSubtitle, "Gdpr.Subtitle")                                                     \
    X(GdprAppPrivacyPolicyTitle, "Gdpr.AppPrivacyPolicy.Title")                          \
    X(GdprAppPrivacyPolicyLoading, "Gdpr.AppPrivacyPolicy.Loading")                      \
    X(GdprAppPrivacyPolicyTextPart1, "Gdpr.AppPrivacyPolicy.Text.Part1")                 \
    X(GdprAppPrivacyPolicyTextPart2, "Gdpr.AppPrivacyPolicy.Text.Part2")                 \
    X(GdprDetailsText, "Gdpr.Details.Text")                                              \
    X(GdprDetailsTextStatistics, "Gdpr.Details.Text.Statistics")                         \
    X(GdprDetailsTextAdvertising, "Gdpr.Details.Text.Advertising")                       \
    X(GdprDetailsTextBugs, "Gdpr.Details.Text.Bugs")                                     \
    X(GdprDetailsText2, "Gdpr.Details.Text2")                                            \
    X(GdprDetailsTextBackButton, "Gdpr.Details.Text.BackButton")                         \
    X(GdprAdvertisingTitle, "Gdpr.Advertising.Title")                                    \
    X(GdprAdvertisingPartners, "Gdpr.Advertising.Partners")                              \
    X(GdprAnalyticsTitle, "Gdpr.Analytics.Title")                                        \
    X(GdprAnalyticsPartners, "Gdpr.Analytics.Partners")                                  \
    X(GdprPrivacyPolicy, "Gdpr.PrivacyPolicy")                                           \
    X(GdprText, "Gdpr.Text")                                                             \
    X(GdprStartButton, "Gdpr.StartButton")                                               \
    X(GdprDetailsButton, "Gdpr.DetailsButton")                                           \
    X(GdprOptOutTitle, "Gdpr.OptOut.Title")                                              \
    X(GdprOptOutSubtitle, "Gdpr.OptOut.Subtitle")                                        \
    X(GdprOptOutAccessDataButton, "Gdpr.OptOut.AccessDataButton")                        \
    X(GdprOptOutDeleteDataButton, "Gdpr.OptOut.DeleteDataButton")                        \
    X(GdprOptOutSaveButton, "Gdpr.OptOut.SaveButton")                                    \
    X(GdprDataAccessTitle, "Gdpr.Data.Access.Title")                                     \
    X(GdprDataAccessSubtitle, "Gdpr.Data.Access.Subtitle")                               \
    X(GdprDataDeleteTitle, "Gdpr.Data.Delete.Title")                                     \
    X(GdprDataDeleteSubtitle, "Gdpr.Data.Delete.Subtitle")                               \
    X(GdprDataEmailLabel, "Gdpr.Data.EmailLabel")                                        \
    X(GdprDataEmailLabelPlaceholder, "Gdpr.Data.EmailLabel.Placeholder")                 \
    X(GdprDataAdvertisingIdLabel, "Gdpr.Data.AdvertisingIdLabel")                        \
    X(GdprDataAdvertisingIdLabelPlaceholder, "Gdpr.Data.AdvertisingIdLabel.Placeholder") \
    X(GdprDataSendButton, "Gdpr.Data.SendButton")                                        \
    X(GdprFailTitle, "Gdpr.Fail.Title")                                                  \
    X(GdprFailSubtitle, "Gdpr.Fail.Subtitle")                                            \
    X(GdprFailContinueButton, "Gdpr.Fail.ContinueButton")                                \
    X(GdprOptOutConfirmationTitle, "Gdpr.OptOut.Confirmation.Title")                     \
    X(GdprOptOutConfirmationText, "Gdpr.OptOut.Confirmation.Text")                       \
    X(GdprOptOutConfirmationGoBackButton, "Gdpr.OptOut.Confirmation.GoBackButton")       \
    X(GdprOptOutConfirmationConfirmButton, "Gdpr.OptOut.Confirmation.ConfirmButton")     \
    X(GdprOptOutBannerButton, "Gdpr.OptOut.BannerButton")                                \
    X(GdprReminderButton, "Gdpr.Reminder.Button")                                        \
    X(LevelCompletePerfect, "LevelComplete.Perfect")                                     \
    X(LevelCompleteTitle, "LevelComplete.Title")                                         \
    X(LevelCompleteTutorialSuccess, "LevelComplete.TutorialSuccess")                     \
    X(LevelCompleteText, "LevelComplete.Text")                                           \
    X(LevelCompleteContinue, "LevelComplete.Continue")                                   \
    X(AllLevelsCompleteTile, "AllLevelsComplete.Tile")                                   \
    X(AllLevelsCompleteDescription, "AllLevelsComplete.Description")                     \
    X(AllLevelsCompleteContinue, "AllLevelsComplete.Continue")                           \
    X(LevelFailTitle, "LevelFail.Title")                                                 \
    X(LevelFailText, "LevelFail.Text")                                                   \
    X(LevelFailContinue, "LevelFail.Continue")                                           \
    X(GameMenuRestart, "GameMenu.Restart")                                               \
    X(LinksInstagram, "Links.Instagram")                                                 \
    X(MainMenuPlayButton, "MainMenu.PlayButton")                                         \
    X(MainMenuXpromoButton, "MainMenu.Xpromo.Button")                                    \
    X(NoAdsAvailableTitle, "NoAdsAvailable.Title")                                       \
    X(NoAdsAvailableSubtitle, "NoAdsAvailable.Subtitle")                                 \
    X(NoAdsAvailableContinueButton, "NoAdsAvailable.ContinueButton")                     \
    X(ReachabilityTitle, "Reachability.Title")                                           \
    X(ReachabilityCopy, "Reachability.Copy")                                             \
    X(ReachabilityRetryButton, "Reachability.RetryButton")                               \
    X(SettingsTitle, "Settings.Title")                                                   \
    X(SettingsSoundButton, "Settings.SoundButton")                                       \
    X(SettingsVibrationButton, "Settings.VibrationButton")                               \
    X(SettingsDarkThemeButton, "Settings.DarkThemeButton")                               \
    X(SettingsRateButton, "Settings.RateButton")                                         \
    X(SettingsGdprOptOutButton, "Settings.GdprOptOutButton")                             \
    X(UpgradeDamage, "Upgrade.Damage")                                                   \
    X(UpgradeDamageInfo, "Upgrade.DamageInfo")                                           \
    X(UpgradeSpeed, "Upgrade.Speed")                                                     \
    X(UpgradeRewarded, "Upgrade.Rewarded")                                               \
    X(UpgradeSpeedInfo, "Upgrade.SpeedInfo")                                             \
    X(UpgradeCloseInfo, "Upgrade.CloseInfo")

// The texts of one language: the language's own table first, then the base table, then the key.
// A value is expanded only from the table that holds it.
class Localization {
  public:
    // Throws InvalidTextError when either text holds an entry without "=".
    Localization(std::string_view baseStrings, std::optional<std::string_view> strings);

    // An unknown key does not fail: Item("Foo.Bar") gives "Foo.Bar" when neither table holds it,
    // which makes a missing text visible on screen. A key the language holds with an empty value
    // counts as found, so the result is empty and the base text is not used. The string is a new
    // copy, expanded again on each call.
    std::string Item(std::string_view key) const;
    // The keys of the base table.
    const std::vector<std::string>& Keys() const { return _baseProperties.Keys(); }

// The row X(SettingsTitle, "Settings.Title") becomes the constant KeySettingsTitle, holding
// "Settings.Title", and the method SettingsTitle(), which returns Item(KeySettingsTitle). The
// constant is static, so code can name a key without having a Localization. Two rows with the same
// name do not compile, but two names may share one key.
#define TESSERA_LOCALIZATION_GETTER(name, key)         \
    static constexpr std::string_view Key##name = key; \
    std::string name() const { return Item(Key##name); }
    // Expands all rows at this point of the class, so the getters and constants are public. The
    // getter macro is undefined right after and does not reach the including files; the list macro
    // stays defined and can be expanded with another macro.
    TESSERA_LOCALIZATION_TEXTS(TESSERA_LOCALIZATION_GETTER)
#undef TESSERA_LOCALIZATION_GETTER

    std::string CurrencyMultiplier(std::string_view multiplier) const;
    // Like the other getters with an argument, it has its key written in the .cpp and not in the
    // list, so there is no Key constant for it. A table must not define a key named like an
    // argument, here "productName": Item would expand the placeholder from the table before the
    // argument could be put in.
    std::string GdprDetailsTitle(std::string_view productName) const;
    // Shares the placeholder "${productName}" with GdprDetailsTitle but reads the key
    // "Gdpr.Title". A translation may use the placeholder several times or leave it out: each
    // occurrence is replaced, and a text without one comes back unchanged.
    std::string GdprTitle(std::string_view productName) const;
    // The amount is inserted exactly as passed, so number formatting is up to the caller: the text
    // "Get ${amount} more" with "5" gives "Get 5 more".
    std::string LevelFailExtraStageButtonLabel(std::string_view amount) const;
    // If neither table has the key, the argument is lost: the result is "GameMenu.Level", which
    // has no placeholder to fill.
    std::string GameMenuLevel(std::string_view level) const;
    // Takes two texts of the same type, so swapped arguments compile. With the text "${upgrade}
    // Lv. ${level}", the arguments "Speed" and "3" give "Speed Lv. 3". The order of the
    // placeholders in the text is free, which lets a translation turn them round.
    std::string UpgradeTile(std::string_view upgrade, std::string_view level) const;

  private:
    // Declared first and so parsed first: a malformed base text throws before the language's text
    // is looked at. Keys() lists this table alone, so a key that only the language defines is
    // missing there although Item finds it.
    PropertyTable _baseProperties;
    // Its values see only its own entries. If a value here is "Play ${Game}" and "Game" stands
    // only in the base table, Item gives "Play ${Game}" unchanged.
    PropertyTable _properties;
};

}  // namespace tessera

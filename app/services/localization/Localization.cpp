/*
 * Finds a text in the language's table or the base table and puts arguments into the texts that
 * take them. Those methods get the text from Item, which leaves placeholders unknown to its table
 * as written, and Fill then replaces them.
 */
#include "app/services/localization/Localization.h"

namespace tessera {
namespace {

std::string Fill(std::string text, std::string_view placeholder, std::string_view value) {
    // The search goes on behind the inserted value, so a value that contains the placeholder
    // itself is not filled again and the loop ends.
    for (auto found = text.find(placeholder); found != std::string::npos;
         found = text.find(placeholder, found + value.size())) {
        text.replace(found, placeholder.size(), value);
    }
    return text;
}

}  // namespace

Localization::Localization(std::string_view baseStrings, std::optional<std::string_view> strings)
    : _baseProperties(baseStrings), _properties(strings.value_or("")) {}

std::string Localization::Item(std::string_view key) const {
    if (_properties.HasKey(key)) {
        return _properties.Item(key);
    }
    if (_baseProperties.HasKey(key)) {
        return _baseProperties.Item(key);
    }
    return std::string(key);
}

std::string Localization::CurrencyMultiplier(std::string_view multiplier) const {
    return Fill(Item("Currency.Multiplier"), "${multiplier}", multiplier);
}

std::string Localization::GdprDetailsTitle(std::string_view productName) const {
    return Fill(Item("Gdpr.Details.Title"), "${productName}", productName);
}

std::string Localization::GdprTitle(std::string_view productName) const {
    return Fill(Item("Gdpr.Title"), "${productName}", productName);
}

std::string Localization::LevelFailExtraStageButtonLabel(std::string_view amount) const {
    return Fill(Item("LevelFail.ExtraStage.Button.Label"), "${amount}", amount);
}

std::string Localization::GameMenuLevel(std::string_view level) const {
    return Fill(Item("GameMenu.Level"), "${level}", level);
}

std::string Localization::UpgradeTile(std::string_view upgrade, std::string_view level) const {
    // The level goes in second, so a "${level}" within the upgrade's name is replaced too.
    return Fill(Fill(Item("Upgrade.Tile"), "${upgrade}", upgrade), "${level}", level);
}

}  // namespace tessera

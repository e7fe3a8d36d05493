#include "platform/prefs/PreferenceStore.h"

namespace prefs {

bool IPreferenceStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

std::int32_t IPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto value = Read(key);
    const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string IPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Read(key);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::move(*text) : std::string(defaultValue);
}

void IPreferenceStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void IPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

}  // namespace prefs

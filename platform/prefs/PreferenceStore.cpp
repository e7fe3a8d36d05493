/*
 * Turns the typed gets and sets into the Read and Write that a concrete store supplies. The typed
 * gets share one type check, so a value of the other type is logged and yields the caller's
 * default.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Logging.h"

namespace prefs {
namespace {

const logging::Logger& Log() { return logging::GetLogger("prefs.PreferenceStore"); }

// The value under the key when it has the type asked for; a value of the other type is logged.
template <class T>
std::optional<T> ReadAs(std::optional<PreferenceValue> value, std::string_view key, std::string_view asked,
                        std::string_view held) {
    if (!value) {
        return std::nullopt;
    }
    if (auto* typed = std::get_if<T>(&*value)) {
        return std::move(*typed);
    }
    Log().Error("Key \"{}\" holds {} where {} is read; read as absent", key, held, asked);
    return std::nullopt;
}

}  // namespace

// The type does not matter here: a key that holds a text is present, though GetInt gives its
// default for it.
bool IPreferenceStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

std::int32_t IPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ReadAs<std::int32_t>(Read(key), key, "an integer", "a text").value_or(defaultValue);
}

std::string IPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto text = ReadAs<std::string>(Read(key), key, "a text", "an integer");
    // The default is copied into a string only when there is no text to return.
    return text ? std::move(*text) : std::string(defaultValue);
}

void IPreferenceStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void IPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

}  // namespace prefs

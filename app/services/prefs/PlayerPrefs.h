#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace tessera {

// The process-wide preference store through which the systems read and write saved values.
// Start-up installs the player's store; tests install a memory store. Main thread only.
class PlayerPrefs {
  public:
    // Takes over the store, destroying the one installed before; nullptr leaves none installed.
    static void Install(std::unique_ptr<prefs::IPreferenceStore> store);
    // The installed store; throws std::logic_error when there is none.
    static prefs::IPreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

  private:
    static inline std::unique_ptr<prefs::IPreferenceStore> _store;
};

}  // namespace tessera

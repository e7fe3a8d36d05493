#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android/Java.h"

namespace tessera {

// The device's country, from the maker's Android locale plugin, and the privacy rules that apply
// to a country code. Codes are compared exactly, letter case included; no code matches no list.
class LocaleService {
  public:
    // The member states of the European Union, the United Kingdom, Iceland, Norway and Liechtenstein.
    static constexpr std::array<std::string_view, 31> GdprCountryCodes = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
        "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "NO", "LI"};
    static constexpr std::array<std::string_view, 1> CcpaCountryCodes = {"US"};
    // The only countries in which attribution tracking is not limited.
    static constexpr std::array<std::string_view, 1> AdjustCountryCodes = {"US"};

    static LocaleService& Instance();

    // Asks the plugin anew on every call; empty when the plugin fails (the failure is logged).
    std::string CountryCode();

    static bool NeedsGdprConsent(std::string_view countryCode);
    static bool NeedsCcpaConsent(std::string_view countryCode);
    static bool IsLimitedAdjustTracking(std::string_view countryCode);

  private:
    std::string _nativeCountryCode();

    std::optional<android::JavaObject> _localeClass;  // made on first use, then kept
};

}  // namespace tessera

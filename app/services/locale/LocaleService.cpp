/*
 * Reads the device's country code through the Android plugin and tests country codes against the
 * consent and tracking lists. The tests are static and take any code, so they need no plugin call.
 */
#include "app/services/locale/LocaleService.h"

#include <algorithm>

#include "platform/android/DeviceClasses.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

LocaleService& LocaleService::Instance() {
    static LocaleService instance;
    return instance;
}

std::string LocaleService::CountryCode() {
    try {
        return _nativeCountryCode();
    } catch (const android::JavaException& error) {
        logging::GetLogger("tessera.LocaleService")
            .Error("Could not read the country code: {}", error.what());
        return {};
    }
}

std::string LocaleService::_nativeCountryCode() {
    // If making the class object throws, the optional stays empty and the next call tries again.
    if (!_localeClass) {
        _localeClass.emplace(android::kLocalePluginClass);
    }
    return _localeClass->CallStatic<std::string>("GetCountry");
}

bool LocaleService::NeedsGdprConsent(std::string_view countryCode) {
    return Contains(GdprCountryCodes, countryCode);
}

bool LocaleService::NeedsCcpaConsent(std::string_view countryCode) {
    return Contains(CcpaCountryCodes, countryCode);
}

bool LocaleService::IsLimitedAdjustTracking(std::string_view countryCode) {
    // Negated, so an unlisted code counts as limited: "US" gives false, "DE" and an empty code
    // give true.
    return !Contains(AdjustCountryCodes, countryCode);
}

}  // namespace tessera

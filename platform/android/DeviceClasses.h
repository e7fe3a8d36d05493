#pragma once

#include <string_view>

// The Java classes of the headless device, reachable by name through JavaClass and JavaObject:
//
// kLocalePluginClass   new Locale(); static String GetCountry(): SystemLocale::Country().
// kPlayerClass         static Object currentActivity: the host activity, whose
//                      Object getSystemService(String) gives the vibrator service for
//                      kVibratorService and null for any other name.
// The vibrator service: boolean hasVibrator(), whether VibrationMotor is present;
//                      void vibrate(long milliseconds), which drives VibrationMotor and throws
//                      IllegalArgumentException for a duration that is not positive.
namespace android {

inline constexpr std::string_view kLocalePluginClass = "com.pellary.tslocale.Locale";
inline constexpr std::string_view kPlayerClass = "com.tessera.engine.Player";
inline constexpr std::string_view kVibratorService = "vibrator";

}  // namespace android

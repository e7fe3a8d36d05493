/*
 * Turns feedback kinds into vibration lengths and sends them to the Android vibrator service
 * through Java calls. Impact and Notification check for hardware, skip None, and pass a zero-based
 * type to a helper that validates it and ends in Vibrate. All of them share one vibrator object,
 * held in a function-local static. Java exceptions from the lookup and the calls are caught and
 * logged here.
 */
#include "app/services/haptics/TapticFeedbackService.h"

#include <string>

#include "platform/android/DeviceClasses.h"
#include "platform/android/Java.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

const logging::Logger& Log() { return logging::GetLogger("TapticFeedbackService"); }

android::JavaObject LookUpVibrator() {
    try {
        const android::JavaClass player(android::kPlayerClass);
        const auto currentActivity = player.GetStatic<android::JavaObject>("currentActivity");
        return currentActivity.Call<android::JavaObject>("getSystemService", std::string(android::kVibratorService));
    } catch (const android::JavaException& error) {
        Log().Error("Could not reach the vibrator: {}", error.what());
        // The empty object marks a failed lookup, which the support check later recognises with
        // isNull.
        return {};
    }
}

// The enumeration value minus 1; wraps around instead of overflowing for a value out of range.
template <typename Feedback>
std::int32_t NativeType(Feedback feedback) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(feedback) - 1);
}

// The vibrator service, or null.
const android::JavaObject& Vibrator() {
    // The static also keeps a failed result, so the lookup is not repeated and its error is logged
    // once.
    static const android::JavaObject vibrator = LookUpVibrator();
    return vibrator;
}

}  // namespace

void TapticFeedbackService::Impact(ImpactFeedback feedback) {
    if (_nativeSupportsTapticFeedback() && feedback != ImpactFeedback::None)
        _nativeTapticImpact(NativeType(feedback));
}

void TapticFeedbackService::Notification(NotificationFeedback feedback) {
    if (_nativeSupportsTapticFeedback() && feedback != NotificationFeedback::None)
        _nativeTapticNotification(NativeType(feedback));
}

void TapticFeedbackService::Selection() {
    if (_nativeSupportsTapticFeedback())
        _nativeTapticSelection();
}

void TapticFeedbackService::Vibrate(std::int64_t duration) {
    try {
        // A direct call comes here without the support check that Impact and Notification make
        // first.
        Vibrator().Call("vibrate", duration);
    } catch (const android::JavaException& error) {
        Log().Error("Could not vibrate for {} ms: {}", duration, error.what());
    }
}

bool TapticFeedbackService::_nativeSupportsTapticFeedback() {
    // Tested first so that the hardware question is not put to a null object.
    if (Vibrator().isNull())
        return false;
    try {
        return Vibrator().Call<bool>("hasVibrator");
    } catch (const android::JavaException& error) {
        Log().Error("Could not ask the vibrator for hardware: {}", error.what());
        return false;
    }
}

void TapticFeedbackService::_nativeTapticImpact(std::int32_t type) {
    // The types 0, 1 and 2 are Light, Medium and Heavy after the subtraction in NativeType.
    switch (type) {
        case 0:
            Vibrate(10);
            break;
        case 1:
            Vibrate(20);
            break;
        case 2:
            Vibrate(50);
            break;
        default:
            Log().Error("Unknown impact feedback type {}", type);
    }
}

void TapticFeedbackService::_nativeTapticNotification(std::int32_t type) {
    // The valid types share one duration, so a range check replaces a switch.
    if (type < 0 || type > 2) {
        Log().Error("Unknown notification feedback type {}", type);
        return;
    }
    Vibrate(20);
}

}  // namespace tessera

/*
 * Keeps one shared motor whose recorded vibrations survive a change of presence and grow until
 * Reset clears them.
 */
#include "platform/android/VibrationMotor.h"

namespace android {

VibrationMotor& VibrationMotor::Instance() {
    static VibrationMotor motor;
    return motor;
}

void VibrationMotor::Vibrate(std::int64_t milliseconds) {
    if (present_)
        vibrations_.push_back(milliseconds);
}

void VibrationMotor::Reset() {
    present_ = true;
    vibrations_.clear();
}

}  // namespace android

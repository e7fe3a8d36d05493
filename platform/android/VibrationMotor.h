#pragma once

#include <cstdint>
#include <vector>

namespace android {

// The headless device's vibration motor, which the Java vibrator service drives. It records every
// vibration, in milliseconds, for tests to read. Main thread only.
class VibrationMotor {
  public:
    // The device's motor.
    static VibrationMotor& Instance();

    // Whether the device has the hardware; a device without it never vibrates.
    bool present() const { return present_; }
    void setPresent(bool present) { present_ = present; }

    // Records the vibration when the motor is present.
    void Vibrate(std::int64_t milliseconds);
    const std::vector<std::int64_t>& vibrations() const { return vibrations_; }

    // Back to a present motor that has never vibrated; for tests.
    void Reset();

  private:
    bool present_ = true;
    std::vector<std::int64_t> vibrations_;
};

}  // namespace android

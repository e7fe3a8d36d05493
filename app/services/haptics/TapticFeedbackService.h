#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ComponentTypes.h"

namespace tessera {

// Haptic feedback through the vibrator of the host activity. The activity and its vibrator are
// looked up once per process, the first time the class is used; when that fails (logged), the
// device counts as one without a vibrator. Main thread only.
class TapticFeedbackService {
  public:
    // Set at start-up.
    static inline std::unique_ptr<TapticFeedbackService> Instance;

    // Light 10 ms, Medium 20 ms, Heavy 50 ms; None nothing.
    void Impact(ImpactFeedback feedback);
    // Success, Warning and Error 20 ms; None nothing.
    void Notification(NotificationFeedback feedback);
    // A selection never vibrates.
    void Selection();

    // Vibrates for `duration` milliseconds; a refusal of the vibrator is logged.
    void Vibrate(std::int64_t duration);

  private:
    // Whether there is a vibrator and it reports hardware; asked anew each time.
    bool _nativeSupportsTapticFeedback();
    // `type` is the feedback value minus 1.
    void _nativeTapticImpact(std::int32_t type);
    void _nativeTapticNotification(std::int32_t type);
    void _nativeTapticSelection() {}
};

}  // namespace tessera

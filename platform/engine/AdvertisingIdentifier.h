#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// The device's advertising identifier, asked for asynchronously as the engine offers it.
//
// The headless stand-in answers as its mode says: Unsupported (the default, as on a desktop)
// refuses every request; AnswerAtOnce calls back inside the request with the set answer; Hold
// keeps the callbacks until Answer() releases them, on whichever thread calls it, or for ever.
// Thread-safe; the process keeps one state, which tests set and Reset().
class AdvertisingIdentifier {
  public:
    using Callback = std::function<void(const std::string& advertisingId, bool trackingEnabled,
                                        const std::string& errorMsg)>;
    enum class Mode { Unsupported, AnswerAtOnce, Hold };

    // False when the request is not supported: the callback is then never called.
    static bool RequestAsync(Callback callback);

    static void SetMode(Mode mode);
    static void SetAnswer(std::string advertisingId, bool trackingEnabled, std::string errorMsg = {});
    // Calls every held callback with the set answer on the calling thread; returns how many.
    static std::size_t Answer();
    // Requests held and not yet answered.
    static std::size_t Held();
    // Back to Unsupported with an empty answer; held callbacks are dropped.
    static void Reset();
};

}  // namespace engine

/*
 * Waits, then acts; the coroutine holds its own action meanwhile.
 */
#include "services/ads/RealtimeDelay.h"

namespace tessera {

engine::Task RealtimeDelay(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime{seconds};
    action();
}

}  // namespace tessera

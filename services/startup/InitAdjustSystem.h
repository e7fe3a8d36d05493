#pragma once

#include "ecs/Contexts.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/startup/OutsideStartUpSystem.h"

namespace tessera {

// Starts the attribution SDK in production, delayed by StartDelaySeconds, with the service
// configuration's token, secret and log level: switched off without analytics consent, and
// without partner sharing when advertising is refused. Its own log lines go to this system's
// logger at debug level. Finishes within its turn.
class InitAdjustSystem final : public OutsideStartUpSystem {
  public:
    static constexpr float StartDelaySeconds = 10.0f;

    InitAdjustSystem(Contexts& contexts, engine::Host& host, sdk::AttributionSdk& sdk);

  protected:
    void StartUp() override;

  private:
    sdk::AttributionConfig Configuration() const;

    sdk::AttributionSdk& _sdk;
};

}  // namespace tessera

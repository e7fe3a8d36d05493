#pragma once

#include "ecs/Contexts.h"
#include "platform/sdk/SocialSdk.h"
#include "services/startup/OutsideStartUpSystem.h"

namespace tessera {

// Initializes the social network's SDK; when it reports back (on any thread) its automatic
// app-event logging and advertiser-id collection follow the analytics consent, and the start-up
// finishes on the main thread.
class InitFacebookSystem final : public OutsideStartUpSystem {
  public:
    InitFacebookSystem(Contexts& contexts, engine::Host& host, sdk::SocialSdk& sdk);

  protected:
    void StartUp() override;

  private:
    sdk::SocialSdk& _sdk;
};

}  // namespace tessera

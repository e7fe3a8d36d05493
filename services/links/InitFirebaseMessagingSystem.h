#pragma once

#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/log/Logging.h"
#include "platform/sdk/Event.h"
#include "platform/sdk/MessagingSdk.h"

namespace tessera {

// Once the game is ready, listens to push tokens and messages: each one, on whatever thread it
// arrives, replaces App FirebaseMessagingToken or FirebaseMessagingMessage on the main thread.
// Then switches on token registration, unless the player refused analytics: the token identifies
// the device to the same app-analytics suite whose collection that refusal switched off.
class InitFirebaseMessagingSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    InitFirebaseMessagingSystem(Contexts& contexts, sdk::MessagingSdk& sdk);

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    Contexts& _contexts;
    sdk::MessagingSdk& _sdk;
    const logging::Logger& _logger;
    sdk::Subscription _tokens;
    sdk::Subscription _messages;
    bool _listening = false;
    const std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // hand-offs end with it
};

}  // namespace tessera

#pragma once

#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/log/Logging.h"
#include "platform/sdk/Event.h"
#include "platform/sdk/MessagingSdk.h"

namespace tessera {

// Once the game is ready, listens to the links that opened the app: each one, on whatever thread
// it arrives, replaces App DynamicLink on the main thread. A text that is no link is logged and
// dropped. Listens for the rest of the run.
class InitFirebaseDynamicLinksSystem final : public ecs::ReactiveSystem<AppEntity> {
  public:
    InitFirebaseDynamicLinksSystem(Contexts& contexts, sdk::MessagingSdk& sdk);

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    void Receive(const std::string& url);

    Contexts& _contexts;
    sdk::MessagingSdk& _sdk;
    const logging::Logger& _logger;
    sdk::Subscription _links;
    bool _listening = false;
    const std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // hand-offs end with it
};

}  // namespace tessera

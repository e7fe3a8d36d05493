#pragma once

#include <thread>

#include "app/config/RemoteConfigValue.h"
#include "app/config/TextResources.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace engine {
class Host;
}

namespace tessera {

// The root system list of the application, in execution order. Built once the services exist;
// remote-configuration fetches update `remoteConfig`.
class AppSystems final : public Feature {
  public:
    AppSystems(Contexts& contexts, std::thread::id mainThread, engine::Host& host,
               TextResources textResources, RemoteConfigValue& remoteConfig);
};

}  // namespace tessera

#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ecs/Contexts.h"
#include "platform/engine/Scene.h"

namespace tessera {

// Scene loads as App entities: SceneBuildIndex, Progress and AsyncOperation while loading.
struct ScenesContextExtension {
    // Starts the asynchronous load of the build index and returns its entity; nullptr when the
    // running host has no scene under that index (the host logs it).
    static AppEntity* LoadSceneAsync(AppContext& context, std::int32_t buildIndex,
                                     engine::LoadSceneMode mode);
};

// The load operations that entities point to. The host lets go of an operation once it has
// completed, so each one is kept here until the system that follows it has seen it done.
class SceneLoadOperations {
  public:
    static engine::AsyncOperation* Keep(std::shared_ptr<engine::AsyncOperation> operation);
    static void Release(const engine::AsyncOperation* operation);

  private:
    static inline std::map<const engine::AsyncOperation*, std::shared_ptr<engine::AsyncOperation>> _kept;
};

}  // namespace tessera

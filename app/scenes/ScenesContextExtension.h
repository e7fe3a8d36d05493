#pragma once

#include <cstdint>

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

}  // namespace tessera

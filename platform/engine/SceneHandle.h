#pragma once

#include <cstdint>

namespace engine {

// Names a scene by value, as long as it stays loaded (SceneManager::GetSceneByHandle); the default
// handle names none. Handles count up from 1 and come round again only after 2^31 scenes.
struct SceneHandle {
    std::int32_t value = 0;

    friend bool operator==(SceneHandle, SceneHandle) = default;
};

}  // namespace engine

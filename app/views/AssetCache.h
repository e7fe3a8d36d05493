#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Resources.h"

namespace engine {
class Transform;
}

namespace tessera {

// Named resources, each looked up once; a name without a resource is remembered as missing.
class AssetCache {
  public:
    // The resource of that name, or nullptr, warned on the "AssetCache" logger at every such load.
    const engine::Prefab* Load(const engine::Resources& resources, const std::string& name);

  private:
    std::map<std::string, std::optional<engine::Prefab>, std::less<>> _loaded;
};

// The process-wide cache over the running host's resources.
class Assets {
  public:
    // nullptr when the host has no resource of that name.
    static const engine::Prefab* Load(const std::string& name);
    // A copy of the resource under `parent` (or at the roots of the active scene); nullptr when the
    // resource is missing or its factory failed.
    static engine::SceneObject* Instantiate(const std::string& name, engine::Transform* parent = nullptr);

    // Forgets every resource, for tests that start a new host.
    static void Reset();

  private:
    static inline AssetCache _cache;
};

}  // namespace tessera

/*
 * Stores the result of the first lookup of each name, an empty one included, so later loads never
 * ask the resources again. The static functions find the running host anew at every call but share
 * one cache, so entries from an earlier host persist until Reset.
 */
#include "app/views/AssetCache.h"

#include <stdexcept>

#include "platform/engine/Host.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

engine::Host& RunningHost() {
    engine::Host* host = engine::Host::current();
    if (host == nullptr) {
        throw std::logic_error("Assets: no engine host runs");
    }
    return *host;
}

}  // namespace

const engine::Prefab* AssetCache::Load(const engine::Resources& resources, const std::string& name) {
    auto it = _loaded.find(name);
    if (it == _loaded.end()) {
        it = _loaded.emplace(name, resources.Load(name)).first;
    }
    if (!it->second) {
        logging::GetLogger("AssetCache").Warn("Loaded " + name + " but was null");
        return nullptr;
    }
    // The pointer stays valid while other names are added, since map nodes do not move; Reset
    // frees them all.
    return &*it->second;
}

const engine::Prefab* Assets::Load(const std::string& name) {
    return _cache.Load(RunningHost().resources(), name);
}

engine::SceneObject* Assets::Instantiate(const std::string& name, engine::Transform* parent) {
    const engine::Prefab* prefab = Load(name);
    return prefab == nullptr ? nullptr : RunningHost().Instantiate(*prefab, parent);
}

void Assets::Reset() { _cache = AssetCache(); }

}  // namespace tessera

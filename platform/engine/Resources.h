#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace engine {

class SceneObject;

// A named resource that can be instantiated (Host::Instantiate): its factory fills a fresh root
// object, named after the resource, with components and children.
class Prefab {
  public:
    using Factory = std::function<void(SceneObject& root)>;

    const std::string& name() const { return name_; }
    void Build(SceneObject& root) const { (*factory_)(root); }

  private:
    friend class Resources;
    Prefab(std::string name, std::shared_ptr<const Factory> factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    std::string name_;
    std::shared_ptr<const Factory> factory_;
};

// A picture that UI images draw, by asset name, with the size it was made at in pixels.
struct Sprite {
    std::string name;
    math::Vector2 nativeSize;
};

// The registry of named resources: prefabs and sprites, each kind with names of its own.
class Resources {
  public:
    // Replaces an earlier registration of the name. The factory must not be empty.
    void Register(std::string name, Prefab::Factory factory);
    // Nothing when no resource has that name.
    std::optional<Prefab> Load(std::string_view name) const;

    // Replaces an earlier sprite of the name. The size must be finite and not negative.
    void RegisterSprite(std::string name, math::Vector2 nativeSize);
    // Nothing when no sprite has that name.
    std::optional<Sprite> LoadSprite(std::string_view name) const;

    // Headless: only counts the calls.
    void UnloadUnusedAssets() { ++unloadUnusedAssetsCalls_; }
    int unloadUnusedAssetsCalls() const { return unloadUnusedAssetsCalls_; }

  private:
    std::map<std::string, std::shared_ptr<const Prefab::Factory>, std::less<>> factories_;
    std::map<std::string, math::Vector2, std::less<>> sprites_;
    int unloadUnusedAssetsCalls_ = 0;
};

}  // namespace engine

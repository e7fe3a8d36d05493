#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Host;
class Scene;

// The engine's game object: a name, components, a transform and an active switch. Made by
// Host::CreateObject, Scene::CreateObject or Host::Instantiate; destroyed through Host::Destroy.
// Raw references stay valid until the object is destroyed; keep a WeakRef across frames.
class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Host& host() const { return host_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene of its root.
    Scene& scene() const;

    bool activeSelf() const { return active_; }
    // Active itself and every ancestor.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Expires when the object is destroyed.
    std::weak_ptr<void> lifetime() const { return alive_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            static_cast<Behaviour&>(added).updates_ = Behaviour::kDefinesUpdate<T>;
        }
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived from it), in the order they were added. The last
    // few answers are remembered (components are only ever added, which forgets them), so that
    // asking every frame costs no search.
    template <class T>
    T* GetComponent() const {
        const std::type_info& type = typeid(T);
        if (void* const* known = lookups_.Find(type)) {
            return static_cast<T*>(*known);
        }
        T* found = FindComponent<T>([](const T&) { return true; });
        lookups_.Remember(type, found);
        return found;
    }

    // The first component of type T (or derived from it) that `matches`, in the order they were added.
    template <class T, class Predicate>
    T* FindComponent(Predicate matches) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && matches(*match)) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Searches this object and its descendants depth first, parents before children; without
    // `includeInactive` objects not active in the hierarchy are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&found](const SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&found](const SceneObject& object) {
            for (T* match : object.GetComponents<T>()) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }

  private:
    friend class Host;
    friend class Lifecycle;
    friend class Transform;

    SceneObject(Host& host, std::string name);

    // Answers of GetComponent by the type asked for: a few, the oldest replaced first.
    class Lookups {
      public:
        void* const* Find(const std::type_info& type) const {
            for (std::size_t i = 0; i < kCount; ++i) {
                if (types_[i] == &type) {
                    return &found_[i];
                }
            }
            return nullptr;
        }
        void Remember(const std::type_info& type, void* found) {
            types_[next_] = &type;
            found_[next_] = found;
            next_ = (next_ + 1) % kCount;
        }
        void Forget() { types_.fill(nullptr); }

      private:
        static constexpr std::size_t kCount = 4;
        std::array<const std::type_info*, kCount> types_{};
        std::array<void*, kCount> found_{};
        std::size_t next_ = 0;
    };

    void Attach(std::unique_ptr<Component> component);
    // Calls `visitor` on the subtree until it returns false; returns false when stopped.
    bool Visit(bool includeInactive, const std::function<bool(const SceneObject&)>& visitor) const;
    // Whether its behaviours may be live: active in the hierarchy, not being built or destroyed.
    bool isLive() const;
    SceneObject* parentObject() const;

    Host& host_;
    std::string name_;
    bool active_ = true;
    bool constructing_ = false;
    bool dying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    mutable Lookups lookups_;
    Transform transform_;
    // Last member, so the token expires before anything else of the object goes.
    std::shared_ptr<void> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine

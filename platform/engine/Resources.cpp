/*
 * Keeps prefab factories and sprite sizes in two maps by name, and hands out values that stay
 * usable after a name is registered again.
 */
#include "platform/engine/Resources.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void Resources::Register(std::string name, Prefab::Factory factory) {
    if (!factory) {
        throw std::invalid_argument("Resources::Register: empty factory for '" + name + "'");
    }
    // Replaces the shared pointer, not the function behind it, so a Prefab loaded earlier goes on
    // building with its old factory.
    factories_[std::move(name)] = std::make_shared<const Prefab::Factory>(std::move(factory));
}

std::optional<Prefab> Resources::Load(std::string_view name) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) {
        return std::nullopt;
    }
    return Prefab(it->first, it->second);
}

void Resources::RegisterSprite(std::string name, math::Vector2 nativeSize) {
    // Infinity would pass the sign test alone, hence isfinite; zero is accepted.
    const auto valid = [](float length) { return std::isfinite(length) && length >= 0.0f; };
    if (!valid(nativeSize.x) || !valid(nativeSize.y)) {
        throw std::invalid_argument("Resources::RegisterSprite: no size for '" + name + "'");
    }
    sprites_[std::move(name)] = nativeSize;
}

std::optional<Sprite> Resources::LoadSprite(std::string_view name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        return std::nullopt;
    }
    return Sprite{it->first, it->second};
}

}  // namespace engine

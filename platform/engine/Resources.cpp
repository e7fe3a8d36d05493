#include "platform/engine/Resources.h"

#include <stdexcept>

namespace engine {

void Resources::Register(std::string name, Prefab::Factory factory) {
    if (!factory) {
        throw std::invalid_argument("Resources::Register: empty factory for '" + name + "'");
    }
    factories_[std::move(name)] = std::make_shared<const Prefab::Factory>(std::move(factory));
}

std::optional<Prefab> Resources::Load(std::string_view name) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) {
        return std::nullopt;
    }
    return Prefab(it->first, it->second);
}

}  // namespace engine

/*
 * Does the untyped work behind the header's unique-component templates. The templates test the
 * holder pointer themselves and call a throwing function only on a mismatch, so the messages are
 * built on the failing path alone. Both errors look up the component's name by its slot index in
 * the context.
 */
#include "ecs/ModelAccess.h"

#include <cctype>

#include "ecs/ModelError.h"

namespace tessera::model {
namespace {

const std::string& ComponentName(const ecs::ContextBase& context, int index) {
    return context.contextInfo().componentNames[static_cast<std::size_t>(index)];
}

std::string LowerFirst(std::string name) {
    if (!name.empty()) {
        // std::tolower is undefined for a negative char, hence the cast; StackHeight would become
        // stackHeight.
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    return name;
}

}  // namespace

void ThrowHolderExists(const ecs::ContextBase& context, int index) {
    const std::string& name = ComponentName(context, index);
    throw ModelError("Could not set " + name + "!\n" + context.ToString() + " already has an entity with " +
                         name + "Component!",
                     "You should check if the context already has a " + LowerFirst(name) +
                         "Entity before setting it or use context.Replace" + name + "().");
}

void ThrowNoHolder(const ecs::ContextBase& context, int index) {
    const std::string& name = ComponentName(context, index);
    throw ecs::NullReferenceError(context.ToString() + " has no entity with " + name + "Component!",
                                  "You should check if the context has a " + LowerFirst(name) +
                                      "Entity before using its " + name + ".");
}

void DestroyHolder(const ecs::ContextBase& context, ecs::Entity* holder, int index) {
    // ThrowNoHolder does not return, so the holder is never null below.
    if (!holder) {
        ThrowNoHolder(context, index);
    }
    holder->Destroy();
}

const ecs::Matcher& CachedMatcher(std::optional<ecs::Matcher>& cache, int index,
                                  const std::vector<std::string>& componentNames) {
    // Only the first call uses the index and the names, so one cache must serve one slot.
    if (!cache) {
        cache.emplace(ecs::Matcher::AllOf({index}));
        cache->setComponentNames(&componentNames);
    }
    return *cache;
}

}  // namespace tessera::model

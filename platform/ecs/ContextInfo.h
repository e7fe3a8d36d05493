#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace ecs {

// What a context knows about itself: its name and, per slot, the component's name and record type.
struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;
    std::vector<std::type_index> componentTypes;
};

}  // namespace ecs

#pragma once

#include <memory>

#include "ecs/Contexts.h"

namespace tessera::testing {

// A fresh shared model for its owner's whole life: made as the first member, it goes last.
struct SharedContexts {
    SharedContexts() { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    ~SharedContexts() { Contexts::sharedInstance(nullptr); }
    SharedContexts(const SharedContexts&) = delete;
    SharedContexts& operator=(const SharedContexts&) = delete;
};

}  // namespace tessera::testing

#pragma once

#include "ecs/Contexts.h"

namespace tessera::testing {

// Fresh shared contexts for one test, dropped after it. Declare it before everything that uses
// the contexts, so that it goes last.
struct FreshSharedContexts {
    FreshSharedContexts() : contexts(Fresh()) {}
    ~FreshSharedContexts() { Contexts::sharedInstance(nullptr); }
    FreshSharedContexts(const FreshSharedContexts&) = delete;
    FreshSharedContexts& operator=(const FreshSharedContexts&) = delete;

    Contexts& contexts;

  private:
    static Contexts& Fresh() {
        Contexts::sharedInstance(nullptr);
        return Contexts::sharedInstance();
    }
};

}  // namespace tessera::testing

#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace tessera {

// Cycles the language through every implemented language and "double-length", for checking
// texts and layouts: 5 s after a cycle starts, then every 0.5 s, the next language. There is one
// debugger, on its own scene object; each Enable starts one more cycle, Disable stops them all.
class LocalizationDebugger final : public engine::Behaviour {
  public:
    static void Enable();
    // Stops the cycles and returns to "English".
    static void Disable();

    void StartLocationSwitcher();

  private:
    engine::Task LanguageCycle(std::uint64_t generation);

    static inline engine::WeakRef<LocalizationDebugger> _instance;
    std::uint64_t _generation = 0;  // a cycle runs while the generation it started in lasts
};

}  // namespace tessera

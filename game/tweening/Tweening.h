#pragma once

#include <memory>

#include "platform/tween/Tweens.h"

namespace engine {
class Host;
}

namespace tessera {

// The tweening library of the game: one manager for its tweens, sequences and delayed calls,
// advanced by the host's tween step once initialized.
class Tweening {
  public:
    // A fresh manager with the default settings, advanced by `host` from now on; the tweens of an
    // earlier manager are dropped without callbacks.
    static void Init(engine::Host& host);
    // The manager; throws std::logic_error before Init.
    static tween::Tweens& Tweens();

  private:
    static inline std::unique_ptr<tween::Tweens> _tweens;
};

}  // namespace tessera

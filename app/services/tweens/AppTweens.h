#pragma once

namespace engine {
class Host;
}

namespace tween {
class Tweens;
}

namespace tessera {

// The app's one tween manager, which every widget, animation and game effect runs on.
class AppTweens {
  public:
    AppTweens() = delete;

    static tween::Tweens& Instance();
    // Makes `host` advance it in the tween step of each frame.
    static void AttachTo(engine::Host& host);
};

}  // namespace tessera

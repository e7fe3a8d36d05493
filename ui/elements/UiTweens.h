#pragma once

namespace engine {
class Host;
}

namespace tween {
class Tweens;
}

namespace tessera {

// The tween manager that the UI kit's widgets and animations run on, one for the whole process.
class UiTweens {
  public:
    UiTweens() = delete;

    static tween::Tweens& Instance();
    // Makes `host` advance it in the tween step of each frame.
    static void AttachTo(engine::Host& host);
};

}  // namespace tessera

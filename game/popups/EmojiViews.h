#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
}

namespace tessera {

class UiImage;

// The squeeze both emojis play: a squash to (1.05, 0.95, 1) and back.
struct EmojiSqueeze {
    static constexpr math::Vector3 kSqueezed{1.05f, 0.95f, 1.0f};

    float squeezeInDuration = 0.15f;
    float squeezeOutDuration = 0.15f;

    // Appends the squash and its return to `sequence`.
    void AppendTo(tween::Sequence& sequence, engine::Transform& transform) const;
};

// The emoji of a won level: a random face that squeezes, jumps and turns, looping for ever.
class SuccessEmojiView final : public engine::Behaviour {
  public:
    // Set in the layout.
    engine::WeakRef<UiImage> Image;
    std::vector<std::string> Emojis;  // sprites
    tween::AnimationCurve JumpCurve;  // the jump's ease
    float JumpDuration = 0.5f;
    float JumpHeight = 30.0f;
    EmojiSqueeze Squeeze;
    float RotationDelay = 0.1f;
    std::vector<float> JumpRotations;
    std::vector<float> JumpRotationDurations;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    math::Vector2 _initialPosition;
    tween::Sequence _sequence;
};

// The emoji of a failed level: a random face that squeezes, looping for ever.
class FailEmojiView final : public engine::Behaviour {
  public:
    // Set in the layout.
    engine::WeakRef<UiImage> Image;
    std::vector<std::string> Emojis;  // sprites
    EmojiSqueeze Squeeze;

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    tween::Sequence _sequence;
};

}  // namespace tessera

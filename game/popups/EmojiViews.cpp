/*
 * Plays the looping emoji animations of the level popups. Each time a view is enabled it picks a
 * sprite, puts the image back to its rest pose, kills the old sequence and builds a new endless
 * one, starting with the shared squeeze.
 */
#include "game/popups/EmojiViews.h"

#include <algorithm>

#include "app/services/random/RandomService.h"
#include "app/services/tweens/AppTweens.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiImage.h"

namespace tessera {

namespace {

// A random sprite of `emojis` on `image`; none without sprites.
void ShowRandomEmoji(UiImage& image, const std::vector<std::string>& emojis) {
    // Keeps the random pick from being asked for an element of an empty list; the image then keeps
    // its sprite.
    if (!emojis.empty()) {
        image.SetSprite(RandomService::View->Element(emojis));
    }
}

}  // namespace

void EmojiSqueeze::AppendTo(tween::Sequence& sequence, engine::Transform& transform) const {
    tween::Tweens& tweens = AppTweens::Instance();
    sequence.Append(tween::ScaleLocal(tweens, transform, kSqueezed, squeezeInDuration))
        .Append(tween::ScaleLocal(tweens, transform, math::Vector3::one(), squeezeOutDuration));
}

void SuccessEmojiView::Awake() {
    // The rest position is taken once, before the first jump moves the image; OnEnable returns to
    // it and measures the jump from it.
    if (UiImage* image = Image.get()) {
        _initialPosition = image->sceneObject().GetComponent<ui::RectTransform>()->anchoredPosition();
    }
}

void SuccessEmojiView::OnEnable() {
    UiImage* image = Image.get();
    if (image == nullptr) {
        return;
    }
    ShowRandomEmoji(*image, Emojis);
    auto& rect = *image->sceneObject().GetComponent<ui::RectTransform>();
    engine::Transform& transform = image->transform();
    // The previous loop may have been stopped in mid-jump or mid-turn, so position, scale and
    // rotation are all reset.
    rect.setAnchoredPosition(_initialPosition);
    transform.setLocalScale(math::Vector3::one());
    transform.setLocalRotation(math::Quaternion::identity());
    _sequence.Kill();
    tween::Tweens& tweens = AppTweens::Instance();
    _sequence = tweens.NewSequence();
    Squeeze.AppendTo(_sequence, transform);
    _sequence.AppendInterval(RotationDelay);
    // A rotation without a duration, or the reverse, is ignored.
    const std::size_t turns = std::min(JumpRotations.size(), JumpRotationDurations.size());
    for (std::size_t i = 0; i < turns; ++i) {
        _sequence.Append(
            tween::RotateLocal(tweens, transform, {0.0f, 0.0f, JumpRotations[i]}, JumpRotationDurations[i]));
    }
    // Inserted at time 0, the jump runs alongside the steps appended above. With the default
    // timings the squeeze lasts until 0.3, the turns begin at 0.4 and the jump ends at 0.5.
    _sequence.Insert(
        0.0f,
        tween::MoveAnchoredY(tweens, rect, _initialPosition.y + JumpHeight, JumpDuration).SetEase(JumpCurve));
    _sequence.SetLoops(-1, tween::LoopType::Restart);
}

// An endless loop does not finish by itself, so it has to be killed with its view.
void SuccessEmojiView::OnDestroy() { _sequence.Kill(); }

void FailEmojiView::OnEnable() {
    UiImage* image = Image.get();
    if (image == nullptr) {
        return;
    }
    ShowRandomEmoji(*image, Emojis);
    // The squeeze changes nothing but the scale, so no other part of the pose needs resetting
    // here.
    image->transform().setLocalScale(math::Vector3::one());
    _sequence.Kill();
    _sequence = AppTweens::Instance().NewSequence();
    Squeeze.AppendTo(_sequence, image->transform());
    _sequence.SetLoops(-1, tween::LoopType::Restart);
}

void FailEmojiView::OnDestroy() { _sequence.Kill(); }

}  // namespace tessera

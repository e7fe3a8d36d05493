/*
 * Animates the health bar between hidden and shown, with the hit points stored first by SetHp and
 * presented by the next Show. One sequence holds the pop, the fill, the count and the final drop,
 * and each real change of visibility replaces it.
 */
#include "game/destructible/HealthBarView.h"

#include <algorithm>
#include <string>

#include "app/services/tweens/AppTweens.h"
#include "game/power/StrikeDamage.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace tessera {

void HealthBarView::Setup(std::int32_t hp) {
    _fields.Fill->setLocalScale(math::Vector3::one());
    ShowNumber(static_cast<float>(hp));
    _percent = 1.0f;
    _absolute = hp;
    // Makes the first count start from the full number.
    _oldAbsolute = hp;
}

void HealthBarView::SetHp(float percent, std::int32_t absolute) {
    _percent = percent;
    _absolute = absolute;
}

void HealthBarView::Show(bool isActive) {
    if (isActive == _isActive) {
        return;
    }
    _isActive = isActive;
    // Overkill counts as empty: -2 becomes 0, which also lets the test for zero below succeed.
    _absolute = std::max(_absolute, 0);
    _percent = std::max(_percent, 0.0f);

    // Stops the running sequence so that two tweens don't pull on the same scale.
    _fillSequence.Kill();
    tween::Tweens& tweens = AppTweens::Instance();
    _fillSequence = tweens.NewSequence();
    _fillSequence.Append(tween::ScaleLocal(tweens, transform(),
                                           isActive ? math::Vector3::one() : math::Vector3::zero(),
                                           ShowSeconds)
                             .SetEase(isActive ? tween::Ease::OutBack : tween::Ease::InBack));
    if (isActive) {
        const auto from = static_cast<float>(_oldAbsolute);
        const auto to = static_cast<float>(_absolute);
        // Fill and count run together after the pop, so showing takes 0.4 + 0.3 seconds. From 28
        // to 8 the number passes 18 halfway.
        _fillSequence.Append(tween::ScaleLocal(tweens, *_fields.Fill, {_percent, 1.0f, 1.0f}, FillSeconds))
            .Join(tweens.To([] { return 0.0f; },
                            [this, from, to](float progress) { ShowNumber(math::Lerp(from, to, progress)); },
                            1.0f, FillSeconds));
        // Moves on only when shown, so losses stored while hidden are counted down together.
        _oldAbsolute = _absolute;
    }
    // Appended last, so the bar drops only after the other steps have played.
    if (_absolute == 0) {
        _fillSequence.AppendCallback([this] { FallAway(); });
    }
    // The callbacks capture this, so the sequence is tied to the component's lifetime.
    _fillSequence.SetTarget(this, lifetime());
}

void HealthBarView::SetHeight(float stackHeight, float stackDepth) {
    // The front face is at negative Z: a depth of 3 gives -1.5.
    transform().setPosition({0.0f, stackHeight, -0.5f * stackDepth});
}

void HealthBarView::OnDestroy() { _fillSequence.Kill(); }

void HealthBarView::ShowNumber(float value) {
    _fields.HealthText->setText(std::to_string(RoundHalfEven(value)));
}

void HealthBarView::FallAway() {
    auto* body = sceneObject().GetComponent<physics::Rigidbody>();
    // The collider and body are added on the first fall and found again on later ones, which just
    // restart the motion.
    if (body == nullptr) {
        sceneObject().AddComponent<engine::BoxCollider>().setSize(_fields.Size);
        body = &sceneObject().AddComponent<physics::Rigidbody>();
    }
    body->setVelocity(math::Vector3::down());
    body->setAngularVelocity({0.0f, -1.0f, 4.0f});
}

}  // namespace tessera

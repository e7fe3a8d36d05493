/*
 * Builds ready-made tweens for single properties of engine and UI objects. Each function gives
 * Tweens a getter and a setter that capture the object by reference, then passes the result
 * through TiedTo, which sets the object's address as the target id and attaches its lifetime. The
 * captured references do not keep the object alive; the lifetime does the guarding, because a node
 * checks it before it moves or runs a callback. A new shortcut therefore has to go through TiedTo
 * as well.
 */
#include "platform/tween/Shortcuts.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tween {
namespace {

// A transform has its lifetime looked up on its scene object, while a component is asked directly;
// the overloads let TiedTo treat both alike.
std::weak_ptr<void> LifetimeOf(const engine::Transform& transform) {
    return transform.sceneObject().lifetime();
}
std::weak_ptr<void> LifetimeOf(const engine::Component& component) { return component.lifetime(); }

// Makes `target` the tween's kill-by-target id and ties the tween to its lifetime.
template <class Target>
Tween TiedTo(Tween tween, const Target& target) {
    // The id is the address of the very reference the caller passed, so killing by target needs
    // that same object, not its scene object or another component on it.
    return tween.SetTarget(&target, LifetimeOf(target));
}

}  // namespace

// Reads and writes the world position, so `end` is a world point even when the transform has a
// parent.
Tween Move(Tweens& tweens, engine::Transform& transform, math::Vector3 end, float duration) {
    return TiedTo(tweens.To([&transform] { return transform.position(); },
                            [&transform](math::Vector3 p) { transform.setPosition(p); }, end, duration),
                  transform);
}

// Works in the parent's space, so the parent can move during the tween without disturbing the
// path.
Tween MoveLocal(Tweens& tweens, engine::Transform& transform, math::Vector3 end, float duration) {
    return TiedTo(tweens.To([&transform] { return transform.localPosition(); },
                            [&transform](math::Vector3 p) { transform.setLocalPosition(p); }, end, duration),
                  transform);
}

Tween MoveAnchored(Tweens& tweens, ui::RectTransform& rect, math::Vector2 end, float duration) {
    return TiedTo(tweens.To([&rect] { return rect.anchoredPosition(); },
                            [&rect](math::Vector2 p) { rect.setAnchoredPosition(p); }, end, duration),
                  rect);
}

Tween MoveAnchoredX(Tweens& tweens, ui::RectTransform& rect, float end, float duration) {
    return TiedTo(tweens.To([&rect] { return rect.anchoredPosition().x; },
                            [&rect](float x) {
                                // y is read afresh on every write instead of being captured once,
                                // so a MoveAnchoredY on the same rect can run at the same time
                                // without either undoing the other.
                                rect.setAnchoredPosition({x, rect.anchoredPosition().y});
                            },
                            end, duration),
                  rect);
}

Tween MoveAnchoredY(Tweens& tweens, ui::RectTransform& rect, float end, float duration) {
    return TiedTo(tweens.To([&rect] { return rect.anchoredPosition().y; },
                            [&rect](float y) {
                                // The mirror of MoveAnchoredX: x is read at the moment of writing,
                                // which keeps whatever another tween or the layout has set.
                                rect.setAnchoredPosition({rect.anchoredPosition().x, y});
                            },
                            end, duration),
                  rect);
}

// Touches only the minimum anchor; moving both corners takes a second tween from MoveAnchorMax,
// and a sequence can Join the two so that they run together.
Tween MoveAnchorMin(Tweens& tweens, ui::RectTransform& rect, math::Vector2 end, float duration) {
    return TiedTo(tweens.To([&rect] { return rect.anchorMin(); },
                            [&rect](math::Vector2 anchor) { rect.setAnchorMin(anchor); }, end, duration),
                  rect);
}

Tween MoveAnchorMax(Tweens& tweens, ui::RectTransform& rect, math::Vector2 end, float duration) {
    return TiedTo(tweens.To([&rect] { return rect.anchorMax(); },
                            [&rect](math::Vector2 anchor) { rect.setAnchorMax(anchor); }, end, duration),
                  rect);
}

Tween ScaleLocal(Tweens& tweens, engine::Transform& transform, math::Vector3 end, float duration) {
    return TiedTo(tweens.To([&transform] { return transform.localScale(); },
                            [&transform](math::Vector3 s) { transform.setLocalScale(s); }, end, duration),
                  transform);
}

Tween ScaleLocal(Tweens& tweens, engine::Transform& transform, float end, float duration) {
    // Goes through the vector overload, so the getter still reads all three axes: a start of (1,
    // 2, 1) with an end of 3 runs each axis from its own value and finishes at (3, 3, 3).
    return ScaleLocal(tweens, transform, {end, end, end}, duration);
}

Tween RotateLocal(Tweens& tweens, engine::Transform& transform, math::Vector3 endEuler, float duration) {
    // The value read and written is a quaternion while the end is given as Euler angles, so this
    // call mixes two types where the other shortcuts use one.
    return TiedTo(
        tweens.To([&transform] { return transform.localRotation(); },
                  [&transform](math::Quaternion r) { transform.setLocalRotation(r); }, endEuler, duration),
        transform);
}

Tween ChangeColor(Tweens& tweens, ui::Graphic& graphic, math::Color end, float duration) {
    return TiedTo(tweens.To([&graphic] { return graphic.color(); },
                            [&graphic](math::Color c) { graphic.setColor(c); }, end, duration),
                  graphic);
}

Tween Fade(Tweens& tweens, ui::Graphic& graphic, float endAlpha, float duration) {
    return TiedTo(tweens.To([&graphic] { return graphic.color().a; },
                            [&graphic](float alpha) {
                                // The whole colour is fetched again for each write and only alpha
                                // replaced, so red, green and blue set meanwhile survive. A
                                // ChangeColor running on the same graphic also writes alpha, and
                                // whichever writes last wins.
                                math::Color color = graphic.color();
                                color.a = alpha;
                                graphic.setColor(color);
                            },
                            endAlpha, duration),
                  graphic);
}

// Uses the group's own alpha, a plain float, so unlike the Graphic overload it has no colour to
// preserve.
Tween Fade(Tweens& tweens, ui::CanvasGroup& group, float endAlpha, float duration) {
    return TiedTo(tweens.To([&group] { return group.alpha(); },
                            [&group](float alpha) { group.setAlpha(alpha); }, endAlpha, duration),
                  group);
}

Tween ChangeFieldOfView(Tweens& tweens, engine::Camera& camera, float endDegrees, float duration) {
    return TiedTo(
        tweens.To([&camera] { return camera.fieldOfView(); },
                  [&camera](float degrees) { camera.setFieldOfView(degrees); }, endDegrees, duration),
        camera);
}

// `punch` is an amount and not a scale to arrive at, so there is no end value to pass.
Tween PunchScale(Tweens& tweens, engine::Transform& transform, math::Vector3 punch, float duration,
                 int vibrato, float elasticity) {
    return TiedTo(tweens.Punch([&transform] { return transform.localScale(); },
                               [&transform](math::Vector3 s) { transform.setLocalScale(s); }, punch, duration,
                               vibrato, elasticity),
                  transform);
}

Tween ShakeLocalPosition(Tweens& tweens, engine::Transform& transform, float duration, math::Vector3 strength,
                         const RandomRange& random, int vibrato, float randomness, bool fadeOut) {
    // Shake takes the duration before the strength, the reverse of the order in Punch, where the
    // amount comes first.
    return TiedTo(tweens.Shake([&transform] { return transform.localPosition(); },
                               [&transform](math::Vector3 p) { transform.setLocalPosition(p); }, duration,
                               strength, random, vibrato, randomness, fadeOut),
                  transform);
}

}  // namespace tween

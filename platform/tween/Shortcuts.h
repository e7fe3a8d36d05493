#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tweens.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace ui

// One-line tweens of the properties of scene objects, UI elements and cameras. Each returns the
// tween made by `Tweens` (OutQuad, start value read when it first runs; SetRelative makes the end
// an amount added to the start) with the object passed as its target: KillTarget(&object) finds
// it, and once the object's scene object is destroyed the tween ends without a callback and never
// touches it again.
namespace tween {

// Positions: in the world, in the parent's space, and on the canvas.
Tween Move(Tweens& tweens, engine::Transform& transform, math::Vector3 end, float duration);
Tween MoveLocal(Tweens& tweens, engine::Transform& transform, math::Vector3 end, float duration);
Tween MoveAnchored(Tweens& tweens, ui::RectTransform& rect, math::Vector2 end, float duration);
// One axis of the anchored position; the other stays as it is.
Tween MoveAnchoredX(Tweens& tweens, ui::RectTransform& rect, float end, float duration);
Tween MoveAnchoredY(Tweens& tweens, ui::RectTransform& rect, float end, float duration);
Tween MoveAnchorMin(Tweens& tweens, ui::RectTransform& rect, math::Vector2 end, float duration);
Tween MoveAnchorMax(Tweens& tweens, ui::RectTransform& rect, math::Vector2 end, float duration);

Tween ScaleLocal(Tweens& tweens, engine::Transform& transform, math::Vector3 end, float duration);
// To `end` on every axis.
Tween ScaleLocal(Tweens& tweens, engine::Transform& transform, float end, float duration);
// To Euler angles in degrees, each axis the shorter way round.
Tween RotateLocal(Tweens& tweens, engine::Transform& transform, math::Vector3 endEuler, float duration);

// The colour of an image or a text; Fade tweens its alpha alone.
Tween ChangeColor(Tweens& tweens, ui::Graphic& graphic, math::Color end, float duration);
Tween Fade(Tweens& tweens, ui::Graphic& graphic, float endAlpha, float duration);
Tween Fade(Tweens& tweens, ui::CanvasGroup& group, float endAlpha, float duration);

Tween ChangeFieldOfView(Tweens& tweens, engine::Camera& camera, float endDegrees, float duration);

// The local scale swings around its start (see Tweens::Punch).
Tween PunchScale(Tweens& tweens, engine::Transform& transform, math::Vector3 punch, float duration,
                 int vibrato = 10, float elasticity = 1.0f);
// The local position shakes around its start (see Tweens::Shake), so a moving parent carries the
// shake along.
Tween ShakeLocalPosition(Tweens& tweens, engine::Transform& transform, float duration, math::Vector3 strength,
                         const RandomRange& random, int vibrato = 10, float randomness = 90.0f,
                         bool fadeOut = true);

}  // namespace tween

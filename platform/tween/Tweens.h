#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tween/BlockPool.h"
#include "platform/tween/Node.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueNode.h"
#include "platform/tween/Vibration.h"

namespace tween {

// The property type a getter returns.
template <class Getter>
using PropertyOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
// The value a tween of that property runs through (Euler angles in degrees for a rotation).
template <class Getter>
using ValueOf = typename detail::ValueTraits<PropertyOf<Getter>>::Value;

// Owns and runs every tween, sequence and delayed call; the application keeps one and hands its
// Update to the engine's frame.
//
// Update(scaledDt, unscaledDt) advances every playing tween, in the order they were created, by
// the scaled delta (or the unscaled one when set to ignore the time scale). A tween created
// during an Update (from a callback) first runs in the next Update; one created between updates
// runs in the next Update with that frame's whole delta. A tween's start values are read when it
// first runs after its delay, not when it is created. A zero-duration tween jumps to its end and
// completes on its next update. Within one update a finishing tween calls OnUpdate, then
// OnComplete, then OnKill. Tweens ease with kDefaultEase (OutQuad) unless given another.
//
// Callbacks may create, kill or complete any tween, including their own and all of a target's;
// a killed tween never calls back afterwards. Update called from a callback does nothing.
// Destroying the manager drops every tween without callbacks. Main thread only.
class Tweens {
  public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    void Update(float scaledDt, float unscaledDt);

    // Tweens the property from its value at the start to `end` over `duration` seconds through a
    // getter `() -> T` and a setter `(T)`, for T float, Vector2, Vector3, Color, or Quaternion
    // (then `end` is Euler angles in degrees, each axis reached the shorter way round).
    template <class Getter, class Setter>
    Tween To(Getter get, Setter set, ValueOf<Getter> end, float duration) {
        using Traits = detail::ValueTraits<PropertyOf<Getter>>;
        using Path = detail::LerpPath<Traits>;
        static_assert(std::is_invocable_v<Setter&, PropertyOf<Getter>>,
                      "the setter must take the getter's type");
        return Tween(Track(MakeNode<detail::ValueNode<Traits, Path, Getter, Setter>>(
            std::move(get), std::move(set), Path(end), duration)));
    }

    // Punches a 3D property (see PunchPath); linear ease unless set otherwise.
    template <class Getter, class Setter>
    Tween Punch(Getter get, Setter set, math::Vector3 punch, float duration, int vibrato = 10,
                float elasticity = 1.0f) {
        return Vibrate(std::move(get), std::move(set), detail::PunchPath(punch, vibrato, elasticity),
                       duration);
    }

    // Shakes a 3D property (see ShakePath) through offsets drawn from `random` now; linear ease
    // unless set otherwise.
    template <class Getter, class Setter>
    Tween Shake(Getter get, Setter set, float duration, math::Vector3 strength, const RandomRange& random,
                int vibrato = 10, float randomness = 90.0f, bool fadeOut = true) {
        return Vibrate(std::move(get), std::move(set),
                       detail::ShakePath(duration, strength, vibrato, randomness, fadeOut, random), duration);
    }

    // Calls `callback` (its OnComplete) once after `seconds`, unless killed first.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

    // An empty sequence, playing; add its members before the next update.
    Sequence NewSequence();

    // Kills (or completes) every tween and sequence whose target is `id` (not members of a
    // sequence); returns how many. A null id matches nothing.
    int KillTarget(const void* id, bool complete = false);

    // Plays an active tween or sequence of this manager again from its start, with its settings
    // and callbacks, as if it had just been made: nothing is applied or called now; it runs after
    // every tween made before the restart (from a callback, first in the next Update), goes
    // through its delay again and takes its start values (and its members') anew when it first
    // runs after the delay. Ignored for a member of a sequence and from a callback of the same
    // tween while it moves.
    template <class H>
    void Restart(const Handle<H>& handle) {
        Restart(handle.node_.lock());
    }

  private:
    // A node in memory from the pool.
    template <class NodeType, class... Args>
    std::shared_ptr<NodeType> MakeNode(Args&&... args) {
        return std::allocate_shared<NodeType>(detail::PoolAllocator<NodeType>(pool_),
                                              std::forward<Args>(args)...);
    }
    std::weak_ptr<detail::Node> Track(std::shared_ptr<detail::Node> node);

    template <class Getter, class Setter, class Path>
    Tween Vibrate(Getter get, Setter set, Path path, float duration) {
        using Traits = detail::ValueTraits<math::Vector3>;
        static_assert(std::is_same_v<PropertyOf<Getter>, math::Vector3>, "the getter must return a Vector3");
        static_assert(std::is_invocable_v<Setter&, math::Vector3>, "the setter must take a Vector3");
        auto node = MakeNode<detail::ValueNode<Traits, Path, Getter, Setter>>(std::move(get), std::move(set),
                                                                              std::move(path), duration);
        detail::Easing linear;
        linear.ease = Ease::Linear;
        node->SetEasing(std::move(linear));
        return Tween(Track(std::move(node)));
    }

    void Restart(const std::shared_ptr<detail::Node>& node);
    void RemoveEnded();

    const std::shared_ptr<detail::BlockPool> pool_ = std::make_shared<detail::BlockPool>();
    // Roots, nodes nested since the last update, and the empty places restarted nodes left.
    std::vector<std::shared_ptr<detail::Node>> running_;
    std::vector<std::shared_ptr<detail::Node>> ended_;    // while RemoveEnded settles the list
    bool updating_ = false;
};

}  // namespace tween

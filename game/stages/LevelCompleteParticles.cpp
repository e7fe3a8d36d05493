/*
 * Fires the confetti some time after a level is completed. A listener entity in the game context
 * connects the component to the LevelComplete flag: setting the flag schedules the burst, removing
 * it cancels a burst still waiting. The burst itself emits the particles and creates the entities
 * that ask for the haptic and the sound.
 */
#include "game/stages/LevelCompleteParticles.h"

#include <utility>

#include "app/config/IViewConfig.h"
#include "app/services/tweens/AppTweens.h"
#include "platform/engine/Host.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "ui/buttons/UiSounds.h"

namespace tessera {
namespace {

// Local to the root: one burst on each side of its centre, 2 units out and 4 units up.
constexpr math::Vector3 kBurstPositions[] = {{-2.0f, 4.0f, 0.0f}, {2.0f, 4.0f, 0.0f}};

}  // namespace

void LevelCompleteParticles::Awake() {
    _contexts = &Contexts::sharedInstance();
    GameEntity* listener = _contexts->game().CreateEntity();
    listener->AddAnyLevelCompleteListener(this);
    listener->AddAnyLevelCompleteRemovedListener(this);
    // Held as a handle so that OnDestroy can ask whether the entity still exists before destroying
    // it.
    _listener = ecs::EntityHandle(listener);
}

// The listener entity was given a pointer to this component, so it must not outlive it.
void LevelCompleteParticles::OnDestroy() {
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

void LevelCompleteParticles::OnAnyLevelComplete(GameEntity* /*entity*/) {
    // Restarts the wait if the flag is reported again, so two reports within the delay give one
    // burst, timed from the second.
    _pendingBurst.Kill();
    _pendingBurst = AppTweens::Instance()
                        .DelayedCall(
                            _contexts->config().view()->WinParticlesDelay(), [this] { Burst(); }, true)
                        .SetTarget(this, lifetime());
}

void LevelCompleteParticles::OnAnyLevelCompleteRemoved(GameEntity* /*entity*/) { _pendingBurst.Kill(); }

void LevelCompleteParticles::Burst() {
    const IViewConfig& config = *_contexts->config().view();
    for (particles::ParticleSystem* system : Particles) {
        // The systems are created with playOnAwake off, so this call is what brings out the
        // confetti.
        system->Emit(config.WinParticlesCount());
    }
    _contexts->app().CreateEntity()->AddTapticImpactFeedback(ImpactFeedback::Medium);
    // The request can come back null, in which case there is no sound entity to give a volume to.
    if (AudioEntity* sound = UiSounds::RequestGameSound(config.LevelCompleteConfettiSfx())) {
        sound->AddVolume(ConfettiVolume);
    }
}

LevelCompleteParticles& CreateLevelCompleteParticles(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("LevelCompleteParticles");
    std::vector<particles::ParticleSystem*> particles;
    particles::ParticleSystem::Settings confetti;
    confetti.playOnAwake = false;
    confetti.gravity = {0.0f, -9.81f, 0.0f};
    // Each position gets its own object and particle system, and the component keeps pointers to
    // all of them for Burst.
    for (const math::Vector3& position : kBurstPositions) {
        engine::SceneObject& burst = scene.host().CreateObject("Confetti", &root.transform());
        burst.transform().setLocalPosition(position);
        particles.push_back(&burst.AddComponent<particles::ParticleSystem>(confetti));
    }
    return root.AddComponent<LevelCompleteParticles>(std::move(particles));
}

}  // namespace tessera

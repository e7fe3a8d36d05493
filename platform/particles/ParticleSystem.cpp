/*
 * Keeps live particles in one vector. Simulate sweeps out the expired ones first and only then
 * emits, so a newborn is neither aged nor moved in the step that creates it. Rate and bursts both
 * end in EmitOne, which enforces the cap and turns the shape into a starting point and velocity.
 * Update and EmitOne reach the clock and random numbers through the scene object's host.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace particles {
namespace {

// A direction drawn evenly over the unit sphere.
math::Vector3 RandomDirection(engine::Random& random) {
    // Equal slices of z cover equal areas of a sphere, so an even z keeps directions from crowding
    // at the poles.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 6.2831853f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace

ParticleSystem::ParticleSystem(Settings settings) : settings_(settings) {
    // A negative limit would wrap to a huge size in the cast, hence the floor at 0.
    particles_.reserve(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)));
}

void ParticleSystem::Awake() {
    if (settings_.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() { Simulate(sceneObject().host().time().deltaTime()); }

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop() {
    playing_ = false;
    emissionDebt_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::Simulate(float seconds) {
    // One sweep moves the particles and closes up the survivors, in order.
    auto kept = particles_.begin();
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = particle.velocity + settings_.gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
        if (!(particle.age >= particle.lifetime)) {
            *kept++ = particle;
        }
    }
    particles_.erase(kept, particles_.end());
    if (playing_) {
        emissionDebt_ += settings_.rateOverTime * seconds;
        // At rate 10 a step of 0.25 s owes 2.5: two are due and 0.5 carries over. Births refused
        // at the cap are not owed again.
        const int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleSystem::EmitOne() {
    if (particleCount() >= settings_.maxParticles) {
        return;
    }
    engine::Random& random = sceneObject().host().random();
    const engine::Transform& origin = transform();
    math::Vector3 offset;
    math::Vector3 direction;
    switch (settings_.shape.type) {
        case Shape::Type::Point:
            direction = RandomDirection(random);
            break;
        case Shape::Type::Sphere:
            direction = RandomDirection(random);
            // Volume grows with the cube of the distance, so the cube root spreads points evenly:
            // a draw of 0.125 lands at half the radius.
            offset = direction * (settings_.shape.radius * std::cbrt(random.value()));
            break;
        case Shape::Type::Box: {
            const math::Vector3 half = settings_.shape.size * 0.5f;
            offset = {random.Range(-half.x, half.x), random.Range(-half.y, half.y),
                      random.Range(-half.z, half.z)};
            direction = origin.rotation() * math::Vector3{0.0f, 1.0f, 0.0f};
            break;
        }
    }
    particles_.push_back(
        {origin.TransformPoint(offset), direction * settings_.startSpeed, 0.0f, settings_.startLifetime});
}

}  // namespace particles

#pragma once

#include <span>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace particles {

// One live particle, in world space.
struct Particle {
    math::Vector3 position;
    math::Vector3 velocity;
    float age = 0.0f;  // seconds since it was emitted
    float lifetime = 0.0f;
};

// Where particles are born around the system's object and which way they fly.
struct Shape {
    enum class Type {
        Point,   // at the object, in a random direction
        Sphere,  // inside a sphere of `radius`, flying outwards
        Box,     // inside a box of `size`, flying along the object's up axis
    };
    Type type = Type::Point;
    float radius = 1.0f;
    math::Vector3 size = math::Vector3::one();
};

// A headless particle system: it emits, moves and retires particles so that a renderer can draw
// them. While playing it emits `rateOverTime` particles per second; Emit adds a burst whether it
// plays or not. Particles move with their velocity, pulled by `gravity`, and vanish once their age
// reaches their lifetime. At most `maxParticles` live at once; further ones are not born.
// The frame's step (Update) advances it by the scaled delta time.
class ParticleSystem : public engine::Behaviour {
  public:
    struct Settings {
        float startLifetime = 1.0f;
        float startSpeed = 5.0f;
        float rateOverTime = 10.0f;
        int maxParticles = 1000;
        math::Vector3 gravity;
        Shape shape;
        bool playOnAwake = true;
    };

    ParticleSystem() : ParticleSystem(Settings{}) {}
    explicit ParticleSystem(Settings settings);

    const Settings& settings() const { return settings_; }
    Shape& shape() { return settings_.shape; }

    // Starts emitting over time.
    void Play();
    // Stops emitting; live particles run out their lifetime.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Emits `count` particles at once (none for count <= 0).
    void Emit(int count);
    // Removes every live particle.
    void Clear() { particles_.clear(); }

    std::span<const Particle> particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Ages and moves the particles by `seconds`, then emits what the rate gives for that time.
    void Simulate(float seconds);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void EmitOne();

    Settings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emissionDebt_ = 0.0f;  // particles owed by the rate, below one
};

}  // namespace particles

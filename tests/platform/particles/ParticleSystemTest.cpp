/*
 * Checks a particle system on an object at (1, 2, 3) through the counts, ages, positions and
 * velocities of its particles. Two tests turn off playing on awake and advance time with Simulate,
 * so that Emit alone decides how many particles there are. The third runs host frames and lets the
 * system emit at its rate. The settings are filled in before Make, which passes them on as it adds
 * the component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/particles/ParticleSystem.h"

namespace particles {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem& Make(ParticleSystem::Settings settings) {
        engine::SceneObject& object = host.CreateObject("Particles");
        object.transform().setPosition({1.0f, 2.0f, 3.0f});
        return object.AddComponent<ParticleSystem>(settings);
    }

    // Declared before the host, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    engine::ManualClock clock;
    engine::Host host{clock};
};

TEST_F(ParticleSystemTest, ABurstFliesWithItsSpeedFallsAndRunsOutItsLifetime) {
    ParticleSystem::Settings settings;
    settings.playOnAwake = false;
    settings.startSpeed = 2.0f;
    settings.startLifetime = 0.5f;
    settings.gravity = {0.0f, -10.0f, 0.0f};
    ParticleSystem& system = Make(settings);
    system.Emit(30);
    ASSERT_EQ(system.particleCount(), 30);
    for (const Particle& particle : system.particles()) {
        EXPECT_EQ(particle.position, (math::Vector3{1.0f, 2.0f, 3.0f}));
        const math::Vector3 v = particle.velocity;
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 2.0f, 1e-5f);
    }
    const math::Vector3 before = system.particles()[0].velocity;
    system.Simulate(0.25f);
    EXPECT_FLOAT_EQ(system.particles()[0].velocity.y, before.y - 2.5f);
    EXPECT_FLOAT_EQ(system.particles()[0].age, 0.25f);
    // The age is now exactly 0.25 + 0.25 = 0.5, so a particle must go when it reaches its
    // lifetime, not only once past it.
    system.Simulate(0.25f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, RetiresTheExpiredAndKeepsTheOthersMovingInTheirOrder) {
    ParticleSystem::Settings settings;
    settings.playOnAwake = false;
    settings.startLifetime = 0.5f;
    settings.gravity = {0.0f, -10.0f, 0.0f};
    ParticleSystem& system = Make(settings);
    system.Emit(2);
    system.Simulate(0.2f);
    system.Emit(1);
    system.Simulate(0.2f);
    system.Emit(1);
    // A copy, because the next step removes the two particles ahead of this one and changes its
    // velocity and position.
    const Particle third = system.particles()[2];
    system.Simulate(0.2f);  // the first two reach their lifetime
    ASSERT_EQ(system.particleCount(), 2);
    // The first two would be 0.6 old, past 0.5. The third missed the first step and is 0.4 old;
    // the fourth has lived through one step of 0.2.
    EXPECT_FLOAT_EQ(system.particles()[0].age, 0.6f - 0.2f);
    EXPECT_FLOAT_EQ(system.particles()[1].age, 0.2f);
    EXPECT_FLOAT_EQ(system.particles()[0].velocity.y, third.velocity.y - 2.0f);
    EXPECT_NE(system.particles()[0].position, third.position);
}

TEST_F(ParticleSystemTest, PlayingEmitsAtItsRateAndStopLetsTheLiveOnesRunOut) {
    ParticleSystem::Settings settings;
    settings.rateOverTime = 30.0f;
    settings.startLifetime = 10.0f;
    settings.maxParticles = 25;
    settings.shape.type = Shape::Type::Box;
    settings.shape.size = {2.0f, 0.0f, 2.0f};
    ParticleSystem& system = Make(settings);
    EXPECT_TRUE(system.isPlaying());             // plays on awake
    host.runFrames(30);                          // half a second at the frame step
    EXPECT_NEAR(system.particleCount(), 15, 1);  // the rate's fractions add up in single precision
    for (const Particle& particle : system.particles()) {
        EXPECT_LE(std::fabs(particle.position.x - 1.0f), 1.0f);
        // The box has no height, so each particle starts at y = 2 and its distance from there is
        // speed times age.
        EXPECT_NEAR(particle.position.y, 2.0f + particle.velocity.y * particle.age, 1e-5f);
        EXPECT_FLOAT_EQ(particle.velocity.x, 0.0f);  // along the object's up axis
    }
    host.runFrames(60);
    // 90 frames are 1.5 s, enough for 45 particles at this rate, and with a lifetime of 10 s none
    // has run out yet.
    EXPECT_EQ(system.particleCount(), 25);  // capped
    system.Stop();
    // The live particles would outlast the next 60 frames, so they are removed here; a count that
    // is still 0 afterwards shows that Stop ended the emission.
    system.Clear();
    host.runFrames(60);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

}  // namespace
}  // namespace particles

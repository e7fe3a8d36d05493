/*
 * Builds the object tree behind the power indicator's asset name. The registered function receives
 * the root object and fills it from the inside out, because each view is constructed with the
 * parts it drives.
 */
#include "game/power/PowerIndicatorTemplate.h"

#include "game/power/PowerBarView.h"
#include "game/power/PowerIndicatorFeature.h"
#include "game/power/PowerIndicatorView.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace tessera {
namespace {

constexpr float kMaxAngle = 60.0f;

// With playOnAwake off, the system does not start emitting merely because its object came to life;
// it waits until it is told to play.
particles::ParticleSystem& AddParticles(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = parent.host().CreateObject(name, &parent.transform());
    particles::ParticleSystem::Settings settings;
    settings.playOnAwake = false;
    return object.AddComponent<particles::ParticleSystem>(settings);
}

}  // namespace

void RegisterPowerIndicatorView(engine::Resources& resources) {
    resources.Register(CreatePowerIndicatorSystem::Asset, [](engine::SceneObject& root) {
        engine::Host& host = root.host();
        engine::SceneObject& bar = host.CreateObject("PowerBar", &root.transform());
        engine::SceneObject& needle = host.CreateObject("Indicator", &bar.transform());
        engine::SceneObject& number = host.CreateObject("Damage", &bar.transform());
        auto& text = host.CreateObject("DamageText", &number.transform()).AddComponent<ui::WorldText>();
        text.setColor(math::Color::black());
        PowerBarView& powerBar = bar.AddComponent<PowerBarView>(PowerBarView::Fields{
            .Indicator = &needle.transform(),
            .MaxAngle = kMaxAngle,
            .DamageText = &text,
            .FlyParticles = &AddParticles(bar, "FlyParticles"),
            .UpgradeParticles = &AddParticles(bar, "UpgradeParticles"),
        });
        // Added last, since the view keeps a reference to the bar view, which has to exist first.
        // The bar hangs under the root, so moving the root carries the needle, number and
        // particles with it.
        root.AddComponent<PowerIndicatorView>(powerBar);
    });
}

}  // namespace tessera

/*
 * Moves the needle of the power bar and animates its damage number. The sweep writes `_progress`
 * through SetAngle, and Stop turns the last value into a strength. SetHandDmg or Upgrade has to
 * supply `_dmg` beforehand, as Stop computes the shown damage from it. The blink and the upgrade
 * count share one sequence handle, so each finishes the running one before it starts.
 */
#include "game/power/PowerBarView.h"

#include <cmath>
#include <string>

#include "game/power/StrikeDamage.h"
#include "game/tweening/Tweening.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Text.h"

namespace tessera {
namespace {

constexpr math::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr math::Color kYellow{1.0f, 0.9215686f, 0.0156863f, 1.0f};
constexpr float kBlinkStepSeconds = 0.05f;
constexpr int kBlinkSteps = 6;  // red, black, red, black, red, black
constexpr int kUpgradeParticles = 30;

}  // namespace

void PowerBarView::Awake() { _fields.FlyParticles->Stop(); }

// Both sequences have callbacks that use this view or its text, so they end with it.
void PowerBarView::OnDestroy() {
    _moveTween.Kill();
    _damageIncreaseSequence.Kill();
}

void PowerBarView::StartMove() {
    _fields.Indicator->setLocalRotation(math::Quaternion::Euler({0.0f, 0.0f, -_fields.MaxAngle}));
    _moveTween.Kill();
    tween::Tweens& tweens = Tweening::Tweens();
    tween::Tween sweep =
        tweens.To([] { return -1.0f; }, [this](float progress) { SetAngle(progress); }, 1.0f, SweepSeconds);
    sweep.SetEase(tween::Ease::InOutSine);
    _moveTween = tweens.NewSequence();
    // Loops without end, and Yoyo plays every second pass backwards, so the needle swings back
    // instead of jumping to the start. The sine ease makes it slowest at the ends and fastest in
    // the middle, where the strength is highest.
    _moveTween.Append(sweep).SetLoops(-1, tween::LoopType::Yoyo).SetTarget(this, lifetime());
}

float PowerBarView::Stop() {
    // An upgrade count still running would write its own numbers over the strike's damage set
    // below.
    FinishDamageIncrease();
    ui::WorldText& text = *_fields.DamageText;
    _damageIncreaseSequence = Tweening::Tweens().NewSequence();
    for (int step = 0; step < kBlinkSteps; ++step) {
        const math::Color color = step % 2 == 0 ? kRed : math::Color::black();
        _damageIncreaseSequence.InsertCallback(kBlinkStepSeconds * static_cast<float>(step),
                                               [&text, color] { text.setColor(color); });
    }
    // Completion restores black, also when a later Stop or Upgrade finishes the blink early on a
    // red step.
    _damageIncreaseSequence.AppendInterval(kBlinkStepSeconds * static_cast<float>(kBlinkSteps))
        .OnComplete([&text] { text.setColor(math::Color::black()); })
        .SetTarget(this, lifetime());

    _moveTween.Kill();
    // `_progress` keeps the value of the last sweep step: at -0.4 the strength is 0.6 x 0.5 + 0.5
    // = 0.8.
    const float strength = (1.0f - std::fabs(_progress)) * 0.5f + 0.5f;
    text.setText(std::to_string(StrikeDamage(strength, _dmg)));
    return strength;
}

void PowerBarView::SetHandDmg(std::int32_t dmg) {
    _dmg = dmg;
    ShowDamage(static_cast<float>(dmg));
}

void PowerBarView::Upgrade(std::int32_t dmg) {
    engine::Transform& target = *_fields.DamageText->transform().parent();
    // Completes the previous animation first, so that its last number and colour don't land on top
    // of this one.
    FinishDamageIncrease();
    particles::ParticleSystem& fly = *_fields.FlyParticles;
    fly.transform().setLocalPosition({-5.0f, -2.0f, -5.0f});
    fly.Play();

    tween::Tweens& tweens = Tweening::Tweens();
    ui::WorldText& text = *_fields.DamageText;
    // A copy of the old damage, because `_dmg` is replaced below before the count begins: going
    // from 10 to 14, the count still starts at 10.
    const auto shown = static_cast<float>(_dmg);
    tween::Sequence sequence = tweens.NewSequence();
    // Append waits for the step before it, Join runs beside it: flight until 0.5 s, then the
    // burst, growth and yellow until 0.6 s, the count until 0.8 s, and back to size and black at
    // 0.9 s.
    sequence
        .Append(
            tween::MoveLocal(tweens, fly.transform(), {0.0f, 2.5f, 0.0f}, 0.5f).SetEase(tween::Ease::Linear))
        .AppendCallback([this] { _fields.UpgradeParticles->Emit(kUpgradeParticles); })
        .Append(tween::ScaleLocal(tweens, target, 1.1f, 0.1f))
        .Join(tween::ChangeColor(tweens, text, kYellow, 0.1f))
        .Append(tweens.To([shown] { return shown; }, [this](float value) { ShowDamage(value); },
                          static_cast<float>(dmg), 0.2f))
        .Append(tween::ScaleLocal(tweens, target, 1.0f, 0.1f))
        .Join(tween::ChangeColor(tweens, text, math::Color::black(), 0.1f))
        .OnComplete([&fly] { fly.Stop(); })
        .SetTarget(this, lifetime());
    // Takes effect at once, so a Stop during the animation already strikes with the new damage.
    _dmg = dmg;
    _damageIncreaseSequence = sequence;
}

void PowerBarView::SetAngle(float progress) {
    _progress = progress;
    _fields.Indicator->setLocalRotation(math::Quaternion::Euler({0.0f, 0.0f, _fields.MaxAngle * progress}));
}

// The count passes through fractions, so the value is rounded to show a whole number.
void PowerBarView::ShowDamage(float value) {
    _fields.DamageText->setText(std::to_string(RoundHalfEven(value)));
}

void PowerBarView::FinishDamageIncrease() { _damageIncreaseSequence.Kill(true); }

}  // namespace tessera

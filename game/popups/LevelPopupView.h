#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace logging {
class Logger;
}

namespace ui {
class RectTransform;
}

namespace tessera {

class BonusCurrencyView;
class Localization;
class UiButton;
class UiButtonBase;
class UiImage;
class UiLabel;

// What the level popups share: a timed intro in which the emoji, the texts, the reward block and
// the buttons fade in and rise 50 units to their places, and a continue button that responds from
// the end of the intro while the popup is interactive, once per press. The popup settles its
// reward when it closes.
class LevelPopupView : public ModalUiPopup, public IModalDelegate {
  public:
    static constexpr float kRiseDistance = 50.0f;
    static constexpr float kRiseDuration = 0.5f;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kRewardFadeDuration = 0.25f;
    static constexpr float kRewardPunchDuration = 0.5f;
    static constexpr int kRewardPunchVibrato = 7;
    static constexpr float kEmojiTime = 0.3f;
    static constexpr float kTitleTime = 0.4f;
    static constexpr float kSubtitleTime = 0.5f;
    static constexpr float kContinueTime = 1.6f;

    // Set in the layout; the emoji may be left out.
    engine::WeakRef<UiImage> Emoji;
    engine::WeakRef<UiLabel> Title;
    engine::WeakRef<UiLabel> Subtitle;
    engine::WeakRef<BonusCurrencyView> CurrencyReward;
    engine::WeakRef<UiButton> ContinueButton;

    // The modal link, then a title drawn from the popup's title list, when it has one.
    void Link(Contexts& contexts, GameEntity& entity) override;
    // The popup's show with the intro alongside it.
    void Show(OnComplete onComplete = {}) override;
    // Settles the reward, then hides.
    void OnDestroyed(GameEntity* entity) override;

    void AddListeners() override;
    void RemoveListeners() override;

    bool IntroEnded() const { return _introEnded; }

  protected:
    // When the reward block fades in and when its bonus shows (none: never).
    struct RewardTimes {
        float reward;
        std::optional<float> bonus;
    };

    virtual RewardTimes Rewards() const = 0;
    // The popup's list of titles; none keeps the layout's title.
    virtual std::optional<std::string> TitleList(const Localization& /*texts*/) const { return std::nullopt; }
    // Leads on from a press of the continue button.
    virtual void Continue() = 0;
    virtual const logging::Logger& Log() const = 0;

    // Remembers where the layout placed the title, the subtitle and the continue button.
    void Awake() override;
    void OnDestroy() override;

    // Where `rect` rests, so that the intro lets it rise there.
    void RememberPosition(ui::RectTransform& rect);
    // At `time` of the intro, `rect` rises back to its place.
    void InsertRise(tween::Sequence& intro, float time, ui::RectTransform& rect);
    // The extra steps of a popup's intro, after the reset that makes everything transparent.
    virtual void ExtendIntro(tween::Sequence& /*intro*/) {}

    // `startLevel`, then the popup closes: what a press of continue ends with.
    std::function<void()> Finisher(void (*startLevel)()) const;
    // An interstitial for `trigger`, then, whether one was shown or not, the finish.
    void LeadOn(const std::string& trigger, void (*startLevel)()) const;

  private:
    void ResetIntro();
    tween::Sequence BuildIntro();
    void OnIntroEnded();
    void AttachContinue();
    void DetachContinue();
    void OnContinue(UiButtonBase& button);

    std::vector<std::pair<ui::RectTransform*, math::Vector2>> _initialPositions;
    tween::Sequence _intro;
    bool _introEnded = false;
    bool _interactive = false;
    bool _continueAttached = false;
};

}  // namespace tessera

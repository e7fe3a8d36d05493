/*
 * Plays the intro the level popups share and gates their continue button on it. Awake notes where
 * the layout put the moving parts, Show lowers and hides them, and the sequence from BuildIntro
 * brings them back, so Awake has to run before Show. Two flags, interactive and intro ended,
 * decide when the button gets its listener: whichever is set last attaches it. A press drops the
 * listeners and calls the derived Continue, which usually ends in the function from Finisher; that
 * marks the linked entity destroyed, and OnDestroyed then settles the reward.
 */
#include "game/popups/LevelPopupView.h"

#include <memory>

#include "app/services/localization/CurrentLocalization.h"
#include "app/services/tweens/AppTweens.h"
#include "game/popups/BonusCurrencyView.h"
#include "game/popups/TitleList.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/AdService.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiImage.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

namespace {

constexpr math::Vector3 kRewardPunch{0.1f, 0.1f, 0.0f};

// These lookups give null for a part that is unset or already gone, and their callers take null as
// "leave this part out of the intro".
ui::Graphic* TextOf(const engine::WeakRef<UiLabel>& label) {
    UiLabel* live = label.get();
    return live != nullptr ? live->Label() : nullptr;
}

ui::Graphic* TextOf(const engine::WeakRef<UiButton>& button) {
    UiButton* live = button.get();
    return live != nullptr ? TextOf(live->Label) : nullptr;
}

ui::Graphic* ImageOf(const engine::WeakRef<UiImage>& image) {
    UiImage* live = image.get();
    return live != nullptr ? live->Image() : nullptr;
}

void SetAlpha(ui::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        math::Color color = graphic->color();
        color.a = alpha;
        graphic->setColor(color);
    }
}

template <class T>
ui::RectTransform* RectOf(const engine::WeakRef<T>& component) {
    T* live = component.get();
    return live != nullptr ? live->sceneObject().template GetComponent<ui::RectTransform>() : nullptr;
}

}  // namespace

void LevelPopupView::Awake() {
    ModalUiPopup::Awake();
    // The resting places have to be read here, before ResetIntro first moves the parts.
    for (ui::RectTransform* rect : {RectOf(Title), RectOf(Subtitle), RectOf(ContinueButton)}) {
        if (rect != nullptr) {
            RememberPosition(*rect);
        }
    }
}

// The intro's completion callback holds a plain `this`, so the sequence must end before the view
// does.
void LevelPopupView::OnDestroy() {
    _intro.Kill();
    ModalUiPopup::OnDestroy();
}

void LevelPopupView::RememberPosition(ui::RectTransform& rect) {
    _initialPositions.emplace_back(&rect, rect.anchoredPosition());
}

void LevelPopupView::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiPopup::Link(contexts, entity);
    const std::shared_ptr<Localization> texts = CurrentLocalization(contexts.app());
    if (UiLabel* title = Title.get(); title != nullptr && texts != nullptr) {
        if (const std::optional<std::string> list = TitleList(*texts)) {
            // Before `::` only types and namespaces are looked up, so this is the class TitleList
            // and not the member function called just above. A list without entries sets an empty
            // title; only a missing list keeps the layout's.
            title->SetText(TitleList::Pick(*list));
        }
    }
}

void LevelPopupView::Show(OnComplete onComplete) {
    ModalUiPopup::Show(std::move(onComplete));
    // The old intro goes first, so that it can't write over the reset values, and the reset comes
    // before the new intro, which starts from them.
    _intro.Kill();
    ResetIntro();
    _intro = BuildIntro();
    Log().Info("Shown");
}

void LevelPopupView::OnDestroyed(GameEntity* entity) {
    // Ignores the destruction of an entity other than the one this popup is linked to.
    if (entity != LinkedEntity()) {
        return;
    }
    if (BonusCurrencyView* reward = CurrencyReward.get()) {
        reward->Settle();
    }
    ModalUiPopup::OnDestroyed(entity);
}

void LevelPopupView::ResetIntro() {
    _introEnded = false;
    for (ui::Graphic* graphic : {ImageOf(Emoji), TextOf(Title), TextOf(Subtitle), TextOf(ContinueButton)}) {
        SetAlpha(graphic, 0.0f);
    }
    if (BonusCurrencyView* reward = CurrencyReward.get()) {
        if (auto* group = reward->sceneObject().GetComponent<ui::CanvasGroup>()) {
            group->setAlpha(0.0f);
        }
    }
    // Start places come from the remembered position, not the current one, so showing the popup
    // again doesn't sink the parts further: a part resting at y = 120 starts at 70 each time.
    for (auto& [rect, position] : _initialPositions) {
        rect->setAnchoredPosition(position + math::Vector2{0.0f, -kRiseDistance});
    }
}

// Finds the resting place by the address of `rect`. A rect that was never passed to
// RememberPosition gets no tween.
void LevelPopupView::InsertRise(tween::Sequence& intro, float time, ui::RectTransform& rect) {
    for (const auto& [remembered, position] : _initialPositions) {
        if (remembered == &rect) {
            intro.Insert(time, tween::MoveAnchored(AppTweens::Instance(), rect, position, kRiseDuration));
            return;
        }
    }
}

// Steps are inserted at absolute times and overlap: the title runs from 0.4 to 0.9 s, the subtitle
// from 0.5 to 1.0 s and the continue button from 1.6 to 2.1 s. The button's fade is the last to
// end with the times used here, so the button starts to respond at about 2.1 s.
tween::Sequence LevelPopupView::BuildIntro() {
    tween::Tweens& tweens = AppTweens::Instance();
    tween::Sequence intro = tweens.NewSequence();
    auto fadeIn = [&](float time, ui::Graphic* graphic) {
        if (graphic != nullptr) {
            intro.Insert(time, tween::Fade(tweens, *graphic, 1.0f, kFadeDuration));
        }
    };
    auto fadeInAndRise = [&](float time, ui::Graphic* graphic, ui::RectTransform* rect) {
        fadeIn(time, graphic);
        if (rect != nullptr) {
            InsertRise(intro, time, *rect);
        }
    };
    fadeIn(kEmojiTime, ImageOf(Emoji));
    fadeInAndRise(kTitleTime, TextOf(Title), RectOf(Title));
    fadeInAndRise(kSubtitleTime, TextOf(Subtitle), RectOf(Subtitle));
    if (BonusCurrencyView* reward = CurrencyReward.get()) {
        const RewardTimes times = Rewards();
        // One fade of the canvas group covers the whole block; without a group the block still
        // gets its punch.
        if (auto* group = reward->sceneObject().GetComponent<ui::CanvasGroup>()) {
            intro.Insert(times.reward, tween::Fade(tweens, *group, 1.0f, kRewardFadeDuration));
        }
        intro.Insert(times.reward, tween::PunchScale(tweens, reward->transform(), kRewardPunch,
                                                     kRewardPunchDuration, kRewardPunchVibrato, 1.0f));
        if (times.bonus) {
            // Held weakly, since the reward block may be gone when the bonus time comes.
            intro.InsertCallback(*times.bonus, [block = engine::WeakRef(*reward)] {
                if (BonusCurrencyView* live = block.get()) {
                    live->PlayBonusAnimation();
                }
            });
        }
    }
    ExtendIntro(intro);
    fadeInAndRise(kContinueTime, TextOf(ContinueButton), RectOf(ContinueButton));
    intro.OnComplete([this] { OnIntroEnded(); });
    return intro;
}

// If the popup isn't interactive yet, only the flag is set, and AddListeners attaches later.
void LevelPopupView::OnIntroEnded() {
    _introEnded = true;
    if (_interactive) {
        AttachContinue();
    }
}

void LevelPopupView::AddListeners() {
    _interactive = true;
    if (_introEnded) {
        AttachContinue();
    }
}

// `_introEnded` stays as it is, so a popup made interactive again after its intro responds at
// once.
void LevelPopupView::RemoveListeners() {
    _interactive = false;
    DetachContinue();
}

void LevelPopupView::AttachContinue() {
    UiButton* button = ContinueButton.get();
    // The flag keeps a repeated call from adding a second listener, which would make one press
    // lead on twice.
    if (_continueAttached || button == nullptr) {
        return;
    }
    button->AddClickListener(UiButtonBaseDelegate::Of<&LevelPopupView::OnContinue>(*this));
    _continueAttached = true;
}

void LevelPopupView::DetachContinue() {
    if (UiButton* button = ContinueButton.get(); _continueAttached && button != nullptr) {
        button->RemoveClickListener(UiButtonBaseDelegate::Of<&LevelPopupView::OnContinue>(*this));
    }
    // Cleared even when the button is gone, so the flag never claims a listener on a dead button.
    _continueAttached = false;
}

void LevelPopupView::OnContinue(UiButtonBase& /*button*/) {
    // This call is virtual: in LevelFailPopupView it drops the extra try's listener too.
    RemoveListeners();  // one press leads on once, and nothing else of the popup answers now
    Log().Info("Continue");
    Continue();
}

std::function<void()> LevelPopupView::Finisher(void (*startLevel)()) const {
    // Captures an entity handle instead of `this`, because an ad may end after the view is gone.
    // The level starts in either case; only the closing depends on the entity still being alive.
    return [popup = ecs::EntityHandle(LinkedEntity()), startLevel] {
        startLevel();
        if (ecs::Entity* live = popup.get()) {
            static_cast<GameEntity*>(live)->isDestroyed(true);
        }
    };
}

void LevelPopupView::LeadOn(const std::string& trigger, void (*startLevel)()) const {
    AdService::Instance->ShowInterstitial(trigger, Finisher(startLevel));
}

}  // namespace tessera

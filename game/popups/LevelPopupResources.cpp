/*
 * Registers and builds the layouts of the three level popups. Each builder first calls BuildPopup
 * for the common parts and then adds its own: the jumping emoji for the two success popups, the
 * extra-try button and the sad emoji for the failure. The views receive weak references to what
 * was built, so these functions do the wiring and the views hold the behaviour.
 */
#include "game/popups/LevelPopupResources.h"

#include <string>
#include <vector>

#include "game/popups/BonusCurrencyView.h"
#include "game/popups/EmojiViews.h"
#include "game/popups/LevelPopups.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"
#include "ui/presentation/UiPopup.h"

namespace tessera {

namespace {

// Positions below are offsets from the panel's centre, so vertical places run from -140 to 140.
// The emoji, 56 high around 110, spans 82 to 138 and just fits under the top edge.
constexpr math::Vector2 kPopupSize{300.0f, 280.0f};
constexpr math::Vector2 kButtonSize{180.0f, 32.0f};
constexpr math::Vector2 kEmojiPosition{0.0f, 110.0f};
constexpr math::Vector2 kEmojiSize{56.0f, 56.0f};

// The texts of one popup's layout; an empty title key leaves the title to the popup's list.
struct PopupTexts {
    const char* titleKey;
    const char* subtitleKey;
    const char* continueKey;
};

// The panel, the texts, the reward block and the continue button that every level popup has.
template <class TView>
TView& BuildPopup(engine::SceneObject& root, const PopupTexts& texts) {
    UiPopup::Build(root, kPopupSize, false);
    auto& view = root.AddComponent<TView>();
    // Any view type used here has to offer Title, Subtitle, CurrencyReward and ContinueButton, or
    // the template does not compile.
    view.Title =
        engine::WeakRef(UiLabel::Create(root, "Title", UiRect::Centered({0.0f, 70.0f}, {260.0f, 30.0f}),
                                        UiLabelStyle::PopupTitle, texts.titleKey));
    view.Subtitle =
        engine::WeakRef(UiLabel::Create(root, "Subtitle", UiRect::Centered({0.0f, 42.0f}, {260.0f, 26.0f}),
                                        UiLabelStyle::PopupCopy, texts.subtitleKey));
    // The block is 70 high, so it spans -40 to 30 and leaves the space beneath it free for the
    // buttons.
    view.CurrencyReward = engine::WeakRef(BonusCurrencyView::Create(root, {0.0f, -5.0f}));
    view.ContinueButton = engine::WeakRef(UiButton::Create(root, "ContinueButton",
                                                           UiRect::Centered({0.0f, -115.0f}, kButtonSize),
                                                           UiButtonStyle::Accent1, texts.continueKey));
    return view;
}

// The jumping emoji of a won popup.
UiImage& SuccessEmoji(engine::SceneObject& root) {
    UiImage& image = UiObjects::CreateImage(root, "Emoji", UiRect::Centered(kEmojiPosition, kEmojiSize));
    auto& emoji = image.sceneObject().AddComponent<SuccessEmojiView>();
    emoji.Image = engine::WeakRef(image);
    emoji.Emojis = {"EmojiGrin", "EmojiStarStruck", "EmojiWink"};
    // The curve goes from 0 up to 1 at half time and back to 0, so one tween both rises and lands.
    // With the view's default height and duration the peak is 30 units at 0.25 seconds.
    emoji.JumpCurve = tween::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
    // The last turn goes back to 0, so the loop restarts from an upright face. Each angle needs
    // its own entry in the durations, since the view plays only as many turns as the shorter list
    // has.
    emoji.JumpRotations = {-15.0f, 15.0f, 0.0f};
    emoji.JumpRotationDurations = {0.1f, 0.1f, 0.1f};
    return image;
}

}  // namespace

void LevelPopupResources::Register(engine::Resources& resources) {
    // The names come from the view classes themselves, so a renamed resource needs changing in one
    // place only.
    resources.Register(std::string(LevelCompletePopupView::ResourceName), BuildLevelCompletePopup);
    resources.Register(std::string(LevelFailPopupView::ResourceName), BuildLevelFailPopup);
    resources.Register(std::string(AllLevelsCompletePopupView::ResourceName), BuildAllLevelsCompletePopup);
}

void LevelPopupResources::BuildLevelCompletePopup(engine::SceneObject& root) {
    auto& view =
        BuildPopup<LevelCompletePopupView>(root, {"", "LevelComplete.Text", "LevelComplete.Continue"});
    view.Emoji = engine::WeakRef(SuccessEmoji(root));
}

void LevelPopupResources::BuildLevelFailPopup(engine::SceneObject& root) {
    auto& view = BuildPopup<LevelFailPopupView>(root, {"", "LevelFail.Text", "LevelFail.Continue"});
    // Fits between the reward block and the continue button: it spans -91 to -59, and the continue
    // button begins at -99. Moving or enlarging any of the three has to respect these gaps.
    UiButton& extraTry = UiButton::Create(
        root, "ExtraTryButton", UiRect::Centered({0.0f, -75.0f}, kButtonSize), UiButtonStyle::Reward);
    extraTry.sceneObject().AddComponent<ui::CanvasGroup>();
    view.ExtraTryButton = engine::WeakRef(extraTry);
    UiImage& image = UiObjects::CreateImage(root, "FailEmoji", UiRect::Centered(kEmojiPosition, kEmojiSize));
    // This view has no jump or turn settings to fill; its squeeze keeps the default durations.
    auto& emoji = image.sceneObject().AddComponent<FailEmojiView>();
    emoji.Image = engine::WeakRef(image);
    emoji.Emojis = {"EmojiSad", "EmojiSweat"};
}

void LevelPopupResources::BuildAllLevelsCompletePopup(engine::SceneObject& root) {
    // Unlike the other two popups, this one passes a title key, so its title is set by the layout.
    auto& view = BuildPopup<AllLevelsCompletePopupView>(
        root, {"AllLevelsComplete.Tile", "AllLevelsComplete.Description", "AllLevelsComplete.Continue"});
    view.Emoji = engine::WeakRef(SuccessEmoji(root));
}

}  // namespace tessera

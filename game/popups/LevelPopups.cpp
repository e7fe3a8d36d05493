/*
 * Gives each level popup its title list, its logger and what its buttons lead to, on top of the
 * intro and the continue button of LevelPopupView. Continue passes a level starter to LeadOn,
 * except when a rating is due, where the interstitial is skipped. The fail popup adds a second
 * button by hooking into each stage of the base: Awake remembers its place, Show hides it,
 * ExtendIntro brings it in, and the listener methods connect it.
 */
#include "game/popups/LevelPopups.h"

#include <string>

#include "app/config/IGameConfig.h"
#include "app/services/localization/CurrentLocalization.h"
#include "app/services/tweens/AppTweens.h"
#include "app/views/ViewGameContextExtension.h"
#include "game/levels/LevelService.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdService.h"
#include "ui/buttons/UiButton.h"
#include "ui/screens/AppRatingPopup.h"

namespace tessera {

namespace {

// Whether the player is asked for a rating after completing `completed` levels.
bool AsksForRating(Contexts& contexts, std::int32_t completed) {
    if (contexts.app().isAppRated()) {
        return false;
    }
    const IGameConfig& config = *contexts.config().gameConfig().value;
    const std::int32_t start = config.RatePopupLevelStart();
    // With a start of 5 and an interval of 3 this asks after 5, 8 and 11 levels, but not after 7,
    // where the remainder is 2. The first test also matters for the remainder: 2 levels would give
    // -3 % 3 == 0 and ask too early. The interval must not be 0.
    return completed >= start && (completed - start) % config.RatePopupLevelInterval() == 0;
}

// The button is held weakly because it may be gone by the time an ad reports back.
void SetInteractable(const engine::WeakRef<UiButtonBase>& button, bool interactable) {
    if (UiButtonBase* live = button.get()) {
        live->IsInteractable = interactable;
    }
}

}  // namespace

std::optional<std::string> LevelCompletePopupView::TitleList(const Localization& texts) const {
    return texts.LevelCompleteTitle();
}

const logging::Logger& LevelCompletePopupView::Log() const {
    return logging::GetLogger("tessera.LevelCompletePopup");
}

void LevelCompletePopupView::Continue() {
    const std::int32_t completed = LevelService::CompletedLevels();
    if (AsksForRating(*_contexts, completed)) {
        Log().Info("Asking for a rating after {} completed levels", completed);
        ViewGameContextExtension::CreateGamePopup(_contexts->game(),
                                                  std::string(AppRatingPopup::ResourceName), false);
        // Finisher only builds the function; the second pair of parentheses runs it at once, so
        // the next level starts and this popup closes without an interstitial.
        Finisher (&LevelService::StartNextLevel)();
        return;
    }
    LeadOn("level_complete", &LevelService::StartNextLevel);
}

void LevelFailPopupView::Awake() {
    if (UiButton* button = ExtraTryButton.get()) {
        // Without this entry ResetIntro wouldn't lower the button and InsertRise would find no
        // place for it to rise to.
        RememberPosition(*button->sceneObject().GetComponent<ui::RectTransform>());
    }
    LevelPopupView::Awake();
}

void LevelFailPopupView::Show(OnComplete onComplete) {
    // Must come before the base Show, which builds the intro: ResetIntro lowers this button but
    // leaves its alpha alone.
    if (UiButton* button = ExtraTryButton.get()) {
        if (auto* group = button->sceneObject().GetComponent<ui::CanvasGroup>()) {
            group->setAlpha(0.0f);
        }
    }
    LevelPopupView::Show(std::move(onComplete));
    if (const std::shared_ptr<Localization> texts = CurrentLocalization(_contexts->app())) {
        if (UiButton* button = ExtraTryButton.get()) {
            button->SetText(texts->LevelFailExtraStageButtonLabel("1"));
        }
    }
}

// Runs from 1.0 to 1.5 s, so the extra try is fully in place before the continue button starts to
// appear at 1.6 s.
void LevelFailPopupView::ExtendIntro(tween::Sequence& intro) {
    UiButton* button = ExtraTryButton.get();
    if (button == nullptr) {
        return;
    }
    if (auto* group = button->sceneObject().GetComponent<ui::CanvasGroup>()) {
        intro.Insert(kExtraTryTime, tween::Fade(AppTweens::Instance(), *group, 1.0f, kFadeDuration));
    }
    InsertRise(intro, kExtraTryTime, *button->sceneObject().GetComponent<ui::RectTransform>());
}

void LevelFailPopupView::AddListeners() {
    if (UiButton* button = ExtraTryButton.get()) {
        // Removing first keeps a single listener however often this is called. Unlike the continue
        // button, the extra try doesn't wait for the end of the intro.
        button->RemoveClickListener(UiButtonBaseDelegate::Of<&LevelFailPopupView::OnExtraTry>(*this));
        button->AddClickListener(UiButtonBaseDelegate::Of<&LevelFailPopupView::OnExtraTry>(*this));
    }
    LevelPopupView::AddListeners();
}

void LevelFailPopupView::RemoveListeners() {
    if (UiButton* button = ExtraTryButton.get()) {
        button->RemoveClickListener(UiButtonBaseDelegate::Of<&LevelFailPopupView::OnExtraTry>(*this));
    }
    LevelPopupView::RemoveListeners();
}

std::optional<std::string> LevelFailPopupView::TitleList(const Localization& texts) const {
    return texts.LevelFailTitle();
}

const logging::Logger& LevelFailPopupView::Log() const {
    return logging::GetLogger("tessera.LevelFailPopup");
}

void LevelFailPopupView::Continue() { LeadOn("level_fail", &LevelService::StartCurrentLevel); }

void LevelFailPopupView::OnExtraTry(UiButtonBase& button) {
    // Blocks a second request while the video is pending; both callbacks below enable the button
    // again.
    button.IsInteractable = false;
    Log().Info("Extra try: asked for a rewarded video");
    const engine::WeakRef<UiButtonBase> pressed(button);
    // The callbacks use a handle, a weak reference and a logger fetched now, and never `this`,
    // since the popup may close before the video ends.
    AdService::Instance->ShowRewardedVideo(
        "extra_stage",
        [popup = ecs::EntityHandle(LinkedEntity()), pressed, &log = Log()](bool /*rewarded*/) {
            GameContext& game = Contexts::sharedInstance().game();
            game.ReplaceStage(game.maxStage().Value);
            // The popup may already be gone; the stage and the failed flag are set regardless.
            if (ecs::Entity* live = popup.get()) {
                static_cast<GameEntity*>(live)->isDestroyed(true);
            }
            game.isLevelFailed(false);
            SetInteractable(pressed, true);
            log.Info("Extra try: one more strike");
        },
        [pressed] { SetInteractable(pressed, true); });
}

// This popup overrides no title list, so the layout's title stays, and its reward times hold no
// bonus, so the intro never plays the bonus animation.
const logging::Logger& AllLevelsCompletePopupView::Log() const {
    return logging::GetLogger("tessera.AllLevelsCompletePopup");
}

void AllLevelsCompletePopupView::Continue() { LeadOn("level_all_complete", &LevelService::StartNextLevel); }

}  // namespace tessera

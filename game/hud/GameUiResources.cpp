/*
 * Builds the HUD's object tree in code. The root gets a canvas and a full-screen rect, then the
 * view; each button, label and strip part is created under its parent and handed as a weak
 * reference to the component that drives it. The object that Build returns is a bare placeholder,
 * to be filled by the caller.
 */
#include "game/hud/GameUiResources.h"

#include <string>

#include "game/hud/CurrentLevelView.h"
#include "game/hud/GameUiView.h"
#include "game/hud/StageIndicatorView.h"
#include "game/hud/StageUiView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

namespace {

constexpr math::Vector2 kButtonSize{48.0f, 48.0f};

// Hanging from the top edge at `x` (a fraction of the width), `y` below it.
UiRect TopAt(float x, float y, math::Vector2 size) {
    // Both anchors lie on one point of the top edge and the pivot is top centre, so `y` must be
    // negative to bring the element on screen: -20 leaves a gap of 20 above it.
    return {{x, 1.0f}, {x, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, size};
}

}  // namespace

engine::SceneObject& GameUiResources::Build(engine::SceneObject& root) {
    root.AddComponent<ui::Canvas>();
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.setAnchorMin({0.0f, 0.0f});
    rect.setAnchorMax({1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    UiObjects::AddElement(root);
    auto& view = root.AddComponent<GameUiView>();
    view.RestartButton = engine::WeakRef(
        UiImageButton::Create(root, "RestartButton", TopAt(0.1f, -20.0f, kButtonSize), "Restart"));
    view.PauseButton = engine::WeakRef(
        UiImageButton::Create(root, "PauseButton", TopAt(0.9f, -20.0f, kButtonSize), "Pause"));

    UiLabel& level =
        UiLabel::Create(root, "CurrentLevel", TopAt(0.5f, -20.0f, {200.0f, 36.0f}), UiLabelStyle::Title);
    level.sceneObject().AddComponent<CurrentLevelView>().LevelText = engine::WeakRef(level);

    engine::SceneObject& strip = UiObjects::Create(root, "StageUi", TopAt(0.5f, -64.0f, {120.0f, 32.0f}));
    auto& stages = strip.AddComponent<StageUiView>();
    stages.CanvasGroup = engine::WeakRef(strip.AddComponent<ui::CanvasGroup>());
    // The first indicator is centred 20 from the strip's left edge. With kIndicatorSpacing = 40,
    // three of them stand at 20, 60 and 100, symmetric in the width of 120.
    stages.IndicatorView = engine::WeakRef(StageIndicatorView::Create(
        strip, "StageIndicator", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {20.0f, 0.0f}, {28.0f, 28.0f}}));

    return UiObjects::Create(root, std::string(GameUiView::CurrencyUi), TopAt(0.8f, -80.0f, {160.0f, 40.0f}));
}

}  // namespace tessera

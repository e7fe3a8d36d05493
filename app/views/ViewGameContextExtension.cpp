/*
 * Each request ends in CreateCanvasView, which only fills in an entity, so no view exists yet when
 * the entity is returned. Modal requests add their two components to that same entity. The app and
 * game variants look up their canvas while the arguments are evaluated, so a missing canvas throws
 * before an entity is created and leaves no partial request behind.
 */
#include "app/views/ViewGameContextExtension.h"

#include <stdexcept>

namespace tessera {
namespace {

// Fails both when there is no canvas entity and when that entity has no View component yet. The
// result refers into the component instead of copying it, so it is meant to be passed on at once,
// as the callers here do.
const ViewRef& CanvasView(GameEntity* canvas, const char* which) {
    if (canvas == nullptr || !canvas->hasView()) {
        throw std::logic_error(std::string("The ") + which + " canvas view does not exist");
    }
    return canvas->view().Value;
}

const ViewRef& AppCanvas(GameContext& context) { return CanvasView(context.appCanvasEntity(), "app"); }
const ViewRef& GameCanvas(GameContext& context) { return CanvasView(context.gameCanvasEntity(), "game"); }

}  // namespace

GameEntity* ViewGameContextExtension::CreateCanvasView(GameContext& context, const std::string& assetName,
                                                       const ViewRef& parent, bool pooled) {
    GameEntity* entity = context.CreateEntity();
    entity->AddAsset(assetName);
    // Added even when the reference is empty, so each request made here has a Parent component.
    entity->AddParent(parent);
    // Read again at the end of the view's life: EntityView parks the view when this is true and
    // destroys it when false.
    entity->isPooled(pooled);
    return entity;
}

GameEntity* ViewGameContextExtension::CreateModalCanvasView(GameContext& context,
                                                            const std::string& assetName,
                                                            const ViewRef& parent, ModalCategory category,
                                                            bool pooled) {
    GameEntity* entity = CreateCanvasView(context, assetName, parent, pooled);
    // Set after Asset and Parent, so anything that responds immediately to those two sees an
    // entity that is not modal yet.
    entity->isModal(true);
    entity->AddModalCategory(category);
    return entity;
}

GameEntity* ViewGameContextExtension::CreateAppCanvasView(GameContext& context, const std::string& assetName,
                                                          bool pooled) {
    return CreateCanvasView(context, assetName, AppCanvas(context), pooled);
}

GameEntity* ViewGameContextExtension::CreateGameCanvasView(GameContext& context, const std::string& assetName,
                                                           bool pooled) {
    return CreateCanvasView(context, assetName, GameCanvas(context), pooled);
}

GameEntity* ViewGameContextExtension::CreateAppScreen(GameContext& context, const std::string& assetName,
                                                      bool pooled) {
    // For example, the name "Shop" with pooled true gives an entity with Asset "Shop", the app
    // canvas as Parent, the pooled flag, Modal and the category Screen.
    return CreateModalCanvasView(context, assetName, AppCanvas(context), ModalCategory::Screen, pooled);
}

GameEntity* ViewGameContextExtension::CreateAppPopup(GameContext& context, const std::string& assetName,
                                                     bool pooled) {
    return CreateModalCanvasView(context, assetName, AppCanvas(context), ModalCategory::Popup, pooled);
}

GameEntity* ViewGameContextExtension::CreateModalPopup(GameContext& context, const std::string& assetName,
                                                       bool pooled) {
    // This category is used with the app canvas only, while Screen and Popup have a variant for
    // either canvas.
    return CreateModalCanvasView(context, assetName, AppCanvas(context), ModalCategory::ModalPopup, pooled);
}

GameEntity* ViewGameContextExtension::CreateGameScreen(GameContext& context, const std::string& assetName,
                                                       bool pooled) {
    // Differs from CreateAppScreen in the parent alone, so the category does not tell the two
    // apart.
    return CreateModalCanvasView(context, assetName, GameCanvas(context), ModalCategory::Screen, pooled);
}

GameEntity* ViewGameContextExtension::CreateGamePopup(GameContext& context, const std::string& assetName,
                                                      bool pooled) {
    return CreateModalCanvasView(context, assetName, GameCanvas(context), ModalCategory::Popup, pooled);
}

}  // namespace tessera

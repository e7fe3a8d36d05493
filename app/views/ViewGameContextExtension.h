#pragma once

#include <string>

#include "app/views/IView.h"
#include "ecs/Contexts.h"

namespace tessera {

// View requests: each operation creates and returns a Game entity with the resource's name, the
// parent view (an empty one for the scene root) and the pooled flag; the modal ones also carry Modal
// and the ModalCategory. The app and game operations hang the view under the app or the game
// canvas, and throw std::logic_error while that canvas does not exist (a canvas whose view is gone
// still takes requests, which then go to the scene root).
struct ViewGameContextExtension {
    static GameEntity* CreateCanvasView(GameContext& context, const std::string& assetName,
                                        const ViewRef& parent, bool pooled);
    static GameEntity* CreateModalCanvasView(GameContext& context, const std::string& assetName,
                                             const ViewRef& parent, ModalCategory category, bool pooled);

    static GameEntity* CreateAppCanvasView(GameContext& context, const std::string& assetName, bool pooled);
    static GameEntity* CreateGameCanvasView(GameContext& context, const std::string& assetName, bool pooled);

    static GameEntity* CreateAppScreen(GameContext& context, const std::string& assetName, bool pooled);
    static GameEntity* CreateAppPopup(GameContext& context, const std::string& assetName, bool pooled);
    static GameEntity* CreateModalPopup(GameContext& context, const std::string& assetName, bool pooled);
    static GameEntity* CreateGameScreen(GameContext& context, const std::string& assetName, bool pooled);
    static GameEntity* CreateGamePopup(GameContext& context, const std::string& assetName, bool pooled);
};

}  // namespace tessera

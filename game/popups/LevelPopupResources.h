#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace tessera {

// The level popups, each the named resource of its view: "LevelCompletePopup", "LevelFailPopup"
// and "AllLevelsCompletePopup".
class LevelPopupResources {
  public:
    LevelPopupResources() = delete;

    static void Register(engine::Resources& resources);

    static void BuildLevelCompletePopup(engine::SceneObject& root);
    static void BuildLevelFailPopup(engine::SceneObject& root);
    static void BuildAllLevelsCompletePopup(engine::SceneObject& root);
};

}  // namespace tessera

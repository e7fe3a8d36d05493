#pragma once

#include <string_view>

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace tessera {

class SplashScreenView;

// The generic screens and popups, built from the UI kit's widgets: each is the named resource its
// openers ask for.
class ScreenResources {
  public:
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view SettingsScreen = "SettingsScreen";
    static constexpr std::string_view AsyncLoading = "AsyncLoading";
    static constexpr std::string_view ReachabilityPopup = "ReachabilityPopup";
    // Opened from the main menu and the settings; built with the consent popups.
    static constexpr std::string_view GdprOptOutPopup = "GdprOptOutPopup";

    ScreenResources() = delete;

    // Registers the main menu, the settings screen, the loading overlay, the no-connection popup and
    // the rating popup.
    static void Register(engine::Resources& resources);

    // The splash overlay of the first scene, filling `parent`.
    static SplashScreenView& CreateSplashScreen(engine::SceneObject& parent);

    static void BuildMainMenu(engine::SceneObject& root);
    static void BuildSettingsScreen(engine::SceneObject& root);
    static void BuildAsyncLoading(engine::SceneObject& root);
    static void BuildReachabilityPopup(engine::SceneObject& root);
};

}  // namespace tessera

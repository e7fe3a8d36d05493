#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/debug/DebugConsole.h"
#include "platform/engine/WeakRef.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {
class Host;
}

namespace tessera {

// The options that testers change through the debug options console, declared on it by category.
// The currency and level options read 0 until the game has started and change nothing before;
// the token option prints an empty token until one has arrived.
class DebugOptions {
  public:
    static constexpr debug::IntRange CurrencyRange{1, 2'147'483'646};
    static constexpr debug::IntRange LevelRange{1, 2'147'483'646};
    static constexpr std::int32_t CurrencyStep = 5000;
    static constexpr const char* ForceGdprPopupKey = "Cheats.Gdpr.ForceGdprPopup";

    // What the options ask of the game and the services above the app.
    struct Services {
        std::function<void(std::int32_t level)> startLevel;
        std::function<void()> startPreviousLevel;
        std::function<void()> startNextLevel;
        std::function<void()> showInterstitial;      // placement "cheat", no completion
        std::function<void()> showRewardedVideo;     // placement "cheat", no reward or failure action
        std::function<void()> fetchRemoteConfigNow;  // cache age 0, no completion
    };

    // Declares every option on the console.
    DebugOptions(Contexts& contexts, engine::Host& host, debug::DebugConsole& console,
                 sdk::AdMediationSdk& mediation, Services services);

    // The state of the UI toggle: true while the canvases are hidden.
    bool IsHideUI = false;

    std::int32_t Currency();
    void SetCurrency(std::int32_t value);
    void ResetCurrency();
    // Adds CurrencyStep, saturating at the largest int.
    void AddCurrency();
    // CompletedLevels + 1.
    std::int32_t Level();
    // Starts the level number value - 1.
    void SetLevel(std::int32_t value);
    void PreviousLevel();
    void NextLevel();
    void EnableAds();
    void DisableAds();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void PrintFirebaseMessagingToken();
    void FetchRemoteConfigNow();
    void ForceGdprPopup();
    void RemoveForceGdprPopup();
    void EnableLocaDebug();
    void DisableLocaDebug();
    void ShowMediationDebugger();
    // Hides every active canvas of the open scenes outside the console, or shows again exactly
    // the canvases it hid, with the opacity and interactivity they had.
    void ToggleUI();
    // Deletes every saved preference; the running state keeps its values until the next launch.
    void DeleteUserData();

  private:
    struct HiddenCanvas {
        engine::WeakRef<ui::CanvasGroup> group;
        float alpha = 1.0f;
        bool interactable = true;
    };

    void Declare(debug::DebugConsole& console);
    // Whether the game has started, which made the option's component; a warning naming the
    // option when not.
    bool GameStarted(bool hasItsComponent, const char* option);
    void HideCanvases();
    void ShowCanvases();

    Contexts& _contexts;
    engine::Host& _host;
    debug::DebugConsole& _console;
    sdk::AdMediationSdk& _mediation;
    Services _services;
    std::vector<HiddenCanvas> _hidden;
};

}  // namespace tessera

/*
 * Connects the debug console to the game, the ads, the preferences and the scene's canvases. The
 * constructor stores its collaborators and then registers callbacks, through which the console
 * later reads a value or runs an option. Options that depend on the started game first pass
 * through GameStarted; the others act at once. Starting levels, showing ads and fetching remote
 * config are left to the functions in Services. The UI toggle is the one option that keeps state
 * here, in IsHideUI and the list of hidden canvases.
 */
#include "app/debug/DebugOptions.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/services/localization/LocalizationDebugger.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "platform/engine/Console.h"
#include "platform/engine/Host.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/ui/Canvas.h"

namespace tessera {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Lowers the value before adding, so the sum itself cannot overflow. With value 2147483000 and add
// 5000, min picks 2147478647 and the result is 2147483647. The add must not be negative, or
// kIntMax - add would overflow.
std::int32_t SaturatingAdd(std::int32_t value, std::int32_t add) {
    return std::min(value, kIntMax - add) + add;
}

const logging::Logger& Logger() { return logging::GetLogger("tessera.DebugOptions"); }

}  // namespace

DebugOptions::DebugOptions(Contexts& contexts, engine::Host& host, debug::DebugConsole& console,
                           sdk::AdMediationSdk& mediation, Services services)
    : _contexts(contexts),
      _host(host),
      _console(console),
      _mediation(mediation),
      _services(std::move(services)) {
    // Runs after the member initialisers, so every collaborator is in place before the console
    // holds a callback.
    Declare(console);
}

void DebugOptions::Declare(debug::DebugConsole& console) {
    // Wraps a member function in a console callback. The option is captured by value because it
    // must survive the end of Declare. The callbacks also hold this, so the object has to stay
    // alive and at the same address for as long as the console may call them.
    const auto button = [&](const char* category, const char* name, void (DebugOptions::*option)()) {
        console.AddButton(category, name, [this, option] { (this->*option)(); });
    };
    console.AddIntProperty(
        "Currency", "Currency", CurrencyRange, [this] { return Currency(); },
        [this](std::int32_t value) { SetCurrency(value); });
    button("Currency", "ResetCurrency", &DebugOptions::ResetCurrency);
    button("Currency", "AddCurrency", &DebugOptions::AddCurrency);
    console.AddIntProperty(
        "Levels", "Level", LevelRange, [this] { return Level(); },
        [this](std::int32_t value) { SetLevel(value); });
    button("Levels", "PreviousLevel", &DebugOptions::PreviousLevel);
    button("Levels", "NextLevel", &DebugOptions::NextLevel);
    button("Ads", "EnableAds", &DebugOptions::EnableAds);
    button("Ads", "DisableAds", &DebugOptions::DisableAds);
    button("Ads", "ShowInterstitial", &DebugOptions::ShowInterstitial);
    button("Ads", "ShowRewardedVideo", &DebugOptions::ShowRewardedVideo);
    button("Firebase", "PrintFirebaseMessagingToken", &DebugOptions::PrintFirebaseMessagingToken);
    button("Firebase", "FetchRemoteConfigNow", &DebugOptions::FetchRemoteConfigNow);
    button("Gdpr", "ForceGdprPopup", &DebugOptions::ForceGdprPopup);
    button("Gdpr", "RemoveForceGdprPopup", &DebugOptions::RemoveForceGdprPopup);
    button("Localization", "EnableLocaDebug", &DebugOptions::EnableLocaDebug);
    button("Localization", "DisableLocaDebug", &DebugOptions::DisableLocaDebug);
    button("Max", "ShowMediationDebugger", &DebugOptions::ShowMediationDebugger);
    button("Art Tool", "ToggleUI", &DebugOptions::ToggleUI);
    button("UserData", "DeleteUserData", &DebugOptions::DeleteUserData);
}

// The caller passes in whether its own component exists, since currency and level options depend
// on different ones. The option name serves only the warning.
bool DebugOptions::GameStarted(bool hasItsComponent, const char* option) {
    if (hasItsComponent) {
        return true;
    }
    Logger().Warn("{} changes nothing before the game has started", option);
    return false;
}

// The component is read only when present; before that, 0 stands for no value yet.
std::int32_t DebugOptions::Currency() {
    return _contexts.game().hasCurrency() ? _contexts.game().currency().Value : 0;
}

// The guard means this option replaces an existing component and does not create one ahead of the
// game.
void DebugOptions::SetCurrency(std::int32_t value) {
    if (GameStarted(_contexts.game().hasCurrency(), "Currency")) {
        _contexts.game().ReplaceCurrency(value);
    }
}

void DebugOptions::ResetCurrency() {
    if (GameStarted(_contexts.game().hasCurrency(), "ResetCurrency")) {
        _contexts.game().ReplaceCurrency(0);
    }
}

void DebugOptions::AddCurrency() {
    if (GameStarted(_contexts.game().hasCurrency(), "AddCurrency")) {
        _contexts.game().ReplaceCurrency(SaturatingAdd(Currency(), CurrencyStep));
    }
}

// The level shown is the one after those completed: with 4 completed it reads 5. The saturating
// add keeps a count at the largest int from wrapping to a negative level.
std::int32_t DebugOptions::Level() {
    return _contexts.game().hasCompletedLevels() ? SaturatingAdd(_contexts.game().completedLevels().Value, 1)
                                                 : 0;
}

void DebugOptions::SetLevel(std::int32_t value) {
    if (GameStarted(_contexts.game().hasCompletedLevels(), "Level")) {
        // Undoes the + 1 of Level, so entering 5 starts number 4 and the lowest value of
        // LevelRange, 1, starts number 0.
        _services.startLevel(value - 1);
    }
}

void DebugOptions::PreviousLevel() {
    if (GameStarted(_contexts.game().hasCompletedLevels(), "PreviousLevel")) {
        _services.startPreviousLevel();
    }
}

void DebugOptions::NextLevel() {
    if (GameStarted(_contexts.game().hasCompletedLevels(), "NextLevel")) {
        _services.startNextLevel();
    }
}

// The flag is stored in the negative, so enabling ads sets it to false.
void DebugOptions::EnableAds() { _contexts.app().areAdsDisabled(false); }

void DebugOptions::DisableAds() { _contexts.app().areAdsDisabled(true); }

void DebugOptions::ShowInterstitial() { _services.showInterstitial(); }

void DebugOptions::ShowRewardedVideo() { _services.showRewardedVideo(); }

void DebugOptions::PrintFirebaseMessagingToken() {
    AppContext& app = _contexts.app();
    _host.console().Log("Firebase Messaging Token " + (app.hasFirebaseMessagingToken()
                                                           ? app.firebaseMessagingToken().Value
                                                           : std::string()));
}

void DebugOptions::FetchRemoteConfigNow() { _services.fetchRemoteConfigNow(); }

void DebugOptions::ForceGdprPopup() { PlayerPrefs::SetInt(ForceGdprPopupKey, 1); }

// Deletes the key instead of storing 0, which puts the preferences back to the state before
// ForceGdprPopup.
void DebugOptions::RemoveForceGdprPopup() { PlayerPrefs::DeleteKey(ForceGdprPopupKey); }

void DebugOptions::EnableLocaDebug() { LocalizationDebugger::Enable(); }

void DebugOptions::DisableLocaDebug() { LocalizationDebugger::Disable(); }

void DebugOptions::ShowMediationDebugger() { _mediation.ShowMediationDebugger(); }

void DebugOptions::ToggleUI() {
    // The flag flips first, so the branch below acts on the new state: the first press makes it
    // true and hides.
    IsHideUI = !IsHideUI;
    if (IsHideUI) {
        HideCanvases();
    } else {
        ShowCanvases();
    }
}

void DebugOptions::HideCanvases() {
    engine::SceneManager& scenes = _host.scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        for (engine::SceneObject* root : scenes.GetSceneAt(i)->GetRootObjects()) {
            for (ui::Canvas* canvas : root->GetComponentsInChildren<ui::Canvas>()) {
                engine::SceneObject& object = canvas->sceneObject();
                // Without this the console would vanish along with the rest, and with it the
                // button that brings the canvases back.
                if (_console.Owns(object)) {
                    continue;
                }
                // Hiding works through the canvas group's opacity and interactivity, leaving the
                // objects active. A canvas without a group gets one, which stays on it after the
                // canvases are shown again.
                ui::CanvasGroup* group = object.GetComponent<ui::CanvasGroup>();
                if (group == nullptr) {
                    group = &object.AddComponent<ui::CanvasGroup>();
                }
                // The old values must be recorded before the two setters below, or showing would
                // restore an opacity of 0. The reference is weak because the group may be
                // destroyed, for example with its scene, while hidden.
                _hidden.push_back({engine::WeakRef(*group), group->alpha(), group->interactable()});
                group->setAlpha(0.0f);
                group->setInteractable(false);
            }
        }
    }
}

void DebugOptions::ShowCanvases() {
    // The exchange empties _hidden while the old entries are walked, so the next hide starts with
    // a fresh list and no stale values are restored later.
    for (const HiddenCanvas& hidden : std::exchange(_hidden, {})) {
        // A group that no longer exists yields null and is skipped.
        if (ui::CanvasGroup* group = hidden.group.get()) {
            group->setAlpha(hidden.alpha);
            group->setInteractable(hidden.interactable);
        }
    }
}

// This also removes the forced GDPR popup key and the saved theme id, so until an id is saved
// again, CurrentThemeId returns the default.
void DebugOptions::DeleteUserData() {
    PlayerPrefs::DeleteAll();
    Logger().Info("Every saved preference is deleted; the game keeps its state until the next launch");
}

}  // namespace tessera

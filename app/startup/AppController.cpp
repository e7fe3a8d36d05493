/*
 * Wires the application together and then drives it. The constructor fills the contexts first,
 * then creates the global services, and last the system list that uses both. After that the calls
 * are thin: Initialize, Execute and TearDown forward to the list, while Pause and Resume only
 * change a flag that systems react to in a later Execute.
 */
#include "app/startup/AppController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/IThemeConfig.h"
#include "app/config/MainCameraView.h"
#include "app/config/ScriptableThemesConfig.h"
#include "app/services/haptics/TapticFeedbackService.h"
#include "app/services/locale/LocaleService.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/random/RandomService.h"
#include "app/services/reachability/ReachabilityService.h"
#include "app/services/time/TimeService.h"
#include "app/views/IView.h"
#include "app/startup/GameServices.h"
#include "services/ads/AdService.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EngineAnalytics.h"
#include "platform/sdk/SocialSdk.h"
#include "services/ads/DebugAdProvider.h"
#include "services/ads/MaxAdProvider.h"
#include "services/trackers/AdjustTracker.h"
#include "services/trackers/DebugTracker.h"
#include "services/trackers/EngineAnalyticsTracker.h"
#include "services/trackers/FacebookTracker.h"
#include "services/trackers/FirebaseTracker.h"
#include "services/tracking/TrackingService.h"

namespace tessera {
namespace {

// The ad back end the service configuration selects.
std::unique_ptr<IAdProvider> CreateAdProvider(Contexts& contexts, const IServiceConfig& serviceConfig) {
    // Every value other than Max falls through to the debug provider.
    if (serviceConfig.AdBackEnd() == AdBackEnd::Max) {
        return std::make_unique<MaxAdProvider>(contexts, sdk::AdMediationSdk::Shared());
    }
    return std::make_unique<DebugAdProvider>(contexts);
}

}  // namespace

// The pointers are borrowed: themesConfig keeps ownership and must outlive their use.
std::vector<IThemeConfig*> ThemeTemplates(const ScriptableThemesConfig& themesConfig) {
    std::vector<IThemeConfig*> themes;
    for (const auto& theme : themesConfig.Themes()) {
        themes.push_back(theme.get());
    }
    return themes;
}

AppController::AppController(Contexts& contexts, ISceneConfig* sceneConfig, IAppConfig* appConfig,
                             IGameConfig* gameConfig, ILevelConfig* levelConfig, IViewConfig* viewConfig,
                             const std::vector<IThemeConfig*>& themes, IServiceConfig* serviceConfig,
                             MainCameraView* mainCamera, IView* appCanvas, AudioSourceHandle appAudioSource,
                             AudioSourceHandle gameAudioSource, std::thread::id mainThread,
                             std::int32_t appSeed, std::int32_t viewSeed,
                             std::unique_ptr<ITimeProvider> timeProvider, engine::Host& host,
                             TextResources textResources)
    : _contexts(contexts) {
    ConfigContext& config = _contexts.config();
    config.SetSceneConfig(sceneConfig);
    config.SetAppConfig(appConfig);
    config.SetGameConfig(gameConfig);
    config.SetLevelConfig(levelConfig);
    config.SetViewConfig(viewConfig);

    // One App entity per theme, carrying the theme's id beside its pointer; the configuration
    // objects are not owned here.
    for (IThemeConfig* theme : themes) {
        _contexts.app().CreateEntity()->AddTheme(theme->Id(), theme);
    }

    config.SetServiceConfig(serviceConfig);

    _contexts.app().SetMainCamera(engine::WeakRef(mainCamera));

    GameEntity* appCanvasEntity = _contexts.game().CreateEntity();
    appCanvasEntity->isAppCanvas(true);
    appCanvasEntity->AddView(ViewRef(appCanvas));

    _contexts.audio().SetAppAudioSource(appAudioSource);
    _contexts.audio().SetGameAudioSource(gameAudioSource);

    // Set before any service or system is built, so that all of them can read the flags from the
    // start.
    SetPrivacyFlags(LocaleService::Instance().CountryCode());

    // The App generator has to exist before GameServices::Initialize below, which draws the game's
    // seed from it. The view generator has its own seed, so draws for views do not shift the App
    // sequence.
    RandomService::App = std::make_unique<RandomService>(appSeed);
    RandomService::View = std::make_unique<RandomService>(viewSeed);
    TimeService::Instance = std::make_unique<TimeService>(std::move(timeProvider));
    std::vector<std::unique_ptr<ITracker>> trackers;
    trackers.push_back(std::make_unique<DebugTracker>());
    trackers.push_back(std::make_unique<FacebookTracker>(_contexts, sdk::SocialSdk::Shared()));
    trackers.push_back(std::make_unique<FirebaseTracker>(_contexts, sdk::AppAnalyticsSdk::Shared()));
    // serviceConfig is dereferenced here and again for the ad provider, so it must not be null.
    trackers.push_back(std::make_unique<AdjustTracker>(*serviceConfig, sdk::AttributionSdk::Shared()));
    trackers.push_back(std::make_unique<EngineAnalyticsTracker>(_contexts, sdk::EngineAnalytics::Shared()));
    // The ad service is created only further down, so the tracking service gets a function that
    // looks it up at each call instead of a pointer. Until the ad service exists the advertising
    // id is an empty string.
    TrackingService::Instance = std::make_unique<TrackingService>(_contexts, std::move(trackers), [] {
        return AdService::Instance ? AdService::Instance->AdvertisingId() : std::string();
    });
    // This service, like the tracking and reachability services, must exist before AppSystems is
    // built, because that constructor dereferences their Instance pointers.
    TapticFeedbackService::Instance = std::make_unique<TapticFeedbackService>();
    ReachabilityService::Instance = std::make_unique<ReachabilityService>(contexts);
    AdService::Instance = std::make_unique<AdService>(_contexts, CreateAdProvider(_contexts, *serviceConfig));
    GameServices::Initialize(_contexts);

    _appSystems = std::make_unique<AppSystems>(_contexts, mainThread, host, std::move(textResources));
}

// May run before the services exist, as it needs only the App context, the country rules and the
// stored preferences. The debug switch turns on the GDPR and CCPA flags alike, whatever the
// country, but leaves the limited-tracking flag to the country alone.
void AppController::SetPrivacyFlags(std::string_view country) {
    // The debug switch is read only when the country alone does not decide.
    const auto forced = [] { return PlayerPrefs::GetInt("Cheats.Gdpr.ForceGdprPopup", 0) == 1; };
    AppContext& app = _contexts.app();
    app.isUserAffectedByGdpr(LocaleService::NeedsGdprConsent(country) || forced());
    app.isUserAffectedByCcpa(LocaleService::NeedsCcpaConsent(country) || forced());
    app.isUserAffectedByLimitedAdjustTracking(LocaleService::IsLimitedAdjustTracking(country));
}

void AppController::Initialize() { _appSystems->Initialize(); }

void AppController::Execute() {
    _appSystems->Execute();
    // Cleanup waits until the whole list has executed, so every system in the pass can still see
    // what cleanup removes.
    _appSystems->Cleanup();
}

// Nothing reacts until the next Execute; a caller that cannot count on another frame has to run
// one itself.
void AppController::Pause() { _contexts.app().isAppPaused(true); }

void AppController::Resume() { _contexts.app().isAppPaused(false); }

void AppController::TearDown() { _appSystems->TearDown(); }

}  // namespace tessera

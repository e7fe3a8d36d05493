/*
 * Builds the root system list, whose order of Add calls is the order of execution within a pass.
 * Global services must already exist, because several are dereferenced while the list is built.
 * The list owns its systems; four of them are also published in the App context as raw pointers,
 * so that other code can reach them. Those pointers are valid only as long as the list lives.
 * Moving an Add call can delay a reaction by one pass, since a system sees changes from systems
 * below it only in the next pass.
 */
#include "app/startup/AppSystems.h"

#include <memory>
#include <string>
#include <utility>

#include "app/config/ThemeUserDataSystem.h"
#include "app/scenes/AllServicesInitializedSystem.h"
#include "app/scenes/AppInitializedSystem.h"
#include "app/scenes/SceneFeature.h"
#include "app/services/audio/AudioSystems.h"
#include "app/services/haptics/TapticFeedbackService.h"
#include "app/services/haptics/TapticFeedbackSystem.h"
#include "app/services/haptics/VibrationUserDataSystem.h"
#include "app/services/localization/LocalizationSystems.h"
#include "app/services/logging/LoggingSystem.h"
#include "app/services/mainthread/QueueOnMainThreadSystem.h"
#include "app/services/rating/AppRating.h"
#include "app/services/rating/AppRatingUserDataSystem.h"
#include "app/services/reachability/ReachabilityService.h"
#include "app/services/reachability/ReachabilitySystem.h"
#include "app/services/safearea/SafeAreaSystem.h"
#include "app/sessions/SessionFeature.h"
#include "app/startup/InitializeGameControllerSystem.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AsyncLoadingSystem.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "ecs/events/app/AppEventSystems.h"
#include "ecs/events/audio/AudioCleanupSystems.h"
#include "ecs/events/audio/AudioEventSystems.h"
#include "ecs/events/config/ConfigEventSystems.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "ecs/events/input/InputCleanupSystems.h"
#include "platform/engine/Host.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EngineAnalytics.h"
#include "platform/sdk/MessagingSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "services/ads/AdsUserDataSystems.h"
#include "services/consent/GdprFeature.h"
#include "services/links/InitFirebaseDynamicLinksSystem.h"
#include "services/links/InitFirebaseMessagingSystem.h"
#include "services/links/LinkSystems.h"
#include "services/startup/AddAdjustSessionCallbackParameterSystem.h"
#include "services/startup/InitAdjustSystem.h"
#include "services/startup/InitEngineAnalyticsSystem.h"
#include "services/startup/InitFacebookSystem.h"
#include "services/startup/InitFirebaseSystem.h"
#include "services/tracking/TrackingService.h"
#include "services/tracking/TrackingSystem.h"
#include "ui/modals/GoBackSystem.h"
#include "ui/modals/ModalSystems.h"

namespace tessera {

AppSystems::AppSystems(Contexts& contexts, std::thread::id mainThread, engine::Host& host,
                       TextResources textResources, RemoteConfigValue& remoteConfig) {
    AppContext& app = contexts.app();
    // The callbacks further down capture this reference, so the service must outlive the list and
    // must not be replaced while the list is in use.
    TrackingService& tracking = *TrackingService::Instance;
    // The link and notification systems are created and published before any other system is
    // constructed, so constructors below can already find them in the App context. They join the
    // list much later, which fixes when they run.
    auto dynamicLinkSystems = std::make_unique<DynamicLinkSystems>(contexts, tracking);
    app.SetDynamicLinkSystems(dynamicLinkSystems.get());
    auto notificationSystems = std::make_unique<NotificationSystems>(contexts, tracking);
    app.SetNotificationSystems(notificationSystems.get());

    // Stands first so that an AppInitialized flag set further down is handled at the start of the
    // next pass, after the rest of the current pass has finished.
    Add(std::make_unique<InitializeGameControllerSystem>(contexts));
    Add(std::make_unique<LoggingSystem>());
    // textResources is moved from here and must not be used further down.
    Add(std::make_unique<LocalizationSystems>(contexts, host.application().systemLanguage(),
                                              std::move(textResources)));
    Add(std::make_unique<ThemeUserDataSystem>(contexts));
    // This callback looks the service up at each rating instead of capturing the reference, so a
    // rating without a tracking service is simply not reported.
    AppRating::ReportRatingsTo([] {
        if (TrackingService::Instance)
            TrackingService::Instance->TrackRate();
    });
    Add(std::make_unique<AppRatingUserDataSystem>(contexts));
    Add(std::make_unique<AdsFeature>(contexts));
    Add(std::make_unique<VibrationUserDataSystem>(contexts));
    Add(std::make_unique<GoBackSystem>(contexts, host.input()));
    Add(std::make_unique<GdprFeature>(contexts));
    Add(std::make_unique<AsyncLoadingSystem>(contexts));
    // The SDK start-up systems stand together, ahead of AllServicesInitializedSystem and the
    // session and scene features that follow it.
    Add(std::make_unique<InitAdjustSystem>(contexts, host, sdk::AttributionSdk::Shared()));
    Add(std::make_unique<InitEngineAnalyticsSystem>(contexts, host, sdk::EngineAnalytics::Shared()));
    Add(std::make_unique<InitFacebookSystem>(contexts, host, sdk::SocialSdk::Shared()));
    // The value is passed by reference, so every holder of the same object sees an update.
    Add(std::make_unique<InitFirebaseSystem>(contexts, host, sdk::AppAnalyticsSdk::Shared(), remoteConfig));
    Add(std::make_unique<InitFirebaseDynamicLinksSystem>(contexts, sdk::MessagingSdk::Shared()));
    Add(std::make_unique<InitFirebaseMessagingSystem>(contexts, sdk::MessagingSdk::Shared()));
    Add(std::make_unique<TrackingSystem>(contexts, *TrackingService::Instance));
    Add(std::make_unique<QueueOnMainThreadSystem>(contexts, mainThread));
    // Ahead of SessionFeature, whose initial-session system reacts to AllServicesInitialized: a
    // flag set at this point can start the session in the same pass.
    Add(std::make_unique<AllServicesInitializedSystem>(contexts));
    Add(std::make_unique<AddAdjustSessionCallbackParameterSystem>(
        contexts, host.tasks(), sdk::AttributionSdk::Shared(), sdk::AdMediationSdk::Shared()));
    Add(std::make_unique<ReachabilitySystem>(contexts, *ReachabilityService::Instance));
    // Both callbacks are filled in, so the session systems report each start and end, the latter
    // with its duration in whole seconds.
    Add(std::make_unique<SessionFeature>(
        contexts, SessionTracking{[&tracking] { tracking.TrackSessionStart(); },
                                  [&tracking](int duration) { tracking.TrackSessionEnd(duration); }}));
    Add(std::make_unique<SceneFeature>(contexts));
    Add(std::make_unique<AppInitializedSystem>(contexts));
    Add(std::make_unique<SafeAreaSystem>(
        contexts, host.screen(),
        [&tracking](const std::string& debugString) { tracking.TrackSafeArea(debugString); }));

    // An empty feature that marks a fixed place in the order, after the scene and safe-area
    // systems and before the modals and view creation. Systems added to it through the context run
    // at this point of the pass.
    auto viewBarrier = std::make_unique<Feature>("ViewBarrier");
    app.SetAppSystemsViewBarrier(viewBarrier.get());
    // Moving the unique_ptr hands over ownership but leaves the object at its address, so the
    // pointer just published stays valid.
    Add(std::move(viewBarrier));

    Add(std::make_unique<ModalSystems>(
        contexts, std::initializer_list<ModalCategory>{ModalCategory::Screen, ModalCategory::Popup,
                                                       ModalCategory::ModalPopup}));
    // Placed after the modal systems and the view barrier, so an Asset component added by any of
    // them can get its view in the same pass.
    Add(std::make_unique<AddViewFromResourcesSystem>(contexts));
    // The local pointers are null after these moves; only the App context still gives access to
    // the two objects.
    Add(std::move(dynamicLinkSystems));
    Add(std::move(notificationSystems));

    // The event systems follow view creation, so views linked earlier in this pass are already in
    // place when they run.
    Add(std::make_unique<AppEventSystems>(contexts));
    Add(std::make_unique<ConfigEventSystems>(contexts));
    Add(std::make_unique<GameEventSystems>(contexts));
    Add(std::make_unique<AudioEventSystems>(contexts));
    Add(std::make_unique<AudioSystems>(contexts, host));
    Add(std::make_unique<TapticFeedbackSystem>(contexts, *TapticFeedbackService::Instance));
    // Work done in the cleanup phase comes after the execute phase of the entire list, including
    // the barrier below, because AppController::Execute finishes one phase before it starts the
    // other.
    Add(std::make_unique<AppCleanupSystems>(contexts));
    Add(std::make_unique<GameCleanupSystems>(contexts));
    Add(std::make_unique<AudioCleanupSystems>(contexts));
    Add(std::make_unique<InputCleanupSystems>(contexts));

    // Last in the list: systems added to this barrier execute after the event, audio and haptic
    // systems of the same pass.
    auto afterEventsBarrier = std::make_unique<Feature>("AfterEventsBarrier");
    app.SetAppSystemsAfterEventsBarrier(afterEventsBarrier.get());
    Add(std::move(afterEventsBarrier));
}

}  // namespace tessera

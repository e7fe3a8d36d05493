/*
 * Starts the social SDK with a callback that applies the consent read beforehand and then hands
 * the finish over to the main thread.
 */
#include "services/startup/InitFacebookSystem.h"

namespace tessera {

InitFacebookSystem::InitFacebookSystem(Contexts& contexts, engine::Host& host, sdk::SocialSdk& sdk)
    : OutsideStartUpSystem(contexts, host, "tessera.InitFacebookSystem"), _sdk(sdk) {}

void InitFacebookSystem::StartUp() {
    _logger.Info("Initialize Facebook");
    const bool consent = HasAnalyticsConsent(_contexts.app());
    // The consent is copied and the hand-off made, with its time-out started, before Init runs, so
    // the callback need not read the contexts from another thread.
    _sdk.Init([&sdk = _sdk, consent, handOff = AwaitAnswers(), this] {
        sdk.SetAutoLogAppEventsEnabled(consent);
        sdk.SetAdvertiserIdCollectionEnabled(consent);
        handOff([this] { FinishStartUp(); });
    });
}

}  // namespace tessera

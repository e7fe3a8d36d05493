/*
 * Subscribes to push tokens and messages once the game is ready, then decides on token
 * registration by the analytics consent. Both callbacks only copy what they receive and leave
 * changes of the app context to the main thread.
 */
#include "services/links/InitFirebaseMessagingSystem.h"

#include <utility>

#include "services/startup/ConsentDecisions.h"
#include "services/startup/MainThreadHandOff.h"

namespace tessera {

InitFirebaseMessagingSystem::InitFirebaseMessagingSystem(Contexts& contexts, sdk::MessagingSdk& sdk)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::GameReady(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _sdk(sdk),
      _logger(logging::GetLogger("tessera.InitFirebaseMessagingSystem")) {}

bool InitFirebaseMessagingSystem::Filter(AppEntity* entity) { return entity->isGameReady(); }

void InitFirebaseMessagingSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // Marks the system as listening and returns early if it already was, so a repeated GameReady
    // adds no second subscription.
    if (std::exchange(_listening, true)) {
        return;
    }
    AppContext& app = _contexts.app();
    const MainThreadHandOff handOff(app, _lifetime, _logger);
    _tokens = _sdk.TokenReceived.Subscribe([handOff, &app](const std::string& token) {
        handOff([token, &app] { app.ReplaceFirebaseMessagingToken(token); });
    });
    _messages =
        _sdk.MessageReceived.Subscribe([handOff, &app, &logger = _logger](const sdk::PushMessage& message) {
            // Copied before the hand-off, because the reference may not outlive the callback; the
            // same shared copy then becomes the component's value.
            auto received = std::make_shared<const sdk::PushMessage>(message);
            handOff([received, &app, &logger] {
                logger.Info("Push message received with {} data entries", received->data.size());
                app.ReplaceFirebaseMessagingMessage(received);
            });
        });
    // Comes after both subscriptions, so a token that registration brings finds its listener in
    // place. Refusal affects only this step: the subscriptions stay.
    if (HasAnalyticsConsent(app)) {
        _sdk.SetTokenRegistrationOnInitEnabled(true);
    } else {
        _logger.Info("Push token registration stays off: the player refused analytics");
    }
}

}  // namespace tessera

/*
 * Subscribes to dynamic links when the game becomes ready and stores each valid one in the app
 * context. The subscription callback only passes the text on; parsing, logging and the change of
 * the context happen in Receive on the main thread.
 */
#include "services/links/InitFirebaseDynamicLinksSystem.h"

#include <utility>

#include "platform/log/Printable.h"
#include "platform/sdk/Uri.h"
#include "services/startup/MainThreadHandOff.h"

namespace tessera {

InitFirebaseDynamicLinksSystem::InitFirebaseDynamicLinksSystem(Contexts& contexts, sdk::MessagingSdk& sdk)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::GameReady(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _sdk(sdk),
      _logger(logging::GetLogger("tessera.InitFirebaseDynamicLinksSystem")) {}

bool InitFirebaseDynamicLinksSystem::Filter(AppEntity* entity) { return entity->isGameReady(); }

void InitFirebaseDynamicLinksSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // GameReady can be added more than once; only the first time subscribes.
    if (std::exchange(_listening, true)) {
        return;
    }
    const MainThreadHandOff handOff(_contexts.app(), _lifetime, _logger);
    // The text is captured by copy because the reference may not outlive the callback. The raw
    // this relies on _lifetime, with which the hand-offs end.
    _links = _sdk.DynamicLinkReceived.Subscribe(
        [handOff, this](const std::string& url) { handOff([url, this] { Receive(url); }); });
}

void InitFirebaseDynamicLinksSystem::Receive(const std::string& url) {
    std::optional<sdk::Uri> link = sdk::Uri::Parse(url);
    if (!link) {
        _logger.Error("A received dynamic link is dropped: \"{}\" is no link", logging::Printable(url));
        return;
    }
    _logger.Info("Dynamic link received: {}", logging::Printable(url));
    // Replaces a link that is still waiting, so the newest one wins.
    _contexts.app().ReplaceDynamicLink(std::make_shared<const sdk::Uri>(std::move(*link)));
}

}  // namespace tessera

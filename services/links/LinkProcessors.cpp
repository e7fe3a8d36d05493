/*
 * Offers the received link or push message to a processor, which consumes it only if all its
 * required keys are present; otherwise it stays for another processor.
 */
#include "services/links/LinkProcessors.h"

#include "platform/sdk/MessagingSdk.h"
#include "services/links/LinkKeys.h"

namespace tessera {

void AbstractDynamicLinkProcessor::Process(Contexts& contexts) {
    AppContext& app = contexts.app();
    if (!app.hasDynamicLink()) {
        return;
    }
    const QueryDictionary keys = ReceivedLinkKeys(app);
    if (!TakeRequiredKeys([&keys](std::string_view key) { return keys.Find(key); })) {
        return;
    }
    // Data already holds copies of the values, so Execute does not need the link any more.
    app.RemoveDynamicLink();
    Execute(contexts);
}

void AbstractNotificationDataProcessor::Process(Contexts& contexts) {
    AppContext& app = contexts.app();
    if (!app.hasFirebaseMessagingMessage() || !app.firebaseMessagingMessage().Value) {
        return;
    }
    // This shared pointer keeps the message alive while find returns pointers into its data.
    const std::shared_ptr<const sdk::PushMessage> message = app.firebaseMessagingMessage().Value;
    const auto find = [&data = message->data](std::string_view key) -> const std::string* {
        const auto found = data.find(std::string(key));
        return found == data.end() ? nullptr : &found->second;
    };
    if (!TakeRequiredKeys(find)) {
        return;
    }
    app.RemoveFirebaseMessagingMessage();
    Execute(contexts);
}

}  // namespace tessera

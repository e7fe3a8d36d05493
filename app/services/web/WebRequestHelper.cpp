/*
 * Sends form POSTs without blocking: a coroutine on the host's task runner checks the request once
 * a frame and then reports success or failure. All requests share one HTTP client.
 */
#include "app/services/web/WebRequestHelper.h"

#include "platform/engine/Host.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {

void WebRequestHelper::SendPostRequest(const std::string& url, const Form& form,
                                       std::function<void(bool)> onComplete, const http::Options& options) {
    engine::Host* host = engine::Host::current();
    if (!host) {
        logging::GetLogger("tessera.WebRequestHelper")
            .Error("No engine host runs: the POST to {} is not sent", logging::Printable(url));
        // Without a host the callback runs inside this call, before it returns, so callers must be
        // ready for that.
        onComplete(false);
        return;
    }
    host->tasks().Start(SendPostRequestRoutine(url, form, std::move(onComplete), options));
}

// The parameters are taken by value so that the coroutine frame owns them; references could dangle
// once the caller has returned and the task is suspended.
engine::Task WebRequestHelper::SendPostRequestRoutine(std::string url, Form form,
                                                      std::function<void(bool)> onComplete,
                                                      http::Options options) {
    std::shared_ptr<http::Request> request = client().postForm(url, form, options);
    while (!request->isDone()) {
        co_await engine::NextFrame{};
    }
    const bool succeeded = request->response().succeeded();
    // The outcome is read first, because this gives up the task's hold on the request before it
    // waits another frame.
    request.reset();
    co_await engine::NextFrame{};
    onComplete(succeeded);
}

http::Client& WebRequestHelper::client() {
    // Built on the first request and kept until the program ends.
    static http::Client shared;
    return shared;
}

}  // namespace tessera

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/http/Client.h"

namespace tessera {

// Form POSTs run as resumable tasks of the engine.
class WebRequestHelper {
public:
    using Form = std::vector<http::FormField>;

    // Starts the posting task on the current host and returns at once. `onComplete` is called once,
    // on the main thread, one frame after the request has ended: true when it ended with neither a
    // network error nor an HTTP status of 400 or above. Every request has a time-out (the options'),
    // so a server that never answers is reported as a failure instead of keeping the task for ever.
    static void SendPostRequest(const std::string& url, const Form& form, std::function<void(bool)> onComplete,
                                const http::Options& options = {});

    // The posting task itself.
    static engine::Task SendPostRequestRoutine(std::string url, Form form, std::function<void(bool)> onComplete,
                                               http::Options options);

private:
    static http::Client& client();
};

}  // namespace tessera

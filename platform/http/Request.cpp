/*
 * Passes a result between threads: `finish` writes the response before its release store, which
 * `isDone` reads with acquire.
 */
#include "platform/http/Request.h"

#include <stdexcept>
#include <utility>

namespace http {

const Response& Request::response() const {
    if (!isDone()) {
        throw std::logic_error("http::Request::response() called before the request is done");
    }
    return response_;
}

void Request::finish(Response response) {
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
}

}  // namespace http

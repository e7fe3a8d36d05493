#pragma once

#include <atomic>
#include <string>

namespace http {

// How a request ended.
enum class Error {
    None,            // the server answered with a status below 400 (a redirect included: it is not followed)
    InvalidRequest,  // refused before sending: malformed URL, a scheme other than http or https
    Connection,      // no complete answer: refused, DNS failure, reset, TLS failure, body over the limit
    Protocol,        // the server answered with a status of 400 or above
    Timeout,         // the connect or the total time-out ran out
    Cancelled,       // the client was destroyed before the request finished
};

struct Response {
    Error error = Error::None;
    long status = 0;        // the HTTP status; 0 when no complete answer arrived
    std::string body;       // the answer's body; empty when no complete answer arrived
    std::string errorText;  // a readable reason; empty on success

    bool succeeded() const { return error == Error::None; }
};

// One request started by a `Client`. It is finished exactly once, on the client's worker thread or at
// once when it cannot be sent; the caller polls `isDone` on its own thread and then reads `response`.
class Request {
  public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }

    // The result; throws std::logic_error while the request is not done.
    const Response& response() const;

  private:
    friend class Client;

    void finish(Response response);

    Response response_;
    std::atomic<bool> done_{false};
};

}  // namespace http

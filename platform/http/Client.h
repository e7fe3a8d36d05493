#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http/Request.h"

namespace http {

struct Options {
    // Time-outs below 1 ms count as 1 ms: no request waits for ever.
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // A longer body fails the request as a connection error.
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    // PEM certificates that https peers are checked against in place of the system's; empty: the
    // system's. Peers and their host names are always verified.
    std::string trustedCertificatesPem;
};

struct FormField {
    std::string name;
    std::string value;
};

// Asynchronous HTTP on libcurl. Requests are started on the caller's thread, run on one worker
// thread and polled with `Request::isDone`; starting one never blocks. libcurl and the worker start
// with the first request; where they cannot, every request fails with `Error::Connection`. Only absolute http
// and https URLs are accepted; anything else fails at once with `Error::InvalidRequest`. Redirects are not
// followed: a 3xx answer completes the request with its own status and body.
class Client {
  public:
    Client();
    // Cancels every unfinished request (`Error::Cancelled`).
    ~Client();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    std::shared_ptr<Request> get(const std::string& url, const Options& options = {});

    // A POST whose body is `form` as application/x-www-form-urlencoded, every name and value
    // percent-encoded.
    std::shared_ptr<Request> postForm(const std::string& url, const std::vector<FormField>& form,
                                      const Options& options = {});

  private:
    class Worker;

    std::shared_ptr<Request> start(const std::string& url, const std::vector<FormField>* form,
                                   const Options& options);

    std::once_flag started_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace http
